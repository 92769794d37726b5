#include "process/OxBaseVisitor.h"

#include "parse/OxSourceToken.h"
#include "util/OxMiscFunctions.h"

namespace vc {

TEParseError::TEParseError(const std::string& message, TSourceToken* token)
    : std::runtime_error(message), Token(token), XPos(token ? token->XPos : -1), YPos(token ? token->YPos : -1) {}

bool TSwitchableVisitor::VisitToken(TSourceToken* token) {
  CheckSwitch(token);
  ObserveToken(token);
  return Active ? VisitActiveToken(token) : false;
}

void TSwitchableVisitor::CheckSwitch(TSourceToken* token) {
  if (token->TokenType != tkComment) return;
  TSwitchComment s = ParseSwitchComment(token->Text());
  if (!s.IsSwitch) return;
  if (!s.Error.empty()) throw TEParseError(s.Error, token);
  if (s.Flags & SwitchCategories) Active = s.TurnOn;
}

}  // namespace vc
