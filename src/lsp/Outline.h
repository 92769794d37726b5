// The shape of a script, read from its tokens alone so that it is there while the text still has
// errors, and in every dialect: its statements (a PL/SQL unit with the procedures and functions
// declared in it), its blocks and its comments. A statement ends at a ";", or, in SQL*Plus
// fashion, at a "/" alone on its line; a PL/SQL unit (an anonymous block, or a created package,
// package body, procedure, function, trigger or type body) ends with the END that closes it, or
// at such a "/". Runs on worker threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vc {
class TLanguage;
}

namespace vc::lsp {

enum class TOutlineKind : uint8_t {
  Statement,  // any other statement
  Query,      // SELECT, INSERT, UPDATE, DELETE, MERGE
  Table,
  View,
  Index,
  Sequence,
  Synonym,
  Procedure,
  Function,
  Package,
  PackageBody,
  Trigger,
  Type,
  TypeBody,
  Block,  // an anonymous PL/SQL block
};

struct TOutlineNode {
  std::string Name;  // "CREATE TABLE employees", "PACKAGE BODY billing", "PROCEDURE add_item"
  TOutlineKind Kind = TOutlineKind::Statement;
  size_t Start = 0;  // byte range, terminator included
  size_t End = 0;
  size_t NameStart = 0;  // the words that make the name
  size_t NameEnd = 0;
  std::vector<TOutlineNode> Children;  // procedures and functions of a unit, nested as declared
};

struct TTextRange {
  size_t Start = 0;
  size_t End = 0;
};

struct TOutline {
  std::vector<TOutlineNode> Statements;
  std::vector<TTextRange> Blocks;    // BEGIN…END, IF…END IF, LOOP…END LOOP, CASE…END, IS…END of a package
  std::vector<TTextRange> Comments;  // block comments, and runs of line comments on adjacent lines
  bool Cancelled = false;
};

TOutline BuildOutline(std::string_view text, const TLanguage& language, const std::atomic<bool>* cancel);

}  // namespace vc::lsp
