#include "parse/Language.h"

#include "parse/OracleScanRules.h"
#include "parse/OxTokens.h"
#include "parse/ParseTableLookup.h"
#include "parse/ParserTables.h"

namespace vc {

extern const TParseTables SqlParseTables;
extern const TParseTables OracleParseTables;

TLanguage::TLanguage(TLanguageDefinition definition)
    : definition_(std::move(definition)),
      keywords_(definition_.Keywords),
      automaton_(definition_.ScanRules),
      lookup_(std::make_unique<TParseTableLookup>(*definition_.Tables)),
      parserTables_(std::make_unique<TParserTables>(*lookup_)) {
  for (const auto& rule : definition_.ScanRules) trailing_.push_back(rule.TrailingContext);
}

TLanguage::~TLanguage() = default;

bool TLanguage::IsScriptExtension(std::string_view extension) const {
  for (const auto& e : definition_.FileExtensions) {
    if (e.size() != extension.size()) continue;
    bool same = true;
    for (size_t i = 0; i < e.size() && same; ++i) {
      char c = extension[i];
      same = (c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c) == e[i];
    }
    if (same) return true;
  }
  return false;
}

const TLanguage& CoreLanguage() {
  static const TLanguage core({"core", "Core SQL", &SqlParseTables,
                               std::vector<KeywordEntry>(SqlKeywords, SqlKeywords + SqlKeywordCount),
                               CoreScanRules()});
  return core;
}

const TLanguage& OracleLanguage() {
  static const TLanguage oracle([] {
    TLanguageDefinition d{"oracle", "Oracle SQL and scripts", &OracleParseTables,
                          std::vector<KeywordEntry>(SqlKeywords, SqlKeywords + SqlKeywordCount), OracleScanRules()};
    d.Keywords.insert(d.Keywords.end(), OracleKeywords, OracleKeywords + OracleKeywordCount);
    d.TokenHook = OracleTokenHook;
    // A statement also ends at a "/" or "." line, and a script command at its line end.
    d.RecoveryTokens = {';', SLASH_LINE, DOT_LINE, PLUS_EOL};
    // PL/SQL sources: package specifications and bodies, procedures, functions, triggers, types.
    d.FileExtensions = {".sql", ".pks", ".pkb", ".pls", ".plb", ".prc", ".fnc", ".trg", ".tps", ".tpb"};
    return d;
  }());
  return oracle;
}

const TLanguage* FindLanguage(std::string_view name) {
  if (name == "core") return &CoreLanguage();
  if (name == "oracle") return &OracleLanguage();
  return nullptr;
}

std::vector<std::string> LanguageNames() { return {"core", "oracle"}; }

}  // namespace vc
