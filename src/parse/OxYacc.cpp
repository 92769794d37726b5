#include "parse/OxYacc.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "parse/OxLexLib.h"
#include "parse/OxSourceToken.h"
#include "parse/OxSyntaxError.h"
#include "parse/OxTokens.h"
#include "parse/OxTreeActions.h"
#include "parse/ParseTableLookup.h"

namespace vc {

namespace {
struct TParserTables;
const TParserTables& SqlParserTables();
}  // namespace

TOxParser::TOxParser(TTreeArena& arena) : arena_(arena), tables_(TParseTableLookup::Sql()) {}

// Reads the next token that takes part in the parse, filing comments and blanks aside.
int32_t TOxParser::ReadToken() {
  if ((++tokensRead_ & 4095) == 0) {
    if (CancelFlag && CancelFlag->load(std::memory_order_relaxed)) throw std::runtime_error("cancelled");
    if (OnProgress) OnProgress(Lexer->Position(), Lexer->InputSize());
  }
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

// What the parser needs beside the tables: the rule steps, and gotos that already follow the
// default reductions by single-symbol rules that only pass their value up. Such a reduction pops
// the state the goto pushed and goes to from the same state below, so a chain of them depends
// only on that state and the first nonterminal; it changes neither the tree nor the stack depth,
// and no lookahead is read on the way, so the parse is the same with or without the detour.
struct TParserTables {
  const TParseTableLookup& Lookup;
  TRuleSteps Steps;
  std::vector<int16_t> ChainedGotos;  // same slots as the lookup's gotos
  // Per state: when its default reduction is by such a rule, the goto column of the rule's
  // left-hand side (-1 otherwise). A shift into such a state goes on at once, like a goto.
  std::vector<int16_t> PassUpColumn;

  TParserTables() : Lookup(TParseTableLookup::Sql()), Steps(SqlParseTables) {
    const TParseTables& t = Lookup.Tables();
    PassUpColumn.assign(static_cast<size_t>(t.StateCount), -1);
    for (int32_t state = 0; state < t.StateCount; ++state) {
      int32_t reduction = Lookup.DefaultReduction(state);
      if (reduction == 0) continue;
      const TRuleStep& step = Steps[-reduction];
      if (step.Action.Kind == TActionKind::Pass && step.Length == 1) PassUpColumn[static_cast<size_t>(state)] = step.GotoColumn;
    }
    ChainedGotos.assign(Lookup.GotoSlotCount(), -1);
    for (int32_t state = 0; state < t.StateCount; ++state) {
      for (int32_t column = 0; column < t.NonterminalCount; ++column) {
        long slot = Lookup.GotoSlot(state, column);
        if (slot < 0) continue;
        int32_t target = Lookup.GotoColumn(state, column);
        // A unit-rule cycle would be a grammar conflict; the bound only guards against a bad table.
        for (int guard = 0; target >= 0 && guard < t.StateCount; ++guard) {
          int16_t next = PassUpColumn[static_cast<size_t>(target)];
          if (next < 0) break;
          target = Lookup.GotoColumn(state, next);
        }
        ChainedGotos[static_cast<size_t>(slot)] = static_cast<int16_t>(target);
      }
    }
  }

  // Where the goto from a state on a nonterminal column ends once the chain is followed (-1: none).
  int32_t ChainedGoto(int state, int column) const {
    long slot = Lookup.GotoSlot(state, column);
    return slot < 0 ? -1 : ChainedGotos[static_cast<size_t>(slot)];
  }
};

const TParserTables& SqlParserTables() {
  static const TParserTables tables;
  return tables;
}

}  // namespace

int32_t TOxParser::yyparse() {
  const TParseTables& t = tables_.Tables();
  const TParserTables& parserTables = SqlParserTables();
  const TRuleSteps& steps = parserTables.Steps;
  const int16_t* passUpColumn = parserTables.PassUpColumn.data();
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
      if (!Trace) {
        // The token is taken up by a chain of pass-up reductions: land where they end.
        int16_t column = passUpColumn[state];
        if (column >= 0) state = parserTables.ChainedGoto(states[depth], column);
      }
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
      // A trace shows every reduction, so it takes the gotos one at a time.
      state = Trace ? tables_.GotoColumn(states[depth], step.GotoColumn)
                    : parserTables.ChainedGoto(states[depth], step.GotoColumn);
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
