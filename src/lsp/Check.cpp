#include "lsp/Check.h"

#include <chrono>

#include "lsp/Positions.h"
#include "process/Korvex.h"
#include "util/TextEncoding.h"

namespace vc::lsp {

std::string ErrorMessage(TErrorKind kind, std::string_view token, std::string_view expectedMessage, bool hasExpected) {
  if (kind == TErrorKind::NestingTooDeep) return "nesting too deep (" + std::string(expectedMessage) + ")";
  std::string what =
      kind == TErrorKind::EndOfInput ? "unexpected end of input" : "unexpected \"" + CEscape(token) + "\"";
  if (!hasExpected) return what;
  while (!expectedMessage.empty() && expectedMessage.back() == ' ') expectedMessage.remove_suffix(1);
  return what + ", expected: " + std::string(expectedMessage);
}

TCheckReport CheckText(const std::string& text, const TLanguage& language, const std::atomic<bool>* cancel,
                       size_t maxErrors) {
  auto start = std::chrono::steady_clock::now();
  TCheckReport report;
  TKorvex korvex;
  korvex.Language = &language;
  korvex.CheckOnly = true;
  korvex.CancelFlag = cancel;
  korvex.SqlBytes = text;
  korvex.Parse();
  if (cancel && cancel->load(std::memory_order_relaxed)) {
    report.Cancelled = true;
    return report;
  }
  switch (korvex.Outcome) {
    case TCheckOutcome::Valid:
    case TCheckOutcome::FormatFailed:
    case TCheckOutcome::WriteFailed:
      break;
    case TCheckOutcome::CheckFailed:
    case TCheckOutcome::LoadFailed: {
      // No place in the text: the first character stands for the whole.
      TErrorRecord& e = report.Errors.emplace_back();
      e.Kind = TErrorKind::Internal;
      e.Message = "internal failure: " + (korvex.FailureText.empty() && !korvex.SyntaxErrors.empty()
                                              ? korvex.SyntaxErrors[0].Message
                                              : korvex.FailureText);
      report.ErrorCount = 1;
      break;
    }
    case TCheckOutcome::SyntaxErrors: {
      TEngineLines lines(text);
      report.ErrorCount = korvex.SyntaxErrors.size();
      size_t keep = std::min(maxErrors, korvex.SyntaxErrors.size());
      report.Errors.reserve(keep);
      for (size_t i = 0; i < keep; ++i) {
        TSyntaxError& s = korvex.SyntaxErrors[i];
        TErrorRecord& e = report.Errors.emplace_back();
        e.Kind = s.Kind;
        e.Start = lines.Offset(s.Line, s.Column);
        e.End = s.EndLine > 0 ? std::max(e.Start, lines.Offset(s.EndLine, s.EndColumn)) : e.Start;
        e.Message = ErrorMessage(s.Kind, s.TokenText, s.Message, !s.Expected.empty());
        e.Token = std::move(s.TokenText);
        e.Expected = std::move(s.Expected);
      }
      break;
    }
  }
  report.Milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  return report;
}

}  // namespace vc::lsp
