#include "lsp/Index.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "lsp/TokenScan.h"
#include "parse/Language.h"
#include "parse/OracleScanRules.h"
#include "util/OxStrings.h"

namespace vc::lsp {

namespace {

// The first word of a token's text in capitals (a script command may be scanned as one token).
std::string LeadingWord(std::string_view text) {
  if (text.starts_with("@")) return "@";
  size_t n = 0;
  while (n < text.size() && (std::isalnum(static_cast<unsigned char>(text[n])) || text[n] == '_')) ++n;
  return AsciiUppercase(text.substr(0, n));
}

// Small: a text has a token every few bytes. Its text is read from the document's.
struct TTok {
  uint32_t Start = 0;
  uint32_t End = 0;
  bool Word = false;       // starts with a letter: a keyword or a plain name
  bool Name = false;       // a word or a quoted name
  bool LineStart = false;  // first on its line
  bool Slash = false;      // a "/" alone on its line: runs what came before
};

// Parameters and types read back as one line of text.
bool GluesLeft(std::string_view t) { return t == "." || t == "%" || t == ")" || t == "," || t == "(" || t == "@"; }
bool GluesRight(std::string_view t) { return t == "." || t == "%" || t == "(" || t == "@"; }

constexpr int kMaxDepth = 200;

struct TDeeper {
  explicit TDeeper(int& depth) : Depth(depth) { ++Depth; }
  ~TDeeper() { --Depth; }
  int& Depth;
};

class TIndexer {
 public:
  TIndexer(std::vector<TTok>& toks, TDocumentIndex& out, const std::atomic<bool>* cancel)
      : toks_(toks), out_(out), cancel_(cancel), limit_(toks.size()) {}

  void Run() {
    const size_t n = toks_.size();
    while (i_ < n) {
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
        out_.Cancelled = true;
        return;
      }
      const TTok& t = toks_[i_];
      if (t.Slash) {
        ++i_;
        continue;
      }
      out_.StatementStarts.push_back(t.Start);
      std::string lead = LeadingWord(Tx(i_));
      if (lead != "CREATE" && (lead == "@" || ScriptCommandCode(lead) != 0)) {
        Command();
        continue;
      }
      limit_ = UnitLimit(i_);
      size_t before = i_;
      Statement();
      if (i_ == before) ++i_;
      limit_ = n;
    }
  }

 private:
  struct TContext {
    std::string Container;  // members of a package or type body
    bool Public = false;
    int Scope = -1;
  };

  bool AtEnd() const { return i_ >= limit_; }
  bool Is(size_t k, std::string_view up) const { return k < limit_ && WordIs(k, up); }
  std::string_view Tx(size_t k) const { return std::string_view(*out_.Text).substr(toks_[k].Start, toks_[k].End - toks_[k].Start); }
  // A word in capitals; empty for anything else.
  std::string Up(size_t k) const { return toks_[k].Word ? AsciiUppercase(Tx(k)) : std::string(); }
  bool WordIs(size_t k, std::string_view up) const { return toks_[k].Word && SameTextIgnoreCase(Tx(k), up); }
  bool IsText(size_t k, std::string_view text) const { return k < limit_ && Tx(k) == text; }

  // A unit runs to the next "/" line, or to a CREATE that starts a line: PL/SQL has no CREATE, so
  // that one starts the next statement of a script whose "/" is missing.
  size_t UnitLimit(size_t from) {
    if (limits_.empty()) {
      // Once for the text, from its end: a scan per statement would make a script of short
      // statements without "/" lines quadratic.
      limits_.resize(toks_.size() + 1, toks_.size());
      for (size_t k = toks_.size(); k-- > 0;)
        limits_[k] = toks_[k].Slash || (toks_[k].LineStart && WordIs(k, "CREATE")) ? k : limits_[k + 1];
    }
    return limits_[from + 1];
  }

  // Past the next ";" outside parentheses; at least one token.
  void SkipToSemicolon() {
    int depth = 0;
    do {
      std::string_view t = Tx(i_);
      ++i_;
      if (t == "(") ++depth;
      else if (t == ")" && depth > 0) --depth;
      else if (t == ";" && depth == 0) return;
    } while (!AtEnd());
  }

