#include "lsp/Check.h"

#include <algorithm>
#include <chrono>

#include "cli/Report.h"
#include "lsp/Positions.h"
#include "process/Korvex.h"

namespace vc::lsp {

bool HasIgnoreMark(std::string_view line) {
  auto takeEnd = [&line](std::string_view word) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.remove_suffix(1);
    if (!line.ends_with(word)) return false;
    line.remove_suffix(word.size());
    return true;
  };
  return takeEnd("ignore") && takeEnd("vantorel:") && takeEnd("--");
}

TCheckReport CheckText(const std::string& text, const TLanguage& language, const std::atomic<bool>* cancel,
                       size_t maxErrors) {
  auto start = std::chrono::steady_clock::now();
  TCheckReport report;
  TKorvex korvex;
  korvex.Language = &language;
  korvex.CheckOnly = true;
  korvex.BuildTree = false;  // the verdict and the errors only: memory about the text's size
  korvex.CancelFlag = cancel;
  korvex.TakeInput(text);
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
      cli::Diagnostic d;
      d.Kind = cli::ErrorKind::Internal;
      d.Message = korvex.FailureText.empty() && !korvex.SyntaxErrors.empty() ? korvex.SyntaxErrors[0].Message
                                                                             : korvex.FailureText;
      TErrorRecord& e = report.Errors.emplace_back();
      e.Kind = TErrorKind::Internal;
      e.Message = cli::DiagnosticText(d);
      e.Code = cli::KindId(d.Kind);
      report.ErrorCount = 1;
      break;
    }
    case TCheckOutcome::SyntaxErrors: {
      TEngineLines lines(text);
      for (TSyntaxError& s : korvex.SyntaxErrors) {
        size_t begin = lines.Offset(s.Line, 1);
        std::string_view line(text.data() + begin, std::min(text.find('\n', begin), text.size()) - begin);
        if (s.Line > 0 && HasIgnoreMark(line)) continue;
        if (++report.ErrorCount > maxErrors) continue;
        cli::Diagnostic d = cli::FromSyntaxError(s);
        TErrorRecord& e = report.Errors.emplace_back();
        e.Kind = s.Kind;
        e.Start = lines.Offset(s.Line, s.Column);
        e.End = s.EndLine > 0 ? std::max(e.Start, lines.Offset(s.EndLine, s.EndColumn)) : e.Start;
        e.Message = cli::DiagnosticText(d);
        e.Code = cli::KindId(d.Kind);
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
