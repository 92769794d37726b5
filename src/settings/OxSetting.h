// The process-wide format settings: thirteen sections filled once from the default settings text
// built into the program. The SQL processes read a handful of keys; the rest belong to the
// formatter framework's first language and are kept so that the text reads and writes whole.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "settings/OxBaseSetting.h"

namespace vc {

// A section whose keys are described by a table: name, kind, field and value when absent.
class TSetKeyed : public TSetBase {
 public:
  using TSetBase::TSetBase;
  // Writes each key in table order as one tagged line inside the section that the caller has
  // already opened.
  void WriteToStream(TSettingsOutput& out) override;
  // Expects a reader already limited to this section's text. It reads every key of the table,
  // calls ListAbsent for each missing list, then calls AfterRead once.
  void ReadFromStream(TSettingsInput& in) override;

 protected:
  struct Key {
    const char* Name;
    // Points into the section object itself, so a table is valid only while that object exists.
    // The alternative held selects the reader and writer overload for the key.
    std::variant<bool*, int32_t*, uint8_t*, TStrings*> Field;
    int32_t Absent;  // bool and numbers; lists are handled by ListAbsent
  };
  // Built fresh on each read and write, so a fallback that names a field sees the field's value at
  // that moment.
  virtual std::vector<Key> Keys() = 0;
  // Receives the key name of each list whose tag is missing. This default does nothing, so the
  // list stays as it was.
  virtual void ListAbsent(const char*) {}
  // Runs after every key has been read, for work that needs all the values, such as sorting lists.
  virtual void AfterRead() {}
};

class TSetObfuscate : public TSetKeyed {
 public:
  TSetObfuscate() : TSetKeyed("Obfuscate") {}
  bool Enabled = false;
  uint8_t Caps = 1;
  bool RemoveComments = true, RemoveWhiteSpace = true, RemoveIndent = true, RebreakLines = true;

 protected:
  std::string ClassName() const override { return "TSetObfuscate"; }
  std::vector<Key> Keys() override;
};

class TSetClarify : public TSetKeyed {
 public:
  TSetClarify() : TSetKeyed("Clarify") {}
  uint8_t OnceOffs = 0;
  bool Warnings = true;

 protected:
  std::string ClassName() const override { return "TSetClarify"; }
  std::vector<Key> Keys() override;
};

class TSetIndent : public TSetKeyed {
 public:
  TSetIndent() : TSetKeyed("Indent") {}
  int32_t IndentationSpaces = 2, FirstLevelIndent = 2;
  bool HasFirstLevelIndent = false, IndentGlobals = true, IndentClasses = true, IndentProcedures = true;
  bool IndentBeginEnd = false;
  int32_t IndentbeginEndSpaces = 1;
  bool KeepCommentsWithCodeInProcs = true, KeepCommentsWithCodeInGlobals = true, KeepCommentsWithCodeInClassDef = true;

 protected:
  std::string ClassName() const override { return "TSetIndent"; }
  std::vector<Key> Keys() override;
};

class TSetSpaces : public TSetKeyed {
 public:
  TSetSpaces() : TSetKeyed("Spaces") {}
  bool TabsToSpaces = true, SpacesToTabs = false;
  int32_t SpacesForTab = 2, SpacesPerTab = 2;
  bool FixSpacing = true, SpaceBeforeClassHeritage = false;
  int32_t SpacesBeforeColonVar = 0, SpacesBeforeColonConst = 0, SpacesBeforeColonParam = 0, SpacesBeforeColonFn = 0;
  int32_t SpacesBeforeColonClassVar = 0, SpacesBeforeColonRecordField = 0, SpacesBeforeColonCaseLabel = 0;
  int32_t SpacesBeforeColonLabel = 0;
  int32_t MaxSpacesInCode = 2;
  bool UseMaxSpacesInCode = false;

 protected:
  std::string ClassName() const override { return "TSetSpaces"; }
  std::vector<Key> Keys() override;
};

class TSetReturns : public TSetKeyed {
 public:
  TSetReturns() : TSetKeyed("Returns") {}
  uint8_t WhenRebreakLines = 1;
  int32_t MaxLineLength = 90;
  bool RemoveBadReturns = true, AddGoodReturns = true, UsesOnePerLine = false, RemoveExpressionReturns = false;
  bool RemoveVarReturns = true, NoReturnsInProperty = true, RemoveProcedureDefReturns = false, RemoveReturns = true;
  bool RemoveVarBlankLines = false, RemoveProcHeaderBlankLines = true;
  int32_t NumReturnsAfterFinalEnd = 1;
  // Each of these codes is stored in one byte, so a larger number in the text is truncated on
  // reading.
  uint8_t Block = 1, BlockBegin = 1, Label = 1, LabelBegin = 1, CaseLabel = 1, CaseElse = 1, EndElse = 1, ElseIf = 2;
  uint8_t ReturnChars = 0;  // 0 leave as is, 1 LF, 2 and 3 CR LF
  bool RemoveConsecutiveBlankLines = true;
  int32_t MaxConsecutiveBlankLines = 4;

 protected:
  std::string ClassName() const override { return "TSetReturns"; }
  std::vector<Key> Keys() override;
};

// Neither read nor written: both flags keep their creation value, false.
class TSetComments : public TSetBase {
 public:
  TSetComments() : TSetBase("Comments") {}
  bool RemoveEmptyDoubleSlashComments = false, RemoveEmptyCurlyBraceComments = false;
  // The empty overrides keep the base versions' AssertFail from firing if this section is ever
  // streamed.
  void WriteToStream(TSettingsOutput&) override {}
  void ReadFromStream(TSettingsInput&) override {}
};

class TSetCaps : public TSetKeyed {
 public:
  TSetCaps() : TSetKeyed("Capitalisation") {}
  bool Enabled = true;
  uint8_t ReservedWords = 1, Operators = 1, Directives = 1, Constants = 1, Types = 1;

