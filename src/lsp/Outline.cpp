#include "lsp/Outline.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "lsp/TokenScan.h"
#include "parse/OracleScanRules.h"
#include "util/OxStrings.h"

namespace vc::lsp {

namespace {

// Words that name the kind of object.
bool IsObjectWord(std::string_view w) {
  return OneOf(w, {"TABLE", "VIEW", "INDEX", "SEQUENCE", "SYNONYM", "PROCEDURE", "FUNCTION", "PACKAGE", "BODY", "TRIGGER",
                   "TYPE", "USER", "ROLE", "TABLESPACE", "DATABASE", "LINK", "LOG", "CLUSTER", "DIRECTORY", "LIBRARY",
                   "CONTEXT", "PROFILE", "SCHEMA", "JAVA", "SOURCE", "CLASS", "DIMENSION", "OPERATOR", "SESSION",
                   "SYSTEM", "COLUMN", "EDITION", "SNAPSHOT"});
}

// The commands of the script runner rather than the database: they end with their line (or a ";"
// on it) unless the line ends in "-". The scanner's own table of them, with the runner's
// abbreviations, decides, so outline and check agree on what is a command.
bool IsScriptCommand(std::string_view w) { return w.starts_with("@") || ScriptCommandCode(w) != 0; }

// Statements whose object is named after their leading keywords.
bool IsDefinitionVerb(std::string_view w) {
  return OneOf(w, {"CREATE", "ALTER", "DROP", "TRUNCATE", "COMMENT", "RENAME", "ANALYZE", "AUDIT", "NOAUDIT", "FLASHBACK",
                   "PURGE"});
}

TOutlineKind KindOfObject(std::string_view word, bool body) {
  if (word == "TABLE") return TOutlineKind::Table;
  if (word == "VIEW") return TOutlineKind::View;
  if (word == "INDEX") return TOutlineKind::Index;
  if (word == "SEQUENCE") return TOutlineKind::Sequence;
  if (word == "SYNONYM") return TOutlineKind::Synonym;
  if (word == "PROCEDURE") return TOutlineKind::Procedure;
  if (word == "FUNCTION") return TOutlineKind::Function;
  if (word == "PACKAGE") return body ? TOutlineKind::PackageBody : TOutlineKind::Package;
  if (word == "TRIGGER") return TOutlineKind::Trigger;
  if (word == "TYPE") return body ? TOutlineKind::TypeBody : TOutlineKind::Type;
  return TOutlineKind::Statement;
}

struct THeadToken {
  size_t Start = 0;
  size_t End = 0;
  std::string_view Text;
  bool Word = false;
};

// The first word of a token's text in capitals ("SET" of a command scanned as one token), or "@".
std::string LeadingWord(std::string_view text) {
  if (text.starts_with("@")) return "@";
  size_t n = 0;
  while (n < text.size() && (std::isalnum(static_cast<unsigned char>(text[n])) || text[n] == '_')) ++n;
  return AsciiUppercase(text.substr(0, n));
}

bool IsBlank(std::string_view text) {
  return !text.empty() && text.find_first_not_of(" \t\r\n\f") == std::string_view::npos;
}

bool IsNameToken(const THeadToken& t) { return t.Word || (!t.Text.empty() && t.Text[0] == '"'); }

// How a statement ends.
enum class TEnding : uint8_t {
  Undecided,  // still reading CREATE's modifiers
  Semicolon,  // at ";" (or a "/" line)
  Unit,       // with the END that closes the unit, then ";" (or at a "/" line)
  TypeSpec,   // a type: at ";" outside parentheses (or a "/" line)
  Line,       // a script command: at the end of its line, or at ";"
};

class TBuilder {
 public:
  explicit TBuilder(std::string_view text) : text_(text) {}

  void Feed(const TScannedToken& t) {
    // A dialect may give the line end that closes a script command a token of its own.
    if (!t.IsSolid() || IsBlank(t.Text)) {
      Trivia(t);
      return;
    }
    if (pendingSlash_) {
      // A "/" followed by more on its line divides.
      TScannedToken slash = *pendingSlash_;
      pendingSlash_.reset();
      Solid(slash);
    }
    if (IsSlashLine(t)) {
      pendingSlash_ = t;
      atLineStart_ = false;
      breaksSinceSolid_ = 0;
      return;
    }
    Solid(t);
  }

