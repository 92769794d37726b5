// Node types of the parse tree and their display names.
#pragma once

#include <cstdint>
#include <string>

namespace vc {

enum TParseTreeNodeType : uint16_t {
#define X(value, enumerator, name) enumerator = value,
#define Y(value, name)
#include "parse/NodeTypes.def"
#undef X
#undef Y
};

// One more than the largest node-type value: sets of node types are sized from it.
constexpr int kNodeTypeLimit = [] {
  int limit = 0;
#define X(value, enumerator, name) limit = (value) + 1 > limit ? (value) + 1 : limit;
#define Y(value, name) X(value, , name)
#include "parse/NodeTypes.def"
#undef X
#undef Y
  return limit;
}();

// The display name; "Bad node type N" for a value without one.
std::string NodeTypeName(int nodeType);

}  // namespace vc
