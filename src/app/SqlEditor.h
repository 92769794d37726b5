// mwEditor: the SQL editor over QScintilla. Files are bytes: a file is loaded exactly as it is
// (valid UTF-8 in UTF-8 mode, anything else as 8-bit Latin-1) and keeps its line ends, so saving
// changes no byte the user did not edit. Columns count bytes, as the checker's columns do.
// NUL bytes are held like any other byte; a text with them (UTF-16, binary) is not one the
// editor can show as the user would read it, and the window keeps it read-only.
#pragma once

#include <Qsci/qsciscintilla.h>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vc::app {

class TSqlLexer;
class TOracleSqlLexer;
struct TSQLError;

class TSqlEditor : public QsciScintilla {
  Q_OBJECT
 public:
  explicit TSqlEditor(QWidget* parent = nullptr);

  // Replaces the text with the file's bytes; clears the modified flag and the undo history. With
  // keepHistoryIfSame, a text that already equals the file's bytes stays as it is, undo history
  // and all.
  bool LoadFile(const QString& path, QString* error = nullptr, bool keepHistoryIfSame = false);
  bool SaveFile(const QString& path, QString* error = nullptr);
  std::string Bytes() const;
  // Replaces the whole text as one undoable step.
  void SetBytes(const std::string& bytes);
  void ClearText();
  // False when the text came with NUL bytes or a UTF-16 or UTF-32 byte order mark.
  bool ShownFaithfully() const { return faithful_; }

  // 1-based line and byte column; a line past the end becomes the last line, values below 1
  // become 1, and a column past the line's end stands in virtual space.
  void SetCaret(int line, int column);
  int CaretLine() const;
  int CaretColumn() const;

  // A marker in the gutter on the line of each error, and its token underlined.
  void MarkErrors(const std::vector<TSQLError>& errors);
  void ClearErrorMarks();
  int ErrorIndicator() const { return errorIndicator_; }
  static constexpr int kErrorMarker = 1;

  void SetEditorFont(const QFont& font);
  // The font the text is shown in (the widget's own font() is not used by the lexer).
  QFont EditorFont() const { return editorFont_; }
  void SetBackground(const QColor& color);
  // The colouring in use: the core dialect's, or the oracle dialect's.
  QsciLexer* Lexer() const;
  // Colours the text as the dialect of that name reads it.
  void SetDialect(const std::string& name);

  // Bookmarks 0..9 (Ctrl+Shift+digit sets, Ctrl+digit goes).
  void SetMarker(int n);
  void GotoMarker(int n);
  void BlockIndent(bool indentIt);
  void InsertLine();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BindKeys();
  std::optional<std::function<void()>> CustomKey(int key) const;
  static int KeyOf(const QKeyEvent* e);
  void UpdateGutter();

  TSqlLexer* lexer_;
  TOracleSqlLexer* oracleLexer_;
  bool oracle_ = false;
  bool faithful_ = true;
  QFont editorFont_;
  int errorIndicator_ = -1;
  std::array<std::optional<std::pair<int, int>>, 10> markers_{};
};

}  // namespace vc::app