  TOutline Finish() {
    if (pendingSlash_) SlashLine(*pendingSlash_);
    FlushCommentRun();
    if (inStatement_) EndStatement(lastSolidEnd_);
    return std::move(result_);
  }

 private:
  bool IsSlashLine(const TScannedToken& t) const {
    std::string_view s = t.Text;
    size_t slash = s.find('/');
    if (slash == std::string_view::npos) return false;
    for (size_t i = 0; i < s.size(); ++i)
      if (i != slash && s[i] != ' ' && s[i] != '\t' && s[i] != '\r' && s[i] != '\n') return false;
    bool breakBefore = s.substr(0, slash).find('\n') != std::string_view::npos;
    return breakBefore || breaksSinceSolid_ > 0 || !anySolid_;
  }

  void Trivia(const TScannedToken& t) {
    size_t breaks = static_cast<size_t>(std::count(t.Text.begin(), t.Text.end(), '\n'));
    if (pendingSlash_ && breaks > 0) {
      SlashLine(*pendingSlash_);
      pendingSlash_.reset();
    }
    if (t.IsComment()) {
      Comment(t);
      atLineStart_ = false;
    }
    if (breaks > 0) {
      atLineStart_ = true;
      if (inStatement_ && ending_ == TEnding::Line && lastSolidText_ != "-") EndStatement(lastSolidEnd_);
    }
    breaksSinceSolid_ += breaks;
    breaksSinceComment_ += breaks;
  }

  void Comment(const TScannedToken& t) {
    if (t.Text.starts_with("/*")) {
      FlushCommentRun();
      if (t.Text.find('\n') != std::string_view::npos) result_.Comments.push_back({t.Start, t.End});
      return;
    }
    if (!atLineStart_) {
      FlushCommentRun();
      return;
    }
    if (runCount_ > 0 && breaksSinceComment_ == 1) {
      run_.End = t.End;
      ++runCount_;
    } else {
      FlushCommentRun();
      run_ = {t.Start, t.End};
      runCount_ = 1;
    }
    breaksSinceComment_ = 0;
  }

  void FlushCommentRun() {
    if (runCount_ > 1) result_.Comments.push_back(run_);
    runCount_ = 0;
  }

  void Solid(const TScannedToken& t) {
    FlushCommentRun();
    atLineStart_ = false;
    breaksSinceSolid_ = 0;
    anySolid_ = true;
    if (!inStatement_) BeginStatement(t);
    lastSolidEnd_ = t.End;
    lastSolidText_ = t.Text;
    if (head_.size() < 12) head_.push_back({t.Start, t.End, t.Text, t.IsWord()});
    std::string word = t.IsWord() ? AsciiUppercase(t.Text) : std::string();
    bool headToken = ending_ == TEnding::Undecided || headCount_ == 0;
    if (headToken) Classify(headCount_ == 0 ? LeadingWord(t.Text) : word);
    ++headCount_;
    if (!headToken || classifiedAt_ == headCount_ - 1) {
      if (plsql_) UnitToken(t, word);
      else if (t.Text == ";") EndStatement(t.End);
    }
    if (!inStatement_) return;
    if (t.Text == "(") ++paren_;
    else if (t.Text == ")" && paren_ > 0) --paren_;
    prevWord_ = std::move(word);
  }

  // Decides from the first words how the statement ends.
  void Classify(const std::string& w) {
    classifiedAt_ = SIZE_MAX;
    if (headCount_ == 0) {
      if (w == "CREATE") return;  // still undecided
      if (IsScriptCommand(w)) {
        Decide(TEnding::Line, TOutlineKind::Command);
        classifiedAt_ = headCount_;
        return;
      }
      if (w == "BEGIN" || w == "DECLARE") {
        Decide(TEnding::Unit, TOutlineKind::Block);
        classifiedAt_ = headCount_;  // the BEGIN opens the block
        return;
      }
      Decide(TEnding::Semicolon, TOutlineKind::Statement);
      classifiedAt_ = headCount_;
      return;
    }
    if (pendingObject_ == "PACKAGE" || pendingObject_ == "TYPE") {
      bool body = w == "BODY";
      TOutlineKind kind = KindOfObject(pendingObject_, body);
      Decide(pendingObject_ == "TYPE" && !body ? TEnding::TypeSpec : TEnding::Unit, kind);
      if (!body) classifiedAt_ = headCount_;  // the word is the name: an ordinary token
      return;
    }
    if (w == "PACKAGE" || w == "TYPE") {
      pendingObject_ = w;
      return;
    }
    if (w == "PROCEDURE" || w == "FUNCTION" || w == "TRIGGER" || w == "LIBRARY") {
      Decide(TEnding::Unit, KindOfObject(w, false));
      return;
    }
    if (!w.empty() && IsCreateModifier(w)) return;
    Decide(TEnding::Semicolon, TOutlineKind::Statement);
    classifiedAt_ = headCount_;
  }

