#include "cli/PathWalk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <utility>

#include "cli/FileAccess.h"

namespace vc::cli {

namespace fs = std::filesystem;

namespace {

using FileId = std::pair<dev_t, ino_t>;
constexpr const char* kIgnoreFiles[] = {".gitignore", ".vantorelignore"};
constexpr uint64_t kMaxIgnoreFile = 1 << 20;

bool IsSqlExtension(std::string_view ext) {
  if (ext.size() != 4) return false;
  std::string lower(ext);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower == ".sql";
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  std::string a = fs::absolute(path, ec).lexically_normal().string();
  while (a.size() > 1 && a.back() == '/') a.pop_back();
  return a;
}

std::string Join(const std::string& folder, const std::string& name) {
  return folder == "/" ? "/" + name : folder + "/" + name;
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
    struct stat st {};
    if (::stat(given.c_str(), &st) != 0) {
      Problem(given, ReasonText(errno));
      return;
    }
    if (S_ISDIR(st.st_mode)) {
      if (folders_.count({st.st_dev, st.st_ino})) return;  // named twice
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
    if (!S_ISREG(st.st_mode) && !S_ISFIFO(st.st_mode) && !S_ISCHR(st.st_mode)) {
      Problem(given, "not a regular file");
      return;
    }
    File(given, given, st);
  }

 private:
  void Problem(const std::string& shown, const std::string& reason) { out_.push_back({shown, "", false, reason}); }

  void File(const std::string& shown, const std::string& path, const struct stat& st) {
    if (!seen_.insert({st.st_dev, st.st_ino}).second) return;
    out_.push_back({shown, path, false, ""});
  }

  void AddRulesOf(const std::string& folder) {
    for (const char* name : kIgnoreFiles) {
      std::string file = Join(folder, name);
      struct stat st {};
      if (::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
      ReadResult r = ReadBounded(file, kMaxIgnoreFile);
      if (r.Ok) rules_.Add(folder, r.Bytes);
    }
  }

  // The ignore files of the folders above a searched one count when they lie in its repository.
  void AddAncestorRules(const std::string& absolute) {
    std::vector<std::string> above;
    fs::path p = fs::path(absolute).parent_path();
    fs::path last;
    bool repository = false;
    std::error_code ec;
    if (fs::exists(fs::path(absolute) / ".git", ec)) return;
    while (!p.empty() && p != last) {
      above.push_back(p.string());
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

  void Folder(const std::string& shown, const std::string& path, const std::string& absolute, const struct stat& st,
              std::vector<FileId>& ancestors) {
    FileId id{st.st_dev, st.st_ino};
    if (std::find(ancestors.begin(), ancestors.end(), id) != ancestors.end()) {
      Problem(shown, ReasonText(ELOOP));
      return;
    }
    if (!folders_.insert(id).second) return;  // reached before by another way
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
      Problem(shown, ReasonText(errno));
      return;
    }
    errno = 0;
    while (const dirent* e = ::readdir(dir)) {
      std::string name = e->d_name;
      if (name != "." && name != "..") names.push_back(std::move(name));
      errno = 0;
    }
    int listError = errno;
    ::closedir(dir);
    if (listError != 0) {
      Problem(shown, ReasonText(listError));
      return;
    }
    std::sort(names.begin(), names.end());
    size_t rules = rules_.Size();
    AddRulesOf(absolute);
    ancestors.push_back(id);
    for (const auto& name : names) {
      std::string childShown = (fs::path(shown) / name).string();
      std::string childPath = (fs::path(path) / name).string();
      std::string childAbsolute = Join(absolute, name);
      struct stat cst {};
      if (::stat(childPath.c_str(), &cst) != 0) {
        int error = errno;
        // A broken link or loop matters only where it would have named an SQL file.
        if (IsSqlName(name) && !rules_.Ignored(childAbsolute, false)) Problem(childShown, ReasonText(error));
        continue;
      }
      if (S_ISDIR(cst.st_mode)) {
        if (name[0] == '.') continue;  // hidden folders: .git, .venv, ...
        if (rules_.Ignored(childAbsolute, true)) continue;
        Folder(childShown, childPath, childAbsolute, cst, ancestors);
      } else if (IsSqlName(name) && !rules_.Ignored(childAbsolute, false)) {
        if (S_ISREG(cst.st_mode)) File(childShown, childPath, cst);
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
