/*
 * Defines the key tables that map each section's tag names to its fields, the table-driven reader
 * and writer, and the process-wide TFormatSettings, which is filled from the embedded default text
 * when first created. TSetKeyed walks the table that a section returns from Keys. It reads each
 * key with the overload that matches the field's type and its Absent fallback, calls ListAbsent
 * for missing lists, and finally calls AfterRead for derived data such as sorting or splitting.
 * TFormatSettings extracts the root tag, then one sub-reader per section in a fixed order, and
 * writes sections back in the same order. Its destructor may write the settings to a file when the
 * registry settings allow it.
 */
#include "settings/OxSetting.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "settings/RegistrySettings.h"
#include "util/MessageSink.h"
#include "util/OxStrings.h"

namespace vc {

namespace {

// Compares byte by byte after ASCII lower-casing, as unsigned values. Letters therefore order
// without regard to case, and bytes above 127 sort after all ASCII characters.
bool LessIgnoreCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return static_cast<unsigned char>(AsciiLower(x)) < static_cast<unsigned char>(AsciiLower(y));
  });
}

// The sort is stable, so entries equal apart from case, such as "Abc" and "ABC", keep their order
// from the settings text.
void SortList(TStrings& list) { std::stable_sort(list.begin(), list.end(), LessIgnoreCase); }

}  // namespace

void TSetKeyed::WriteToStream(TSettingsOutput& out) {
  for (const Key& k : Keys()) {
    std::visit(
        [&](auto* field) {
          using T = std::remove_pointer_t<decltype(field)>;
          // uint8_t fields go through the int32_t overload, so they appear as numbers. Lists go
          // out comma-joined and bools as True or False.
          if constexpr (std::is_same_v<T, uint8_t>) out.Write(k.Name, static_cast<int32_t>(*field));
          else out.Write(k.Name, *field);
        },
        k.Field);
  }
}

void TSetKeyed::ReadFromStream(TSettingsInput& in) {
  for (const Key& k : Keys()) {
    std::visit(
        [&](auto* field) {
          using T = std::remove_pointer_t<decltype(field)>;
          // Each field type picks its own overload. Bools pass Absent as a bool; int32_t and
          // uint8_t fields use the integer reader, and for uint8_t the result is truncated, so 300
          // becomes 44. A malformed number throws, and the section's later keys stay unread. Lists
          // have no numeric fallback: the list reader leaves them untouched when absent, and
          // ListAbsent may fill them.
          if constexpr (std::is_same_v<T, bool>) *field = in.GetValue(k.Name, k.Absent != 0);
          else if constexpr (std::is_same_v<T, int32_t>) *field = in.GetValue(k.Name, k.Absent);
          else if constexpr (std::is_same_v<T, uint8_t>) *field = static_cast<uint8_t>(in.GetValue(k.Name, k.Absent));
          else if (!in.GetValue(k.Name, *field)) ListAbsent(k.Name);
        },
        k.Field);
  }
  // Runs once after all keys, even when some were missing, so sorting or splitting sees the final
  // lists.
  AfterRead();
}

std::vector<TSetKeyed::Key> TSetObfuscate::Keys() {
  // The Absent column is used only when a key is missing from the section. The field initialisers
  // in the header and the embedded text are separate sources of values and can differ from it.
  return {{"Enabled", &Enabled, 0},       {"Caps", &Caps, 1},
          {"RemoveComments", &RemoveComments, 1}, {"RemoveWhiteSpace", &RemoveWhiteSpace, 1},
          {"RemoveIndent", &RemoveIndent, 1},     {"RebreakLines", &RebreakLines, 1}};
}

std::vector<TSetKeyed::Key> TSetClarify::Keys() {
  // OnceOffs passes its own value as the fallback, so a missing key leaves it unchanged. The table
  // is built at call time, so the fallback is whatever the field held when reading began.
  return {{"OnceOffs", &OnceOffs, OnceOffs}, {"Warnings", &Warnings, 1}};
}

