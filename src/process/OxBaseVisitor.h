// Visitors: every formatting process is one. The pipeline makes a new visitor for every walk from
// its class (a factory per class).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace vc {

class TParseTreeNode;
class TSourceToken;

// A failure tied to a token, with the token's position when it was raised (-1, -1 without one).
class TEParseError : public std::runtime_error {
 public:
  TEParseError(const std::string& message, TSourceToken* token);
  TSourceToken* Token;
  int32_t XPos;
  int32_t YPos;
};

class TBaseTreeNodeVisitor {
 public:
  virtual ~TBaseTreeNodeVisitor() = default;
  virtual void EnterNode(TParseTreeNode*) {}
  virtual void LeaveNode(TParseTreeNode*) {}
  // True when the tree around the token changed so that the walker must find its place again.
  virtual bool VisitToken(TSourceToken*) { return false; }
  virtual bool Summary(std::string& text) {
    text.clear();
    return false;
  }
  virtual bool IsWanted() { return true; }

  bool HandlesEnter = false;
  bool HandlesLeave = false;
  bool HandlesTokens = true;
  TParseTreeNode* WalkRoot = nullptr;
};

// The "virtual constructor": makes a fresh visitor of one class.
using TVisitorClass = std::function<std::unique_ptr<TBaseTreeNodeVisitor>()>;
template <class T>
TVisitorClass VisitorClass() {
  return [] { return std::make_unique<T>(); };
}

// Base of every formatting process: switch comments can turn it off and on.
class TSwitchableVisitor : public TBaseTreeNodeVisitor {
 public:
  bool VisitToken(TSourceToken* token) final;
  virtual void CheckSwitch(TSourceToken* token);
  virtual void ObserveToken(TSourceToken*) {}
  virtual bool VisitActiveToken(TSourceToken*) { return false; }

  bool Active = true;
  uint32_t SwitchCategories = 0x1;  // "format"
};

}  // namespace vc
