#include "cli/Report.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "process/Korvex.h"
#include "util/TextEncoding.h"

namespace vc::cli {

namespace {

bool IsFileLevel(const Diagnostic& d) { return d.Line == 0; }

// A token as a message shows it: escaped, and cut short when long (a run of unknown characters
// can fill a file); the cut falls before a UTF-8 sequence, never inside one.
std::string ShownToken(std::string_view token) {
  constexpr size_t kMost = 60;
  if (token.size() <= kMost) return CEscape(token);
  size_t cut = kMost;
  while (cut > 0 && (static_cast<uint8_t>(token[cut]) & 0xC0) == 0x80) --cut;
  return CEscape(token.substr(0, cut)) + "...";
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

Diagnostic FromSyntaxError(const TSyntaxError& e) {
  Diagnostic d;
  switch (e.Kind) {
    case TErrorKind::Syntax: d.Kind = ErrorKind::Syntax; break;
    case TErrorKind::EndOfInput: d.Kind = ErrorKind::EndOfInput; break;
    case TErrorKind::NestingTooDeep: d.Kind = ErrorKind::NestingTooDeep; break;
    case TErrorKind::Load: d.Kind = ErrorKind::Load; break;
    case TErrorKind::Write: d.Kind = ErrorKind::Write; break;
    case TErrorKind::Internal: d.Kind = ErrorKind::Internal; break;
  }
  d.Line = e.Line;
  d.Column = e.Column;
  d.EndLine = e.EndLine;
  d.EndColumn = e.EndColumn;
  d.Token = e.TokenText;
  d.Message = e.Message;
  for (const auto& name : e.Expected)
    if (std::find(d.Expected.begin(), d.Expected.end(), name) == d.Expected.end()) d.Expected.emplace_back(name);
  return d;
}

std::string DiagnosticText(const Diagnostic& d) {
  switch (d.Kind) {
    case ErrorKind::NestingTooDeep: return "nesting too deep (yyparse stack overflow)";
    case ErrorKind::Load:
    case ErrorKind::Write: return d.Message;
    case ErrorKind::Internal: return "internal failure: " + d.Message;
    case ErrorKind::FormatFailed: return "formatting failed: " + d.Message;
    case ErrorKind::Syntax:
    case ErrorKind::EndOfInput: break;
  }
  std::string what = d.Kind == ErrorKind::EndOfInput ? "unexpected end of input" : "unexpected \"" + ShownToken(d.Token) + "\"";
  if (d.Expected.empty()) return what;
  // As many names as the parser's own message shows.
  constexpr size_t kMostNames = 20;
  std::string names;
  for (size_t i = 0; i < d.Expected.size() && i < kMostNames; ++i) names += (i ? " " : "") + d.Expected[i];
  if (d.Expected.size() > kMostNames) names += " ...";
  return what + ", expected: " + names;
}

void Summary::Count(const FileReport& r) {
  switch (r.Status) {
    case Verdict::Valid: ++Checked, ++Valid; break;
    case Verdict::Invalid: ++Checked, ++Invalid; break;
    case Verdict::Unreadable: ++Unreadable; break;
  }
}

std::string SummaryText(const Summary& s) {
  std::string text = Plural(s.Checked, "file", "files") + " checked, " + std::to_string(s.Valid) + " valid, " +
                     std::to_string(s.Invalid) + " invalid";
  if (s.Unreadable > 0) text += ", " + Plural(s.Unreadable, "path", "paths") + " not checked";
  return text;
}

void PrintText(const FileReport& r, std::ostream& out, std::ostream& err) {
  for (const auto& e : r.Errors) {
    if (IsFileLevel(e)) err << r.Shown << ": error: " << DiagnosticText(e) << "\n";
    else out << r.Shown << ":" << e.Line << ":" << e.Column << ": error: " << DiagnosticText(e) << "\n";
  }
  for (const auto& w : r.Warnings) err << r.Shown << ": warning: " << w << "\n";
}

namespace {

class TextReporter : public Reporter {
 public:
  TextReporter(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}
  void File(const FileReport& r) override { PrintText(r, out_, err_); }
  void Finish(const Summary&) override {}

 private:
  std::ostream& out_;
  std::ostream& err_;
};

const char* StatusName(Verdict v) {
  switch (v) {
    case Verdict::Valid: return "valid";
    case Verdict::Invalid: return "invalid";
    case Verdict::Unreadable: return "unreadable";
  }
  return "";
}

class JsonReporter : public Reporter {
 public:
  JsonReporter(std::ostream& out, std::string dialect) : out_(out), dialect_(std::move(dialect)) {}
  void File(const FileReport& r) override {
    nlohmann::json errors = nlohmann::json::array();
    for (const auto& e : r.Errors)
      errors.push_back({{"line", e.Line}, {"column", e.Column}, {"token", ToUtf8(e.Token)}, {"message", ToUtf8(e.Message)}});
    files_.push_back({{"path", ToUtf8(r.Shown)}, {"valid", r.Status == Verdict::Valid}, {"status", StatusName(r.Status)},
                      {"errors", errors}});
  }
  void Finish(const Summary& s) override {
    nlohmann::json doc = {{"dialect", dialect_},
                          {"files", files_},
                          {"summary",
                           {{"files", s.Checked}, {"valid", s.Valid}, {"invalid", s.Invalid}, {"unreadable", s.Unreadable}}}};
    out_ << doc.dump() << "\n";
  }

 private:
  std::ostream& out_;
  std::string dialect_;
  nlohmann::json files_ = nlohmann::json::array();
};

}  // namespace

std::unique_ptr<Reporter> MakeTextReporter(std::ostream& out, std::ostream& err) {
  return std::make_unique<TextReporter>(out, err);
}
std::unique_ptr<Reporter> MakeJsonReporter(std::ostream& out, const std::string& dialect) {
  return std::make_unique<JsonReporter>(out, dialect);
}

}  // namespace vc::cli