std::vector<TSetKeyed::Key> TSetIndent::Keys() {
  return {{"IndentationSpaces", &IndentationSpaces, 2},
          {"FirstLevelIndent", &FirstLevelIndent, 2},
          {"HasFirstLevelIndent", &HasFirstLevelIndent, 0},
          {"IndentGlobals", &IndentGlobals, 1},
          {"IndentClasses", &IndentClasses, 1},
          {"IndentProcedures", &IndentProcedures, 1},
          {"KeepCommentsWithCodeInGlobals", &KeepCommentsWithCodeInGlobals, 1},
          {"KeepCommentsWithCodeInProcs", &KeepCommentsWithCodeInProcs, 1},
          {"KeepCommentsWithCodeInClassDef", &KeepCommentsWithCodeInClassDef, 1},
          {"IndentBeginEnd", &IndentBeginEnd, 0},
          {"IndentbeginEndSpaces", &IndentbeginEndSpaces, 1}};
}

std::vector<TSetKeyed::Key> TSetSpaces::Keys() {
  // Table order sets the write order, and it need not follow the field declarations: SpacesPerTab
  // and SpacesForTab are listed here in the opposite order to their declaration.
  return {{"TabsToSpaces", &TabsToSpaces, 1},
          {"SpacesToTabs", &SpacesToTabs, 0},
          {"SpacesPerTab", &SpacesPerTab, 2},
          {"SpacesForTab", &SpacesForTab, 2},
          {"FixSpacing", &FixSpacing, 1},
          {"SpaceBeforeClassHeritage", &SpaceBeforeClassHeritage, 0},
          {"SpacesBeforeColonVar", &SpacesBeforeColonVar, 0},
          {"SpacesBeforeColonConst", &SpacesBeforeColonConst, 0},
          {"SpacesBeforeColonParam", &SpacesBeforeColonParam, 0},
          {"SpacesBeforeColonFn", &SpacesBeforeColonFn, 0},
          {"SpacesBeforeColonClassVar", &SpacesBeforeColonClassVar, 0},
          {"SpacesBeforeColonRecordField", &SpacesBeforeColonRecordField, 0},
          {"SpacesBeforeColonCaseLabel", &SpacesBeforeColonCaseLabel, 0},
          {"SpacesBeforeColonLabel", &SpacesBeforeColonLabel, 0},
          {"MaxSpacesInCode", &MaxSpacesInCode, 2},
          {"UseMaxSpacesInCode", &UseMaxSpacesInCode, 0}};
}

std::vector<TSetKeyed::Key> TSetReturns::Keys() {
  // The kinds are mixed. WhenRebreakLines and the codes from Block through ReturnChars are uint8_t
  // and are narrowed on reading, while MaxLineLength and the blank-line counts are full int32_t.
  return {{"WhenRebreakLines", &WhenRebreakLines, 1},
          {"MaxLineLength", &MaxLineLength, 90},
          {"NumReturnsAfterFinalEnd", &NumReturnsAfterFinalEnd, 1},
          {"RemoveBadReturns", &RemoveBadReturns, 1},
          {"AddGoodReturns", &AddGoodReturns, 1},
          {"UsesOnePerLine", &UsesOnePerLine, 0},
          {"RemoveExpressionReturns", &RemoveExpressionReturns, 0},
          {"RemoveVarReturns", &RemoveVarReturns, 1},
          {"NoReturnsInProperty", &NoReturnsInProperty, 1},
          {"RemoveProcedureDefReturns", &RemoveProcedureDefReturns, 0},
          {"RemoveReturns", &RemoveReturns, 1},
          {"RemoveVarBlankLines", &RemoveVarBlankLines, 0},
          {"RemoveProcHeaderBlankLines", &RemoveProcHeaderBlankLines, 1},
          {"Block", &Block, 1},
          {"BlockBegin", &BlockBegin, 1},
          {"Label", &Label, 1},
          {"LabelBegin", &LabelBegin, 1},
          {"CaseLabel", &CaseLabel, 1},
          {"CaseElse", &CaseElse, 1},
          {"EndElse", &EndElse, 1},
          {"ElseIf", &ElseIf, 2},
          {"ReturnChars", &ReturnChars, 0},
          {"RemoveConsecutiveBlankLines", &RemoveConsecutiveBlankLines, 1},
          {"MaxConsecutiveBlankLines", &MaxConsecutiveBlankLines, 4}};
}

std::vector<TSetKeyed::Key> TSetCaps::Keys() {
  return {{"Enabled", &Enabled, 1},       {"ReservedWords", &ReservedWords, 1}, {"Operators", &Operators, 1},
          {"Directives", &Directives, 1}, {"Constants", &Constants, 1},         {"Types", &Types, 1}};
}

