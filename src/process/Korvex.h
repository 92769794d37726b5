// The parser facade: checks one SQL text from a file or a list of lines and collects every syntax
// error as a record. Nothing escapes it as an exception.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "process/CustomKorvex.h"

namespace vc {

struct TSyntaxError {
  std::string TokenText;  // empty for a load or write failure
  int32_t Line = 0;       // 1-based; 0 for a load or write failure
  int32_t Column = 0;     // column of the token's first character; 0 for a failure
  std::string Message;
  uint8_t TokenType = 0;  // the offending token's type (a blank, line end or comment: end of input)
};
using TSyntaxErrorArray = std::vector<TSyntaxError>;

class TCustomKorvex : public TConverter {
 public:
  TCustomKorvex();

  // -1: the work ended in an exception (see CheckIncomplete); 0: no syntax error; 1: the input
  // could not be loaded or the output not written (one entry); N: N syntax errors.
  int32_t Parse();

  std::string SqlFileName;
  std::vector<std::string> SqlText;
  // Input taken byte for byte, as from a file (standard input on the command line); used when
  // set and SqlFileName is empty.
  std::optional<std::string> SqlBytes;
  std::string OutputFileName;
  std::vector<std::string> OutputText;
  int32_t ErrorCount = 0;
  TSyntaxErrorArray SyntaxErrors;
  std::string SqlFileDir;
  std::string SqlFilePath;

  void Convert() override;
  void AssignOutput(const std::vector<std::string>& lines) { OutputText = lines; }
  // The output step: the formatted lines into OutputText, or into the file OutputFileName (next to
  // the executable for a bare name). 0, or 1 with one error entry when the file cannot be written.
  int32_t WriteOutput();

 protected:
  std::string ClassName() const override { return "TCustomKorvex"; }

 private:
  int32_t Fail(const std::string& message);
};

class TKorvex : public TCustomKorvex {
 protected:
  std::string ClassName() const override { return "TKorvex"; }
};

}  // namespace vc
