// Small string helpers of the formatting framework. Positions are 1-based where they appear.
#pragma once

#include <string>
#include <string_view>

namespace vc {

std::string RepeatText(std::string_view text, int count);
std::string LeftPart(std::string_view text, int count);
std::string TailFrom(std::string_view text, int start);
std::string PartBefore(std::string_view sub, std::string_view text);
std::string PartAfter(std::string_view sub, std::string_view text);
std::string Quoted(std::string_view text);
std::string TrimBlanks(std::string_view text);
bool SameTextIgnoreCase(std::string_view a, std::string_view b);

}  // namespace vc