// Words has no fallback value of its own; a missing Words key calls ListAbsent, which forwards to
// AddDefaultWords.
std::vector<TSetKeyed::Key> TSetWordList::Keys() { return {{"Enabled", &Enabled, 1}, {"Words", &Words, 0}}; }

// Keeps Words in case-insensitive order after every read, whether the list came from the text or
// from AddDefaultWords.
void TSetWordList::AfterRead() { SortList(Words); }

std::vector<TSetKeyed::Key> TSetPreProcessor::Keys() {
  return {{"Enabled", &Enabled, 1}, {"DefinedSymbols", &DefinedSymbols, 0}, {"DefinedOptions", &DefinedOptions, 0}};
}

void TSetPreProcessor::ListAbsent(const char* name) {
  // Only DefinedSymbols has a fallback: three symbols, which AfterRead then sorts. A missing
  // DefinedOptions keeps whatever the list held.
  if (std::string(name) == "DefinedSymbols") DefinedSymbols = {"MSWINDOWS", "WIN32", CompilerSymbol};
}

void TSetPreProcessor::AfterRead() {
  SortList(DefinedSymbols);
  SortList(DefinedOptions);
}

std::vector<TSetKeyed::Key> TSetAlign::Keys() {
  return {{"AlignAssign", &AlignAssign, 0},   {"AlignConst", &AlignConst, 0},
          {"AlignTypedef", &AlignTypedef, 0}, {"AlignVars", &AlignVars, 0},
          {"AlignComment", &AlignComment, 0}, {"InterfaceOnly", &InterfaceOnly, 0},
          {"MinColumn", &MinColumn, 2},       {"MaxColumn", &MaxColumn, 60},
          {"MaxVariance", &MaxVariance, 10},  {"MaxUnalignedStatements", &MaxUnalignedStatements, 0}};
}

std::vector<TSetKeyed::Key> TSetReplace::Keys() { return {{"Enabled", &Enabled, 0}, {"Words", &Words, 0}}; }

void TSetReplace::AfterRead() {
  // Both lists are rebuilt from scratch on every read and grow together, so entry i of FindWords
  // pairs with entry i of ReplaceWords.
  FindWords.clear();
  ReplaceWords.clear();
  for (const auto& entry : Words) {
    size_t semi = entry.find(';');
    // An entry with no semicolon, or with an empty side after trimming, is skipped. "a;b" pairs a
    // with b, "x;y;z" pairs x with "y;z" because only the first semicolon splits, and "a;" is
    // dropped.
    if (semi == std::string::npos) continue;
    std::string find = TrimBlanks(std::string_view(entry).substr(0, semi));
    std::string replace = TrimBlanks(std::string_view(entry).substr(semi + 1));
    if (find.empty() || replace.empty()) continue;
    FindWords.push_back(find);
    ReplaceWords.push_back(replace);
  }
}

std::vector<TSetKeyed::Key> TSetUses::Keys() {
  return {{"RemoveEnabled", &RemoveEnabled, 0},
          {"InsertInterfaceEnabled", &InsertInterfaceEnabled, 0},
          {"InsertImplementationEnabled", &InsertImplementationEnabled, 0},
          {"FindReplaceEnabled", &FindReplaceEnabled, 0},
          {"Remove", &Remove, 0},
          {"InsertInterface", &InsertInterface, 0},
          {"InsertImplementation", &InsertImplementation, 0},
          {"Find", &Find, 0},
          {"Replace", &Replace, 0}};
}

TFormatSettings::TFormatSettings()
    : Obfuscate(std::make_unique<TSetObfuscate>()),
      Clarify(std::make_unique<TSetClarify>()),
      Spaces(std::make_unique<TSetSpaces>()),
      Indent(std::make_unique<TSetIndent>()),
      Returns(std::make_unique<TSetReturns>()),
      Comments(std::make_unique<TSetComments>()),
      Caps(std::make_unique<TSetCaps>()),
      SpecificWordCaps(std::make_unique<TSetWordList>("SpecificWordCaps")),
      UnitNameCaps(std::make_unique<TSetWordList>("UnitNameCaps")),
      PreProcessor(std::make_unique<TSetPreProcessor>()),
      Align(std::make_unique<TSetAlign>()),
      Uses(std::make_unique<TSetUses>()),
      Replace(std::make_unique<TSetReplace>()) {
  // All sections are read here, so a malformed number in the embedded text throws out of the
  // constructor; a missing section only leads to a ShowModalMessage call.
  TSettingsInputString embedded(EmbeddedDefaultSettings());
  ReadFromStream(embedded);
  // Dirty is cleared after reading, so a freshly created object is not written back unless Dirty
  // is set later.
  WriteOnExit = true;
  Dirty = false;
}

