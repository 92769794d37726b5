// The tagged text format of the format settings: every value sits between "<name>" and
// "</name>", sections nest keys, one root tag holds everything.
#pragma once

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vc {

using TStrings = std::vector<std::string>;

class TSettingsInput {
 public:
  virtual ~TSettingsInput() = default;
  virtual std::unique_ptr<TSettingsInput> ExtractSection(const std::string& name);
  virtual bool HasTag(const std::string& name);
  virtual std::string GetValue(const std::string& name);
  virtual std::string GetValue(const std::string& name, const std::string& defaultValue);
  virtual int32_t GetValue(const std::string& name, int32_t defaultValue);
  virtual double GetValue(const std::string& name, double defaultValue);
  virtual bool GetValue(const std::string& name, bool defaultValue);
  // Fills the list; false (and the list unchanged) when the tag is absent.
  virtual bool GetValue(const std::string& name, TStrings& list);
  std::string GetValue(const std::string& name, const char* defaultValue) {
    return GetValue(name, std::string(defaultValue));
  }

 protected:
  virtual std::string ClassName() const { return "TSettingsInput"; }
};

class TSettingsInputString : public TSettingsInput {
 public:
  explicit TSettingsInputString(std::string text) : text_(std::move(text)) {}
  std::unique_ptr<TSettingsInput> ExtractSection(const std::string& name) override;
  bool HasTag(const std::string& name) override;
  std::string GetValue(const std::string& name) override;
  std::string GetValue(const std::string& name, const std::string& defaultValue) override;
  int32_t GetValue(const std::string& name, int32_t defaultValue) override;
  double GetValue(const std::string& name, double defaultValue) override;
  bool GetValue(const std::string& name, bool defaultValue) override;
  bool GetValue(const std::string& name, TStrings& list) override;
  using TSettingsInput::GetValue;

 protected:
  std::string ClassName() const override { return "TSettingsInputString"; }

 private:
  // The trimmed text between the first "<name>" and the first "</name>", when the opening tag
  // comes first (tags compared without regard to letter case).
  bool Find(const std::string& name, std::string& value) const;
  std::string text_;
  std::string upper_;  // the text in upper case, for the tag search
};

class TSettingsOutput {
 public:
  virtual ~TSettingsOutput() = default;
  virtual void OpenSection(const std::string& name);
  virtual void CloseSection(const std::string& name);
  virtual void Write(const std::string& name, const std::string& value);
  virtual void Write(const std::string& name, int32_t value);
  virtual void Write(const std::string& name, bool value);
  virtual void Write(const std::string& name, double value);
  virtual void Write(const std::string& name, const TStrings& value);
  void Write(const std::string& name, const char* value) { Write(name, std::string(value)); }

 protected:
  virtual std::string ClassName() const { return "TSettingsOutput"; }
};

// Writes into a file it creates (or empties); two spaces of indentation a level, CR LF line ends.
class TSettingsStreamOutput : public TSettingsOutput {
 public:
  explicit TSettingsStreamOutput(const std::string& fileName);
  void OpenSection(const std::string& name) override;
  void CloseSection(const std::string& name) override;
  void Write(const std::string& name, const std::string& value) override;
  void Write(const std::string& name, int32_t value) override;
  void Write(const std::string& name, bool value) override;
  void Write(const std::string& name, double value) override;
  void Write(const std::string& name, const TStrings& value) override;
  using TSettingsOutput::Write;
  int Level = 0;

 protected:
  std::string ClassName() const override { return "TSettingsStreamOutput"; }

 private:
  void Line(const std::string& text);
  std::unique_ptr<std::ofstream> stream_;
};

// A section of the settings.
class TSetBase {
 public:
  explicit TSetBase(std::string name) : Name(std::move(name)) {}
  virtual ~TSetBase() = default;
  virtual void WriteToStream(TSettingsOutput& out);
  virtual void ReadFromStream(TSettingsInput& in);
  std::string Name;

 protected:
  virtual std::string ClassName() const { return "TSetBase"; }
};

}  // namespace vc
