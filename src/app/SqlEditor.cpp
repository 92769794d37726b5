#include "app/SqlEditor.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QIcon>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QToolTip>
#include <Qsci/qscilexersql.h>
#include <QMimeData>

#include "app/SqlFile.h"
#include "app/SqlLexer.h"
#include "cli/FileAccess.h"
#include "util/TextEncoding.h"

namespace vc::app {

namespace {

// Without a screen reader, the editor is a plain widget to the accessibility layer: the editor
// component's own text interface counts every character up to the caret whenever the caret
// moves (0.1 s per page move at the end of a 20 MB text). With one, that interface is used.
QAccessibleInterface* PlainEditorAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(TSqlEditor::staticMetaObject.className()) || QAccessible::isActive()) return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::EditableText);
}

constexpr int kCtrl = Qt::CTRL;
constexpr int kShift = Qt::SHIFT;
constexpr int kAlt = Qt::ALT;
constexpr int kMarkerSymbolBase = 10;  // marker numbers in the symbol margin

QFont DefaultEditorFont() {
  // Courier New, or its metric twin Liberation Mono where Courier New is not installed.
  QFont font("Courier New", 10);
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  if (!QFontInfo(font).fixedPitch()) font.setFamily("Liberation Mono");
  return font;
}

}  // namespace

TSqlEditor::TSqlEditor(QWidget* parent)
    : QsciScintilla(parent), lexer_(new TSqlLexer(this)), oracleLexer_(new TOracleSqlLexer(this)) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(PlainEditorAccessible);
    return true;
  }();
  (void)factoryInstalled;
  setObjectName("mwEditor");
  setLexer(lexer_);
  SetEditorFont(DefaultEditorFont());
  setCursor(Qt::IBeamCursor);
  setEolMode(EolUnix);
  setUtf8(true);
  setTabWidth(8);
  setIndentationsUseTabs(true);
  // The caret may stand past the end of a line, as an error column may point there.
  SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, SCVS_USERACCESSIBLE | SCVS_RECTANGULARSELECTION);
  setMarginType(0, NumberMargin);
  setMarginLineNumbers(0, true);
  setMarginType(1, SymbolMargin);
  setMarginWidth(1, 12);
  ApplyPaletteToGutter();
  for (int i = 0; i < 10; ++i) markerDefine(QsciScintilla::Bookmark, kMarkerSymbolBase + i);
  markerDefine(QIcon(":/icons/status-invalid.svg").pixmap(12, 12), kErrorMarker);
  errorIndicator_ = indicatorDefine(SquiggleIndicator);
  setIndicatorForegroundColor(QColor(220, 0, 0), errorIndicator_);
  SendScintilla(SCI_INDICSETUNDER, static_cast<unsigned long>(errorIndicator_), 1L);
  // Resting the mouse on a mark names its error.
  SendScintilla(SCI_SETMOUSEDWELLTIME, 500UL);
  connect(this, &QsciScintillaBase::SCN_DWELLSTART, this, &TSqlEditor::ShowTip);
  connect(this, &QsciScintillaBase::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
  // Scintilla tells of a change before it is made only; the rest of it is handled once it is done.
  // The usual after-change notifications also feed the editor component's accessibility layer,
  // which counts every character before the change on each one: 0.1 s per key at the end of a
  // 20 MB text.
  SendScintilla(SCI_SETMODEVENTMASK, static_cast<unsigned long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this, [this] {
    if (editPosted_) return;
    editPosted_ = true;
    QMetaObject::invokeMethod(this, &TSqlEditor::FlushEdits, Qt::QueuedConnection);
  });
  // A changed line is laid out anew as a whole, at a cost that grows with its length (0.1 s for a
  // 5 MB line): the layouts of all shown lines are kept, so the repaint after an edit reuses the
  // one the caret's move made instead of laying out the line again.
  SendScintilla(SCI_SETLAYOUTCACHE, static_cast<unsigned long>(SC_CACHE_PAGE));
  // QsciScintilla tells of a caret move with a column it counts from the line's start (35 ms per
  // key at the end of a 5 MB line); the window counts bytes, as the checker does.
  disconnect(this, SIGNAL(SCN_UPDATEUI(int)), this, SLOT(handleUpdateUI(int)));
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this] {
    long pos = SendScintilla(SCI_GETCURRENTPOS);
    if (pos == caretPos_) return;
    caretPos_ = pos;
    long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
    emit cursorPositionChanged(static_cast<int>(line),
                               static_cast<int>(pos - SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line))));
  });
  connect(this, &QsciScintillaBase::SCN_ZOOM, this, &TSqlEditor::UpdateGutter);
  UpdateGutter();
  BindKeys();
}