  // A script command: to the end of its line. @file, @@file and START file link to the file.
  void Command() {
    const TTok& first = toks_[i_];
    size_t k = i_ + 1;
    while (k < toks_.size() && !toks_[k].LineStart) ++k;
    size_t lineEnd = k < toks_.size() ? toks_[k].Start : toks_.back().End;
    std::string_view line = text_().substr(first.Start, lineEnd - first.Start);
    size_t at = 0;
    bool relative = false;
    std::string lead = LeadingWord(Tx(i_));
    if (line.starts_with("@@")) {
      at = 2;
      relative = true;
    } else if (line.starts_with("@")) {
      at = 1;
    } else if (OneOf(lead, {"STA", "STAR", "START"})) {
      at = lead.size();
    }
    if (at > 0) {
      while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
      size_t end = at;
      if (at < line.size() && line[at] == '"') {
        end = line.find('"', at + 1);
        if (end != std::string_view::npos) {
          AddLink(first.Start + at + 1, first.Start + end, relative);
        }
      } else {
        while (end < line.size() && !std::isspace(static_cast<unsigned char>(line[end])) && line[end] != ';') ++end;
        if (end > at) AddLink(first.Start + at, first.Start + end, relative);
      }
    }
    i_ = k;
  }

  void AddLink(size_t start, size_t end, bool relative) {
    out_.Links.push_back({start, end, std::string(text_().substr(start, end - start)), relative});
  }

  std::string_view text_() const { return *out_.Text; }

  void Statement() {
    const std::string w = Up(i_);
    if (w == "CREATE") return Create();
    if (w == "DECLARE" || w == "BEGIN") return Block(TContext{});
    SkipToSemicolon();
  }

  // The name at i_ ("name" or "schema.name"): the index of its last part, or SIZE_MAX.
  size_t ReadName() {
    if (AtEnd() || !toks_[i_].Name) return SIZE_MAX;
    size_t last = i_++;
    while (IsText(i_, ".") && i_ + 1 < limit_ && toks_[i_ + 1].Name) {
      last = i_ + 1;
      i_ += 2;
    }
    return last;
  }

  TDeclaration& Declare(TNameKind kind, size_t tok, const TContext& c, bool body = false) {
    TDeclaration& d = out_.Declarations.emplace_back();
    const TTok& t = toks_[tok];
    d.Name = Tx(tok).starts_with("\"") ? NameKey(Tx(tok)) : std::string(Tx(tok));
    d.Key = NameKey(Tx(tok));
    d.Kind = kind;
    d.Container = c.Container;
    d.Public = c.Container.empty() ? c.Scope < 0 : c.Public;
    d.Scope = c.Container.empty() ? c.Scope : -1;
    d.Body = body;
    d.Start = t.Start;
    d.End = t.End;
    return d;
  }

  std::string TextOf(size_t from, size_t to) const {
    std::string s;
    for (size_t k = from; k < to && k < toks_.size(); ++k) {
      std::string_view t = Tx(k);
      if (!s.empty() && !GluesLeft(t) && !GluesRight(Tx(k - 1))) s += ' ';
      s += t;
      if (s.size() > 120) {
        s += " ...";
        break;
      }
    }
    return s;
  }

  // The text of a declaration from `from` to its ";" (not included).
  std::string RestOfDeclaration(size_t from) const {
    size_t k = from;
    int depth = 0;
    for (; k < limit_; ++k) {
      std::string_view t = Tx(k);
      if (t == "(") ++depth;
      else if (t == ")" && depth > 0) --depth;
      else if (t == ";" && depth == 0) break;
    }
    return TextOf(from, k);
  }

  int NewScope(size_t start, int parent, std::string container) {
    if (container.empty() && parent >= 0) container = out_.Scopes[static_cast<size_t>(parent)].Container;
    out_.Scopes.push_back({start, start, parent, std::move(container)});
    return static_cast<int>(out_.Scopes.size()) - 1;
  }
  void CloseScope(int scope) {
    size_t end = i_ > 0 ? toks_[std::min(i_, toks_.size()) - 1].End : 0;
    out_.Scopes[static_cast<size_t>(scope)].End = std::max(end, out_.Scopes[static_cast<size_t>(scope)].Start);
  }

