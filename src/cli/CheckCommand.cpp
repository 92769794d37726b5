#include "cli/CheckCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>

#include "cli/FileAccess.h"
#include "cli/LineEnds.h"
#include "cli/PathWalk.h"
#include "cli/Report.h"
#include "parse/Language.h"
#include "parse/OxLex.h"
#include "parse/OxSourceToken.h"
#include "process/Korvex.h"
#include "util/MessageSink.h"
#include "util/TextEncoding.h"

#ifndef VC_VERSION
#define VC_VERSION "0.0.0"
#endif

namespace vc::cli {

namespace {

constexpr uint64_t kDefaultMaxFileSize = uint64_t{1} << 30;
constexpr const char* kTryHelp = "Try 'vantorel-check --help'.\n";

// The language every check of this run uses (--dialect).
const TLanguage* gLanguage = nullptr;

struct Options {
  std::vector<std::string> Paths;
  bool Json = false;
  bool Quiet = false;
  std::string TokensFile;
  std::string TreeFile;
  bool Format = false;
  std::string OutputFile;
  std::string LineEnding = "auto";
  uint64_t MaxFileSize = kDefaultMaxFileSize;
};

// The formatter's messages, meant for a dialog box, collected for the file being worked on.
class MessageCollector : public TMessageSink {
 public:
  MessageCollector() { SetMessageSink(this); }
  ~MessageCollector() override { SetMessageSink(nullptr); }
  void ShowMessage(const std::string& text) override { Add(text); }
  void ShowError(const std::string& text) override { Add(text); }
  std::vector<std::string> Take() { return std::exchange(messages_, {}); }

