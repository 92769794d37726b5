#include "cli/PathWalk.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <utility>

#include "cli/FileAccess.h"
#include "util/OxStrings.h"

namespace vc::cli {

namespace fs = std::filesystem;

namespace {

constexpr const char* kIgnoreFiles[] = {".gitignore", ".vantorelignore"};
constexpr uint64_t kMaxIgnoreFile = 1 << 20;

bool IsSqlExtension(std::string_view ext) {
  if (ext.size() != 4) return false;
  return AsciiLowercase(ext) == ".sql";
}

// Absolute paths with "/" between names, the form the ignore rules match.
std::string Absolute(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::absolute(NativePath(path), ec).lexically_normal();
  std::string a = GenericPathText(p);
  // A root keeps its slash: "C:" without it would be the drive's current folder.
  size_t root = std::max<size_t>(GenericPathText(p.root_path()).size(), 1);
  while (a.size() > root && a.back() == '/') a.pop_back();
  return a;
}

std::string Join(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A name below a folder as the system writes it (a backslash between them on Windows).
std::string Child(const std::string& folder, const std::string& name) {
  return PathText(NativePath(folder) / NativePath(name));
}

class Walker {
 public:
  Walker(std::vector<Input>& out, const IgnoreRules& excludes, ScriptTest isScript)
      : out_(out), rules_(excludes), isScript_(isScript ? std::move(isScript) : ScriptTest(IsSqlExtension)) {}

  bool IsSqlName(const std::string& name) const {
    size_t dot = name.rfind('.');
    return dot != std::string::npos && dot > 0 && isScript_(std::string_view(name).substr(dot));
  }

  void Given(const std::string& given) {
    if (given == "-") {
      out_.push_back({"-", "", true, ""});
      return;
    }
    FileInfo st;
    if (std::string why = Inspect(given, st); !why.empty()) {
      Problem(given, why);
      return;
    }
    if (st.Type == FileType::Directory) {
      if (folders_.count(st.Id)) return;  // named twice
      size_t before = out_.size();
      size_t rules = rules_.Size();
      std::string absolute = Absolute(given);
      AddAncestorRules(absolute);
      std::vector<FileId> ancestors;
      Folder(given, given, absolute, st, ancestors);
      rules_.Truncate(rules);
      if (out_.size() == before) Problem(given, "no .sql files found in this directory");
      return;
    }
    // Named files may also be pipes or devices (process substitution, /dev/stdin); the size bound
    // keeps an endless one in check.
    if (st.Type != FileType::Regular && st.Type != FileType::Pipe && st.Type != FileType::Device) {
      Problem(given, "not a regular file");
      return;
    }
    File(given, given, st);
  }

 private:
  void Problem(const std::string& shown, const std::string& reason) { out_.push_back({shown, "", false, reason}); }

  void File(const std::string& shown, const std::string& path, const FileInfo& st) {
    if (!seen_.insert(st.Id).second) return;
    out_.push_back({shown, path, false, ""});
  }

  void AddRulesOf(const std::string& folder) {
    for (const char* name : kIgnoreFiles) {
      std::string file = Join(folder, name);
      FileInfo st;
      if (!Inspect(file, st).empty() || st.Type != FileType::Regular) continue;
      ReadResult r = ReadBounded(file, kMaxIgnoreFile);
      if (r.Ok) rules_.Add(folder, r.Bytes);
    }
  }

  // The ignore files of the folders above a searched one count when they lie in its repository.
  void AddAncestorRules(const std::string& absolute) {
    std::vector<std::string> above;
    fs::path p = NativePath(absolute).parent_path();
    fs::path last;
    bool repository = false;
    std::error_code ec;
    if (fs::exists(NativePath(absolute) / ".git", ec)) return;
    while (!p.empty() && p != last) {
      above.push_back(GenericPathText(p));
      if (fs::exists(p / ".git", ec)) {
        repository = true;
        break;
      }
      last = p;
      p = p.parent_path();
    }
    if (!repository) return;
    for (auto it = above.rbegin(); it != above.rend(); ++it) AddRulesOf(*it);
  }

  void Folder(const std::string& shown, const std::string& path, const std::string& absolute, const FileInfo& st,
              std::vector<FileId>& ancestors) {
    FileId id = st.Id;
    if (std::find(ancestors.begin(), ancestors.end(), id) != ancestors.end()) {
      Problem(shown, ReasonText(ELOOP));
      return;
    }
    if (!folders_.insert(id).second) return;  // reached before by another way
    std::vector<std::string> names;
    if (std::string why = ListFolder(path, names); !why.empty()) {
      Problem(shown, why);
      return;
    }
    std::sort(names.begin(), names.end());
    size_t rules = rules_.Size();
    AddRulesOf(absolute);
    ancestors.push_back(id);
    for (const auto& name : names) {
      std::string childShown = Child(shown, name);
      std::string childPath = Child(path, name);
      std::string childAbsolute = Join(absolute, name);
      FileInfo cst;
      if (std::string why = Inspect(childPath, cst); !why.empty()) {
        // A broken link or loop matters only where it would have named an SQL file.
        if (IsSqlName(name) && !rules_.Ignored(childAbsolute, false)) Problem(childShown, why);
        continue;
      }
      if (cst.Type == FileType::Directory) {
        if (name[0] == '.') continue;  // hidden folders: .git, .venv, ...
        if (rules_.Ignored(childAbsolute, true)) continue;
        Folder(childShown, childPath, childAbsolute, cst, ancestors);
      } else if (IsSqlName(name) && !rules_.Ignored(childAbsolute, false)) {
        if (cst.Type == FileType::Regular) File(childShown, childPath, cst);
        else Problem(childShown, "not a regular file");
      }
    }
    ancestors.pop_back();
    rules_.Truncate(rules);
  }

  std::vector<Input>& out_;
  IgnoreRules rules_;
  ScriptTest isScript_;
  std::set<FileId> seen_;
  std::set<FileId> folders_;
};

}  // namespace

std::vector<Input> ExpandPaths(const std::vector<std::string>& given, const IgnoreRules& excludes,
                               const ScriptTest& isScript) {
  std::vector<Input> inputs;
  Walker walker(inputs, excludes, isScript);
  for (const auto& g : given) walker.Given(g);
  return inputs;
}

}  // namespace vc::cli
