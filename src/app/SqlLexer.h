// The editor's SQL colouring: the words the checker's scanner treats as keywords, and the colours
// of comments, identifiers, keywords, numbers, strings and symbols. The core dialect colours with
// the editor component's own SQL lexer; the oracle dialect with the checker's oracle scanner.
#pragma once

#include <Qsci/qscilexercustom.h>
#include <Qsci/qscilexersql.h>

#include <string_view>
#include <vector>

#include "parse/OxLex.h"

namespace vc::app {

class TSqlLexer : public QsciLexerSQL {
  Q_OBJECT
 public:
  explicit TSqlLexer(QObject* parent = nullptr);
  const char* keywords(int set) const override;
  void ApplyFont(const QFont& font);
};

// The oracle dialect's colouring. The token classes come from the checker's own oracle scanner,
// not from a second lexer written for the editor: a script command line, a substitution variable
// or a q-quoted string is then coloured exactly where the check sees one (SET at the start of a
// statement is a command, inside UPDATE ... SET it is a keyword; a "-" at a line end continues a
// command; SET DEFINE changes the substitution character). The scanner reads tens of megabytes a
// second; to keep an edit cheap in a long script, scanning restarts from the nearest line start
// before the edit at which the scanner's state was recorded (at most kCheckpointLines apart; in a
// long line, a place inside it) and stops at the first line start past what is to be coloured.
// Style numbers shared with the core lexer mean the same, so both colour alike what they share.
class TOracleSqlLexer : public QsciLexerCustom {
  Q_OBJECT
 public:
  enum {
    Default = QsciLexerSQL::Default,
    Comment = QsciLexerSQL::Comment,
    CommentLine = QsciLexerSQL::CommentLine,
    Number = QsciLexerSQL::Number,
    Keyword = QsciLexerSQL::Keyword,
    SingleQuotedString = QsciLexerSQL::SingleQuotedString,
    ScriptCommand = QsciLexerSQL::PlusKeyword,  // the command word, a "/" or "." line, SET's words
    ScriptText = QsciLexerSQL::PlusPrompt,      // the rest of a command's line (PROMPT's text, a file)
    Operator = QsciLexerSQL::Operator,
    Identifier = QsciLexerSQL::Identifier,
    QuotedIdentifier = QsciLexerSQL::QuotedIdentifier,
    QQuotedString = 25,
    SubstitutionVariable = 26,
    BindVariable = 27,
  };
  static constexpr int kCheckpointLines = 32;
  // Inside a long line, the state is also recorded about this many bytes apart, so that an edit
  // at the end of a line of megabytes does not scan the line again from its start.
  static constexpr size_t kCheckpointBytes = 16 * 1024;
  // How far past the range to colour the scanner reads at first.
  static constexpr size_t kWindowBytes = 64 * 1024;

  explicit TOracleSqlLexer(QObject* parent = nullptr);
  const char* language() const override { return "Oracle SQL"; }
  QString description(int style) const override;
  void styleText(int start, int end) override;
  // A lexer taken off an editor may find another text when it comes back.
  void setEditor(QsciScintilla* editor) override;
  void ApplyFont(const QFont& font);
  // The style of a token the oracle scanner made. `remark` tells that the token follows REMARK on
  // its command line (the rest of such a line is a comment).
  static int StyleOf(int code, std::string_view text, bool remark);

 private:
  struct TCheckpoint {
    int Line;         // the state holds at the start of this line, or inside it at Pos
    TScriptState Script;
    int StartState;
    size_t Pos = 0;   // where, when inside the line (0: at its start)
  };
  std::vector<TCheckpoint> checkpoints_;
};

}  // namespace vc::app
