#include "process/OxProcesses.h"

#include "process/OxUtilityVisitors.h"
#include "process/returns/LineBreakProcesses.h"
#include "process/spacing/SpacingProcesses.h"
#include "process/align/AlignProcesses.h"
#include "settings/OxSetting.h"
#include "util/Assertion.h"

namespace vc {

void TAllProcesses::ApplyProcess(const TVisitorClass& processClass) {
  std::unique_ptr<TBaseTreeNodeVisitor> process = processClass();
  if (!process->IsWanted()) return;
  Walker.Walk(Root, process.get());
  std::string summary;
  if (process->Summary(summary) && MessageCallback) MessageCallback("", summary, -1, -1);
}

void TAllProcesses::Run(TParseTreeNode* root) {
  Assert(root != nullptr, "Assertion failure", "Process/OxProcesses");
  Root = root;
  const TFormatSettings& settings = GlobalFormatSettings();
  if (settings.Clarify->OnceOffs == 2 || settings.Obfuscate->Enabled) return;

  const TVisitorClass pipeline[] = {
      // the raw tree, nesting
      VisitorClass<TRawParsetree>(),
      VisitorClass<TVisitSetNestings>(),
      // line breaks
      VisitorClass<TReturnChars>(),
      VisitorClass<TVisitStripEmptySpace>(),
      VisitorClass<TRemoveBlankLinesAfterResTargetComma>(),
      VisitorClass<TVisitStripEmptySpace>(),
      VisitorClass<TRemoveBlankLinesAfterSelectClause>(),
      VisitorClass<TVisitStripEmptySpace>(),
      VisitorClass<TRemoveBlankLineBeforeSelectClause>(),
      VisitorClass<TVisitStripEmptySpace>(),
      VisitorClass<TNoReturnAfter>(),
      VisitorClass<TNoReturnBefore>(),
      VisitorClass<TRemoveConsecutiveReturns>(),
      VisitorClass<TVisitSetXY>(),
      VisitorClass<TReturnBefore>(),
      VisitorClass<TVisitSetXY>(),
      VisitorClass<TReturnAfter>(),
      VisitorClass<TVisitStripEmptySpace>(),
      // spacing
      VisitorClass<TMaxSpaces>(),
      VisitorClass<TNoSpaceAfter>(),
      VisitorClass<TNoSpaceBefore>(),
      VisitorClass<TVisitStripEmptySpace>(),
      VisitorClass<TSingleSpaceBefore>(),
      VisitorClass<TSingleSpaceAfter>(),
      VisitorClass<TVisitStripEmptySpace>(),
      VisitorClass<TSpaceBeforeColon>(),
      VisitorClass<TRemoveSpaceAtLineEnd>(),
      VisitorClass<TVisitStripEmptySpace>(),
      // alignment, each on freshly stamped positions
      VisitorClass<TVisitSetXY>(),
      VisitorClass<TAlignSelectSet>(),
      VisitorClass<TVisitSetXY>(),
      VisitorClass<TAlignResTarget>(),
      VisitorClass<TVisitSetXY>(),
      VisitorClass<TAlignSelectClause>(),
      VisitorClass<TVisitSetXY>(),
      VisitorClass<TAlignWhereLogic>(),
      VisitorClass<TVisitSetXY>(),
      VisitorClass<TAlignCaseElse>(),
      VisitorClass<TVisitSetXY>(),
      VisitorClass<TAlignCaseWhen>(),
      VisitorClass<TVisitSetXY>(),
      VisitorClass<TAlignCreateTableColumnName>(),
      VisitorClass<TVisitSetXY>(),
      VisitorClass<TAlignCreateTableDatatype>(),
  };
  for (const auto& process : pipeline) ApplyProcess(process);
}

}  // namespace vc
