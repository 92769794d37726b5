// Interior node of the parse tree. Nodes live in a TTreeArena; Children and Parent are links.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "parse/NestingLevelList.h"
#include "parse/TreeArena.h"

namespace vc {

class TSourceToken;

// Token-type sets hold 0..199, node-type sets 0..159; anything beyond is never a member.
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
    if (t >= 0 && t < 160) bits_.set(static_cast<size_t>(t));
  }
  bool Contains(int t) const { return t >= 0 && t < 160 && bits_.test(static_cast<size_t>(t)); }

 private:
  std::bitset<160> bits_;
};

class TParseTreeNode {
 public:
  explicit TParseTreeNode(TTreeArena& arena, uint8_t nodeType = 0) : Arena(&arena), NodeType(nodeType) {}
  virtual ~TParseTreeNode() = default;
  TParseTreeNode(const TParseTreeNode&) = delete;
  TParseTreeNode& operator=(const TParseTreeNode&) = delete;

  TTreeArena* Arena;
  TParseTreeNode* Parent = nullptr;
  TArenaList<TParseTreeNode> Children;

 private:
  TNestingLevelList* nesting_ = nullptr;  // made on first use: only formatting stamps nodes

 public:
  int32_t AlignMark = 0;
  uint8_t NodeType;

  // The node's nesting counters (all zero until stamped).
  TNestingLevelList& Nesting() {
    if (!nesting_) nesting_ = Arena->Make<TNestingLevelList>();
    return *nesting_;
  }
  const TNestingLevelList& Nesting() const {
    static const TNestingLevelList zero;
    return nesting_ ? *nesting_ : zero;
  }

  // Overridden by TSourceToken.
  virtual int SolidTokenCount() const;
  virtual TSourceToken* FirstSolidToken();
  virtual bool IsLeaf() const { return false; }
  virtual bool HasTokenIn(const TTokenTypeSet& tokenTypes) const;
  virtual bool HasTokenIn(const TTokenTypeSet& tokenTypes, int depth) const;
  virtual std::string Describe() const;

  bool HasToken(int tokenType, int depth) const { return HasTokenIn(TTokenTypeSet{tokenType}, depth); }
  bool HasNodeIn(const TNodeTypeSet& nodeTypes, int depth) const;
  bool HasNode(int nodeType, int depth) const { return HasNodeIn(TNodeTypeSet{nodeType}, depth); }
  bool HasNode(int nodeType) const { return HasNode(nodeType, 2147483647); }

  int ChildCount() const { return static_cast<int>(Children.Count()); }
  TParseTreeNode* ChildNodes(int index) const { return Children[static_cast<size_t>(index)]; }
  void AddChild(TParseTreeNode* node);
  void InsertChild(int index, TParseTreeNode* node);
  int IndexOfChild(const TParseTreeNode* node) const { return static_cast<int>(Children.IndexOf(node)); }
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