void TSqlEditor::FlushEdits() {
  if (!editPosted_) return;
  editPosted_ = false;
  if (int count = lines(); count != lineCount_) {
    lineCount_ = count;
    UpdateGutter();
  }
  ColourLongLineFromNearTheEdit();
  emit Edited();
}

bool TSqlEditor::InLongLine(long pos) {
  const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
  return SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line)) -
             SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) >=
         kLongLine;
}

void TSqlEditor::ColourLongLineFromNearTheEdit() {
  // The editor component colours a changed line again from its start (0.1 s for a 5 MB line). The
  // core dialect's lexer reads on from any blank it had coloured plain as from the line's start,
  // so an edit in a long line is coloured from the last such blank before it, up to what the view
  // will ask for; the oracle dialect's colouring restarts inside a long line by itself.
  constexpr long kLookBack = 4096;
  const long changed = SendScintilla(SCI_GETENDSTYLED);
  if (!InLongLine(changed)) return;
  long from = -1;
  if (oracle_) {
    from = changed;
  } else {
    const long lineStart =
        SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(changed))));
    for (long p = changed; p > changed - kLookBack && p > lineStart + 1; --p) {
      const auto c = static_cast<char>(SendScintilla(SCI_GETCHARAT, static_cast<unsigned long>(p - 1)));
      if ((c == ' ' || c == '\t') && SendScintilla(SCI_GETSTYLEAT, static_cast<unsigned long>(p - 1)) == QsciLexerSQL::Default) {
        from = p;
        break;
      }
    }
  }
  if (from < 0) return;
  // Up to the start of the second line after the last one shown, as the view colours.
  const long length = SendScintilla(SCI_GETLENGTH);
  const long afterShown = SendScintilla(
      SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(SendScintilla(SCI_GETFIRSTVISIBLELINE) + SendScintilla(SCI_LINESONSCREEN) + 1));
  const long to = afterShown + 2 < SendScintilla(SCI_GETLINECOUNT)
                      ? SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(afterShown + 2))
                      : length;
  if (to > from) SendScintilla(SCI_COLOURISE, static_cast<unsigned long>(from), to);
}

bool TSqlEditor::TypeIntoLongLine(const QKeyEvent* e) {
  // A character typed into a long line is inserted, coloured and only then shown: the editor
  // component's own typing brings the caret into view first, which lays the line out with the
  // character not yet coloured, and colouring it lays the line out again (0.1 s each for 5 MB).
  // Anything but plain typing at a plain caret takes the component's way.
  const QString text = e->text();
  if (text.isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) || isReadOnly() ||
      SendScintilla(SCI_GETOVERTYPE) || SendScintilla(SCI_GETSELECTIONS) != 1 || SendScintilla(SCI_GETSELECTIONEMPTY) == 0 ||
      SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, 0UL) > 0)
    return false;
  for (QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  if (!InLongLine(caret)) return false;
  const QByteArray bytes = isUtf8() ? text.toUtf8() : text.toLatin1();
  SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(bytes.size()), bytes.constData());
  ColourLongLineFromNearTheEdit();
  SendScintilla(SCI_SCROLLCARET);
  SendScintilla(SCI_CHOOSECARETX);
  return true;
}

void TSqlEditor::SetEditorFont(const QFont& font) {
  editorFont_ = font;
  setFont(font);
  lexer_->ApplyFont(font);
  oracleLexer_->ApplyFont(font);
  setMarginsFont(font);
  UpdateGutter();
}

void TSqlEditor::SetBackground(const QColor& color) {
  lexer_->setPaper(color);
  lexer_->setDefaultPaper(color);
  oracleLexer_->setPaper(color);
  oracleLexer_->setDefaultPaper(color);
}

QsciLexer* TSqlEditor::Lexer() const {
  if (oracle_) return oracleLexer_;
  return lexer_;
}

void TSqlEditor::SetDialect(const std::string& name) {
  bool oracle = name == "oracle";
  if (oracle == oracle_) return;
  oracle_ = oracle;
  // Setting a lexer gives the editor its styles; the margins keep the editor's font.
  setLexer(Lexer());
  setMarginsFont(editorFont_);
  ApplyPaletteToGutter();
  UpdateGutter();
}

