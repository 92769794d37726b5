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
  // The bytes of a file read by the caller, as LoadFile takes them.
  void LoadBytes(const std::string& bytes, bool keepHistoryIfSame = false);
  // The file's new bytes as one undoable step: Undo brings back the text the editor had. The text
  // counts as saved.
  void ReloadBytes(const std::string& bytes);
  // Replaces the file as a whole: a new file beside it takes the text and is renamed over it, so a
  // failure (a full disk, a read-only folder) leaves the old file as it was. The error says why.
  bool SaveFile(const QString& path, QString* error = nullptr);
  std::string Bytes() const;
  // Replaces the whole text as one undoable step.
  void SetBytes(const std::string& bytes);
  // An empty UTF-8 text, the encoding every new file starts in.
  void ClearText();

  // Asked before text with characters an 8-bit (Latin-1) text cannot hold enters it: true turns
  // the text into UTF-8 (one undoable step) and lets them in; false keeps them out. Without it
  // they are kept out.
  std::function<bool(const QString& characters)> OnUnencodable;
  // Whether the text may take these characters (asking when it is 8-bit and they do not fit).
  bool AcceptText(const QString& text);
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
  // The messages of the marked errors at a place: on a 0-based line's gutter mark when pos is
  // negative, else under the squiggle at that position. Empty where no error is marked.
  QString ErrorTip(int line, long pos) const;
  int ErrorIndicator() const { return errorIndicator_; }
  static constexpr int kErrorMarker = 1;
  // Lines from this length on are typed into and coloured with care for their cost.
  static constexpr long kLongLine = 64 * 1024;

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

 signals:
  // The text was changed (typed, pasted, replaced, undone, loaded), delivered once the change is
  // done. QsciScintilla's own textChanged and linesChanged are not sent: the notifications behind
  // them cost a count of every character before the change (see the constructor).
  void Edited();

 public:
  // Sends Edited now for a change not yet told of.
  void FlushEdits();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void inputMethodEvent(QInputMethodEvent* e) override;
  QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;

 private:
  void BindKeys();
  std::optional<std::function<void()>> CustomKey(int key) const;
  static int KeyOf(const QKeyEvent* e);
  void UpdateGutter();
  void ApplyPaletteToGutter();
  void ConvertToUtf8();
  bool InLongLine(long pos);
  void ColourLongLineFromNearTheEdit();
  bool TypeIntoLongLine(const QKeyEvent* e);

  TSqlLexer* lexer_;
  TOracleSqlLexer* oracleLexer_;
  bool oracle_ = false;
  bool editPosted_ = false;
  int lineCount_ = 1;
  long caretPos_ = -1;
  bool faithful_ = true;
  QFont editorFont_;
  int errorIndicator_ = -1;
  std::array<std::optional<std::pair<int, int>>, 10> markers_{};
  struct TMark {
    int Line;  // 0-based
    long Start, End;  // the underlined bytes (Start == End: none)
    QString Message;
  };
  std::vector<TMark> marks_;
  void ShowTip(int position, int x, int y);
};

}  // namespace vc::app
