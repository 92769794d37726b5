// A test fixture that builds small trees by hand.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "parse/OxParseTreeNodeType.h"
#include "parse/OxTokenUtils.h"

namespace vc::testing {

class TreeFixture : public ::testing::Test {
 protected:
  TSourceToken* Tok(std::string_view text, uint8_t type = tkIdentifier) {
    return NewSourceToken(arena, text, type, wcNone, csNone, -1, -1);
  }
  TParseTreeNode* Node(uint8_t type, std::initializer_list<TParseTreeNode*> children) {
    TParseTreeNode* n = NewNode(arena, type);
    for (auto* c : children) n->AddChild(c);
    return n;
  }
  TTreeArena arena;
};

}  // namespace vc::testing
