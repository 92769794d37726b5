#include "parse/OxYacc.h"

#include <memory>

#include "parse/OxLexLib.h"
#include "parse/OxSourceToken.h"
#include "parse/OxSyntaxError.h"
#include "parse/OxTokens.h"
#include "parse/OxTreeActions.h"
#include "parse/ParseTableLookup.h"

namespace vc {

namespace {
const TRuleSteps& SqlRuleSteps();
}

TOxParser::TOxParser(TTreeArena& arena) : arena_(arena), tables_(TParseTableLookup::Sql()) {}

// Reads the next token that takes part in the parse, filing comments and blanks aside.
int32_t TOxParser::ReadToken() {
  for (;;) {
    int32_t code = Lexer->GetToken();
    if (code < 0) code = 0;
    if (code >= BLOCK_COMMENT && code <= LINE_BREAK) {
      if (!FileTrivia) continue;
      TSourceToken* trivia = SharedTokenValue().Token;
      if (!TokenSeen) LeadingTrivia.push_back(trivia);
      else LastToken->AddTrailing(trivia);
      continue;
    }
    LastToken = SharedTokenValue().Token;
    TokenSeen = true;
    return code;
  }
}

void TOxParser::ReportSyntaxError(int state) {
  if (!OnSyntaxError) return;
  OnSyntaxError(false, SyntaxErrorMessage(tables_.Tables(), state), LastToken);
}

namespace {
const TRuleSteps& SqlRuleSteps() {
  static const TRuleSteps steps(SqlParseTables);
  return steps;
}
}  // namespace

int32_t TOxParser::yyparse() {
  const TParseTables& t = tables_.Tables();
  const TRuleSteps& steps = SqlRuleSteps();
  YYSType& tokenValue = SharedTokenValue();
  // The stacks live on the heap: a parse may run on a thread with a small stack. A value is the
  // node, token or null that a symbol stands for.
  auto states = std::make_unique<int16_t[]>(kStackSize + 1);
  auto values = std::make_unique<TParseTreeNode*[]>(kStackSize + 1);
  TTreeBuildState build{&arena_, nullptr};
  TParseTreeNode* yyval = nullptr;
  int depth = 0;
  int state = 0;
  Lookahead = -1;

  for (;;) {
    // Push.
    if (++depth > kStackSize) {
      ErrorText = "yyparse stack overflow";
      // An abandoned parse must never look like a clean one.
      if (OnSyntaxError) OnSyntaxError(false, ErrorText, LastToken);
      Root = build.Root;
      return 1;
    }
    states[depth] = static_cast<int16_t>(state);
    values[depth] = yyval;

    bool error = false;
    int32_t action = 0;
    int32_t defaultReduction = tables_.DefaultReduction(state);
    if (defaultReduction) {
      action = defaultReduction;
    } else {
      if (Lookahead < 0) {
        Lookahead = ReadToken();
        if (Lookahead == FORCED_ERROR) error = true;
      }
      if (!error) {
        action = tables_.Action(state, Lookahead);
        if (action == TParseTableLookup::kNoAction) error = true;
      }
    }

    if (!error && action == 0) {
      if (Trace) *Trace << "state " << state << ": accept\n";
      Root = build.Root;
      return 0;
    }
    if (!error && action > 0) {
      if (Trace) *Trace << "state " << state << ": shift " << TokenCodeName(Lookahead) << ", go to " << action << "\n";
      state = action;
      Lookahead = -1;
      yyval = tokenValue.Token;
      continue;
    }
    if (!error) {
      int rule = -action;
      const TRuleStep& step = steps[rule];
      if (Trace) *Trace << "state " << state << ": reduce by rule " << step.Number << " (" << t.RuleTexts[rule] << ")\n";
      // Most reductions pass their single value up; only the others need the tree actions.
      if (step.Action.Kind == TActionKind::Pass && step.Length == 1) yyval = values[depth];
      else yyval = RunRuleAction(step, &values[depth - step.Length + 1], build);
      depth -= step.Length;
      state = tables_.GotoColumn(states[depth], step.GotoColumn);
      continue;
    }

    // A syntax error: report it, skip to the next ';' and go on after it.
    if (Trace) *Trace << "state " << state << ": syntax error on " << TokenCodeName(Lookahead) << "\n";
    ReportSyntaxError(state);
    while (Lookahead != ';' && Lookahead != 0) {
      Lookahead = Lexer->GetToken();
      if (Lookahead < 0) Lookahead = 0;
    }
    if (Lookahead == 0) {
      Root = build.Root;
      return 1;
    }
    while (depth > 0 && tables_.Action(states[depth], ';') <= 0) --depth;
    if (depth > 0) {
      state = tables_.Action(states[depth], ';');
      yyval = tokenValue.Token;
      Lookahead = -1;
      continue;
    }
    Lookahead = ReadToken();
    if (Lookahead == 0) {
      Root = build.Root;
      return 1;
    }
    depth = 0;
    state = 0;
    yyval = nullptr;
  }
}

}  // namespace vc