void TSqlEditor::ApplyPaletteToGutter() {
  // The gutter and the caret in the palette's colours, so that a dark palette has a dark gutter.
  setMarginsBackgroundColor(QApplication::palette().color(QPalette::Window));
  setMarginsForegroundColor(QApplication::palette().color(QPalette::WindowText));
  setCaretForegroundColor(QApplication::palette().color(QPalette::Text));
}

void TSqlEditor::UpdateGutter() {
  // Line numbers with a left offset of 8 and a right offset of 2 pixels, at the zoomed size.
  QByteArray widest = QByteArray::number(qMax(lines(), 1000));
  long width = SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_LINENUMBER), widest.constData());
  setMarginWidth(0, static_cast<int>(width) + 8 + 2);
}

std::string TSqlEditor::Bytes() const {
  auto self = const_cast<TSqlEditor*>(this);
  long length = self->SendScintilla(SCI_GETLENGTH);
  std::string bytes(static_cast<size_t>(length) + 1, '\0');
  self->SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), bytes.data());
  bytes.resize(static_cast<size_t>(length));
  return bytes;
}

namespace {
bool HasWideByteOrderMark(const std::string& bytes) {
  return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
         bytes.starts_with(std::string_view("\0\0\xFE\xFF", 4));
}
}  // namespace

void TSqlEditor::SetBytes(const std::string& bytes) {
  faithful_ = bytes.find('\0') == std::string::npos && !HasWideByteOrderMark(bytes);
  setUtf8(IsValidUtf8(bytes));
  setEolMode(bytes.find("\r\n") != std::string::npos ? EolWindows : EolUnix);
  bool wasReadOnly = isReadOnly();
  setReadOnly(false);
  // With its length given, Scintilla takes the text past any NUL byte (SCI_SETTEXT stops there).
  SendScintilla(SCI_SETTARGETRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(bytes.size()), bytes.data());
  SendScintilla(SCI_GOTOPOS, 0UL);
  setReadOnly(wasReadOnly);
}

void TSqlEditor::ClearText() {
  faithful_ = true;
  setUtf8(true);
  setEolMode(EolUnix);
  bool wasReadOnly = isReadOnly();
  setReadOnly(false);
  clear();
  setReadOnly(wasReadOnly);
}

bool TSqlEditor::LoadFile(const QString& path, QString* error, bool keepHistoryIfSame) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  QByteArray data = f.readAll();
  LoadBytes(std::string(data.constData(), static_cast<size_t>(data.size())), keepHistoryIfSame);
  return true;
}

void TSqlEditor::LoadBytes(const std::string& bytes, bool keepHistoryIfSame) {
  if (keepHistoryIfSame && bytes == Bytes()) {
    setModified(false);
    return;
  }
  SetBytes(bytes);
  setModified(false);
  SendScintilla(SCI_EMPTYUNDOBUFFER);
}

void TSqlEditor::ReloadBytes(const std::string& bytes) {
  int line = CaretLine();
  if (bytes != Bytes()) SetBytes(bytes);
  setModified(false);
  SetCaret(line, 1);
}

bool TSqlEditor::AcceptText(const QString& text) {
  if (isUtf8()) return true;
  QString outside;
  for (QChar c : text)
    if (c.unicode() > 0xFF && !outside.contains(c)) outside += c;
  if (outside.isEmpty()) return true;
  if (!OnUnencodable || !OnUnencodable(outside)) return false;
  ConvertToUtf8();
  return true;
}

void TSqlEditor::ConvertToUtf8() {
  // Every byte of an 8-bit text is the Latin-1 character of its value; the caret keeps its place.
  std::string latin1 = Bytes();
  long caret = SendScintilla(SCI_GETCURRENTPOS);
  QByteArray head = QString::fromLatin1(latin1.data(), static_cast<qsizetype>(caret)).toUtf8();
  QByteArray whole = QString::fromLatin1(latin1.data(), static_cast<qsizetype>(latin1.size())).toUtf8();
  bool wasReadOnly = isReadOnly();
  setReadOnly(false);
  setUtf8(true);
  SendScintilla(SCI_SETTARGETRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
  SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(whole.size()), whole.constData());
  SendScintilla(SCI_GOTOPOS, static_cast<unsigned long>(head.size()));
  setReadOnly(wasReadOnly);
}

void TSqlEditor::inputMethodEvent(QInputMethodEvent* e) {
  if (!AcceptText(e->commitString())) {
    e->accept();
    return;
  }
  QsciScintilla::inputMethodEvent(e);
}

