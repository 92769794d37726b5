#include "parse/Language.h"

#include "parse/ParseTableLookup.h"
#include "parse/ParserTables.h"
#include "util/OxStrings.h"

namespace vc {

TLanguage::TLanguage(TLanguageDefinition definition, const TLanguageImage* image)
    : definition_(std::move(definition)),
      keywords_(definition_.Keywords),
      automaton_(image ? std::make_unique<TLexAutomaton>(image->Automaton)
                       : std::make_unique<TLexAutomaton>(definition_.ScanRules)),
      lookup_(image ? std::make_unique<TParseTableLookup>(*definition_.Tables, image->Lookup)
                    : std::make_unique<TParseTableLookup>(*definition_.Tables)),
      parserTables_(image ? std::make_unique<TParserTables>(*lookup_, image->Parser)
                          : std::make_unique<TParserTables>(*lookup_)) {
  for (const auto& rule : definition_.ScanRules) trailing_.push_back(rule.TrailingContext);
}

TLanguage::~TLanguage() = default;

bool TLanguage::IsScriptExtension(std::string_view extension) const {
  for (const auto& e : definition_.FileExtensions) {
    if (e.size() != extension.size()) continue;
    bool same = true;
    for (size_t i = 0; i < e.size() && same; ++i) {
      same = AsciiLower(extension[i]) == e[i];
    }
    if (same) return true;
  }
  return false;
}

}  // namespace vc
