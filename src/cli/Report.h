// What a check found, and the writers that present it: text, JSON.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace vc {
struct TSyntaxError;
}

namespace vc::cli {

enum class ErrorKind { Syntax, EndOfInput, NestingTooDeep, Load, Write, Internal, FormatFailed };

struct Diagnostic {
  ErrorKind Kind = ErrorKind::Syntax;
  int32_t Line = 0;  // 1-based; 0 when the error concerns the whole file
  int32_t Column = 0;
  int32_t EndLine = 0;  // the position just past the token
  int32_t EndColumn = 0;
  std::string Token;
  std::vector<std::string> Expected;  // every token name the grammar would have taken
  std::string Message;  // the parser's message text, or the reason of a file-level error
};

// A syntax error record of the facade in the command line's terms.
Diagnostic FromSyntaxError(const TSyntaxError& e);
// "unexpected "TOKEN", expected: NAMES", "nesting too deep ...", or the reason of a file error.
std::string DiagnosticText(const Diagnostic& d);

enum class Verdict { Valid, Invalid, Unreadable };

struct FileReport {
  std::string Shown;
  Verdict Status = Verdict::Valid;
  std::vector<Diagnostic> Errors;
  std::vector<std::string> Warnings;  // messages of the formatter, once each
};

struct Summary {
  int Checked = 0;
  int Valid = 0;
  int Invalid = 0;
  int Unreadable = 0;
  void Count(const FileReport& r);
};

// "2 files checked, 1 valid, 1 invalid[, 1 path not checked]"
std::string SummaryText(const Summary& s);

// Receives every file's report in argument order.
class Reporter {
 public:
  virtual ~Reporter() = default;
  virtual void File(const FileReport& r) = 0;
  virtual void Finish(const Summary& s) = 0;
};

// Errors as PATH:LINE:COLUMN: error: TEXT on out; unreadable paths and warnings on err.
std::unique_ptr<Reporter> MakeTextReporter(std::ostream& out, std::ostream& err);
// One JSON document on out once every file is in.
std::unique_ptr<Reporter> MakeJsonReporter(std::ostream& out, const std::string& dialect);

// Warnings and file-level errors of one file in text form (also used outside checks).
void PrintText(const FileReport& r, std::ostream& out, std::ostream& err);

}  // namespace vc::cli