 protected:
  std::string ClassName() const override { return "TSetCaps"; }
  std::vector<Key> Keys() override;
};

class TSetWordList : public TSetKeyed {
 public:
  explicit TSetWordList(const std::string& name) : TSetKeyed(name) {}
  bool Enabled = true;
  TStrings Words;  // sorted
  // A hook for subclasses. Here it adds nothing, so a missing Words key leaves the list as it was,
  // and AfterRead still sorts it.
  virtual void AddDefaultWords() {}

 protected:
  std::string ClassName() const override { return "TSetWordList"; }
  std::vector<Key> Keys() override;
  // Ignores the name, because Words is the only list key in the table.
  void ListAbsent(const char*) override { AddDefaultWords(); }
  void AfterRead() override;
};

class TSetPreProcessor : public TSetKeyed {
 public:
  TSetPreProcessor() : TSetKeyed("PreProcessor") {}
  // The third entry of the fallback DefinedSymbols list, used only when the DefinedSymbols key is
  // missing.
  static constexpr const char* CompilerSymbol = "VANTOREL10";
  bool Enabled = true;
  TStrings DefinedSymbols, DefinedOptions;  // sorted

 protected:
  std::string ClassName() const override { return "TSetPreProcessor"; }
  std::vector<Key> Keys() override;
  void ListAbsent(const char* name) override;
  void AfterRead() override;
};

class TSetAlign : public TSetKeyed {
 public:
  TSetAlign() : TSetKeyed("Align") {}
  bool AlignAssign = false, AlignConst = false, AlignTypedef = false, AlignVars = false, AlignComment = false;
  int32_t MinColumn = 2, MaxColumn = 60, MaxVariance = 10, MaxUnalignedStatements = 0;
  bool InterfaceOnly = false;

 protected:
  std::string ClassName() const override { return "TSetAlign"; }
  std::vector<Key> Keys() override;
};

class TSetReplace : public TSetKeyed {
 public:
  TSetReplace() : TSetKeyed("Replace") {}
  bool Enabled = false;
  // Raw entries of the form find;replace, as read from the text. AfterRead derives the two paired
  // lists below from them.
  TStrings Words;
  TStrings FindWords, ReplaceWords;  // the Words split at their first ";"

 protected:
  std::string ClassName() const override { return "TSetReplace"; }
  std::vector<Key> Keys() override;
  void AfterRead() override;
};

class TSetUses : public TSetKeyed {
 public:
  TSetUses() : TSetKeyed("Uses") {}
  bool RemoveEnabled = false, InsertInterfaceEnabled = false, InsertImplementationEnabled = false;
  bool FindReplaceEnabled = false;
  // These are read and written as plain lists, with no fallback, no sorting and no splitting.
  TStrings Remove, InsertInterface, InsertImplementation, Find, Replace;

 protected:
  std::string ClassName() const override { return "TSetUses"; }
  std::vector<Key> Keys() override;
};

// Owns one object per section. ReadFromStream and WriteToStream walk twelve of them in a fixed
// order, leaving Comments out.
class TFormatSettings {
 public:
  // Creates the sections and reads the embedded default text.
  TFormatSettings();
  // May write the settings to the registry's file name when allowed; a failure is reported rather
  // than thrown.
  ~TFormatSettings();
  // Copying is deleted because the sections are owned through unique_ptr, and a copy's destructor
  // would apply the write-back rule a second time.
  TFormatSettings(const TFormatSettings&) = delete;
  TFormatSettings& operator=(const TFormatSettings&) = delete;

  void ReadFromStream(TSettingsInput& in);
  void WriteToStream(TSettingsOutput& out);

  // Members are constructed in declaration order, which differs from the order used for streams.
  std::unique_ptr<TSetObfuscate> Obfuscate;
  std::unique_ptr<TSetClarify> Clarify;
  std::unique_ptr<TSetSpaces> Spaces;
  std::unique_ptr<TSetIndent> Indent;
  std::unique_ptr<TSetReturns> Returns;
  std::unique_ptr<TSetComments> Comments;
  std::unique_ptr<TSetCaps> Caps;
  std::unique_ptr<TSetWordList> SpecificWordCaps;
  std::unique_ptr<TSetWordList> UnitNameCaps;
  std::unique_ptr<TSetPreProcessor> PreProcessor;
  std::unique_ptr<TSetAlign> Align;
  std::unique_ptr<TSetUses> Uses;
  std::unique_ptr<TSetReplace> Replace;
  // Set true by the constructor, and cleared by the destructor when the registry forbids writing.
  bool WriteOnExit = false;
  // Cleared by the constructor after the defaults are read. The destructor writes only while it is
  // set.
  bool Dirty = false;
  std::string Description;
  // A day count with the time of day as the fraction, as read from the text. Writing stamps the
  // current time instead.
  double WriteDateTime = 0;
  // Read from the text but never written back: output always carries a fixed version string.
  std::string WriteVersion;

 private:
  // Returns the twelve streamed sections in tag order, as pointers that do not own the members
  // above.
  std::vector<TSetBase*> ReadingOrder() const;
};

// The default settings text built into the program (4266 characters).
const std::string& EmbeddedDefaultSettings();

// The process-wide settings, created and filled on the first call.
TFormatSettings& GlobalFormatSettings();

}  // namespace vc
