#include "parse/OxParseTreeNodeType.h"

namespace vc {

std::string NodeTypeName(int nodeType) {
  switch (nodeType) {
#define X(value, enumerator, name) \
  case value: return name;
#define Y(value, name) \
  case value: return name;
#include "parse/NodeTypes.def"
#undef X
#undef Y
    default: return "Bad node type " + std::to_string(nodeType);
  }
}

}  // namespace vc