QByteArray TSqlEditor::fromMimeData(const QMimeData* source, bool& rectangular) const {
  // Pasted or dropped text goes through the same question as typed text.
  if (source && source->hasText() && !const_cast<TSqlEditor*>(this)->AcceptText(source->text())) {
    rectangular = false;
    return QByteArray();
  }
  return QsciScintilla::fromMimeData(source, rectangular);
}

void TSqlEditor::ClearErrorMarks() {
  marks_.clear();
  markerDeleteAll(kErrorMarker);
  SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(errorIndicator_));
  SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, SendScintilla(SCI_GETLENGTH));
}

void TSqlEditor::MarkErrors(const std::vector<TSQLError>& errors) {
  ClearErrorMarks();
  long length = SendScintilla(SCI_GETLENGTH);
  int lineCount = static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
  SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(errorIndicator_));
  for (const TSQLError& e : errors) {
    if (e.Line < 1 || e.Line > lineCount) continue;  // a load failure, or a text changed since
    markerAdd(e.Line - 1, kErrorMarker);
    long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(e.Line - 1));
    long pos = start + qMax(e.Column, 1) - 1;
    // A token that is only blanks or a line end stands for the end of the input: nothing to underline.
    bool visible = e.TokenText.find_first_not_of(" \t\r\n") != std::string::npos;
    long end = qMin(pos + static_cast<long>(e.TokenText.size()), length);
    if (visible && pos < end) SendScintilla(SCI_INDICATORFILLRANGE, static_cast<unsigned long>(pos), end - pos);
    QString message = QString::fromUtf8(e.Message.data(), static_cast<qsizetype>(e.Message.size()));
    if (!e.TokenText.empty())
      message = QString("%1,%2 \"%3\": %4").arg(e.Line).arg(e.Column).arg(QString::fromUtf8(e.TokenText.data(), static_cast<qsizetype>(e.TokenText.size())), message);
    marks_.push_back({e.Line - 1, pos, visible && pos < end ? end : pos, message});
  }
}

QString TSqlEditor::ErrorTip(int line, long pos) const {
  QStringList tips;
  for (const TMark& m : marks_)
    if (pos < 0 ? m.Line == line : (m.Start <= pos && pos < m.End)) tips << m.Message;
  return tips.join('\n');
}

void TSqlEditor::ShowTip(int position, int x, int y) {
  if (marks_.empty()) return;
  int marginsWidth = 0;
  for (int m = 0; m < 5; ++m) marginsWidth += marginWidth(m);
  QString tip;
  if (x < marginsWidth) {
    long near = SendScintilla(SCI_POSITIONFROMPOINT, static_cast<unsigned long>(marginsWidth), static_cast<long>(y));
    tip = ErrorTip(static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(near))), -1);
  } else if (position >= 0) {
    tip = ErrorTip(-1, position);
  }
  if (!tip.isEmpty()) QToolTip::showText(viewport()->mapToGlobal(QPoint(x, y)), tip, viewport());
}

bool TSqlEditor::SaveFile(const QString& path, QString* error) {
  std::string failure = cli::WriteAtomically(path.toStdString(), Bytes());
  if (failure.empty()) return true;
  if (error) *error = QString::fromStdString(failure);
  return false;
}

void TSqlEditor::SetCaret(int line, int column) {
  int count = static_cast<int>(SendScintilla(SCI_GETLINECOUNT));
  line = qBound(1, line, qMax(count, 1));
  column = qMax(column, 1);
  long start = SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line - 1));
  long end = SendScintilla(SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line - 1));
  long want = start + column - 1;
  long pos = qMin(want, end);
  long virtualSpace = want - pos;
  SendScintilla(SCI_SETSELECTION, static_cast<unsigned long>(pos), pos);
  SendScintilla(SCI_SETSELECTIONNCARETVIRTUALSPACE, 0UL, virtualSpace);
  SendScintilla(SCI_SETSELECTIONNANCHORVIRTUALSPACE, 0UL, virtualSpace);
  SendScintilla(SCI_SCROLLCARET);
  SendScintilla(SCI_CHOOSECARETX);  // or the next Up or Down would jump to column 1
  emit cursorPositionChanged(line - 1, column - 1);
}

int TSqlEditor::CaretLine() const {
  auto self = const_cast<TSqlEditor*>(this);
  long pos = self->SendScintilla(SCI_GETCURRENTPOS);
  return static_cast<int>(self->SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos))) + 1;
}