  void Decide(TEnding ending, TOutlineKind kind) {
    ending_ = ending;
    unitKind_ = kind;
    plsql_ = ending == TEnding::Unit || ending == TEnding::TypeSpec;
  }

  void UnitToken(const TScannedToken& t, const std::string& w) {
    bool atTop = paren_ == 0;
    if (pendingSub_) {
      SubprogramHeader(t, w);
      return;
    }
    if (afterIs_) {
      afterIs_ = false;
      if ((w == "LANGUAGE" || w == "EXTERNAL") && !frames_.empty()) frames_.back().External = true;
    }
    if ((w == "PROCEDURE" || w == "FUNCTION") && atTop && ending_ != TEnding::TypeSpec) {
      pendingSub_ = true;
      expectName_ = true;
      sub_ = TOutlineNode{};
      sub_.Name = w;
      sub_.Kind = w == "PROCEDURE" ? TOutlineKind::Procedure : TOutlineKind::Function;
      sub_.Start = sub_.NameStart = t.Start;
      sub_.NameEnd = t.End;
      return;
    }
    if ((w == "IS" || w == "AS") && atTop && !unitOpened_ &&
        (unitKind_ == TOutlineKind::Package || unitKind_ == TOutlineKind::PackageBody ||
         unitKind_ == TOutlineKind::TypeBody)) {
      unitOpened_ = true;
      openers_.push_back({t.Start, true});
      return;
    }
    bool afterEnd = prevWord_ == "END";
    if (w == "BEGIN" || (w == "TRIGGER" && prevWord_ == "COMPOUND")) {
      openers_.push_back({t.Start, true});
      return;
    }
    if (!afterEnd && (w == "CASE" || w == "IF" || w == "LOOP")) {
      openers_.push_back({t.Start, false});
      return;
    }
    if (w == "END") {
      if (openers_.empty()) return;
      TOpener closed = openers_.back();
      openers_.pop_back();
      result_.Blocks.push_back({closed.Start, t.End});
      // Only the END of a BEGIN (or of the unit's own IS) ends a body; a CASE in a declaration
      // does not.
      if (!closed.Block) return;
      if (!frames_.empty() && !frames_.back().Closing && openers_.size() == frames_.back().Depth)
        frames_.back().Closing = true;
      else if (openers_.empty() && frames_.empty())
        unitClosing_ = true;
      return;
    }
    if (t.Text == ";" && atTop) {
      if (!frames_.empty() && (frames_.back().Closing || frames_.back().External)) {
        TOutlineNode node = std::move(frames_.back().Node);
        frames_.pop_back();
        node.End = t.End;
        Attach(std::move(node));
      } else if (unitClosing_ || ending_ == TEnding::TypeSpec) {
        EndStatement(t.End);
      }
    }
  }

  // After PROCEDURE or FUNCTION inside a unit: its name, then ";" for a declaration or IS / AS
  // for a body.
  void SubprogramHeader(const TScannedToken& t, const std::string& w) {
    if (expectName_) {
      expectName_ = false;
      if (t.IsWord() || t.Text.starts_with("\"")) {
        sub_.Name += " ";
        sub_.Name += t.Text;
        sub_.NameEnd = t.End;
        return;
      }
    }
    if (paren_ > 0 && t.Text != ")") return;
    if (t.Text == ";" && paren_ == 0) {
      sub_.End = t.End;
      pendingSub_ = false;
      Attach(std::move(sub_));
      return;
    }
    // RETURN SELF AS RESULT names a constructor's result; its body follows the next IS or AS.
    if ((w == "IS" || w == "AS") && paren_ == 0 && prevWord_ != "SELF") {
      pendingSub_ = false;
      afterIs_ = true;
      frames_.push_back({std::move(sub_), openers_.size(), false, false});
    }
  }

