// Terminal names of lalrgen's grammar files, resolved through the checker's token vocabulary.
#pragma once

#include <string>

namespace lalrgen {

// 'c' is the character's code; named tokens (IDENT, ...) and keyword names (first spelling in the
// keyword table) give their codes; anything else gives -1.
int ResolveTokenName(const std::string& name);
std::string TokenDisplayName(int code);
// Whether the node types have an enumerator nt<name>.
bool NodeTypeExists(const std::string& name);

}  // namespace lalrgen