  void Create() {
    size_t createAt = i_++;
    while (!AtEnd() && toks_[i_].Name && IsCreateModifier(Up(i_))) ++i_;
    if (AtEnd()) return;
    std::string object = Up(i_);
    if (object == "PROCEDURE" || object == "FUNCTION") return Subprogram(TContext{});
    ++i_;
    bool body = false;
    if ((object == "PACKAGE" || object == "TYPE") && Is(i_, "BODY")) {
      body = true;
      ++i_;
    }
    while (Is(i_, "IF") || Is(i_, "NOT") || Is(i_, "EXISTS")) ++i_;
    size_t name = ReadName();
    if (name == SIZE_MAX) {
      if (!AtEnd()) SkipToSemicolon();
      return;
    }
    TContext top;
    if (object == "TABLE" || object == "VIEW" || object == "SEQUENCE" || object == "SYNONYM") {
      TNameKind kind = object == "TABLE"  ? TNameKind::Table
                       : object == "VIEW" ? TNameKind::View
                       : object == "SEQUENCE" ? TNameKind::Sequence
                                             : TNameKind::Synonym;
      TDeclaration& d = Declare(kind, name, top);
      if (kind == TNameKind::Synonym && Is(i_, "FOR")) d.Detail = "FOR " + RestOfDeclaration(i_ + 1);
      if (!AtEnd()) SkipToSemicolon();
      return;
    }
    if (object == "PACKAGE" || (object == "TYPE" && body)) {
      TDeclaration& d = Declare(object == "PACKAGE" ? TNameKind::Package : TNameKind::Type, name, top, body);
      std::string key = d.Key;
      while (!AtEnd() && !Is(i_, "IS") && !Is(i_, "AS") && !IsText(i_, ";")) ++i_;
      if (AtEnd() || IsText(i_, ";")) {
        if (!AtEnd()) ++i_;
        return;
      }
      ++i_;
      int scope = NewScope(toks_[createAt].Start, -1, key);
      TContext members{key, !body, scope};
      DeclSection(members);
      if (Is(i_, "BEGIN")) {
        Body(TContext{"", false, scope});
      } else if (Is(i_, "END")) {
        EndOfUnit();
      }
      CloseScope(scope);
      return;
    }
    if (object == "TYPE") {
      TDeclaration& d = Declare(TNameKind::Type, name, top);
      d.Detail = RestOfDeclaration(i_);
      SkipToSemicolon();
      return;
    }
    if (object == "TRIGGER") {
      Declare(TNameKind::Trigger, name, top);
      // Its timing and event, then the PL/SQL block (or a CALL).
      int depth = 0;
      while (!AtEnd()) {
        std::string_view t = Tx(i_);
        if (t == "(") ++depth;
        else if (t == ")" && depth > 0) --depth;
        if (depth == 0 && (Is(i_, "DECLARE") || Is(i_, "BEGIN"))) return Block(TContext{});
        if (depth == 0 && t == ";") {
          ++i_;
          return;
        }
        ++i_;
      }
      return;
    }
    if (!AtEnd()) SkipToSemicolon();
  }

  // END [name] ;
  void EndOfUnit() {
    ++i_;
    if (!AtEnd() && toks_[i_].Name && Tx(i_) != ";") ++i_;
    if (IsText(i_, ";")) ++i_;
  }

