#include "lsp/TokenScan.h"

#include <algorithm>

#include "lsp/Positions.h"
#include "parse/OxLex.h"
#include "parse/OxSourceToken.h"
#include "parse/OxTokens.h"

namespace vc::lsp {

bool IsCreateModifier(std::string_view w) {
  return OneOf(w, {"OR", "REPLACE", "EDITIONABLE", "NONEDITIONABLE", "EDITIONING", "NO", "FORCE", "NOFORCE", "GLOBAL",
                   "PRIVATE", "TEMPORARY", "UNIQUE", "BITMAP", "PUBLIC", "SHARED", "MATERIALIZED", "IF", "NOT",
                   "EXISTS", "ON", "SECURE", "BLOCKCHAIN", "IMMUTABLE", "DUPLICATED", "SHARDED", "JSON",
                   "RELATIONAL", "DUALITY"});
}

bool TScannedToken::IsComment() const { return Type == tkComment; }

bool TScannedToken::IsSolid() const {
  return Type != tkReturn && Type != tkWhiteSpace && Type != tkComment && Type != tkCondRemoved;
}

bool TScannedToken::IsWord() const {
  if (Text.empty()) return false;
  unsigned char c = static_cast<unsigned char>(Text[0]);
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

bool ScanTokens(std::string_view text, const TLanguage& language, const std::atomic<bool>* cancel,
                const std::function<bool(const TScannedToken&)>& visit) {
  TTreeArena arena;
  TOxLexer lexer(arena, language);
  lexer.KeepTrivia = true;
  lexer.SetInput(text);
  const TEngineLines lines(text);
  // The scanner reads the text without its byte order mark.
  const size_t skipped = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  uint32_t count = 0;
  for (;;) {
    if (cancel && (++count & 1023) == 0 && cancel->load(std::memory_order_relaxed)) return false;
    int code = lexer.GetToken();
    if (code <= 0) return true;
    const TSourceToken* t = lexer.TokenValue().Token;
    TScannedToken token;
    token.Code = code;
    token.Type = t->TokenType;
    token.Start = lines.Offset(t->XPos, t->YPos);
    token.End = std::clamp(lexer.Position() + skipped, token.Start, text.size());
    token.Text = text.substr(token.Start, token.End - token.Start);
    if (!visit(token)) return false;
  }
}

}  // namespace vc::lsp