int TSqlEditor::CaretColumn() const {
  auto self = const_cast<TSqlEditor*>(this);
  long pos = self->SendScintilla(SCI_GETCURRENTPOS);
  long line = self->SendScintilla(SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos));
  long start = self->SendScintilla(SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
  long main = self->SendScintilla(SCI_GETMAINSELECTION);
  long virtualSpace = self->SendScintilla(SCI_GETSELECTIONNCARETVIRTUALSPACE, static_cast<unsigned long>(main));
  return static_cast<int>(pos - start + virtualSpace) + 1;
}

void TSqlEditor::SetMarker(int n) {
  markerDeleteAll(kMarkerSymbolBase + n);
  markers_[static_cast<size_t>(n)] = std::make_pair(CaretLine(), CaretColumn());
  markerAdd(CaretLine() - 1, kMarkerSymbolBase + n);
}

void TSqlEditor::GotoMarker(int n) {
  const auto& m = markers_[static_cast<size_t>(n)];
  if (!m) return;
  int handleLine = markerFindNext(0, 1 << (kMarkerSymbolBase + n));  // follows edits above the mark
  SetCaret(handleLine >= 0 ? handleLine + 1 : m->first, m->second);
}

void TSqlEditor::BlockIndent(bool indentIt) {
  int lineFrom, indexFrom, lineTo, indexTo;
  getSelection(&lineFrom, &indexFrom, &lineTo, &indexTo);
  if (lineFrom < 0) lineFrom = lineTo = CaretLine() - 1;
  beginUndoAction();
  for (int l = lineFrom; l <= lineTo; ++l) {
    if (indentIt) indent(l);
    else unindent(l);
  }
  endUndoAction();
}

void TSqlEditor::InsertLine() {
  long pos = SendScintilla(SCI_GETCURRENTPOS);
  const char* eol = eolMode() == EolWindows ? "\r\n" : "\n";
  SendScintilla(SCI_INSERTTEXT, static_cast<unsigned long>(pos), eol);
}

int TSqlEditor::KeyOf(const QKeyEvent* e) {
  int key = e->key();
  // Ctrl+Shift+digit arrives as the shifted symbol on many layouts.
  static const QString shifted = ")!@#$%^&*(";
  if (e->modifiers() & Qt::ShiftModifier) {
    int i = shifted.indexOf(QChar(key));
    if (i >= 0 && key < 0x80) key = Qt::Key_0 + i;
  }
  int mods = 0;
  if (e->modifiers() & Qt::ControlModifier) mods |= kCtrl;
  if (e->modifiers() & Qt::ShiftModifier) mods |= kShift;
  if (e->modifiers() & Qt::AltModifier) mods |= kAlt;
  return key | mods;
}

std::optional<std::function<void()>> TSqlEditor::CustomKey(int key) const {
  auto self = const_cast<TSqlEditor*>(this);
  for (int d = 0; d <= 9; ++d) {
    if (key == (kCtrl | (Qt::Key_0 + d))) return [self, d] { self->GotoMarker(d); };
    if (key == (kCtrl | kShift | (Qt::Key_0 + d))) return [self, d] { self->SetMarker(d); };
  }
  switch (key) {
    case kCtrl | kShift | Qt::Key_I: return [self] { self->BlockIndent(true); };
    case kCtrl | kShift | Qt::Key_U: return [self] { self->BlockIndent(false); };
    case kCtrl | Qt::Key_N: return [self] { self->InsertLine(); };
    case kCtrl | kShift | Qt::Key_N: return [self] { self->SendScintilla(SCI_SETSELECTIONMODE, SC_SEL_STREAM); };
    case kCtrl | kShift | Qt::Key_C: return [self] { self->SendScintilla(SCI_SETSELECTIONMODE, SC_SEL_RECTANGLE); };
    case kCtrl | kShift | Qt::Key_L: return [self] { self->SendScintilla(SCI_SETSELECTIONMODE, SC_SEL_LINES); };
    default: return std::nullopt;
  }
}

bool TSqlEditor::event(QEvent* e) {
  // Keys of our own table belong to the editor, not to any shortcut of the window; Ctrl+N stays
  // the window's New.
  if (e->type() == QEvent::ShortcutOverride && KeyOf(static_cast<QKeyEvent*>(e)) != (kCtrl | Qt::Key_N) &&
      CustomKey(KeyOf(static_cast<QKeyEvent*>(e)))) {
    e->accept();
    return true;
  }
  return QsciScintilla::event(e);
}

