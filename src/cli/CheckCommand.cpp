#include "cli/CheckCommand.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

#include "util/TextEncoding.h"
#include "parse/Language.h"
#include "parse/OxLex.h"
#include "parse/OxSourceToken.h"
#include "process/Korvex.h"

#ifndef VC_VERSION
#define VC_VERSION "0.0.0"
#endif

namespace vc::cli {

namespace fs = std::filesystem;

namespace {

struct Options {
  std::vector<std::string> Paths;
  bool Json = false;
  bool Quiet = false;
  std::string TokensFile;
  std::string TreeFile;
  bool Format = false;
  std::string OutputFile;
  std::string Dialect = "core";
  const TLanguage* Language = nullptr;
};

// One input to check: the path as the user should see it, and where to read it.
struct Input {
  std::string Shown;
  std::string Path;    // absolute; empty for standard input
  bool Stdin = false;
};

struct FileReport {
  std::string Shown;
  bool Valid = false;
  bool Unreadable = false;
  std::vector<TSyntaxError> Errors;  // a load failure or internal failure has Line 0
};

bool IsSqlFile(const fs::path& p, const TLanguage& language) { return language.IsScriptExtension(p.extension().string()); }

TSyntaxError Failure(TErrorKind kind, const std::string& message) {
  TSyntaxError e;
  e.Kind = kind;
  e.Message = message;
  return e;
}
TSyntaxError InternalFailure(const std::string& text) { return Failure(TErrorKind::Internal, "internal failure: " + text); }

// Load, write and internal failures have no place in the text.
bool HasPosition(const TSyntaxError& e) {
  return e.Kind == TErrorKind::Syntax || e.Kind == TErrorKind::EndOfInput || e.Kind == TErrorKind::NestingTooDeep;
}

std::string ExpectedNames(const std::string& message) {
  std::string names = message;
  while (!names.empty() && names.back() == ' ') names.pop_back();
  return names;
}

// "unexpected "TOKEN", expected: NAMES", or without the expected part for "Unknown".
std::string DiagnosticMessage(const TSyntaxError& e) {
  if (e.Kind == TErrorKind::NestingTooDeep) return "nesting too deep (" + e.Message + ")";
  std::string what = e.Kind == TErrorKind::EndOfInput ? "unexpected end of input" : "unexpected \"" + CEscape(e.TokenText) + "\"";
  if (e.Expected.empty()) return what;
  return what + ", expected: " + ExpectedNames(e.Message);
}

std::string ReadAll(std::istream& in) {
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

FileReport CheckOne(const Input& input, std::istream& stdinStream, const TLanguage& language) {
  FileReport report;
  report.Shown = input.Shown;
  TKorvex korvex;
  korvex.Language = &language;
  korvex.CheckOnly = true;
  if (input.Stdin) korvex.SqlBytes = ReadAll(stdinStream);
  else korvex.SqlFileName = input.Path;
  korvex.Parse();
  switch (korvex.Outcome) {
    case TCheckOutcome::CheckFailed:
      report.Errors.push_back(InternalFailure(korvex.FailureText));
      return report;
    case TCheckOutcome::Valid:
    case TCheckOutcome::FormatFailed:  // the syntax check completed; only a later stage failed
    case TCheckOutcome::WriteFailed:
      report.Valid = true;
      return report;
    case TCheckOutcome::LoadFailed:
      report.Unreadable = true;
      break;
    case TCheckOutcome::SyntaxErrors:
      break;
  }
  report.Errors = std::move(korvex.SyntaxErrors);
  return report;
}

void PrintText(const FileReport& r, std::ostream& out) {
  for (const auto& e : r.Errors) {
    if (!HasPosition(e))
      out << r.Shown << ": error: " << e.Message << "\n";
    else
      out << r.Shown << ":" << e.Line << ":" << e.Column << ": error: " << DiagnosticMessage(e) << "\n";
  }
}

nlohmann::json ToJson(const std::vector<FileReport>& reports, int valid, int invalid, const TLanguage& language) {
  nlohmann::json files = nlohmann::json::array();
  for (const auto& r : reports) {
    nlohmann::json errors = nlohmann::json::array();
    for (const auto& e : r.Errors)
      errors.push_back({{"line", e.Line}, {"column", e.Column}, {"token", ToUtf8(e.TokenText)}, {"message", ToUtf8(e.Message)}});
    files.push_back({{"path", ToUtf8(r.Shown)}, {"valid", r.Valid}, {"errors", errors}});
  }
  return {{"dialect", language.Name()}, {"files", files}, {"summary", {{"files", reports.size()}, {"valid", valid}, {"invalid", invalid}}}};
}

// Expands the paths the user gave into the inputs to check; reports paths that cannot be used.
std::vector<Input> Expand(const std::vector<std::string>& paths, std::vector<FileReport>& problems, const TLanguage& language) {
  std::vector<Input> inputs;
  const fs::path cwd = fs::current_path();
  for (const auto& given : paths) {
    if (given == "-") {
      inputs.push_back({"-", "", true});
      continue;
    }
    fs::path p(given);
    fs::path absolute = p.is_absolute() ? p : cwd / p;
    std::error_code ec;
    auto status = fs::status(absolute, ec);
    if (ec || !fs::exists(status)) {
      problems.push_back({given, false, true, {Failure(TErrorKind::Load, "no such file or directory")}});
      continue;
    }
    if (fs::is_directory(status)) {
      std::vector<fs::path> found;
      fs::recursive_directory_iterator it(absolute, fs::directory_options::skip_permission_denied, ec), end;
      for (; !ec && it != end; it.increment(ec)) {
        std::error_code fileEc;
        if (it->is_regular_file(fileEc) && IsSqlFile(it->path(), language)) found.push_back(it->path());
      }
      std::sort(found.begin(), found.end());
      if (found.empty()) {
        problems.push_back({given, false, true, {Failure(TErrorKind::Load, "no .sql files found in this directory")}});
        continue;
      }
      for (const auto& f : found) {
        fs::path shown = p / f.lexically_relative(absolute);
        inputs.push_back({shown.string(), f.string(), false});
      }
      continue;
    }
    inputs.push_back({given, absolute.string(), false});
  }
  return inputs;
}

std::string JsonString(std::string_view bytes) { return nlohmann::json(ToUtf8(bytes)).dump(); }

int DumpTokens(const std::string& path, std::istream& in, std::ostream& out, std::ostream& err, const TLanguage& language) {
  std::string text;
  if (path == "-") {
    text = ReadAll(in);
  } else {
    std::ifstream f(path, std::ios::binary);
    if (!f || fs::is_directory(path)) {
      err << path << ": error: cannot read file\n";
      return kUsageOrUnreadable;
    }
    text = ReadAll(f);
  }
  TTreeArena arena;
  TOxLexer lexer(arena, language);
  lexer.SetInput(text);
  for (;;) {
    int code = lexer.GetToken();
    if (code <= 0) break;
    const TSourceToken* t = lexer.TokenValue().Token;
    out << code << '\t' << t->XPos << '\t' << t->YPos << '\t' << JsonString(t->Text()) << '\n';
  }
  return kAllValid;
}

void PrintTree(const TParseTreeNode* node, int depth, std::ostream& out) {
  // Iterative, so that deeply nested scripts cannot exhaust the stack.
  std::vector<std::pair<const TParseTreeNode*, int>> stack{{node, depth}};
  while (!stack.empty()) {
    auto [n, d] = stack.back();
    stack.pop_back();
    out << std::string(static_cast<size_t>(d) * 2, ' ') << ToUtf8(n->Describe()) << '\n';
    for (int i = n->ChildCount(); i-- > 0;) stack.push_back({n->ChildNodes(i), d + 1});
  }
}

int DumpTree(const std::string& path, std::istream& in, std::ostream& out, std::ostream& err, const TLanguage& language) {
  TKorvex korvex;
  korvex.Language = &language;
  korvex.CheckOnly = true;
  std::string shown = path;
  if (path == "-") {
    korvex.SqlBytes = ReadAll(in);
  } else {
    korvex.SqlFileName = fs::absolute(path).string();
  }
  korvex.Parse();
  if (korvex.Outcome == TCheckOutcome::LoadFailed) {
    err << shown << ": error: " << korvex.SyntaxErrors[0].Message << "\n";
    return kUsageOrUnreadable;
  }
  if (korvex.Root) PrintTree(korvex.Root, 0, out);
  if (korvex.Outcome != TCheckOutcome::SyntaxErrors && korvex.Outcome != TCheckOutcome::CheckFailed) return kAllValid;
  FileReport r;
  r.Shown = shown;
  if (korvex.Outcome == TCheckOutcome::CheckFailed) r.Errors.push_back(InternalFailure(korvex.FailureText));
  else r.Errors = korvex.SyntaxErrors;
  PrintText(r, err);
  return kSomeInvalid;
}

// Writes the formatted text of one error-free file to standard output or to a file.
int FormatFile(const std::string& path, const std::string& outputFile, std::istream& in, std::ostream& out,
               std::ostream& err, const TLanguage& language) {
  TKorvex korvex;
  korvex.Language = &language;
  if (path == "-") korvex.SqlBytes = ReadAll(in);
  else korvex.SqlFileName = fs::absolute(path).string();
  if (!outputFile.empty()) korvex.OutputFileName = fs::absolute(outputFile).string();
  korvex.Parse();
  FileReport r;
  r.Shown = path;
  switch (korvex.Outcome) {
    case TCheckOutcome::CheckFailed:
      r.Errors.push_back(InternalFailure(korvex.FailureText));
      PrintText(r, err);
      return kSomeInvalid;
    case TCheckOutcome::FormatFailed:
      err << path << ": error: the file is valid, but formatting failed: " << korvex.FailureText << "\n";
      return kSomeInvalid;
    case TCheckOutcome::SyntaxErrors:
    case TCheckOutcome::LoadFailed:
    case TCheckOutcome::WriteFailed:
      r.Errors = korvex.SyntaxErrors;
      PrintText(r, err);
      return korvex.Outcome == TCheckOutcome::SyntaxErrors ? kSomeInvalid : kUsageOrUnreadable;
    case TCheckOutcome::Valid:
      break;
  }
  if (outputFile.empty())
    for (const auto& line : korvex.OutputText) out << line << "\r\n";
  return kAllValid;
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  Options o;
  CLI::App app{"Checks the syntax of Oracle SQL scripts without a database.", "vantorel-check"};
  app.add_option("paths", o.Paths, "SQL files, directories (searched for *.sql) or - for standard input");
  app.add_flag("--json", o.Json, "write one JSON document with every file's verdict and errors");
  app.add_flag("-q,--quiet", o.Quiet, "leave out the summary line");
  app.add_option("--tokens", o.TokensFile, "print the scanner's tokens of FILE (code, line, column, text)");
  app.add_option("--tree", o.TreeFile, "print the parse tree of FILE, one node per line");
  app.add_flag("--format", o.Format, "write the formatted text of one error-free PATH (CR LF line ends)");
  app.add_option("-o,--output", o.OutputFile, "with --format: write into FILE instead of standard output");
  std::string dialects;
  for (const auto& name : LanguageNames()) dialects += (dialects.empty() ? "" : ", ") + name;
  app.add_option("--dialect", o.Dialect, "the SQL dialect to check: " + dialects + " (default core)");
  app.set_version_flag("--version", std::string("vantorel-check ") + VC_VERSION);
  app.footer(
      "Exit status: 0 all files valid, 1 at least one file has syntax errors,\n"
      "2 usage error or a path that cannot be read.");
  try {
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kAllValid;
  } catch (const CLI::CallForVersion&) {
    out << "vantorel-check " << VC_VERSION << "\n";
    return kAllValid;
  } catch (const CLI::ParseError& e) {
    err << "vantorel-check: " << e.what() << "\n" << "Try 'vantorel-check --help'.\n";
    return kUsageOrUnreadable;
  }

  o.Language = FindLanguage(o.Dialect);
  if (!o.Language) {
    err << "vantorel-check: unknown dialect '" << o.Dialect << "'; the dialects are: " << dialects << "\n"
        << "Try 'vantorel-check --help'.\n";
    return kUsageOrUnreadable;
  }
  const TLanguage& language = *o.Language;
  if (!o.TokensFile.empty()) return DumpTokens(o.TokensFile, in, out, err, language);
  if (!o.TreeFile.empty()) return DumpTree(o.TreeFile, in, out, err, language);
  if (o.Format) {
    if (o.Paths.size() != 1) {
      err << "vantorel-check: --format takes exactly one PATH\nTry 'vantorel-check --help'.\n";
      return kUsageOrUnreadable;
    }
    return FormatFile(o.Paths[0], o.OutputFile, in, out, err, language);
  }
  if (o.Paths.empty()) {
    err << "vantorel-check: no input; give SQL files, directories or - for standard input\n"
        << "Try 'vantorel-check --help'.\n";
    return kUsageOrUnreadable;
  }

  std::vector<FileReport> problems;
  std::vector<Input> inputs = Expand(o.Paths, problems, *o.Language);
  std::vector<FileReport> reports;
  bool unreadable = !problems.empty();
  for (const auto& p : problems) {
    if (!o.Json) PrintText(p, err);
  }
  int valid = 0, invalid = 0;
  for (const auto& input : inputs) {
    FileReport r = CheckOne(input, in, language);
    if (r.Unreadable) {
      unreadable = true;
      if (!o.Json) PrintText(r, err);
    } else if (!o.Json) {
      PrintText(r, out);
    }
    if (r.Valid) ++valid;
    else ++invalid;
    reports.push_back(std::move(r));
  }
  if (o.Json) {
    std::vector<FileReport> all = problems;
    for (auto& r : reports) all.push_back(r);
    int problemCount = static_cast<int>(problems.size());
    out << ToJson(all, valid, invalid + problemCount, language).dump() << "\n";
  }
  if (!o.Quiet) err << reports.size() << " files checked, " << valid << " valid, " << invalid << " invalid\n";
  if (unreadable) return kUsageOrUnreadable;
  return invalid > 0 ? kSomeInvalid : kAllValid;
}

}  // namespace vc::cli
