// The editor's SQL colouring: the words the checker's scanner treats as keywords, and the colours
// of comments, identifiers, keywords, numbers, strings and symbols.
#pragma once

#include <Qsci/qscilexersql.h>

namespace vc::app {

class TSqlLexer : public QsciLexerSQL {
  Q_OBJECT
 public:
  explicit TSqlLexer(QObject* parent = nullptr);
  const char* keywords(int set) const override;
  void ApplyFont(const QFont& font);
};

}  // namespace vc::app
