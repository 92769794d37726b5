#include "cli/Report.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "process/Korvex.h"
#include "util/TextEncoding.h"

namespace vc::cli {

namespace {

bool IsFileLevel(const Diagnostic& d) { return d.Line == 0; }

// URIs and GitHub's annotations want "/" between names, also where Windows writes "\\".
std::string SlashedPath(std::string path) {
#ifdef _WIN32
  std::replace(path.begin(), path.end(), '\\', '/');
#endif
  return path;
}

std::string Plural(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// A token as a message shows it: escaped, and cut short when long (a run of unknown characters
// can fill a file); the cut falls before a UTF-8 sequence, never inside one.
std::string ShownToken(std::string_view token) {
  constexpr size_t kMost = 60;
  if (token.size() <= kMost) return CEscape(token);
  size_t cut = kMost;
  while (cut > 0 && (static_cast<uint8_t>(token[cut]) & 0xC0) == 0x80) --cut;
  return CEscape(token.substr(0, cut)) + "...";
}

// Keyword names read as they are; punctuation is quoted so that "," stands out from the list.
std::string ShownName(std::string_view name) {
  bool word = std::any_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
  return word ? std::string(name) : "'" + std::string(name) + "'";
}

// The line of text holding 1-based line number `line`, without its line end.
std::string_view SourceLine(std::string_view text, int32_t line) {
  size_t start = 0;
  for (int32_t n = 1; n < line; ++n) {
    size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) return {};
    start = lf + 1;
  }
  size_t end = text.find('\n', start);
  std::string_view l = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
  return l;
}

// Columns count bytes; tools that count characters get the number of code points before the
// byte column (bytes that are not UTF-8 count one each).
int32_t CharacterColumn(std::string_view line, int32_t byteColumn) {
  if (byteColumn <= 1) return byteColumn;
  std::string_view before = line.substr(0, std::min(line.size(), static_cast<size_t>(byteColumn - 1)));
  if (!IsValidUtf8(before)) return byteColumn;
  int32_t chars = 1;
  for (unsigned char c : before) chars += (c & 0xC0) != 0x80;
  return chars + (byteColumn - 1 - static_cast<int32_t>(before.size()));
}

const char* kBold = "\x1b[1m";
const char* kRed = "\x1b[1;31m";
const char* kMagenta = "\x1b[1;35m";
const char* kGreen = "\x1b[1;32m";
const char* kReset = "\x1b[0m";

// The source line with a caret under the error's token, the way compilers show it. Long lines
// show a window around the column.
void PrintSource(std::ostream& out, std::string_view text, const Diagnostic& d, bool colour) {
  std::string_view line = SourceLine(text, d.Line);
  size_t column = static_cast<size_t>(std::max(d.Column, 1) - 1);
  size_t length = 1;
  if (d.EndLine == d.Line && d.EndColumn > d.Column) length = static_cast<size_t>(d.EndColumn - d.Column);
  constexpr size_t kBefore = 60, kWidth = 160;
  size_t from = 0;
  std::string lead, tail;
  if (line.size() > kWidth && column > kBefore) {
    from = column - kBefore;
    while (from < line.size() && (static_cast<uint8_t>(line[from]) & 0xC0) == 0x80) ++from;
    lead = "...";
  }
  std::string_view shown = line.substr(std::min(from, line.size()));
  if (shown.size() > kWidth) {
    size_t cut = kWidth;
    while (cut > 0 && (static_cast<uint8_t>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown = shown.substr(0, cut);
    tail = "...";
  }
  std::string number = std::to_string(d.Line);
  std::string gutter(number.size(), ' ');
  std::string visible, marks = lead.empty() ? "" : "   ";
  for (size_t i = 0; i < shown.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(shown[i]);
    visible += c == '\t' || c >= 0x20 ? static_cast<char>(c) : ' ';
    if (from + i < column) {
      if (c == '\t') marks += '\t';
      else if ((c & 0xC0) != 0x80) marks += ' ';
    }
  }
  if (column >= from + shown.size()) marks += std::string(column - std::min(column, from + shown.size()), ' ');
  size_t underline = std::max<size_t>(1, std::min(length, from + shown.size() > column ? from + shown.size() - column : 1));
  std::string caret = "^" + std::string(underline - 1, '~');
  out << " " << number << " | " << lead << visible << tail << "\n";
  out << " " << gutter << " | " << marks << (colour ? kGreen : "") << caret << (colour ? kReset : "") << "\n";
}

void PrintDiagnostic(const std::string& shown, const Diagnostic& d, const char* severity, std::ostream& out,
                     bool colour) {
  const char* sevColour = std::string_view(severity) == "error" ? kRed : kMagenta;
  if (colour) out << kBold;
  out << shown;
  if (!IsFileLevel(d)) out << ":" << d.Line << ":" << d.Column;
  out << ":" << (colour ? kReset : "") << " " << (colour ? sevColour : "") << severity << ":"
      << (colour ? kReset : "") << " " << DiagnosticText(d) << "\n";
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
  d.Expected = e.Expected;
  return d;
}

std::string DiagnosticText(const Diagnostic& d) {
  switch (d.Kind) {
    case ErrorKind::NestingTooDeep: return "nesting too deep (" + d.Message + ")";
    case ErrorKind::Load:
    case ErrorKind::Write: return d.Message;
    case ErrorKind::Internal: return "internal failure: " + d.Message;
    case ErrorKind::FormatFailed: return "formatting failed: " + d.Message;
    case ErrorKind::Syntax:
    case ErrorKind::EndOfInput: break;
  }
  std::string what = d.Kind == ErrorKind::EndOfInput ? "unexpected end of input" : "unexpected \"" + ShownToken(d.Token) + "\"";
  if (d.Expected.empty()) return what;
  if (d.Expected.size() == 1) return what + ", expected " + ShownName(d.Expected[0]);
  // As many names as the parser's own message shows.
  constexpr size_t kMostNames = 20;
  std::string names;
  for (size_t i = 0; i < d.Expected.size() && i < kMostNames; ++i) names += (i ? " " : "") + ShownName(d.Expected[i]);
  if (d.Expected.size() > kMostNames) names += " ...";
  return what + ", expected one of: " + names;
}

const char* KindId(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Syntax: return "syntax-error";
    case ErrorKind::EndOfInput: return "unexpected-end-of-input";
    case ErrorKind::NestingTooDeep: return "nesting-too-deep";
    case ErrorKind::Load: return "unreadable-path";
    case ErrorKind::Write: return "write-failed";
    case ErrorKind::Internal: return "internal-failure";
    case ErrorKind::FormatFailed: return "formatting-failed";
  }
  return "";
}

void Summary::Count(const FileReport& r) {
  switch (r.Status) {
    case Verdict::Valid: ++Checked, ++Valid; break;
    case Verdict::Invalid: ++Checked, ++Invalid; break;
    case Verdict::Unreadable: ++Unreadable; break;
  }
  Suppressed += static_cast<int>(r.Suppressed.size());
}

std::string SummaryText(const Summary& s) {
  std::string text = Plural(s.Checked, "file", "files") + " checked, " + std::to_string(s.Valid) + " valid, " +
                     std::to_string(s.Invalid) + " invalid";
  if (s.Unreadable > 0) text += ", " + Plural(s.Unreadable, "path", "paths") + " not checked";
  if (s.Suppressed > 0) text += ", " + Plural(s.Suppressed, "error", "errors") + " suppressed";
  return text;
}

void PrintText(const FileReport& r, std::ostream& out, std::ostream& err, TextStyle style) {
  for (const auto& e : r.Errors) {
    if (IsFileLevel(e)) {
      PrintDiagnostic(r.Shown, e, "error", err, style.ColourErr);
    } else {
      PrintDiagnostic(r.Shown, e, "error", out, style.ColourOut);
      if (style.ShowSource && !r.Source.empty()) PrintSource(out, r.Source, e, style.ColourOut);
    }
  }
  for (const auto& w : r.Warnings) {
    Diagnostic d;
    d.Kind = ErrorKind::Load;
    d.Message = w;
    PrintDiagnostic(r.Shown, d, "warning", err, style.ColourErr);
  }
}

std::string JsonPath(const std::string& bytes, bool& escaped) {
  escaped = !IsValidUtf8(bytes);
  if (!escaped) return bytes;
  std::string out;
  size_t i = 0;
  while (i < bytes.size()) {
    // The longest valid sequence starting here, if any.
    size_t n = 0;
    for (size_t len = 1; len <= 4 && i + len <= bytes.size(); ++len)
      if (IsValidUtf8(std::string_view(bytes).substr(i, len))) {
        n = len;
        break;
      }
    if (n == 0) {
      static const char* hex = "0123456789ABCDEF";
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
      ++i;
    } else if (bytes[i] == '\\') {
      out += "\\\\";
      ++i;
    } else {
      out.append(bytes, i, n);
      i += n;
    }
  }
  return out;
}

namespace {

class TextReporter : public Reporter {
 public:
  TextReporter(std::ostream& out, std::ostream& err, TextStyle style) : out_(out), err_(err), style_(style) {}
  void File(const FileReport& r) override { PrintText(r, out_, err_, style_); }
  void Finish(const Summary&) override {}
  bool WantsSource() const override { return style_.ShowSource; }

 private:
  std::ostream& out_;
  std::ostream& err_;
  TextStyle style_;
};

class GccReporter : public Reporter {
 public:
  explicit GccReporter(std::ostream& out) : out_(out) {}
  void File(const FileReport& r) override { PrintText(r, out_, out_); }
  void Finish(const Summary&) override {}

 private:
  std::ostream& out_;
};

std::string GithubData(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '%') out += "%25";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

std::string GithubProperty(std::string_view text) {
  std::string out;
  for (char c : GithubData(text)) {
    if (c == ':') out += "%3A";
    else if (c == ',') out += "%2C";
    else out += c;
  }
  return out;
}

class GithubReporter : public Reporter {
 public:
  explicit GithubReporter(std::ostream& out) : out_(out) {}
  void File(const FileReport& r) override {
    for (const auto& e : r.Errors) {
      out_ << "::error file=" << GithubProperty(SlashedPath(r.Shown));
      if (!IsFileLevel(e)) {
        out_ << ",line=" << e.Line << ",col=" << e.Column;
        if (e.EndLine > 0) out_ << ",endLine=" << e.EndLine << ",endColumn=" << e.EndColumn;
      }
      out_ << ",title=" << GithubProperty(std::string("vantorel-check: ") + KindId(e.Kind)) << "::"
           << GithubData(DiagnosticText(e)) << "\n";
    }
    for (const auto& w : r.Warnings)
      out_ << "::warning file=" << GithubProperty(SlashedPath(r.Shown)) << "::" << GithubData(w) << "\n";
  }
  void Finish(const Summary&) override {}

 private:
  std::ostream& out_;
};

const char* StatusName(Verdict v) {
  switch (v) {
    case Verdict::Valid: return "valid";
    case Verdict::Invalid: return "invalid";
    case Verdict::Unreadable: return "unreadable";
  }
  return "";
}

nlohmann::json JsonError(const Diagnostic& e) {
  nlohmann::json expected = nlohmann::json::array();
  for (auto n : e.Expected) expected.push_back(ToUtf8(n));
  return {{"line", e.Line},
          {"column", e.Column},
          {"endLine", e.EndLine},
          {"endColumn", e.EndColumn},
          {"token", ToUtf8(e.Token)},
          {"message", ToUtf8(e.Message)},
          {"text", ToUtf8(DiagnosticText(e))},
          {"kind", KindId(e.Kind)},
          {"expected", expected},
          {"endOfInput", e.Kind == ErrorKind::EndOfInput}};
}

// Written as it goes, file by file and error by error: a run over many files, or a file with a
// hundred thousand errors, never holds the whole document. Keys come in the order nlohmann's
// objects print them (sorted), so the text is the same as the document's dump.
class JsonReporter : public Reporter {
 public:
  JsonReporter(std::ostream& out, RunInfo info) : out_(out), info_(std::move(info)) {}
  void File(const FileReport& r) override {
    Start();
    out_ << (first_ ? "" : ",") << "{\"errors\":[";
    first_ = false;
    bool firstError = true;
    for (const auto& e : r.Errors) {
      out_ << (firstError ? "" : ",") << JsonError(e).dump();
      firstError = false;
    }
    nlohmann::json warnings = nlohmann::json::array();
    for (const auto& w : r.Warnings) warnings.push_back(ToUtf8(w));
    bool escaped = false;
    nlohmann::json path = JsonPath(r.Shown, escaped);
    out_ << "],\"path\":" << path.dump();
    if (escaped) out_ << ",\"pathEscaped\":true";
    out_ << ",\"status\":" << nlohmann::json(StatusName(r.Status)).dump()
         << ",\"suppressed\":" << r.Suppressed.size() << ",\"valid\":" << (r.Status == Verdict::Valid ? "true" : "false")
         << ",\"warnings\":" << warnings.dump() << "}";
  }
  void Finish(const Summary& s) override {
    Start();
    nlohmann::json summary = {{"files", s.Checked},
                              {"valid", s.Valid},
                              {"invalid", s.Invalid},
                              {"unreadable", s.Unreadable},
                              {"suppressed", s.Suppressed}};
    out_ << "],\"summary\":" << summary.dump() << ",\"version\":" << nlohmann::json(info_.Version).dump() << "}\n";
  }

 private:
  void Start() {
    if (started_) return;
    started_ = true;
    out_ << "{\"dialect\":" << nlohmann::json(info_.Dialect).dump() << ",\"files\":[";
  }
  std::ostream& out_;
  RunInfo info_;
  bool started_ = false;
  bool first_ = true;
};

// A path as a URI reference: unreserved characters and "/" stay, other bytes are %-escaped.
std::string UriReference(const std::string& shown) {
  static const char* hex = "0123456789ABCDEF";
  std::string path = SlashedPath(shown);
  std::string out = path.size() > 0 && path[0] == '/' ? "file://" : "";
#ifdef _WIN32
  if (path.size() > 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '/') {
    out = "file:///" + path.substr(0, 2);  // the drive's colon stays
    path.erase(0, 2);
  }
#endif
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

constexpr ErrorKind kAllKinds[] = {ErrorKind::Syntax, ErrorKind::EndOfInput, ErrorKind::NestingTooDeep,
                                   ErrorKind::Load,   ErrorKind::Write,      ErrorKind::Internal,
                                   ErrorKind::FormatFailed};
constexpr const char* kWarningRule = "formatter-message";

const char* KindDescription(ErrorKind kind) {
  switch (kind) {
    case ErrorKind::Syntax: return "A token that the grammar does not allow at its place.";
    case ErrorKind::EndOfInput: return "The text ends where the grammar expects more.";
    case ErrorKind::NestingTooDeep: return "The statement nests deeper than the parser's stack.";
    case ErrorKind::Load: return "A path that cannot be read or holds no SQL file.";
    case ErrorKind::Write: return "An output that cannot be written.";
    case ErrorKind::Internal: return "The check did not complete.";
    case ErrorKind::FormatFailed: return "A valid text that the formatter could not lay out.";
  }
  return "";
}

class SarifReporter : public Reporter {
 public:
  SarifReporter(std::ostream& out, RunInfo info) : out_(out), info_(std::move(info)) {}
  bool WantsSource() const override { return true; }
  void File(const FileReport& r) override {
    for (const auto& e : r.Errors) results_.push_back(Result(r, e, false));
    for (const auto& e : r.Suppressed) results_.push_back(Result(r, e, true));
    for (const auto& w : r.Warnings) {
      nlohmann::json result = {{"ruleId", kWarningRule},
                               {"ruleIndex", std::size(kAllKinds)},
                               {"level", "warning"},
                               {"message", {{"text", ToUtf8(w)}}},
                               {"locations", {Location(r.Shown)}}};
      results_.push_back(std::move(result));
    }
  }
  void Finish(const Summary&) override {
    nlohmann::json rules = nlohmann::json::array();
    for (ErrorKind k : kAllKinds)
      rules.push_back({{"id", KindId(k)},
                       {"shortDescription", {{"text", KindDescription(k)}}},
                       {"defaultConfiguration", {{"level", "error"}}}});
    rules.push_back({{"id", kWarningRule},
                     {"shortDescription", {{"text", "A message of the formatter about a text it lays out."}}},
                     {"defaultConfiguration", {{"level", "warning"}}}});
    nlohmann::json doc = {
        {"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
        {"version", "2.1.0"},
        {"runs",
         {{{"tool",
            {{"driver",
              {{"name", "vantorel-check"},
               {"version", info_.Version},
               {"semanticVersion", info_.Version},
               {"rules", rules}}}}},
           {"columnKind", "unicodeCodePoints"},
           {"properties", {{"dialect", info_.Dialect}}},
           {"results", results_}}}}};
    out_ << doc.dump(2) << "\n";
  }

 private:
  static nlohmann::json Location(const std::string& shown) {
    return {{"physicalLocation", {{"artifactLocation", {{"uri", UriReference(shown)}}}}}};
  }

  nlohmann::json Result(const FileReport& r, const Diagnostic& e, bool suppressed) {
    nlohmann::json location = Location(r.Shown);
    if (!IsFileLevel(e)) {
      std::string_view line = SourceLine(r.Source, e.Line);
      int32_t endLine = std::max(e.EndLine, e.Line);
      int32_t endColumn = e.EndColumn;
      std::string_view last = endLine == e.Line ? line : SourceLine(r.Source, endLine);
      int32_t startColumn = CharacterColumn(line, std::max(e.Column, 1));
      endColumn = CharacterColumn(last, std::max(endColumn, 1));
      if (endLine == e.Line && endColumn <= startColumn) endColumn = startColumn + 1;
      location["physicalLocation"]["region"] = {
          {"startLine", e.Line}, {"startColumn", startColumn}, {"endLine", endLine}, {"endColumn", endColumn}};
    }
    size_t index = static_cast<size_t>(std::find(std::begin(kAllKinds), std::end(kAllKinds), e.Kind) - std::begin(kAllKinds));
    nlohmann::json result = {{"ruleId", KindId(e.Kind)},
                             {"ruleIndex", index},
                             {"level", "error"},
                             {"message", {{"text", ToUtf8(DiagnosticText(e))}}},
                             {"locations", {location}}};
    if (suppressed) result["suppressions"] = {{{"kind", "inSource"}}};
    return result;
  }

  std::ostream& out_;
  RunInfo info_;
  nlohmann::json results_ = nlohmann::json::array();
};

}  // namespace

std::unique_ptr<Reporter> MakeTextReporter(std::ostream& out, std::ostream& err, TextStyle style) {
  return std::make_unique<TextReporter>(out, err, style);
}
std::unique_ptr<Reporter> MakeGccReporter(std::ostream& out) { return std::make_unique<GccReporter>(out); }
std::unique_ptr<Reporter> MakeGithubReporter(std::ostream& out) { return std::make_unique<GithubReporter>(out); }
std::unique_ptr<Reporter> MakeJsonReporter(std::ostream& out, RunInfo info) {
  return std::make_unique<JsonReporter>(out, std::move(info));
}
std::unique_ptr<Reporter> MakeSarifReporter(std::ostream& out, RunInfo info) {
  return std::make_unique<SarifReporter>(out, std::move(info));
}

}  // namespace vc::cli
