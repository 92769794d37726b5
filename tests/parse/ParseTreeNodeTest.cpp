#include <gtest/gtest.h>

#include "parse/OxParseTreeNodeType.h"
#include "parse/OxTokenUtils.h"
#include "support/TreeFixture.h"
#include "util/Assertion.h"

namespace vc {
namespace {

using TreeTest = testing::TreeFixture;

TEST_F(TreeTest, AddChildIgnoresNullAndSetsParent) {
  auto* root = NewNode(arena, ntSelectStatement);
  root->AddChild(nullptr);
  EXPECT_EQ(root->ChildCount(), 0);
  auto* t = Tok("a");
  root->AddChild(t);
  EXPECT_EQ(t->Parent, root);
  EXPECT_EQ(root->IndexOfSelf(), 0);
  EXPECT_EQ(t->IndexOfSelf(), 0);
}

TEST_F(TreeTest, SolidCountsAndTokenSearchDepth) {
  auto* select = Tok("SELECT", tkUnknown);
  auto* comment = Tok("/*c*/", tkComment);
  auto* inner = Node(ntExpression, {Tok(" ", tkWhiteSpace), comment, Tok("x")});
  auto* root = Node(ntSelectStatement, {select, inner});
  EXPECT_EQ(root->SolidTokenCount(), 2);
  EXPECT_EQ(root->FirstSolidToken(), select);
  EXPECT_EQ(inner->FirstSolidToken()->Text(), "x");
  EXPECT_FALSE(root->HasTokenIn({tkComment}, 1));
  EXPECT_TRUE(root->HasTokenIn({tkComment}, 2));
  EXPECT_TRUE(root->HasTokenIn({tkComment}));
  EXPECT_FALSE(root->HasTokenIn({250}));  // beyond the set's range
  EXPECT_TRUE(root->HasNode(ntSelectStatement, 0));
  EXPECT_FALSE(root->HasNode(ntExpression, 0));
  EXPECT_TRUE(root->HasNode(ntExpression, 1));
  EXPECT_TRUE(comment->HasParentNode(ntSelectStatement));
  EXPECT_FALSE(comment->HasParentNode(ntSelectStatement, 1));
  EXPECT_TRUE(comment->HasParentNode(ntSelectStatement, 2));
  EXPECT_EQ(comment->GetParentNode(ntExpression), inner);
}

TEST_F(TreeTest, LeafOrderSkipsEmptyInteriorNodes) {
  // root( e1( a ), empty, e2( empty, b ), empty )
  auto* a = Tok("a");
  auto* b = Tok("b");
  auto* e1 = Node(ntExpression, {a});
  auto* e2 = Node(ntExpression, {NewNode(arena, ntConst), b});
  auto* root = Node(ntSelectStatement, {e1, NewNode(arena, ntConst), e2, NewNode(arena, ntConst)});
  EXPECT_EQ(a->NextToken(), b);
  EXPECT_EQ(b->PriorToken(), a);
  EXPECT_EQ(a->PriorToken(), nullptr);
  EXPECT_EQ(b->NextToken(), nullptr);
  EXPECT_EQ(root->FirstLeaf(), a);
  EXPECT_EQ(root->LastLeaf(), b);
  EXPECT_EQ(NewNode(arena, ntConst)->FirstLeaf(), nullptr);
}

TEST_F(TreeTest, SolidNavigationSkipsTriviaButNotTrailingLists) {
  auto* a = Tok("a");
  a->AddTrailing(Tok("--x", tkComment));
  auto* b = Tok("b");
  Node(ntExpression, {a, Tok(" ", tkWhiteSpace), Tok("\n", tkReturn), Tok("/*c*/", tkComment), b});
  EXPECT_EQ(a->NextSolidToken(), b);
  EXPECT_EQ(b->PriorSolidToken(), a);
  EXPECT_EQ(a->NextTokenNotIn({tkWhiteSpace})->TokenType, tkReturn);
}

TEST_F(TreeTest, IsAfterTokenInNode) {
  auto* where = Tok("WHERE", tkSqlWhere);
  auto* x = Tok("x");
  auto* clause = Node(ntWhereClause, {where, Node(ntExpression, {x})});
  auto* before = Tok("y");
  Node(ntSelectStatement, {Node(ntExpression, {before}), clause});
  EXPECT_TRUE(x->IsAfterTokenInNode(ntWhereClause, tkSqlWhere));
  EXPECT_FALSE(where->IsAfterTokenInNode(ntWhereClause, tkSqlWhere));
  EXPECT_FALSE(before->IsAfterTokenInNode(ntSelectStatement, tkSqlWhere));
  EXPECT_FALSE(before->IsAfterTokenInNode(ntWhereClause, tkSqlWhere));  // no enclosing node
}

TEST_F(TreeTest, DestroyingATokenInsideATreeKeepsSiblingsInOrder) {
  auto* a = Tok("a");
  auto* b = Tok("b");
  auto* c = Tok("c");
  auto* root = Node(ntExpression, {a, b, c});
  DestroyNode(b);
  ASSERT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->ChildNodes(0), a);
  EXPECT_EQ(root->ChildNodes(1), c);
  EXPECT_EQ(a->NextToken(), c);
  auto* sub = Node(ntExpression, {Tok("d"), Tok("e")});
  root->AddChild(sub);
  DestroyNode(sub);
  EXPECT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(c->NextToken(), nullptr);
}

TEST_F(TreeTest, FactoriesAndInsertion) {
  auto* spaces = NewSpacesToken(arena, 3);
  EXPECT_EQ(spaces->Text(), "   ");
  EXPECT_EQ(spaces->TokenType, tkWhiteSpace);
  EXPECT_EQ(NewReturnToken(arena)->Text(), "\r\n");
  EXPECT_EQ(NewReturnToken(arena)->TokenType, tkReturn);
  try {
    NewSpacesToken(arena, 0);
    FAIL() << "expected an assertion failure";
  } catch (const EAssertionFailed& e) {
    EXPECT_EQ(e.Message, "Bad space length of0");
    EXPECT_EQ(e.Location, "Parse/OxTokenUtils");
  }
  auto* a = Tok("a");
  auto* b = Tok("b");
  auto* root = Node(ntExpression, {a, b});
  InsertTokenAfter(a, Tok(","));
  InsertSpacesBefore(b, 1);
  ASSERT_EQ(root->ChildCount(), 4);
  EXPECT_EQ(static_cast<TSourceToken*>(root->ChildNodes(1))->Text(), ",");
  EXPECT_EQ(static_cast<TSourceToken*>(root->ChildNodes(2))->Text(), " ");
  EXPECT_THROW(InsertTokenAfter(root, Tok("x")), EAssertionFailed);  // the root has no parent
  BlankToken(a);
  EXPECT_EQ(a->Text(), "");
  EXPECT_EQ(a->TokenType, tkWhiteSpace);
}

TEST_F(TreeTest, DescribeAndPositions) {
  EXPECT_EQ(Tok("abc")->Describe(), "abc");
  EXPECT_EQ(Tok("select", tkUnknown)->Describe(), "Unknown select");
  EXPECT_EQ(Tok("12", tkNumber)->Describe(), "Number 12");
  EXPECT_EQ(Tok(";", tkSemicolon)->Describe(), ";");
  EXPECT_EQ(Tok(" ", tkWhiteSpace)->Describe(), "White space");
  EXPECT_EQ(NewNode(arena, ntHierarchialQueryClause)->Describe(), "Hierarchial query clause");
  EXPECT_EQ(NodeTypeName(15), "Implmentation section");
  EXPECT_EQ(NodeTypeName(kNodeTypeLimit), "Bad node type " + std::to_string(kNodeTypeLimit));
  auto* t = Tok("x");
  EXPECT_EQ(t->DescribePosition(), "");
  t->YPos = 3;
  EXPECT_EQ(t->DescribePosition(), "on line 3");
  t->XPos = 7;
  EXPECT_EQ(t->DescribePosition(), "on line 3 position 7");
}

TEST_F(TreeTest, DeepChainsNavigateWithoutRecursion) {
  TParseTreeNode* top = NewNode(arena, ntExpression);
  TParseTreeNode* cur = top;
  for (int i = 0; i < 200000; ++i) {
    auto* n = NewNode(arena, ntExpression);
    cur->AddChild(n);
    cur = n;
  }
  auto* leaf = Tok("deep");
  cur->AddChild(leaf);
  EXPECT_EQ(top->FirstSolidToken(), leaf);
  EXPECT_EQ(top->SolidTokenCount(), 1);
  EXPECT_EQ(top->LastLeaf(), leaf);
  EXPECT_TRUE(top->HasTokenIn({tkIdentifier}));
}

}  // namespace
}  // namespace vc
