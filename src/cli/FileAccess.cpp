#include "cli/FileAccess.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <istream>
#include <random>
#include <utility>

#include "util/OxStrings.h"

namespace vc::cli {

namespace fs = std::filesystem;

std::string ReasonText(int error) {
  switch (error) {
    case ENOENT: return "no such file or directory";
    case EACCES:
    case EPERM: return "permission denied";
    case ELOOP: return "symlink loop";
    case ENOTDIR: return "not a directory";
    case EISDIR: return "is a directory";
    case ENOSPC: return "no space left on device";
    default: break;
  }
  std::string text = std::strerror(error);
  if (!text.empty()) text[0] = AsciiLower(text[0]);
  return text;
}

namespace {

std::string TooLarge(uint64_t maxBytes) {
  return "larger than the maximum file size (" + std::to_string(maxBytes) + " bytes)";
}

}  // namespace

#ifdef _WIN32

namespace {

// Windows' own error codes in the words ReasonText uses for the same faults.
std::string WindowsReason(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME: return ReasonText(ENOENT);
    case ERROR_ACCESS_DENIED: return ReasonText(EACCES);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "in use by another program";
    case ERROR_CANT_RESOLVE_FILENAME: return ReasonText(ELOOP);
    case ERROR_DIRECTORY: return ReasonText(ENOTDIR);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ReasonText(ENOSPC);
    default: break;
  }
  char* buffer = nullptr;
  DWORD n = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, error, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<char*>(&buffer),
                           0, nullptr);
  std::string text = n && buffer ? std::string(buffer, n) : "system error " + std::to_string(error);
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
    text.pop_back();
  if (!text.empty()) text[0] = AsciiLower(text[0]);
  return text;
}

std::string LastReason() { return WindowsReason(GetLastError()); }

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() { Close(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return h_; }
  bool Close() { return h_ == INVALID_HANDLE_VALUE || CloseHandle(std::exchange(h_, INVALID_HANDLE_VALUE)); }

 private:
  HANDLE h_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Opens what a path names, following links; directories too (backup semantics).
HANDLE OpenExisting(const fs::path& path, DWORD access) {
  return CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::string Describe(HANDLE h, FileInfo& info) {
  DWORD kind = GetFileType(h);
  if (kind == FILE_TYPE_PIPE || kind == FILE_TYPE_CHAR) {
    // No file index: each naming of a pipe or device counts as its own input.
    static std::atomic<uint64_t> next{0};
    info.Type = kind == FILE_TYPE_PIPE ? FileType::Pipe : FileType::Device;
    info.Id = {UINT64_MAX, next++};
    return "";
  }
  BY_HANDLE_FILE_INFORMATION fi{};
  if (!GetFileInformationByHandle(h, &fi)) return LastReason();
  info.Type = (fi.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileType::Directory : FileType::Regular;
  info.Id = {fi.dwVolumeSerialNumber, (static_cast<uint64_t>(fi.nFileIndexHigh) << 32) | fi.nFileIndexLow};
  return "";
}

}  // namespace

fs::path NativePath(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

std::string PathText(const fs::path& path) {
  std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

std::string GenericPathText(const fs::path& path) {
  std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

std::string Inspect(const std::string& path, FileInfo& info) {
  Handle h(OpenExisting(NativePath(path), 0));
  if (!h.Valid()) return LastReason();
  return Describe(h.Get(), info);
}

std::string ListFolder(const std::string& path, std::vector<std::string>& names) {
  WIN32_FIND_DATAW entry{};
  HANDLE find = FindFirstFileExW((NativePath(path) / L"*").c_str(), FindExInfoBasic, &entry, FindExSearchNameMatch,
                                 nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND ? "" : LastReason();
  do {
    std::wstring name = entry.cFileName;
    if (name != L"." && name != L"..") names.push_back(PathText(fs::path(name)));
  } while (FindNextFileW(find, &entry));
  DWORD error = GetLastError();
  FindClose(find);
  return error == ERROR_NO_MORE_FILES ? "" : WindowsReason(error);
}

ReadResult ReadBounded(const std::string& path, uint64_t maxBytes) {
  ReadResult r;
  Handle h(CreateFileW(NativePath(path).c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!h.Valid()) {
    r.Error = LastReason();
    return r;
  }
  FileInfo info;
  r.Error = Describe(h.Get(), info);
  if (!r.Error.empty()) return r;
  if (info.Type == FileType::Directory) {
    r.Error = ReasonText(EISDIR);
    return r;
  }
  if (info.Type == FileType::Regular) {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h.Get(), &size)) {
      r.Error = LastReason();
      return r;
    }
    if (static_cast<uint64_t>(size.QuadPart) > maxBytes) {
      r.Error = TooLarge(maxBytes);
      return r;
    }
    r.Bytes.reserve(static_cast<size_t>(size.QuadPart));
  }
  // Pipes and devices tell no size: read until the end or one byte past the bound.
  char buffer[1 << 16];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h.Get(), buffer, sizeof buffer, &n, nullptr)) {
      if (GetLastError() == ERROR_BROKEN_PIPE) break;  // the writer is done
      r.Error = LastReason();
      r.Bytes.clear();
      return r;
    }
    if (n == 0) break;
    if (r.Bytes.size() + n > maxBytes) {
      r.Error = TooLarge(maxBytes);
      r.Bytes.clear();
      return r;
    }
    r.Bytes.append(buffer, n);
  }
  r.Ok = true;
  return r;
}

#else

namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

FileType TypeOf(mode_t mode) {
  if (S_ISREG(mode)) return FileType::Regular;
  if (S_ISDIR(mode)) return FileType::Directory;
  if (S_ISFIFO(mode)) return FileType::Pipe;
  if (S_ISCHR(mode)) return FileType::Device;
  return FileType::Other;
}

}  // namespace

fs::path NativePath(const std::string& text) { return fs::path(text); }
std::string PathText(const fs::path& path) { return path.string(); }
std::string GenericPathText(const fs::path& path) { return path.generic_string(); }

std::string Inspect(const std::string& path, FileInfo& info) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return ReasonText(errno);
  info.Type = TypeOf(st.st_mode);
  info.Id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
  return "";
}

