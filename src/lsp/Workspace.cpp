#include "lsp/Workspace.h"

#include <algorithm>

#include "lsp/TokenScan.h"
#include "util/OxStrings.h"

namespace vc::lsp {

namespace {

// Kinds that name the same thing in a header and in a body.
int KindClass(TNameKind kind) {
  switch (kind) {
    case TNameKind::Procedure:
    case TNameKind::Function:
      return 1;
    default:
      return 2 + static_cast<int>(kind);
  }
}

}  // namespace

void TWorkspaceIndex::SetOpen(const std::string& uri, std::shared_ptr<const TDocumentIndex> index) {
  documents_[uri].Open = std::move(index);
  Changed();
}

void TWorkspaceIndex::CloseOpen(const std::string& uri) {
  auto it = documents_.find(uri);
  if (it == documents_.end()) return;
  it->second.Open.reset();
  if (!it->second.File) documents_.erase(it);
  Changed();
}

void TWorkspaceIndex::SetFile(const std::string& uri, std::shared_ptr<const TDocumentIndex> index) {
  documents_[uri].File = std::move(index);
  files_.insert(uri);
  Changed();
}

std::shared_ptr<const TDocumentIndex> TWorkspaceIndex::Get(const std::string& uri) const {
  auto it = documents_.find(uri);
  return it == documents_.end() ? nullptr : it->second.Current();
}

const std::multimap<std::string, TSymbol>& TWorkspaceIndex::Globals() const {
  if (globalsValid_) return globals_;
  globals_.clear();
  for (const auto& [uri, entry] : documents_) {
    const auto& index = entry.Current();
    if (!index) continue;
    for (const auto& d : index->Declarations)
      if (d.Scope < 0) globals_.emplace(d.Key, TSymbol{uri, index, &d});
  }
  globalsValid_ = true;
  return globals_;
}

bool TWorkspaceIndex::Same(const TSymbol& a, const TSymbol& b) {
  const TDeclaration& x = *a.Decl;
  const TDeclaration& y = *b.Decl;
  if (x.Key != y.Key) return false;
  if (x.Scope >= 0 || y.Scope >= 0) return a.Uri == b.Uri && x.Scope == y.Scope;
  return x.Container == y.Container && KindClass(x.Kind) == KindClass(y.Kind);
}

std::vector<TSymbol> TWorkspaceIndex::Resolve(const std::string& uri, const TDocumentIndex& index,
                                              const TWord& word) const {
  std::vector<TSymbol> found;
  auto doc = Get(uri);
  const auto& globals = Globals();
  const std::string key = index.KeyOf(word);
  const std::string qualifier = index.QualifierOf(word);
  auto [from, to] = globals.equal_range(key);
  int scope = index.ScopeAt(word.Start);
  std::string container = scope >= 0 ? index.Scopes[static_cast<size_t>(scope)].Container : std::string();
  if (!qualifier.empty()) {
    // Outside the package its public members, and the bodies of those (a private name of the
    // body is the body of a public one when the header declares it too).
    bool inside = container == qualifier;
    bool published = false;
    for (auto it = from; it != to; ++it)
      published = published || (it->second.Decl->Container == qualifier && it->second.Decl->Public);
    for (auto it = from; it != to; ++it) {
      const TDeclaration& d = *it->second.Decl;
      if (d.Container == qualifier && (d.Public || inside || published)) found.push_back(it->second);
    }
    if (!found.empty()) return found;
    // A schema's name before it: a schema object.
    bool package = globals.count(qualifier) > 0;
    for (auto it = from; it != to && !package; ++it)
      if (it->second.Decl->Container.empty()) found.push_back(it->second);
    return found;
  }
  // Locals: the innermost scope that declares the name.
  for (int s = scope; s >= 0; s = index.Scopes[static_cast<size_t>(s)].Parent) {
    for (const auto& d : index.Declarations)
      if (d.Scope == s && d.Key == key) found.push_back({uri, doc, &d});
    if (!found.empty()) return found;
  }
  if (!container.empty()) {
    for (auto it = from; it != to; ++it)
      if (it->second.Decl->Container == container) found.push_back(it->second);
    if (!found.empty()) return found;
  }
  for (auto it = from; it != to; ++it)
    if (it->second.Decl->Container.empty()) found.push_back(it->second);
  return found;
}

std::vector<TOccurrence> TWorkspaceIndex::References(const TSymbol& symbol, const std::string& onlyUri) const {
  std::vector<TOccurrence> out;
  bool local = symbol.Decl->Scope >= 0;
  for (const auto& [uri, entry] : documents_) {
    if ((!onlyUri.empty() || local) && uri != (local ? symbol.Uri : onlyUri)) continue;
    const auto& index = entry.Current();
    if (!index) continue;
    for (const auto& w : index->Words) {
      if (!index->HasKey(w, symbol.Decl->Key)) continue;
      for (const auto& s : Resolve(uri, *index, w)) {
        if (Same(s, symbol)) {
          out.push_back({uri, index, &w});
          break;
        }
      }
    }
  }
  return out;
}

std::vector<TSymbol> TWorkspaceIndex::Members(const std::string& container, bool all) const {
  std::vector<TSymbol> out;
  for (const auto& [key, symbol] : Globals())
    if (symbol.Decl->Container == container && (all || symbol.Decl->Public)) out.push_back(symbol);
  return out;
}

std::vector<TSymbol> TWorkspaceIndex::Visible(const std::string& uri, const TDocumentIndex& index, size_t offset) const {
  std::vector<TSymbol> out;
  auto doc = Get(uri);
  int scope = index.ScopeAt(offset);
  std::string container = scope >= 0 ? index.Scopes[static_cast<size_t>(scope)].Container : std::string();
  for (int s = scope; s >= 0; s = index.Scopes[static_cast<size_t>(s)].Parent)
    for (const auto& d : index.Declarations)
      if (d.Scope == s) out.push_back({uri, doc, &d});
  for (const auto& [key, symbol] : Globals())
    if (symbol.Decl->Container.empty() || symbol.Decl->Container == container) out.push_back(symbol);
  return out;
}

std::vector<TSymbol> TWorkspaceIndex::Search(const std::string& query, size_t limit) const {
  std::vector<TSymbol> out;
  std::string wanted = AsciiUppercase(query);
  for (const auto& [key, symbol] : Globals()) {
    if (out.size() >= limit) break;
    if (AsciiUppercase(symbol.Decl->Name).find(wanted) != std::string::npos) out.push_back(symbol);
  }
  return out;
}

}  // namespace vc::lsp
