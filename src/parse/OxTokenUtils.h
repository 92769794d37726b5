// Factories for nodes and tokens, and insertion of tokens beside existing nodes.
#pragma once

#include <string_view>

#include "parse/OxSourceToken.h"

namespace vc {

TParseTreeNode* NewNode(TTreeArena& arena, uint16_t nodeType);
TSourceToken* NewSourceToken(TTreeArena& arena, std::string_view text, uint8_t tokenType, uint8_t wordType,
                             uint8_t commentStyle, int32_t xPos, int32_t yPos);
// A line-break token whose text is CR LF.
TSourceToken* NewReturnToken(TTreeArena& arena);
// A white-space token of count blanks; count must be positive.
TSourceToken* NewSpacesToken(TTreeArena& arena, int count);

void InsertTokenAfter(TParseTreeNode* node, TSourceToken* token);
void InsertTokenBefore(TParseTreeNode* node, TSourceToken* token);
TSourceToken* InsertSpacesBefore(TParseTreeNode* node, int count);
// Turns the token into an empty white-space token, for the strip pass to remove.
void BlankToken(TSourceToken* token);

}  // namespace vc
