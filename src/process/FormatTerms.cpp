#include "process/FormatTerms.h"

#include "parse/OxTokenUtils.h"

namespace vc {

const TTokenTypeSet kReturnOrSpace{tkReturn, tkWhiteSpace};
const TTokenTypeSet kReturnSpaceOrComment{tkReturn, tkWhiteSpace, tkComment};

bool IsClauseKeywordInClause(const TSourceToken* t) {
  if (!t || !t->Parent) return false;
  uint8_t parent = t->Parent->NodeType;
  switch (t->TokenType) {
    case tkSqlFrom: return parent == ntFromClause;
    case tkSqlWhere: return parent == ntWhereClause;
    case tkSqlGroup: return parent == ntGroupClause;
    case tkSqlHaving: return parent == ntHavingClause;
    case tkSqlOrder: return parent == ntSortClause;
    default: return false;
  }
}

bool IsOperatorToken(const TSourceToken* t) {
  if (!t) return false;
  switch (t->TokenType) {
    case tkIn:
    case tkIs:
    case tkNot:
    case tkAtSign:
    case tkCaret:
    case tkStar:
    case tkSlash:
    case tkPlus:
    case tkMinus:
    case tkEquals:
    case tkGreater:
    case tkLess:
      return true;
    default:
      return false;
  }
}

void KeepTwoLineBreaks(TSourceToken* from, const TSourceToken* stop) {
  int count = 0;
  for (TSourceToken* t = from; t && t != stop; t = t->Parent ? t->NextToken() : nullptr) {
    if (t->TokenType != tkReturn) continue;
    if (++count > 2) BlankToken(t);
  }
}

}  // namespace vc
