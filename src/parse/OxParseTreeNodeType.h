// Node types of the parse tree and their display names.
#pragma once

#include <cstdint>
#include <string>

namespace vc {

enum TParseTreeNodeType : uint8_t {
#define X(value, enumerator, name) enumerator = value,
#define Y(value, name)
#include "parse/NodeTypes.def"
#undef X
#undef Y
};

// The display name; "Bad node type N" for a value without one.
std::string NodeTypeName(int nodeType);

}  // namespace vc