  // At PROCEDURE or FUNCTION: a declaration (ending at ";") or a body (after IS or AS).
  void Subprogram(const TContext& c) {
    if (depth_ >= kMaxDepth) return SkipToSemicolon();
    TDeeper deeper(depth_);
    size_t keyword = i_++;
    bool function = WordIs(keyword, "FUNCTION");
    size_t name = ReadName();
    if (name == SIZE_MAX) {
      if (!AtEnd()) SkipToSemicolon();
      return;
    }
    std::vector<std::pair<size_t, std::string>> params;  // name token, declaration
    if (IsText(i_, "(")) ReadParameters(params);
    std::string detail = "(";
    std::vector<std::string> texts;
    for (size_t k = 0; k < params.size(); ++k) {
      texts.push_back(params[k].second);
      detail += (k > 0 ? ", " : "") + params[k].second;
    }
    detail += ")";
    if (function && Is(i_, "RETURN")) {
      size_t from = ++i_;
      while (!AtEnd() && !Is(i_, "IS") && !Is(i_, "AS") && !IsText(i_, ";") &&
             !OneOf(Up(i_), {"PIPELINED", "DETERMINISTIC", "RESULT_CACHE", "PARALLEL_ENABLE", "AUTHID",
                                   "ACCESSIBLE", "AGGREGATE", "SQL_MACRO", "USING", "DEFAULT", "SHARING"}))
        ++i_;
      detail += " RETURN " + TextOf(from, i_);
    }
    int depth = 0;
    while (!AtEnd()) {
      std::string_view t = Tx(i_);
      if (t == "(") ++depth;
      else if (t == ")" && depth > 0) --depth;
      else if (depth == 0 && (t == ";" || Is(i_, "IS") || Is(i_, "AS"))) break;
      ++i_;
    }
    TNameKind kind = function ? TNameKind::Function : TNameKind::Procedure;
    if (AtEnd() || IsText(i_, ";")) {
      TDeclaration& d = Declare(kind, name, c);
      d.Detail = std::move(detail);
      d.Parameters = std::move(texts);
      if (!AtEnd()) ++i_;
      return;
    }
    TDeclaration& d = Declare(kind, name, c, true);
    d.Detail = std::move(detail);
    d.Parameters = std::move(texts);
    ++i_;  // IS or AS
    if (Is(i_, "LANGUAGE") || Is(i_, "EXTERNAL")) {
      SkipToSemicolon();
      return;
    }
    int scope = NewScope(toks_[keyword].Start, c.Scope, c.Container);
    TContext inner{"", false, scope};
    for (const auto& [token, text] : params) {
      TDeclaration& p = Declare(TNameKind::Parameter, token, inner);
      p.Detail = text.size() > Tx(token).size() ? text.substr(Tx(token).size() + 1) : std::string();
    }
    DeclSection(inner);
    if (Is(i_, "BEGIN")) Body(inner);
    else if (Is(i_, "END")) EndOfUnit();
    CloseScope(scope);
  }

  // At "(": each parameter as its name token and its text, up to the closing ")".
  void ReadParameters(std::vector<std::pair<size_t, std::string>>& params) {
    ++i_;
    size_t from = i_;
    int depth = 0;
    while (!AtEnd()) {
      std::string_view t = Tx(i_);
      if (t == "(") ++depth;
      if ((t == "," || t == ")") && depth == 0) {
        if (i_ > from && toks_[from].Name) params.emplace_back(from, TextOf(from, i_));
        ++i_;
        if (t == ")") return;
        from = i_;
        continue;
      }
      if (t == ")") --depth;
      if (t == ";") return;  // broken: the header ends here
      ++i_;
    }
  }

  // Declarations until BEGIN or END.
  void DeclSection(const TContext& c) {
    while (!AtEnd()) {
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) return;
      const TTok& t = toks_[i_];
      const std::string u = Up(i_);
      if (u == "BEGIN" || u == "END") return;
      if (u == "PROCEDURE" || u == "FUNCTION") {
        Subprogram(c);
        continue;
      }
      if (OneOf(u, {"MEMBER", "STATIC", "CONSTRUCTOR", "MAP", "ORDER", "OVERRIDING", "FINAL", "INSTANTIABLE", "NOT"})) {
        ++i_;
        continue;
      }
      if (u == "CURSOR" || u == "TYPE" || u == "SUBTYPE") {
        ++i_;
        if (!AtEnd() && toks_[i_].Name) {
          TDeclaration& d = Declare(u == "CURSOR" ? TNameKind::Cursor : TNameKind::Type, i_, c);
          d.Detail = RestOfDeclaration(i_ + 1);
        }
        if (!AtEnd()) SkipToSemicolon();
        continue;
      }
      if (u == "PRAGMA" || !t.Name || i_ + 1 >= limit_) {
        SkipToSemicolon();
        continue;
      }
      const std::string next = Up(i_ + 1);
      TNameKind kind = next == "EXCEPTION" ? TNameKind::Exception
                       : next == "CONSTANT" ? TNameKind::Constant
                                            : TNameKind::Variable;
      TDeclaration& d = Declare(kind, i_, c);
      if (kind != TNameKind::Exception) d.Detail = RestOfDeclaration(kind == TNameKind::Constant ? i_ + 2 : i_ + 1);
      SkipToSemicolon();
    }
  }