 private:
  void Add(const std::string& text) {
    for (const auto& m : messages_)
      if (m == text) return;
    messages_.push_back(text);
  }
  std::vector<std::string> messages_;
};

struct Loaded {
  bool Ok = false;
  std::string Bytes;
  FileReport Failure;  // when not Ok
};

Loaded Load(const Input& input, std::istream& in, uint64_t maxBytes) {
  Loaded l;
  ReadResult r = input.Stdin ? ReadBounded(in, maxBytes) : ReadBounded(input.Path, maxBytes);
  if (r.Ok) {
    l.Ok = true;
    l.Bytes = std::move(r.Bytes);
    return l;
  }
  l.Failure.Shown = input.Shown;
  l.Failure.Status = Verdict::Unreadable;
  Diagnostic d;
  d.Kind = ErrorKind::Load;
  d.Message = r.Error;
  l.Failure.Errors.push_back(d);
  return l;
}

FileReport Unreadable(const std::string& shown, ErrorKind kind, const std::string& reason) {
  FileReport r;
  r.Shown = shown;
  r.Status = Verdict::Unreadable;
  Diagnostic d;
  d.Kind = kind;
  d.Message = reason;
  r.Errors.push_back(d);
  return r;
}

// The verdict on one text. A check that did not complete is never reported valid.
FileReport CheckText(const std::string& shown, std::string bytes) {
  FileReport report;
  report.Shown = shown;
  TKorvex korvex;
  korvex.Language = gLanguage;
  korvex.CheckOnly = true;
  korvex.SqlBytes = std::move(bytes);
  korvex.Parse();
  if (korvex.Outcome == TCheckOutcome::CheckFailed) {
    report.Status = Verdict::Invalid;
    Diagnostic d;
    d.Kind = ErrorKind::Internal;
    d.Message = korvex.FailureText;
    report.Errors.push_back(d);
  } else if (korvex.Outcome == TCheckOutcome::SyntaxErrors) {
    report.Status = Verdict::Invalid;
    for (const auto& e : korvex.SyntaxErrors) report.Errors.push_back(FromSyntaxError(e));
  }
  return report;
}

std::string JsonString(std::string_view bytes) { return nlohmann::json(ToUtf8(bytes)).dump(); }

int DumpTokens(const std::string& text, std::ostream& out) {
  TTreeArena arena;
  TOxLexer lexer(arena, *gLanguage);
  lexer.SetInput(text);
  for (;;) {
    int code = lexer.GetToken();
    if (code <= 0) break;
    const TSourceToken* t = lexer.TokenValue().Token;
    out << code << '\t' << t->XPos << '\t' << t->YPos << '\t' << JsonString(t->Text()) << '\n';
  }
  return kAllValid;
}

void PrintTree(const TParseTreeNode* node, std::ostream& out) {
  // Iterative, so that deeply nested scripts cannot exhaust the stack.
  std::vector<std::pair<const TParseTreeNode*, int>> stack{{node, 0}};
  while (!stack.empty()) {
    auto [n, d] = stack.back();
    stack.pop_back();
    out << std::string(static_cast<size_t>(d) * 2, ' ') << ToUtf8(n->Describe()) << '\n';
    for (int i = n->ChildCount(); i-- > 0;) stack.push_back({n->ChildNodes(i), d + 1});
  }
}

int DumpTree(const std::string& shown, std::string text, std::ostream& out, std::ostream& err) {
  TKorvex korvex;
  korvex.Language = gLanguage;
  korvex.CheckOnly = true;
  korvex.SqlBytes = std::move(text);
  korvex.Parse();
  if (korvex.Root) PrintTree(korvex.Root, out);
  if (korvex.Outcome != TCheckOutcome::SyntaxErrors && korvex.Outcome != TCheckOutcome::CheckFailed) return kAllValid;
  FileReport r;
  r.Shown = shown;
  if (korvex.Outcome == TCheckOutcome::CheckFailed)
    r.Errors.push_back({ErrorKind::Internal, 0, 0, 0, 0, "", {}, korvex.FailureText});
  for (const auto& e : korvex.SyntaxErrors) r.Errors.push_back(FromSyntaxError(e));
  PrintText(r, err, err);
  return kSomeInvalid;
}

// The line end of the formatted text: as asked, or the input's first one.
std::string_view ChosenLineEnd(const std::string& option, std::string_view input) {
  if (option == "lf") return "\n";
  if (option == "crlf") return "\r\n";
  return FirstLineEnd(input);
}

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Formats one error-free text; the result goes to standard output or replaces outputFile.
int FormatOne(const Options& o, const Input& input, std::istream& in, std::ostream& out, std::ostream& err,
              MessageCollector& messages) {
  Loaded loaded = Load(input, in, o.MaxFileSize);
  if (!loaded.Ok) {
    PrintText(loaded.Failure, err, err);
    return kUsageOrUnreadable;
  }
  TKorvex korvex;
  korvex.Language = gLanguage;
  korvex.SqlBytes = loaded.Bytes;
  korvex.Parse();
  FileReport report;
  report.Shown = input.Shown;
  report.Warnings = messages.Take();
  int status = kAllValid;
  if (korvex.Outcome == TCheckOutcome::CheckFailed || korvex.Outcome == TCheckOutcome::FormatFailed) {
    Diagnostic d;
    d.Kind = korvex.Outcome == TCheckOutcome::CheckFailed ? ErrorKind::Internal : ErrorKind::FormatFailed;
    d.Message = korvex.FailureText;
    report.Errors.push_back(d);
    status = kUsageOrUnreadable;
  } else if (korvex.Outcome != TCheckOutcome::Valid) {
    for (const auto& e : korvex.SyntaxErrors) report.Errors.push_back(FromSyntaxError(e));
    status = kSomeInvalid;
  }
  if (status != kAllValid) {
    PrintText(report, err, err);
    return status;
  }
  std::string text;
  if (!korvex.Root && o.LineEnding == "auto") {
    text = loaded.Bytes;  // nothing to lay out: as it went in
  } else {
    std::string_view source = loaded.Bytes;
    bool bom = source.substr(0, kUtf8Bom.size()) == kUtf8Bom;
    text = (bom && korvex.Root ? std::string(kUtf8Bom) : std::string()) +
           WithLineEnds(korvex.FormattedText, ChosenLineEnd(o.LineEnding, source));
  }
  if (!o.OutputFile.empty()) {
    std::string failure = WriteAtomically(o.OutputFile, text);
    if (!failure.empty()) {
      PrintText(Unreadable(o.OutputFile, ErrorKind::Write, failure), err, err);
      return kUsageOrUnreadable;
    }
  } else {
    out << text;
  }
  PrintText(report, err, err);
  return kAllValid;
}

int CheckAll(const Options& o, std::istream& in, std::ostream& out, std::ostream& err) {
  std::unique_ptr<Reporter> reporter = o.Json ? MakeJsonReporter(out, gLanguage->Name()) : MakeTextReporter(out, err);
  Summary summary;
  for (const auto& input : ExpandPaths(o.Paths)) {
    FileReport r;
    if (!input.Problem.empty()) {
      r = Unreadable(input.Shown, ErrorKind::Load, input.Problem);
    } else {
      Loaded loaded = Load(input, in, o.MaxFileSize);
      r = loaded.Ok ? CheckText(input.Shown, std::move(loaded.Bytes)) : std::move(loaded.Failure);
    }
    summary.Count(r);
    reporter->File(r);
  }
  reporter->Finish(summary);
  if (!o.Quiet) err << SummaryText(summary) << "\n";
  if (summary.Unreadable > 0) return kUsageOrUnreadable;
  return summary.Invalid > 0 ? kSomeInvalid : kAllValid;
}

int UsageError(std::ostream& err, const std::string& message) {
  err << "vantorel-check: " << message << "\n" << kTryHelp;
  return kUsageOrUnreadable;
}

int Dispatch(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  Options o;
  std::string maxFileSize;
  CLI::App app{"Checks the syntax of Oracle SQL scripts without a database.", "vantorel-check"};
  app.add_option("paths", o.Paths, "SQL files, directories (searched for *.sql) or - for standard input");
  auto* json = app.add_flag("--json", o.Json, "write one JSON document with every file's verdict and errors");
  app.add_flag("-q,--quiet", o.Quiet, "leave out the summary line");
  auto* tokens = app.add_option("--tokens", o.TokensFile, "print the scanner's tokens of FILE (code, line, column, text)");
  auto* tree = app.add_option("--tree", o.TreeFile, "print the parse tree of FILE, one node per line");
  app.add_flag("--format", o.Format, "write the formatted text of one error-free PATH");
  auto* output = app.add_option("-o,--output", o.OutputFile, "with --format: replace FILE by the formatted text");
  auto* lineEnding = app.add_option("--line-ending", o.LineEnding,
                                    "with --format: lf, crlf, or auto (the input's first line end; the default)")
                         ->check(CLI::IsMember({"lf", "crlf", "auto"}));
  std::string dialect = "core";
  std::string dialects;
  for (const auto& name : LanguageNames()) dialects += (dialects.empty() ? "" : ", ") + name;
  app.add_option("--dialect", dialect, "the SQL dialect to check: " + dialects + " (default core)");
  app.add_option("--max-file-size", maxFileSize, "read at most SIZE bytes of an input (K, M, G suffixes; default 1G)");
  app.set_version_flag("--version", std::string("vantorel-check ") + VC_VERSION);
  app.footer(
      "Exit status: 0 all files valid, 1 at least one file has syntax errors,\n"
      "2 usage error, a path that cannot be read, or a failure to format or write.");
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
    return UsageError(err, e.what());
  }