std::string ListFolder(const std::string& path, std::vector<std::string>& names) {
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return ReasonText(errno);
  errno = 0;
  while (const dirent* e = ::readdir(dir)) {
    std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(std::move(name));
    errno = 0;
  }
  int listError = errno;
  ::closedir(dir);
  return listError != 0 ? ReasonText(listError) : "";
}

ReadResult ReadBounded(const std::string& path, uint64_t maxBytes) {
  ReadResult r;
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.Get() < 0) {
    r.Error = ReasonText(errno);
    return r;
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) {
    r.Error = ReasonText(errno);
    return r;
  }
  if (S_ISDIR(st.st_mode)) {
    r.Error = ReasonText(EISDIR);
    return r;
  }
  if (S_ISREG(st.st_mode)) {
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
      r.Error = TooLarge(maxBytes);
      return r;
    }
    r.Bytes.reserve(static_cast<size_t>(st.st_size));
  }
  // Pipes and devices tell no size: read until the end or one byte past the bound.
  char buffer[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      r.Error = ReasonText(errno);
      r.Bytes.clear();
      return r;
    }
    if (n == 0) break;
    if (r.Bytes.size() + static_cast<size_t>(n) > maxBytes) {
      r.Error = TooLarge(maxBytes);
      r.Bytes.clear();
      return r;
    }
    r.Bytes.append(buffer, static_cast<size_t>(n));
  }
  r.Ok = true;
  return r;
}

#endif  // _WIN32

ReadResult ReadBounded(std::istream& in, uint64_t maxBytes) {
  ReadResult r;
  char buffer[1 << 16];
  while (in) {
    in.read(buffer, sizeof buffer);
    auto n = static_cast<size_t>(in.gcount());
    if (r.Bytes.size() + n > maxBytes) {
      r.Error = TooLarge(maxBytes);
      r.Bytes.clear();
      return r;
    }
    r.Bytes.append(buffer, n);
  }
  if (in.bad()) {
    r.Error = "cannot read standard input";
    r.Bytes.clear();
    return r;
  }
  r.Ok = true;
  return r;
}

#ifdef _WIN32

std::string WriteAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return "empty file name";
  fs::path target = NativePath(path);
  bool exists = false;
  {
    // The file a link or junction leads to is the one replaced; the link stays.
    Handle old(OpenExisting(target, 0));
    if (old.Valid()) {
      FileInfo info;
      std::string why = Describe(old.Get(), info);
      if (!why.empty()) return why;
      if (info.Type != FileType::Regular) return "not a regular file";
      std::wstring final(MAX_PATH, L'\0');
      DWORD n = GetFinalPathNameByHandleW(old.Get(), final.data(), static_cast<DWORD>(final.size()), 0);
      if (n >= final.size()) {
        final.resize(n);
        n = GetFinalPathNameByHandleW(old.Get(), final.data(), static_cast<DWORD>(final.size()), 0);
      }
      if (n == 0 || n >= final.size()) return LastReason();
      final.resize(n);
      target = fs::path(final);
      exists = true;
    } else if (GetLastError() != ERROR_FILE_NOT_FOUND) {
      return LastReason();
    }
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  // A new file beside the target, under a name no one else picks.
  std::random_device random;
  fs::path temporary;
  HANDLE created = INVALID_HANDLE_VALUE;
  for (int attempt = 0; created == INVALID_HANDLE_VALUE; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    temporary = folder / NativePath("." + PathText(target.filename()) + ".vantorel-" + suffix);
    created = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE && (GetLastError() != ERROR_FILE_EXISTS || attempt == 100)) return LastReason();
  }
  Handle out(created);
  auto fail = [&](DWORD error) {
    out.Close();
    DeleteFileW(temporary.c_str());
    return WindowsReason(error);
  };
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
    DWORD n = 0;
    if (!WriteFile(out.Get(), bytes.data(), chunk, &n, nullptr)) return fail(GetLastError());
    bytes.remove_prefix(n);
  }
  if (!FlushFileBuffers(out.Get())) return fail(GetLastError());
  if (!out.Close()) return fail(GetLastError());
  // ReplaceFile keeps the old file's attributes and access rights, as chmod does elsewhere.
  BOOL moved = exists ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                     REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)
                      : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  if (!moved) return fail(GetLastError());
  return "";
}

