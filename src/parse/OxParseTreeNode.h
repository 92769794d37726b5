// Interior node of the parse tree. Nodes live in a TTreeArena; Children and Parent are links.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "parse/NestingLevelList.h"
#include "parse/OxParseTreeNodeType.h"
#include "parse/TreeArena.h"
#include "util/Assertion.h"

namespace vc {

// Token-type sets hold 0..199, node-type sets every node type; anything beyond is never a member.
class TTokenTypeSet {
 public:
  TTokenTypeSet() = default;
  TTokenTypeSet(std::initializer_list<int> types) {
    for (int t : types) Include(t);
  }
  void Include(int t) {
    if (t >= 0 && t < 200) bits_.set(static_cast<size_t>(t));
  }
  bool Contains(int t) const { return t >= 0 && t < 200 && bits_.test(static_cast<size_t>(t)); }

 private:
  std::bitset<200> bits_;
};

class TNodeTypeSet {
 public:
  TNodeTypeSet() = default;
  TNodeTypeSet(std::initializer_list<int> types) {
    for (int t : types) Include(t);
  }
  void Include(int t) {
    Assert(t >= 0 && t < kNodeTypeLimit, "Not a node type", "Parse/OxParseTreeNode");
    bits_.set(static_cast<size_t>(t));
  }
  bool Contains(int t) const { return t >= 0 && t < kNodeTypeLimit && bits_.test(static_cast<size_t>(t)); }

 private:
  std::bitset<kNodeTypeLimit> bits_;
};

class TSourceToken;

// What only formatting writes on a node or token: its nesting counters, alignment mark, place on
// its line and the trivia filed after it, and the arena the node lives in. Until formatting
// writes one of them, a node points at its arena's shared defaults, so a check that does not
// format keeps every node and token small.
struct TNodeExtra {
  TTreeArena* Arena = nullptr;
  bool Shared = false;  // the arena's defaults: never written
  int32_t AlignMark = 0;
  int32_t SolidIndex = -1;
  TNestingLevelList Nesting;
  TArenaVector<TSourceToken> Trailing;
};

// Nodes and tokens have no virtual functions: a tree of a large script has millions of them, and
// IsLeaf tells the two kinds apart wherever a token behaves differently.
class TParseTreeNode {
 public:
  explicit TParseTreeNode(TTreeArena& arena, uint16_t nodeType = 0)
      : extra_(DefaultsOf(arena)), children_(), NodeType(nodeType) {}
  TParseTreeNode(const TParseTreeNode&) = delete;
  TParseTreeNode& operator=(const TParseTreeNode&) = delete;

  // The arena that owns the node and everything made for it.
  TTreeArena* Arena() const { return extra_->Arena; }

 protected:
  TNodeExtra* extra_;
  // A token: it has no children, and keeps the start of its text where they would be.
  TParseTreeNode(TTreeArena& arena, uint16_t nodeType, const char* text)
      : extra_(DefaultsOf(arena)), leafText_(text), NodeType(nodeType), leaf_(true) {}
  TNodeExtra& Extra() {
    if (extra_->Shared) {
      TNodeExtra* own = extra_->Arena->Make<TNodeExtra>();
      own->Arena = extra_->Arena;
      extra_ = own;
    }
    return *extra_;
  }
  const TNodeExtra& Extra() const { return *extra_; }

 private:
  static TNodeExtra* DefaultsOf(TTreeArena& arena) {
    if (!arena.NodeDefaults) {
      TNodeExtra* defaults = arena.Make<TNodeExtra>();
      defaults->Arena = &arena;
      defaults->Shared = true;
      arena.NodeDefaults = defaults;
    }
    return static_cast<TNodeExtra*>(arena.NodeDefaults);
  }

 public:
  TParseTreeNode* Parent = nullptr;

