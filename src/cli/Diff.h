// Unified diffs of a text and its formatted form, as `diff -u` and `patch` know them.
#pragma once

#include <string>
#include <string_view>

namespace vc::cli {

// The hunks (three lines of context) that turn before into after, under ---/+++ headers naming
// the file; empty when the texts are equal.
std::string UnifiedDiff(std::string_view before, std::string_view after, const std::string& name);

}  // namespace vc::cli