#else

namespace {

// The descriptor a path of the /dev/fd or /proc/self/fd kind stands for, or -1. Such a path leads
// to a file this process already has open (a shell's redirection): the text goes through that
// descriptor, at its offset and with its append mode, instead of replacing the file behind it.
int NamedDescriptor(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  for (std::string_view prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (text.compare(0, prefix.size(), prefix) != 0) continue;
    std::string_view number = std::string_view(text).substr(prefix.size());
    if (number.empty() || number.size() > 9) return -1;
    int fd = 0;
    for (char c : number) {
      if (c < '0' || c > '9') return -1;
      fd = fd * 10 + (c - '0');
    }
    return fd;
  }
  if (text == "/dev/stdout") return 1;
  if (text == "/dev/stderr") return 2;
  return -1;
}

// The text into the new file fd, then the file made whole on disk with the target's permissions.
std::string FillTemporary(int fd, bool exists, const struct stat& old, std::string_view bytes) {
  mode_t mode;
  if (exists) {
    mode = old.st_mode & 07777;
    // Keeps the owner where the user may (root); elsewhere the file is the user's anyway.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    }
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd, mode) != 0) return ReasonText(errno);
  if (!WriteAll(fd, bytes)) return ReasonText(errno);
  if (::fsync(fd) != 0) return ReasonText(errno);
  return "";
}

}  // namespace

std::string WriteAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return "empty file name";
  fs::path target(path);
  // Follow links to the file they name: replacing the link itself would turn it into a file.
  for (int hops = 0;; ++hops) {
    if (int named = NamedDescriptor(target); named >= 0) return WriteAll(named, bytes) ? "" : ReasonText(errno);
    struct stat link {};
    if (::lstat(target.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) break;
    if (hops == 40) return ReasonText(ELOOP);
    std::error_code ec;
    fs::path next = fs::read_symlink(target, ec);
    if (ec) return ReasonText(ec.value());
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  struct stat old {};
  bool exists = ::stat(target.c_str(), &old) == 0;
  if (!exists && errno != ENOENT) return ReasonText(errno);
  if (exists && S_ISDIR(old.st_mode)) return "not a regular file";
  if (exists && !S_ISREG(old.st_mode)) {
    // A pipe, a terminal, a device: there is nothing to replace, the text is written into it.
    Descriptor into(::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (into.Get() < 0) return ReasonText(errno);
    if (!WriteAll(into.Get(), bytes)) return ReasonText(errno);
    if (::close(into.Release()) != 0) return ReasonText(errno);
    return "";
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string hidden = "." + target.filename().string() + ".vantorel-";

  bool placed = false;
#ifdef O_TMPFILE
  // A file without a name until it is whole: a kill while writing leaves nothing behind. It gets
  // a name only to be renamed over the target at once.
  Descriptor unnamed(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
  if (unnamed.Get() >= 0) {
    std::string why = FillTemporary(unnamed.Get(), exists, old, bytes);
    if (!why.empty()) return why;
    std::string self = "/proc/self/fd/" + std::to_string(unnamed.Get());
    std::random_device random;
    for (int attempt = 0; attempt < 100 && !placed; ++attempt) {
      char suffix[16];
      std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
      std::string temporary = (folder / (hidden + suffix)).string();
      if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
        if (errno == EEXIST) continue;
        break;  // no /proc, or a file system without links: the named scheme below
      }
      if (::rename(temporary.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return ReasonText(error);
      }
      placed = true;
    }
  }
#endif
  if (!placed) {
    std::string temporary = (folder / (hidden + "XXXXXX")).string();
    Descriptor fd(::mkstemp(temporary.data()));
    if (fd.Get() < 0) return ReasonText(errno);
    auto fail = [&](std::string why) {
      ::unlink(temporary.c_str());
      return why;
    };
    std::string why = FillTemporary(fd.Get(), exists, old, bytes);
    if (!why.empty()) return fail(why);
    if (::close(fd.Release()) != 0) return fail(ReasonText(errno));
    if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(ReasonText(errno));
  }
  // The rename itself reaches the disk with the folder.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
  return "";
}

#endif  // _WIN32

bool ParseSize(std::string_view text, uint64_t& bytes) {
  size_t i = 0;
  uint64_t value = 0;
  while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
    uint64_t digit = static_cast<uint64_t>(text[i] - '0');
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
    ++i;
  }
  if (i == 0) return false;
  std::string unit = AsciiUppercase(text.substr(i));
  int shift;
  if (unit.empty() || unit == "B") shift = 0;
  else if (unit == "K" || unit == "KB" || unit == "KIB") shift = 10;
  else if (unit == "M" || unit == "MB" || unit == "MIB") shift = 20;
  else if (unit == "G" || unit == "GB" || unit == "GIB") shift = 30;
  else return false;
  if (shift && value > (UINT64_MAX >> shift)) return false;
  bytes = value << shift;
  return true;
}

}  // namespace vc::cli