  // The node's children; a token has none.
  const TArenaList<TParseTreeNode>& Children() const { return leaf_ ? NoChildren() : children_; }
  TArenaList<TParseTreeNode>& MutableChildren() {
    Assert(!leaf_, "A token has no children", "Parse/OxParseTreeNode");
    return children_;
  }

 protected:
  // One word that serves either kind: a token of a large script is one of millions.
  union {
    TArenaList<TParseTreeNode> children_;  // interior nodes
    const char* leafText_;                 // tokens
  };

 private:
  static const TArenaList<TParseTreeNode>& NoChildren() {
    static const TArenaList<TParseTreeNode> none;
    return none;
  }

 public:
  uint16_t NodeType;

 private:
  bool leaf_ = false;

 public:
  // The node's nesting counters (all zero until stamped).
  TNestingLevelList& Nesting() { return Extra().Nesting; }
  const TNestingLevelList& Nesting() const { return Extra().Nesting; }
  int32_t AlignMark() const { return Extra().AlignMark; }
  void SetAlignMark(int32_t mark) { Extra().AlignMark = mark; }

  // For a token these answer for the token itself.
  int SolidTokenCount() const;
  TSourceToken* FirstSolidToken();
  bool IsLeaf() const { return leaf_; }
  bool HasTokenIn(const TTokenTypeSet& tokenTypes) const;
  bool HasTokenIn(const TTokenTypeSet& tokenTypes, int depth) const;
  std::string Describe() const;

  bool HasToken(int tokenType, int depth) const { return HasTokenIn(TTokenTypeSet{tokenType}, depth); }
  bool HasNodeIn(const TNodeTypeSet& nodeTypes, int depth) const;
  bool HasNode(int nodeType, int depth) const { return HasNodeIn(TNodeTypeSet{nodeType}, depth); }
  bool HasNode(int nodeType) const { return HasNode(nodeType, 2147483647); }

  int ChildCount() const { return leaf_ ? 0 : static_cast<int>(children_.Count()); }
  TParseTreeNode* ChildNodes(int index) const { return children_[static_cast<size_t>(index)]; }
  void AddChild(TParseTreeNode* node);
  void InsertChild(int index, TParseTreeNode* node);
  int IndexOfChild(const TParseTreeNode* node) const { return static_cast<int>(Children().IndexOf(node)); }
  int IndexOfSelf() const { return Parent ? Parent->IndexOfChild(this) : 0; }
  TParseTreeNode* PriorSibling(const TParseTreeNode* child) const;
  TParseTreeNode* NextSibling(const TParseTreeNode* child) const;

  bool HasParentNode(const TNodeTypeSet& nodeTypes) const;
  bool HasParentNode(int nodeType) const { return HasParentNode(TNodeTypeSet{nodeType}); }
  bool HasParentNode(const TNodeTypeSet& nodeTypes, int depth) const;
  bool HasParentNode(int nodeType, int depth) const { return HasParentNode(TNodeTypeSet{nodeType}, depth); }
  TParseTreeNode* GetParentNode(const TNodeTypeSet& nodeTypes);
  TParseTreeNode* GetParentNode(int nodeType) { return GetParentNode(TNodeTypeSet{nodeType}); }

  bool IsAfterTokenInNode(const TNodeTypeSet& nodeTypes, const TTokenTypeSet& tokenTypes);
  bool IsAfterTokenInNode(int nodeType, int tokenType) {
    return IsAfterTokenInNode(TNodeTypeSet{nodeType}, TTokenTypeSet{tokenType});
  }

  TParseTreeNode* FirstLeaf();
  TParseTreeNode* LastLeaf();
  TParseTreeNode* PriorLeafNode();
  TParseTreeNode* NextLeafNode();

  // Removes the child from this node's list without destroying anything.
  void DetachChild(TParseTreeNode* child);
};

// Destroys a node with its subtree: the node leaves its parent's children, its memory stays with
// the arena until the arena goes. A token's trailing tokens go with it.
void DestroyNode(TParseTreeNode* node);

}  // namespace vc
