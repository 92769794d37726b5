#include "app/SqlLexer.h"

#include <QApplication>
#include <QPalette>
#include <string>

#include "parse/OxTokens.h"

namespace vc::app {

namespace {

const std::string& KeywordList() {
  static const std::string words = [] {
    std::string s;
    for (int i = 0; i < SqlKeywordCount; ++i) {
      std::string w(SqlKeywords[i].Name);
      for (auto& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (!s.empty()) s += ' ';
      s += w;
    }
    return s;
  }();
  return words;
}

}  // namespace

TSqlLexer::TSqlLexer(QObject* parent) : QsciLexerSQL(parent) {
  const QColor background = QApplication::palette().color(QPalette::Base);
  const QColor windowText = QApplication::palette().color(QPalette::WindowText);
  setDefaultPaper(background);
  setPaper(background);
  setDefaultColor(windowText);
  setColor(windowText, Default);
  const QColor green(0, 128, 0), maroon(128, 0, 0), blue(0, 0, 255), purple(128, 0, 128);
  for (int style : {Comment, CommentLine, CommentDoc, CommentLineHash, CommentDocKeyword}) setColor(green, style);
  setColor(maroon, Identifier);
  setColor(maroon, QuotedIdentifier);
  setColor(blue, Keyword);
  setColor(Qt::black, Number);
  setColor(purple, SingleQuotedString);
  setColor(purple, DoubleQuotedString);
  setColor(windowText, Operator);
}

const char* TSqlLexer::keywords(int set) const {
  if (set == 1) return KeywordList().c_str();
  return nullptr;
}

void TSqlLexer::ApplyFont(const QFont& font) {
  setDefaultFont(font);
  setFont(font);
  QFont italic = font;
  italic.setItalic(true);
  for (int style : {Comment, CommentLine, CommentDoc, CommentLineHash, CommentDocKeyword}) setFont(italic, style);
  QFont bold = font;
  bold.setBold(true);
  setFont(bold, Keyword);
}

}  // namespace vc::app
