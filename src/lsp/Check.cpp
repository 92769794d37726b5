#include "lsp/Check.h"

#include <algorithm>
#include <chrono>

#include "cli/Report.h"
#include "cli/Suppressions.h"
#include "lsp/Positions.h"
#include "parse/Language.h"
#include "process/Korvex.h"
#include "util/OxStrings.h"

namespace vc::lsp {

namespace {

constexpr std::string_view kCompletionProbe = "`";

}  // namespace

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
      cli::Suppressions suppressions(text);
      for (TSyntaxError& s : korvex.SyntaxErrors) {
        if (s.Line > 0 && suppressions.Cover(s.Line)) continue;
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

namespace vc::lsp {

std::vector<std::string> ExpectedKeywords(std::string_view prefix, const TLanguage& language,
                                          const std::atomic<bool>* cancel) {
  std::vector<std::string> out;
  size_t end = prefix.find_last_not_of(" \t\r\n\f");
  end = end == std::string_view::npos ? 0 : end + 1;
  // The parse must stop at the caret, also where the text could end there: a backquote, which no
  // grammar takes anywhere, makes the error whose expected tokens are what the grammar takes.
  std::string text(prefix.substr(0, end));
  text += "\n" + std::string(kCompletionProbe) + "\n";
  TCheckReport report = CheckText(text, language, cancel, SIZE_MAX);
  if (report.Cancelled) return out;
  const TErrorRecord* at = nullptr;
  for (const auto& e : report.Errors)
    if (e.Start >= end) {
      at = &e;
      break;
    }
  if (!at) return out;
  for (std::string_view name : at->Expected) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
          return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= '0' && c <= '9');
        }))
      continue;
    if (!language.Keywords().Find(name)) continue;
    std::string upper = AsciiUppercase(name);
    if (std::find(out.begin(), out.end(), upper) == out.end()) out.push_back(std::move(upper));
  }
  return out;
}

}  // namespace vc::lsp