  gLanguage = FindLanguage(dialect);
  if (!gLanguage) {
    err << "vantorel-check: unknown dialect '" << dialect << "'; the dialects are: " << dialects << "\n" << kTryHelp;
    return kUsageOrUnreadable;
  }
  if (!maxFileSize.empty() && !ParseSize(maxFileSize, o.MaxFileSize))
    return UsageError(err, "--max-file-size: not a size: " + maxFileSize);
  int modes = (tokens->count() > 0) + (tree->count() > 0) + o.Format;
  if (modes > 1) return UsageError(err, "--tokens, --tree and --format exclude each other");
  if (o.Json && modes > 0) return UsageError(err, "--json applies to checks, not to --tokens, --tree or --format");
  if (output->count() && !o.Format) return UsageError(err, "-o needs --format");
  if (output->count() && o.OutputFile.empty()) return UsageError(err, "-o needs a file name");
  if (lineEnding->count() && !o.Format) return UsageError(err, "--line-ending needs --format");
  (void)json;

  MessageCollector messages;
  if (tokens->count() || tree->count()) {
    const std::string& file = tokens->count() ? o.TokensFile : o.TreeFile;
    if (!o.Paths.empty()) return UsageError(err, std::string(tokens->count() ? "--tokens" : "--tree") + " takes one FILE");
    if (file.empty()) return UsageError(err, "empty file name");
    Input input{file, file == "-" ? "" : file, file == "-", ""};
    Loaded loaded = Load(input, in, o.MaxFileSize);
    if (!loaded.Ok) {
      PrintText(loaded.Failure, err, err);
      return kUsageOrUnreadable;
    }
    return tokens->count() ? DumpTokens(loaded.Bytes, out) : DumpTree(file, std::move(loaded.Bytes), out, err);
  }
  if (o.Format) {
    if (o.Paths.size() != 1) return UsageError(err, "--format takes exactly one PATH");
    const std::string& path = o.Paths[0];
    return FormatOne(o, Input{path, path == "-" ? "" : path, path == "-", ""}, in, out, err, messages);
  }
  if (o.Paths.empty()) return UsageError(err, "no input; give SQL files, directories or - for standard input");
  return CheckAll(o, in, out, err);
}

}  // namespace

int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  int status = Dispatch(args, in, out, err);
  // Output that never arrived must not pass for success (a full disk, a closed pipe).
  out.flush();
  if (!out) {
    err << "vantorel-check: error: cannot write to standard output\n";
    return kUsageOrUnreadable;
  }
  return status;
}

}  // namespace vc::cli