  // From BEGIN to the END that closes it and its ";".
  void Body(const TContext& c) {
    ++i_;
    int control = 0;  // IF, LOOP and CASE open in it
    while (!AtEnd()) {
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) return;
      const std::string u = Up(i_);
      if (u == "END") {
        if (control > 0) {
          --control;
          ++i_;
          if (Is(i_, "IF") || Is(i_, "LOOP") || Is(i_, "CASE")) ++i_;
          continue;
        }
        EndOfUnit();
        return;
      }
      if (u == "IF" || u == "LOOP" || u == "CASE") {
        ++control;
        ++i_;
        continue;
      }
      // Past a depth no script reaches, blocks are read as plain nesting: a hostile text must
      // not exhaust the stack.
      if (u == "BEGIN" && depth_ < kMaxDepth) {
        TDeeper deeper(depth_);
        Body(c);
        continue;
      }
      if (u == "DECLARE" && depth_ < kMaxDepth) {
        TDeeper deeper(depth_);
        Block(c);
        continue;
      }
      if (u == "BEGIN") {
        ++control;
        ++i_;
        continue;
      }
      if (u == "FOR" && i_ + 2 < limit_ && toks_[i_ + 1].Name && Is(i_ + 2, "IN")) {
        TDeclaration& d = Declare(TNameKind::Variable, i_ + 1, c);
        d.Detail = "loop index";
        i_ += 3;
        continue;
      }
      ++i_;
    }
  }

  // An anonymous block: DECLARE ... BEGIN ... END; or BEGIN ... END;
  void Block(const TContext& c) {
    int scope = NewScope(toks_[i_].Start, c.Scope, "");
    TContext inner{"", false, scope};
    if (Is(i_, "DECLARE")) {
      ++i_;
      DeclSection(inner);
    }
    if (Is(i_, "BEGIN")) Body(inner);
    else if (Is(i_, "END")) EndOfUnit();
    CloseScope(scope);
  }

  std::vector<TTok>& toks_;
  std::vector<size_t> limits_;  // for each token, the first one at or after it that ends a unit
  TDocumentIndex& out_;
  const std::atomic<bool>* cancel_;
  size_t i_ = 0;
  size_t limit_;
  int depth_ = 0;  // blocks and subprograms being read
};

}  // namespace

std::string_view NameKindWord(TNameKind kind) {
  switch (kind) {
    case TNameKind::Table: return "table";
    case TNameKind::View: return "view";
    case TNameKind::Sequence: return "sequence";
    case TNameKind::Synonym: return "synonym";
    case TNameKind::Package: return "package";
    case TNameKind::Procedure: return "procedure";
    case TNameKind::Function: return "function";
    case TNameKind::Type: return "type";
    case TNameKind::Trigger: return "trigger";
    case TNameKind::Constant: return "constant";
    case TNameKind::Variable: return "variable";
    case TNameKind::Parameter: return "parameter";
    case TNameKind::Cursor: return "cursor";
    case TNameKind::Exception: return "exception";
  }
  return "name";
}

std::string NameKey(std::string_view token) {
  if (!token.starts_with("\"")) return AsciiUppercase(token);
  std::string key;
  for (size_t k = 1; k < token.size(); ++k) {
    if (token[k] == '"') {
      if (k + 1 < token.size() && token[k + 1] == '"') {
        key += '"';
        ++k;
        continue;
      }
      break;
    }
    key += token[k];
  }
  return key;
}

const TWord* TDocumentIndex::WordAt(size_t offset) const {
  auto it = std::upper_bound(Words.begin(), Words.end(), offset, [](size_t o, const TWord& w) { return o < w.Start; });
  if (it == Words.begin()) return nullptr;
  --it;
  return offset <= it->End ? &*it : nullptr;
}

