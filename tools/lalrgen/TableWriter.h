// Writes the tables as C++ source and the human-readable report.
#pragma once

#include <ostream>
#include <string>

#include "Grammar.h"
#include "Lalr.h"

namespace lalrgen {

using TokenNamer = std::string (*)(int code);

// C++ source defining `const vc::TParseTables <tablesName>`.
void WriteTables(std::ostream& out, const Grammar& g, const Automaton& a, const std::string& tablesName,
                 const std::string& sourceName);

// States with their items, actions and gotos, every conflict and how it was resolved, then the
// counts, one per line.
void WriteReport(std::ostream& out, const Grammar& g, const Automaton& a, TokenNamer nameToken);
void WriteCounts(std::ostream& out, const Automaton& a);

}  // namespace lalrgen
