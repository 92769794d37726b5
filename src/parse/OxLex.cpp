#include "parse/OxLex.h"

#include <cstring>

#include "parse/OxSourceToken.h"
#include "parse/OxTokens.h"

namespace vc {

namespace {

bool IsSelfChar(char c) { return c != 0 && std::strchr(",()[].;$:+-*/%^<>=", c) != nullptr; }
bool StopsSignTrim(char c) { return c != 0 && std::strchr("~!@#^&|`?$%", c) != nullptr; }

}  // namespace

void TOxLexer::TakeLiteral() {
  // Usually the literal is exactly the text just read; then the token can point into the input.
  size_t end = Position();
  if (literal_.size() <= end) {
    std::string_view slice = InputRange(end - literal_.size(), end);
    if (slice == literal_) {
      SharedTokenValue().Text = slice;
      return;
    }
  }
  tokenText_ = literal_;
  SharedTokenValue().Text = tokenText_;
}

int TOxLexer::Scan() {
  YYSType& value = SharedTokenValue();
  tokenStart_ = Position();
  for (;;) {
    if (FatalError()) return END_OF_INPUT;
    done_ = false;
    int rule = Match();
    if (rule == 0) {
      if (AtInputEnd()) {
        int condition = ScanContext().StartState;
        if (condition == scInComment || condition == scInString || condition == scInQuotedIdent)
          return UnterminatedLiteral();
        GetChar();
        Clear();
        return END_OF_INPUT;
      }
      int c = GetChar();
      if (c == 0) {
        // A NUL byte inside the text is a token of its own, so nothing after it goes unchecked.
        value.Text = std::string_view("\0", 1);
        return UNKNOWN_CHAR;
      }
      PutChar(c);
      continue;
    }
    value.Text = CurrentText();
    // The commonest tokens, whose actions only return a code, return here without the dispatch.
    switch (rule) {
      case ruleWhiteSpace:
        return WHITE_SPACE;
      case ruleLineBreak:
        return LINE_BREAK;
      case ruleIdentifier: {
        auto code = KeywordCode(value.Text);
        return code ? *code : IDENT;
      }
      case ruleSelfChar:
        return static_cast<uint8_t>(value.Text[0]);
      default:
        break;
    }
    Action(rule);
    if (done_) return retVal_;
  }
}

// A comment, string or quoted identifier still open at the end of the input becomes one unknown
// token with the text it collected; the parser reports it instead of passing the file.
int TOxLexer::UnterminatedLiteral() {
  if (ScanContext().StartState == scInQuotedIdent) literal_.insert(0, "\"");
  TakeLiteral();
  ResetLiteral();
  ScanContext().StartState = scInitial;
  return UNKNOWN_CHAR;
}

void TOxLexer::Action(int rule) {
  YYSType& value = SharedTokenValue();
  std::string_view match = value.Text;
  switch (rule) {
    case ruleLineComment:
      Return(LINE_COMMENT);
      break;
    case ruleLineBreak:
      Return(LINE_BREAK);
      break;
    case ruleWhiteSpace:
      Return(WHITE_SPACE);
      break;
    case ruleCommentClose:
      AppendLiteral(match);
      if (CommentDepth > 0) {
        --CommentDepth;
      } else {
        Start(scNormal);
        TakeLiteral();
        Return(BLOCK_COMMENT);
      }
      break;
    case ruleNestedCommentOpen:
      ++CommentDepth;
      Less(2);
      AppendLiteral("/*");
      break;
    case ruleCommentOpen:
      CommentDepth = 0;
      Start(scInComment);
      ResetLiteral();
      Less(2);
      AppendLiteral("/*");
      break;
    case ruleCommentText:
    case ruleCommentChar:
    case ruleStringDoubledQuote:
    case ruleStringText:
    case ruleStringEscape:
    case ruleQuotedIdentText:
      AppendLiteral(match);
      break;
    case ruleStringClose:
      Start(scNormal);
      AppendLiteral("'");
      TakeLiteral();
      Return(SCONST);
      break;
    case ruleNationalStringOpen:
      Start(scInString);
      ResetLiteral();
      AppendLiteral("N'");
      break;
    case ruleStringOpen: {
      Start(scInString);
      ResetLiteral();
      AppendLiteral("'");
      // '\' is one complete literal.
      int c1 = GetChar();
      int c2 = GetChar();
      if (c1 == '\\' && c2 == '\'') {
        AppendLiteral("\\'");
        Start(scNormal);
        TakeLiteral();
        Return(SCONST);
      } else {
        UngetChar(c2);
        UngetChar(c1);
      }
      break;
    }
    case ruleStringJoin:
      break;  // two literals separated by a line end become one
    case ruleQuotedIdentClose:
      Start(scNormal);
      if (literal_.empty()) {
        Return(UNKNOWN_CHAR);
      } else {
        if (literal_.size() >= 255) literal_.resize(255);
        literal_.insert(0, "\"");
        literal_.push_back('"');
        TakeLiteral();
        Return(IDENT);
      }
      break;
    case ruleQuotedIdentDoubledQuote:
      AppendLiteral("\"");
      break;
    case ruleQuotedIdentOpen:
      Start(scInQuotedIdent);
      ResetLiteral();
      break;
    case ruleSelfChar:
      Return(static_cast<uint8_t>(match[0]));
      break;
    case ruleOperator:
      OperatorAction();
      break;
    case ruleInteger: {
      int64_t v = 0;
      bool big = false;
      for (char c : match) {
        v = v * 10 + (c - '0');
        if (v > 2147483647) {
          big = true;
          break;
        }
      }
      if (big) {
        Return(FCONST);
      } else {
        value.IntValue = static_cast<int32_t>(v);
        Return(ICONST);
      }
      break;
    }
    case ruleDecimal:
    case ruleExponent:
      Return(FCONST);
      break;
    case ruleIdentifier: {
      auto code = KeywordCode(match);
      Return(code ? *code : IDENT);
      break;
    }
    case ruleOuterJoin:
      Return(OUTER_JOIN);
      break;
    case ruleSlashLine:
      Return(SLASH_LINE);
      break;
    case ruleLetterK:
      Return(LETTER_K);
      break;
    case ruleLetterM:
      Return(LETTER_M);
      break;
    case ruleUnknownChar:
    default:
      Return(UNKNOWN_CHAR);
      break;
  }
}

// A run of operator characters stops before a comment opener inside it, and gives back trailing
// signs unless it contains a character that makes it a user-defined operator.
void TOxLexer::OperatorAction() {
  YYSType& value = SharedTokenValue();
  std::string_view t = value.Text;
  size_t n = t.size();
  size_t cut = std::min(t.find("/*"), t.find("--"));
  if (cut != std::string_view::npos) n = cut;
  while (n > 1 && (t[n - 1] == '+' || t[n - 1] == '-')) {
    bool stop = false;
    for (size_t i = 0; i + 1 < n && !stop; ++i) stop = StopsSignTrim(t[i]);
    if (stop) break;
    --n;
  }
  if (n < t.size()) {
    Less(n);
    value.Text = t.substr(0, n);
  }
  if (n == 1 && (IsSelfChar(t[0]) || t[0] == '@')) Return(static_cast<uint8_t>(t[0]));
  else Return(OP);
}

inline TSourceToken* TOxLexer::MakeToken(int code, std::string_view text, int32_t xPos, int32_t yPos) {
  auto* token = arena_.Make<TSourceToken>(arena_);
  if (IsInputSlice(text)) token->AdoptText(text.data(), text.size());
  else token->SetText(text);
  TokenClass cls = ClassifyToken(code);
  token->TokenType = cls.TokenType;
  token->WordType = cls.WordType;
  token->CommentStyle = cls.CommentStyle;
  token->XPos = xPos;
  token->YPos = yPos;
  return token;
}

int TOxLexer::GetToken() {
  YYSType& value = SharedTokenValue();
  int code = Scan();
  if (!KeepTrivia) {
    // Comments, blanks and line ends are passed over here. Only the last one before the end of
    // the input is ever looked at (as the token there), so it alone becomes a token.
    bool trivia = false;
    TSkippedTrivia last;
    while (code >= BLOCK_COMMENT && code <= LINE_BREAK) {
      trivia = true;
      last = {code, value.Text, tokenStart_, Position()};
      code = Scan();
    }
    if (code <= 0) {
      if (trivia) {
        TSourcePos start = PositionAt(last.Start);
        value.Token = MakeToken(last.Code, last.Text, start.Line, start.Column);
        lastTokenEnd_ = last.End;
        lastToken_ = value.Token;
      }
      return code;
    }
  } else if (code <= 0) {
    return code;
  }
  std::string_view text = value.Text;
  if (code < 256 && !text.empty()) text = text.substr(0, 1);
  TSourcePos start = PositionAt(tokenStart_);
  value.Token = MakeToken(code, text, start.Line, start.Column);
  lastTokenEnd_ = Position();
  lastToken_ = value.Token;
  return code;
}


}  // namespace vc
