#include "cli/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <istream>
#include <utility>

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
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

namespace {

std::string TooLarge(uint64_t maxBytes) {
  return "larger than the maximum file size (" + std::to_string(maxBytes) + " bytes)";
}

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

}  // namespace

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

std::string WriteAtomically(const std::string& path, std::string_view bytes) {
  if (path.empty()) return "empty file name";
  fs::path target(path);
  // Follow links to the file they name: replacing the link itself would turn it into a file.
  for (int hops = 0;; ++hops) {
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
  if (exists && !S_ISREG(old.st_mode)) return "not a regular file";
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";

  std::string temporary = (folder / ("." + target.filename().string() + ".vantorel-XXXXXX")).string();
  Descriptor fd(::mkstemp(temporary.data()));
  if (fd.Get() < 0) return ReasonText(errno);
  auto fail = [&](int error) {
    ::unlink(temporary.c_str());
    return ReasonText(error);
  };
  mode_t mode;
  if (exists) {
    mode = old.st_mode & 07777;
    // Keeps the owner where the user may (root); elsewhere the file is the user's anyway.
    if (::fchown(fd.Get(), old.st_uid, old.st_gid) != 0) {
    }
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(fd.Get(), mode) != 0) return fail(errno);
  if (!WriteAll(fd.Get(), bytes)) return fail(errno);
  if (::fsync(fd.Get()) != 0) return fail(errno);
  if (::close(fd.Release()) != 0) return fail(errno);
  if (::rename(temporary.c_str(), target.c_str()) != 0) return fail(errno);
  // The rename itself reaches the disk with the folder.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
  return "";
}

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
  std::string unit;
  for (; i < text.size(); ++i) unit += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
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
