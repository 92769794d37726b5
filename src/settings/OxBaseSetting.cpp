/*
 * Implements the tagged settings format: a string-backed reader that finds values by a search for
 * tags that ignores letter case, a file writer that produces the same layout, and abstract bases
 * whose methods each fail through AssertFail unless a subclass overrides them. Reading narrows
 * step by step: ExtractSection returns a new reader over the text between a section's tags, and
 * the typed GetValue overloads search only inside that text. So a key name repeated in several
 * sections resolves to the one in the extracted section. Writing mirrors this with OpenSection,
 * Write and CloseSection calls, which must be balanced because CloseSection lowers the indentation
 * level that OpenSection raised.
 */
#include "settings/OxBaseSetting.h"

#include <charconv>
#include <system_error>

#include "util/Assertion.h"
#include "util/OxStrings.h"

namespace vc {

namespace {
constexpr const char* kLocation = "Settings/OxBaseSetting";

}  // namespace

std::unique_ptr<TSettingsInput> TSettingsInput::ExtractSection(const std::string&) {
  AssertFail("TSettingsInput.ExtractSection must be overridden in class " + ClassName(), kLocation);
}
bool TSettingsInput::HasTag(const std::string&) {
  AssertFail("TSettingsInput.HasTag must be overridden in class " + ClassName(), kLocation);
}
std::string TSettingsInput::GetValue(const std::string&) {
  AssertFail("TSettingsInput.GetValue(string) must be overridden in class " + ClassName(), kLocation);
}
std::string TSettingsInput::GetValue(const std::string&, const std::string&) {
  AssertFail("TSettingsInput.GetValue(string) must be overridden in class " + ClassName(), kLocation);
}
int32_t TSettingsInput::GetValue(const std::string&, int32_t) {
  AssertFail("TSettingsInput.GetValue(integer) must be overridden in class " + ClassName(), kLocation);
}
double TSettingsInput::GetValue(const std::string&, double) {
  AssertFail("TSettingsInput.GetValue(double) must be overridden in class " + ClassName(), kLocation);
}
bool TSettingsInput::GetValue(const std::string&, bool) {
  AssertFail("TSettingsInput.GetValue(boolean) must be overridden in class " + ClassName(), kLocation);
}
bool TSettingsInput::GetValue(const std::string&, TStrings&) {
  AssertFail("TSettingsInput.GetValue(TStrings) must be overridden in class " + ClassName(), kLocation);
}

bool TSettingsInputString::Find(const std::string& name, std::string& value) const {
  // The uppercase copy is built on the first search and then cached; the const_cast is what lets
  // this const method fill it. With empty text the copy stays empty, and every search returns
  // false.
  if (upper_.empty() && !text_.empty()) const_cast<TSettingsInputString*>(this)->upper_ = AsciiUppercase(text_);
  std::string open = "<" + AsciiUppercase(name) + ">";
  std::string close = "</" + AsciiUppercase(name) + ">";
  size_t o = upper_.find(open);
  size_t c = upper_.find(close);
  // Each tag is taken at its first occurrence. When the first closing tag comes before the first
  // opening one, the key counts as absent. The value is cut from the original text, not from the
  // uppercase copy, so its letter case survives.
  if (o == std::string::npos || c == std::string::npos || o >= c) return false;
  size_t start = o + open.size();
  value = start <= c ? TrimBlanks(std::string_view(text_).substr(start, c - start)) : std::string();
  return true;
}

// Returns null when the section is absent. The new reader holds only the inner text, so later
// searches cannot match tags outside the section.
std::unique_ptr<TSettingsInput> TSettingsInputString::ExtractSection(const std::string& name) {
  std::string value;
  if (!Find(name, value)) return nullptr;
  return std::make_unique<TSettingsInputString>(value);
}

bool TSettingsInputString::HasTag(const std::string& name) {
  std::string value;
  return Find(name, value);
}

std::string TSettingsInputString::GetValue(const std::string& name) {
  std::string value;
  return Find(name, value) ? value : std::string();
}

std::string TSettingsInputString::GetValue(const std::string& name, const std::string& defaultValue) {
  std::string value;
  return Find(name, value) ? value : defaultValue;
}

int32_t TSettingsInputString::GetValue(const std::string& name, int32_t defaultValue) {
  std::string value;
  // A value that is present but empty falls back to the default. True and False, in any letter
  // case, map to 1 and 0, so boolean keys can also be read as numbers. Otherwise the whole trimmed
  // text must parse: "12" gives 12, while "12a", "1.5" or an out-of-range number throws, because
  // from_chars stops early or reports an error.
  if (!Find(name, value) || value.empty()) return defaultValue;
  if (SameTextIgnoreCase(value, "true")) return 1;
  if (SameTextIgnoreCase(value, "false")) return 0;
  int32_t result = 0;
  auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
  if (ec != std::errc() || p != value.data() + value.size())
    throw std::runtime_error("Could not read integer setting\r\nname: " + name + "\r\nvalue: " + value + "\r\n'" +
                             value + "' is not a valid integer value");
  return result;
}

double TSettingsInputString::GetValue(const std::string& name, double defaultValue) {
  std::string value;
  if (!Find(name, value)) return defaultValue;
  double result = 0;
  // Unlike the integer reader, an empty value throws here instead of returning the default. A
  // partial parse such as "3x" throws too.
  auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), result);
  if (value.empty() || ec != std::errc() || p != value.data() + value.size())
    throw std::runtime_error("Could not read float setting\r\nname: " + name + "\r\nvalue: " + value +
                             "\r\nStr2Float: " + value + " is not a valid floating point string");
  return result;
}

