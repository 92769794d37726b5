#include "cli/Ignore.h"

namespace vc::cli {

namespace {

// Matches a bracket class at the start of p against c; p is moved past the class. Returns -1
// when the class is not closed (then "[" is an ordinary character).
int MatchClass(std::string_view& p, char c) {
  size_t i = 1;
  bool negate = i < p.size() && (p[i] == '!' || p[i] == '^');
  if (negate) ++i;
  bool found = false;
  bool first = true;
  for (; i < p.size() && (p[i] != ']' || first); first = false) {
    char lo = p[i];
    if (lo == '\\' && i + 1 < p.size()) lo = p[++i];
    char hi = lo;
    if (i + 2 < p.size() && p[i + 1] == '-' && p[i + 2] != ']') {
      hi = p[i + 2];
      if (hi == '\\' && i + 3 < p.size()) hi = p[++i + 2];
      i += 2;
    }
    if (lo <= c && c <= hi) found = true;
    ++i;
  }
  if (i >= p.size()) return -1;
  p.remove_prefix(i + 1);
  return found != negate;
}

}  // namespace

bool GlobMatch(std::string_view p, std::string_view s) {
  while (!p.empty()) {
    if (p.substr(0, 2) == "**") {
      p.remove_prefix(2);
      if (p.empty()) return true;
      if (p[0] == '/') {
        // Zero or more whole names.
        p.remove_prefix(1);
        for (size_t i = 0;;) {
          if (GlobMatch(p, s.substr(i))) return true;
          size_t slash = s.find('/', i);
          if (slash == std::string_view::npos) return false;
          i = slash + 1;
        }
      }
      for (size_t i = 0; i <= s.size(); ++i)
        if (GlobMatch(p, s.substr(i))) return true;
      return false;
    }
    char c = p[0];
    if (c == '*') {
      p.remove_prefix(1);
      for (size_t i = 0; i <= s.size(); ++i) {
        if (GlobMatch(p, s.substr(i))) return true;
        if (i < s.size() && s[i] == '/') break;
      }
      return false;
    }
    if (s.empty()) return false;
    if (c == '?') {
      if (s[0] == '/') return false;
    } else if (c == '[') {
      std::string_view rest = p;
      int m = MatchClass(rest, s[0]);
      if (m >= 0) {
        if (!m || s[0] == '/') return false;
        p = rest;
        s.remove_prefix(1);
        continue;
      }
      if (s[0] != '[') return false;
    } else {
      if (c == '\\' && p.size() > 1) {
        p.remove_prefix(1);
        c = p[0];
      }
      if (s[0] != c) return false;
    }
    p.remove_prefix(1);
    s.remove_prefix(1);
  }
  return s.empty();
}

void IgnoreRules::Add(const std::string& base, std::string_view text) {
  while (!text.empty()) {
    size_t lf = text.find('\n');
    std::string line(text.substr(0, lf));
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Trailing blanks end a pattern unless escaped.
    while (!line.empty() && line.back() == ' ' && !(line.size() > 1 && line[line.size() - 2] == '\\')) line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    Rule r;
    r.Base = base;
    if (line[0] == '!') {
      r.Negated = true;
      line.erase(0, 1);
    } else if (line[0] == '\\' && line.size() > 1 && (line[1] == '!' || line[1] == '#')) {
      line.erase(0, 1);
    }
    if (!line.empty() && line.back() == '/') {
      r.DirectoryOnly = true;
      line.pop_back();
    }
    if (line.empty()) continue;
    r.Anchored = line.find('/') != std::string::npos;
    if (line[0] == '/') line.erase(0, 1);
    r.Pattern = line;
    rules_.push_back(std::move(r));
  }
}

bool IgnoreRules::Ignored(const std::string& path, bool isDirectory) const {
  for (auto it = rules_.rbegin(); it != rules_.rend(); ++it) {
    const Rule& r = *it;
    if (r.DirectoryOnly && !isDirectory) continue;
    std::string_view below;
    if (!r.Base.empty() && r.Base.back() == '/') {  // a root: "/", or "C:/" on Windows
      if (path.size() <= r.Base.size() || path.compare(0, r.Base.size(), r.Base) != 0) continue;
      below = std::string_view(path).substr(r.Base.size());
    } else {
      if (path.size() <= r.Base.size() + 1 || path.compare(0, r.Base.size(), r.Base) != 0 || path[r.Base.size()] != '/')
        continue;
      below = std::string_view(path).substr(r.Base.size() + 1);
    }
    std::string_view subject = below;
    if (!r.Anchored) {
      size_t slash = below.rfind('/');
      if (slash != std::string_view::npos) subject = below.substr(slash + 1);
    }
    if (GlobMatch(r.Pattern, subject)) return !r.Negated;
  }
  return false;
}

}  // namespace vc::cli
