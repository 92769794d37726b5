// The formatting pipeline: the processes in their fixed order, one walk each.
#pragma once

#include <functional>
#include <string>

#include "process/OxBaseVisitor.h"
#include "process/OxVisitTree.h"

namespace vc {

class TParseTreeNode;

// (file name, message, line, column); the pipeline passes an empty name and -1, -1.
using TMessageCallback = std::function<void(const std::string&, const std::string&, int, int)>;

class TAllProcesses {
 public:
  // Formats the tree in place; a failing process ends the run and its failure passes out.
  void Run(TParseTreeNode* root);
  void ApplyProcess(const TVisitorClass& processClass);

  TMessageCallback MessageCallback;
  TParseTreeNode* Root = nullptr;
  // Statements and script lines the processes do not know (the kinds of other dialects) are kept
  // as one token with their original text, so that formatting never loses or reorders a token.
  bool KeepUnknownStatements = false;
  TTreeWalker Walker;
};

}  // namespace vc