  void Attach(TOutlineNode node) {
    if (!frames_.empty()) frames_.back().Node.Children.push_back(std::move(node));
    else current_.Children.push_back(std::move(node));
  }

  void SlashLine(const TScannedToken& t) {
    anySolid_ = true;
    breaksSinceSolid_ = 0;
    if (inStatement_) {
      EndStatement(t.End);
    } else if (lastWasUnit_ && !result_.Statements.empty()) {
      // The "/" that runs a unit which ended with its END belongs to it.
      result_.Statements.back().End = t.End;
    }
    lastWasUnit_ = false;
  }

  void BeginStatement(const TScannedToken& t) {
    inStatement_ = true;
    current_ = TOutlineNode{};
    current_.Start = t.Start;
    head_.clear();
    headCount_ = 0;
    ending_ = TEnding::Undecided;
    unitKind_ = TOutlineKind::Statement;
    plsql_ = false;
    pendingObject_.clear();
    paren_ = 0;
    openers_.clear();
    frames_.clear();
    pendingSub_ = expectName_ = afterIs_ = unitOpened_ = unitClosing_ = false;
    prevWord_.clear();
  }

  void EndStatement(size_t end) {
    // What is still open ends with the statement.
    if (pendingSub_) {
      sub_.End = std::max(sub_.NameEnd, lastSolidEnd_);
      pendingSub_ = false;
      Attach(std::move(sub_));
    }
    while (!frames_.empty()) {
      TOutlineNode node = std::move(frames_.back().Node);
      frames_.pop_back();
      node.End = std::max(node.NameEnd, std::min(end, lastSolidEnd_));
      Attach(std::move(node));
    }
    current_.End = end;
    Name();
    lastWasUnit_ = plsql_ && (unitClosing_ || ending_ == TEnding::TypeSpec);
    result_.Statements.push_back(std::move(current_));
    inStatement_ = false;
  }

  void Name() {
    TOutlineNode& n = current_;
    const auto& h = head_;
    n.NameStart = h.empty() ? n.Start : h[0].Start;
    n.NameEnd = h.empty() ? n.Start : h[0].End;
    if (h.empty()) return;
    std::string first = h[0].Word ? AsciiUppercase(h[0].Text) : std::string(h[0].Text.substr(0, 40));
    n.Kind = unitKind_;
    if (ending_ == TEnding::Line) {
      // A command is short: its whole text names it.
      n.NameEnd = n.End;
      for (char c : text_.substr(n.Start, n.End - n.Start)) {
        bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (blank && (n.Name.empty() || n.Name.back() == ' ')) continue;
        n.Name += blank ? ' ' : c;
      }
      while (!n.Name.empty() && n.Name.back() == ' ') n.Name.pop_back();
      if (n.Name.size() > 60) n.Name = n.Name.substr(0, 57) + "...";
      return;
    }
    if (first == "BEGIN" || first == "DECLARE") {
      n.Name = "anonymous block";
      n.Kind = TOutlineKind::Block;
      return;
    }
    std::vector<std::string> words{first};
    size_t i = 1;
    size_t nameFrom = 0;  // where the shown name starts: units leave out CREATE and its modifiers
    size_t nameHead = 0;  // the head token it starts at
    if (IsDefinitionVerb(first)) {
      // What CREATE makes is named by its kind and name alone ("TABLE hr.employees", "PACKAGE BODY
      // p"): CREATE, OR REPLACE, FORCE, GLOBAL TEMPORARY, IF NOT EXISTS and the like are left out.
      // Other verbs keep theirs ("DROP TABLE t"), without IF [NOT] EXISTS.
      bool create = first == "CREATE";
      bool nameless = false;
      for (; i < h.size() && h[i].Word; ++i) {
        std::string w = AsciiUppercase(h[i].Text);
        if (!IsCreateModifier(w) && !IsObjectWord(w)) break;
        if (create && nameFrom == 0 && (IsObjectWord(w) || w == "MATERIALIZED")) {
          nameFrom = words.size();
          nameHead = i;
        }
        if (w == "SESSION" || w == "SYSTEM") nameless = true;
        if (n.Kind == TOutlineKind::Statement && IsObjectWord(w) && w != "BODY")
          n.Kind = KindOfObject(w, false) == TOutlineKind::Statement ? n.Kind : KindOfObject(w, false);
        bool shown = IsObjectWord(w) || w == "MATERIALIZED" || (!create && !OneOf(w, {"IF", "NOT", "EXISTS"}));
        if (!shown && (nameFrom > 0 || !create)) continue;
        words.push_back(std::move(w));
      }
      if (first != "CREATE" && n.Kind != TOutlineKind::Statement) {
        // ALTER TABLE, DROP INDEX: about the object, not its definition.
        n.Kind = TOutlineKind::Statement;
      }
      if (!nameless) AppendName(words, i);
      if (nameFrom > 0) n.NameStart = h[nameHead].Start;
    } else if (first == "INSERT" || first == "MERGE" || first == "DELETE" || first == "UPDATE") {
      n.Kind = TOutlineKind::Query;
      if (i < h.size() && h[i].Word && OneOf(AsciiUppercase(h[i].Text), {"INTO", "FROM"})) words.push_back(AsciiUppercase(h[i++].Text));
      AppendName(words, i);
    } else if (first == "SELECT" || first == "WITH") {
      n.Kind = TOutlineKind::Query;
      words = {"SELECT"};
    }
    for (size_t w = nameFrom; w < words.size(); ++w) {
      if (w > nameFrom) n.Name += ' ';
      n.Name += words[w];
    }
  }

