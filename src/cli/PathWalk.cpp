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

bool IsSqlName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".sql";
}

class Walker {
 public:
  explicit Walker(std::vector<Input>& out) : out_(out) {}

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
      std::vector<FileId> ancestors;
      Folder(given, given, st, ancestors);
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

  void Folder(const std::string& shown, const std::string& path, const struct stat& st, std::vector<FileId>& ancestors) {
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
    ancestors.push_back(id);
    for (const auto& name : names) {
      std::string childShown = (fs::path(shown) / name).string();
      std::string childPath = (fs::path(path) / name).string();
      struct stat cst {};
      if (::stat(childPath.c_str(), &cst) != 0) {
        int error = errno;
        // A broken link or loop matters only where it would have named an SQL file.
        if (IsSqlName(name)) Problem(childShown, ReasonText(error));
        continue;
      }
      if (S_ISDIR(cst.st_mode)) {
        if (name[0] == '.') continue;  // hidden folders: .git, .venv, ...
        Folder(childShown, childPath, cst, ancestors);
      } else if (IsSqlName(name)) {
        if (S_ISREG(cst.st_mode)) File(childShown, childPath, cst);
        else Problem(childShown, "not a regular file");
      }
    }
    ancestors.pop_back();
  }

  std::vector<Input>& out_;
  std::set<FileId> seen_;
  std::set<FileId> folders_;
};

}  // namespace

std::vector<Input> ExpandPaths(const std::vector<std::string>& given) {
  std::vector<Input> inputs;
  Walker walker(inputs);
  for (const auto& g : given) walker.Given(g);
  return inputs;
}

}  // namespace vc::cli