std::string TDocumentIndex::KeyOf(const TWord& word) const {
  return NameKey(std::string_view(*Text).substr(word.Start, word.End - word.Start));
}

bool TDocumentIndex::HasKey(const TWord& word, std::string_view key) const {
  std::string_view text = std::string_view(*Text).substr(word.Start, word.End - word.Start);
  if (text.starts_with("\"")) return NameKey(text) == key;
  if (text.size() != key.size()) return false;
  for (size_t k = 0; k < text.size(); ++k) {
    if (AsciiUpper(text[k]) != key[k]) return false;
  }
  return true;
}

std::string TDocumentIndex::QualifierOf(const TWord& word) const {
  return word.Qualifier < 0 ? std::string() : KeyOf(Words[static_cast<size_t>(word.Qualifier)]);
}

int TDocumentIndex::ScopeAt(size_t offset) const {
  int found = -1;
  for (size_t k = 0; k < Scopes.size(); ++k) {
    const TScope& s = Scopes[k];
    if (s.Start <= offset && offset <= s.End && (found < 0 || s.Start >= Scopes[static_cast<size_t>(found)].Start))
      found = static_cast<int>(k);
  }
  return found;
}

size_t TDocumentIndex::StatementStart(size_t offset) const {
  auto it = std::upper_bound(StatementStarts.begin(), StatementStarts.end(), offset);
  return it == StatementStarts.begin() ? 0 : *(it - 1);
}

std::shared_ptr<TDocumentIndex> BuildIndex(std::shared_ptr<const std::string> text, const TLanguage& language,
                                           const std::atomic<bool>* cancel) {
  auto index = std::make_shared<TDocumentIndex>();
  index->Text = text;
  std::vector<TTok> toks;
  toks.reserve(text->size() / 5);
  index->Words.reserve(text->size() / 10);
  bool lineStart = true;
  const char* base = text->data();
  bool complete = ScanTokens(*text, language, cancel, [&](const TScannedToken& t) {
    size_t solid = t.Text.find_first_not_of(" \t\r\n\f");
    if (!t.IsSolid() || solid == std::string_view::npos) {
      if (t.Text.find('\n') != std::string_view::npos) lineStart = true;
      return true;
    }
    std::string_view body = t.Text;
    bool breakBefore = lineStart;
    if (solid > 0) {
      // A token that carries blanks before it (a "/" line in some dialects).
      breakBefore = breakBefore || body.substr(0, solid).find('\n') != std::string_view::npos;
      body = body.substr(solid);
      body = body.substr(0, body.find_last_not_of(" \t\r\n\f") + 1);
    }
    TTok& k = toks.emplace_back();
    k.Start = static_cast<uint32_t>(body.data() - base);
    k.End = static_cast<uint32_t>(k.Start + body.size());
    k.LineStart = breakBefore;
    lineStart = false;
    bool quoted = body.starts_with("\"");
    k.Word = t.IsWord();
    k.Name = k.Word || quoted;
    if (k.Name) {
      TWord& w = index->Words.emplace_back();
      w.Start = k.Start;
      w.End = k.End;
      w.Keyword = !quoted && language.Keywords().Find(body).has_value();
      size_t n = toks.size();
      // The name before the "." is the word before this one.
      if (n >= 3 && toks[n - 2].End - toks[n - 2].Start == 1 && base[toks[n - 2].Start] == '.' && toks[n - 3].Name)
        w.Qualifier = static_cast<int32_t>(index->Words.size()) - 2;
    }
    return true;
  });
  if (!complete) {
    index->Cancelled = true;
    return index;
  }
  for (size_t k = 0; k < toks.size(); ++k)
    toks[k].Slash = toks[k].End - toks[k].Start == 1 && base[toks[k].Start] == '/' && toks[k].LineStart &&
                    (k + 1 == toks.size() || toks[k + 1].LineStart);
  index->Lines = TLineIndex(*text);
  TIndexer(toks, *index, cancel).Run();
  return index;
}

}  // namespace vc::lsp