  // The object's name at h[i], with its schema ("hr.employees") when given.
  void AppendName(std::vector<std::string>& words, size_t i) {
    const auto& h = head_;
    if (i >= h.size() || !IsNameToken(h[i])) {
      current_.NameEnd = h[std::min(i, h.size()) - 1].End;
      return;
    }
    std::string name(h[i].Text);
    size_t last = i;
    while (last + 2 < h.size() && h[last + 1].Text == "." && IsNameToken(h[last + 2])) {
      name += ".";
      name += h[last + 2].Text;
      last += 2;
    }
    words.push_back(std::move(name));
    current_.NameEnd = h[last].End;
  }

  std::string_view text_;
  TOutline result_;

  // Lines and comments.
  bool atLineStart_ = true;
  bool anySolid_ = false;
  size_t breaksSinceSolid_ = 0;
  size_t breaksSinceComment_ = 0;
  TTextRange run_;
  size_t runCount_ = 0;
  std::optional<TScannedToken> pendingSlash_;
  size_t lastSolidEnd_ = 0;
  std::string_view lastSolidText_;
  bool lastWasUnit_ = false;

  // The statement being read.
  bool inStatement_ = false;
  TOutlineNode current_;
  std::vector<THeadToken> head_;
  size_t headCount_ = 0;
  size_t classifiedAt_ = SIZE_MAX;  // the head token that decided the ending and still counts as a body token
  TEnding ending_ = TEnding::Undecided;
  TOutlineKind unitKind_ = TOutlineKind::Statement;
  bool plsql_ = false;
  std::string pendingObject_;
  std::string prevWord_;
  int paren_ = 0;

  // Inside a unit: open blocks (their starts), and the procedures and functions whose bodies are
  // open, each with the number of blocks open where its body began.
  struct TFrame {
    TOutlineNode Node;
    size_t Depth = 0;
    bool Closing = false;   // its END was read; the next ";" ends it
    bool External = false;  // LANGUAGE or EXTERNAL: it ends at the next ";"
  };
  struct TOpener {
    size_t Start = 0;
    bool Block = false;  // BEGIN, a unit's IS, COMPOUND TRIGGER; not CASE, IF or LOOP
  };
  std::vector<TOpener> openers_;
  std::vector<TFrame> frames_;
  TOutlineNode sub_;
  bool pendingSub_ = false;
  bool expectName_ = false;
  bool afterIs_ = false;
  bool unitOpened_ = false;
  bool unitClosing_ = false;
};

}  // namespace

TOutline BuildOutline(std::string_view text, const TLanguage& language, const std::atomic<bool>* cancel) {
  TBuilder builder(text);
  bool complete = ScanTokens(text, language, cancel, [&builder](const TScannedToken& t) {
    builder.Feed(t);
    return true;
  });
  TOutline outline = builder.Finish();
  outline.Cancelled = !complete;
  return outline;
}

}  // namespace vc::lsp