TFormatSettings::~TFormatSettings() {
  // The write-back rule: only with the registry's write flag, a dirty object and a file name,
  // none of which this program ever sets.
  try {
    TFormatRegistrySettings& registry = GlobalRegistrySettings();
    // A registry that forbids writing also clears WriteOnExit on the object itself, not just for
    // this check.
    if (!registry.WriteSettingsFile) WriteOnExit = false;
    if (WriteOnExit && Dirty && !registry.SettingsFileName.empty()) {
      TSettingsStreamOutput out(registry.SettingsFileName);
      WriteToStream(out);
    }
  } catch (const std::exception& e) {
    // Any exception from writing, including a file that cannot be created, is caught and reported
    // here instead of leaving the destructor.
    ShowModalError("Error writing settings file " + GlobalRegistrySettings().SettingsFileName + "\r\n :" + e.what());
  }
}

std::vector<TSetBase*> TFormatSettings::ReadingOrder() const {
  // Lists twelve sections in the order their tags appear in the embedded text. Comments is left
  // out, and Indent comes before Spaces although the members are declared the other way round.
  return {Obfuscate.get(),    Clarify.get(),      Indent.get(), Spaces.get(), Returns.get(), Caps.get(),
          SpecificWordCaps.get(), UnitNameCaps.get(), PreProcessor.get(), Align.get(), Replace.get(), Uses.get()};
}

void TFormatSettings::ReadFromStream(TSettingsInput& in) {
  // The root tag is searched for in the whole input. Without it, nothing changes at all.
  std::unique_ptr<TSettingsInput> root = in.ExtractSection("RovaCodeFormatSettings");
  if (!root) {
    ShowModalMessage("No settings found");
    return;
  }
  // The three header keys are looked up in the outer input, not the extracted root. The search
  // covers the whole text and stops at the first match, and a WriteDateTime that is not a number
  // throws.
  WriteVersion = in.GetValue("WriteVersion", std::string());
  Description = in.GetValue("Description", std::string());
  WriteDateTime = in.GetValue("WriteDateTime", 0.0);
  for (TSetBase* section : ReadingOrder()) {
    // Each section is cut out of the root text before its keys are read, which keeps repeated key
    // names such as Enabled apart. A missing section keeps its current values.
    std::unique_ptr<TSettingsInput> part = root->ExtractSection(section->Name);
    if (part) section->ReadFromStream(*part);
    else ShowModalMessage("Skipping section " + section->Name + " as it was not found");
  }
}

void TFormatSettings::WriteToStream(TSettingsOutput& out) {
  out.OpenSection("RovaCodeFormatSettings");
  // The version written is the fixed text 0.1, not the WriteVersion that was read in.
  out.Write("WriteVersion", std::string("0.1"));
  // Days since 30 December 1899, the time of day as the fraction.
  std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // The local wall-clock time as if it were UTC (Windows' struct tm has no zone offset).
  using namespace std::chrono;
  // Builds seconds since the system_clock epoch from the broken-down local time, so the serial
  // records the local clock reading.
  sys_seconds wall = sys_days{year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday} + hours{local.tm_hour} +
                     minutes{local.tm_min} + seconds{local.tm_sec};
  // 25569 days separate the serial's day zero from the system_clock epoch. So midnight at that
  // epoch gives 25569.0, and six in the evening of the same day gives 25569.75.
  double serial = duration<double, days::period>(wall.time_since_epoch()).count() + 25569.0;
  out.Write("WriteDateTime", serial);
  out.Write("Description", Description);
  for (TSetBase* section : ReadingOrder()) {
    // Each section is wrapped in its own tag, which ReadFromStream extracts by name, so this
    // output can be read back.
    out.OpenSection(section->Name);
    section->WriteToStream(out);
    out.CloseSection(section->Name);
  }
  out.CloseSection("RovaCodeFormatSettings");
}

TFormatSettings& GlobalFormatSettings() {
  // Created on the first call; the language guarantees a single initialisation even across
  // threads. Its destructor runs at program exit and applies the write-back rule.
  static TFormatSettings settings;
  return settings;
}

}  // namespace vc