void TSqlEditor::keyPressEvent(QKeyEvent* e) {
  if (!isReadOnly() && !e->text().isEmpty() && !AcceptText(e->text())) {
    QApplication::beep();
    e->accept();
    return;
  }
  if (auto action = CustomKey(KeyOf(e))) {
    (*action)();
    e->accept();
    return;
  }
  if (TypeIntoLongLine(e)) {
    e->accept();
    return;
  }
  QsciScintilla::keyPressEvent(e);
}

void TSqlEditor::BindKeys() {
  QsciCommandSet* set = standardCommands();
  // Start from nothing, so that no default binding (Redo on Ctrl+Y, say) survives.
  for (QsciCommand* c : set->commands()) {
    c->setKey(0);
    c->setAlternateKey(0);
  }
  auto bind = [set](QsciCommand::Command command, int key, int alternate = 0) {
    if (QsciCommand* c = set->find(command)) {
      c->setKey(key);
      c->setAlternateKey(alternate);
    }
  };
  using C = QsciCommand;
  bind(C::LineUp, Qt::Key_Up);
  bind(C::LineUpExtend, kShift | Qt::Key_Up);
  bind(C::LineScrollUp, kCtrl | Qt::Key_Up);
  bind(C::LineDown, Qt::Key_Down);
  bind(C::LineDownExtend, kShift | Qt::Key_Down);
  bind(C::LineScrollDown, kCtrl | Qt::Key_Down);
  bind(C::CharLeft, Qt::Key_Left);
  bind(C::CharLeftExtend, kShift | Qt::Key_Left);
  bind(C::WordLeft, kCtrl | Qt::Key_Left);
  bind(C::WordLeftExtend, kCtrl | kShift | Qt::Key_Left);
  bind(C::CharRight, Qt::Key_Right);
  bind(C::CharRightExtend, kShift | Qt::Key_Right);
  bind(C::WordRight, kCtrl | Qt::Key_Right);
  bind(C::WordRightExtend, kCtrl | kShift | Qt::Key_Right);
  bind(C::PageDown, Qt::Key_PageDown);
  bind(C::PageDownExtend, kShift | Qt::Key_PageDown);
  bind(C::StutteredPageDown, kCtrl | Qt::Key_PageDown);
  bind(C::StutteredPageDownExtend, kCtrl | kShift | Qt::Key_PageDown);
  bind(C::PageUp, Qt::Key_PageUp);
  bind(C::PageUpExtend, kShift | Qt::Key_PageUp);
  bind(C::StutteredPageUp, kCtrl | Qt::Key_PageUp);
  bind(C::StutteredPageUpExtend, kCtrl | kShift | Qt::Key_PageUp);
  bind(C::Home, Qt::Key_Home);
  bind(C::HomeExtend, kShift | Qt::Key_Home);
  bind(C::DocumentStart, kCtrl | Qt::Key_Home);
  bind(C::DocumentStartExtend, kCtrl | kShift | Qt::Key_Home);
  bind(C::LineEnd, Qt::Key_End);
  bind(C::LineEndExtend, kShift | Qt::Key_End);
  bind(C::DocumentEnd, kCtrl | Qt::Key_End);
  bind(C::DocumentEndExtend, kCtrl | kShift | Qt::Key_End);
  bind(C::EditToggleOvertype, Qt::Key_Insert);
  // Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and Ctrl+Shift+Z are the window's commands, which call the same
  // operations.
  bind(C::SelectionCopy, kCtrl | Qt::Key_Insert);
  bind(C::Paste, kShift | Qt::Key_Insert);
  bind(C::Delete, Qt::Key_Delete);
  bind(C::SelectionCut, kShift | Qt::Key_Delete);
  bind(C::DeleteBack, Qt::Key_Backspace);
  bind(C::DeleteWordLeft, kCtrl | Qt::Key_Backspace);
  bind(C::Undo, kAlt | Qt::Key_Backspace);
  // Ctrl+Shift+Z is the window's Redo command, which calls the same operation.
  bind(C::Redo, kShift | kAlt | Qt::Key_Backspace);
  bind(C::Newline, Qt::Key_Return, kCtrl | Qt::Key_M);
  bind(C::SelectAll, kCtrl | Qt::Key_A);
  bind(C::DeleteWordRight, kCtrl | Qt::Key_T);
  bind(C::LineDelete, kCtrl | Qt::Key_Y);
  bind(C::DeleteLineRight, kCtrl | kShift | Qt::Key_Y);
  bind(C::Tab, Qt::Key_Tab);
  bind(C::Backtab, kShift | Qt::Key_Backtab);
  bind(C::Cancel, Qt::Key_Escape);
}

}  // namespace vc::app
