// Ignore rules in the syntax of .gitignore files: the patterns of .gitignore and .vantorelignore
// files and of the configuration's excludes, each relative to its folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vc::cli {

class IgnoreRules {
 public:
  // Adds the patterns of one file's text (one a line) that apply below the absolute folder base.
  void Add(const std::string& base, std::string_view text);
  // Whether the absolute, normalised path is ignored: the last rule that matches it decides.
  bool Ignored(const std::string& path, bool isDirectory) const;
  size_t Size() const { return rules_.size(); }
  // Drops the rules added after the first `count` (when a walk leaves a folder).
  void Truncate(size_t count) { rules_.resize(count); }

 private:
  struct Rule {
    std::string Base;
    std::string Pattern;
    bool Negated = false;
    bool DirectoryOnly = false;
    bool Anchored = false;  // matched against the path below Base, not only the last name
  };
  std::vector<Rule> rules_;
};

// Glob matching of one pattern: "*" and "?" within a name, "[a-z]" classes, "**" across names.
bool GlobMatch(std::string_view pattern, std::string_view path);

}  // namespace vc::cli
