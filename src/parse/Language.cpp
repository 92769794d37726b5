#include "parse/Language.h"

#include "parse/ParseTableLookup.h"
#include "parse/ParserTables.h"

namespace vc {

extern const TParseTables SqlParseTables;

TLanguage::TLanguage(TLanguageDefinition definition)
    : definition_(std::move(definition)),
      keywords_(definition_.Keywords),
      automaton_(definition_.ScanRules),
      lookup_(std::make_unique<TParseTableLookup>(*definition_.Tables)),
      parserTables_(std::make_unique<TParserTables>(*lookup_)) {
  for (const auto& rule : definition_.ScanRules) trailing_.push_back(rule.TrailingContext);
}

TLanguage::~TLanguage() = default;

const TLanguage& CoreLanguage() {
  static const TLanguage core({"core", "Core SQL", &SqlParseTables,
                               std::vector<KeywordEntry>(SqlKeywords, SqlKeywords + SqlKeywordCount),
                               CoreScanRules()});
  return core;
}

const TLanguage* FindLanguage(std::string_view name) {
  if (name == "core") return &CoreLanguage();
  return nullptr;
}

std::vector<std::string> LanguageNames() { return {"core"}; }

}  // namespace vc