bool TSettingsInputString::GetValue(const std::string& name, bool defaultValue) {
  std::string value;
  if (!Find(name, value)) return defaultValue;
  // Any of these words, in any letter case, means true. Any other present value, including "2",
  // "on" or an empty one, means false. Only an absent tag yields the default.
  for (const char* w : {"t", "true", "y", "yes", "1"})
    if (SameTextIgnoreCase(value, w)) return true;
  return false;
}

bool TSettingsInputString::GetValue(const std::string& name, TStrings& list) {
  std::string value;
  if (!Find(name, value)) return false;
  // The list is cleared only after the tag is known to exist, so an absent tag leaves the caller's
  // entries as they were.
  list.clear();
  size_t start = 0;
  // Splits at every comma: "a, b,,c," yields "a", " b", "" and "c". The trailing comma ends the
  // loop, because start then equals the size and the find fails.
  while (start <= value.size()) {
    size_t comma = value.find(',', start);
    if (comma == std::string::npos) {
      if (start < value.size()) list.push_back(value.substr(start));
      break;
    }
    list.push_back(value.substr(start, comma - start));
    start = comma + 1;
  }
  // Entries are trimmed and blank ones dropped, so that example ends as a, b and c. An empty value
  // gives an empty list and still returns true.
  TStrings kept;
  for (auto& entry : list) {
    std::string t = TrimBlanks(entry);
    if (!t.empty()) kept.push_back(t);
  }
  list = kept;
  return true;
}

void TSettingsOutput::OpenSection(const std::string&) {
  AssertFail("TSettingsOutput.OpenSection must be overridden in class " + ClassName(), kLocation);
}
void TSettingsOutput::CloseSection(const std::string&) {
  AssertFail("TSettingsOutput.CloseSection must be overridden in class " + ClassName(), kLocation);
}
void TSettingsOutput::Write(const std::string&, const std::string&) {
  AssertFail("TSettingsOutput.Write (string) must be overridden in class " + ClassName(), kLocation);
}
void TSettingsOutput::Write(const std::string&, int32_t) {
  AssertFail("TSettingsOutput.Write (int) must be overridden in class " + ClassName(), kLocation);
}
void TSettingsOutput::Write(const std::string&, bool) {
  AssertFail("TSettingsOutput.Write (boolean) must be overridden in class " + ClassName(), kLocation);
}
void TSettingsOutput::Write(const std::string&, double) {
  AssertFail("TSettingsOutput.Write (double) must be overridden in class " + ClassName(), kLocation);
}
void TSettingsOutput::Write(const std::string&, const TStrings&) {
  AssertFail("TSettingsOutput.Write (TStrings) must be overridden in class " + ClassName(), kLocation);
}

TSettingsStreamOutput::TSettingsStreamOutput(const std::string& fileName)
    : stream_(std::make_unique<std::ofstream>(fileName, std::ios::binary | std::ios::trunc)) {
  // The file is opened in binary mode and truncated. Any earlier contents are gone before anything
  // is written, and the CR LF endings are written unchanged.
  if (!*stream_) throw std::runtime_error("Cannot create file \"" + fileName + "\"");
}

void TSettingsStreamOutput::Line(const std::string& text) {
  Assert(stream_ != nullptr, "Assertion failure", kLocation);
  *stream_ << text << "\r\n";
}

void TSettingsStreamOutput::OpenSection(const std::string& name) {
  // The opening tag is written at the current level and the level is raised afterwards.
  // CloseSection lowers it first, so a matched pair of tags lines up.
  Line(RepeatText("  ", Level) + "<" + name + ">");
  ++Level;
}

void TSettingsStreamOutput::CloseSection(const std::string& name) {
  --Level;
  Line(RepeatText("  ", Level) + "</" + name + ">");
}

void TSettingsStreamOutput::Write(const std::string& name, const std::string& value) {
  // Values sit one level deeper than Level. Right after the root is opened, Level is 1, so a
  // header key gets four spaces. The value is padded with one blank on each side, which Find trims
  // when reading.
  Line(RepeatText("  ", Level + 1) + "<" + name + "> " + value + " </" + name + ">");
}

void TSettingsStreamOutput::Write(const std::string& name, int32_t value) { Write(name, std::to_string(value)); }

void TSettingsStreamOutput::Write(const std::string& name, bool value) {
  // True and False read back correctly through the boolean reader: True matches its "true" word,
  // and False falls through to its false branch.
  Write(name, std::string(value ? "True" : "False"));
}

void TSettingsStreamOutput::Write(const std::string& name, double value) {
  char buffer[64];
  auto [p, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars gives the shortest text that parses back to the same double. If it reports an error,
  // the value is written as an empty string.
  Write(name, std::string(buffer, ec == std::errc() ? p : buffer));
}

void TSettingsStreamOutput::Write(const std::string& name, const TStrings& value) {
  std::string joined;
  // Entries are joined with a comma and a blank, the form the list reader splits and trims, so the
  // entries a and b round-trip as "a, b". An entry that itself contains a comma comes back as two
  // entries.
  for (size_t i = 0; i < value.size(); ++i) joined += (i ? ", " : "") + value[i];
  Write(name, joined);
}

void TSetBase::WriteToStream(TSettingsOutput&) {
  AssertFail("Class " + ClassName() + " must override TSetBase.WriteToStream", kLocation);
}

void TSetBase::ReadFromStream(TSettingsInput&) {
  AssertFail("Class " + ClassName() + " must override TSetBase.ReadFromStream", kLocation);
}

}  // namespace vc
