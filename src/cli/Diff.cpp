#include "cli/Diff.h"

#include <algorithm>
#include <vector>

namespace vc::cli {

namespace {

// Lines with their line ends, so that a changed line end shows as a changed line.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t lf = text.find('\n');
    size_t n = lf == std::string_view::npos ? text.size() : lf + 1;
    lines.push_back(text.substr(0, n));
    text.remove_prefix(n);
  }
  return lines;
}

enum class Op { Equal, Delete, Insert };
struct Edit {
  Op Kind;
  size_t A;  // line index in before (Equal, Delete)
  size_t B;  // line index in after (Equal, Insert)
};

// Myers' shortest edit script between a[lo..] and b[lo..] without their common ends. Beyond
// kMostEdits the middle is replaced whole: still a correct diff, only not the shortest.
std::vector<Edit> EditScript(const std::vector<std::string_view>& a, const std::vector<std::string_view>& b) {
  size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && a[prefix] == b[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < a.size() - prefix && suffix < b.size() - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
    ++suffix;
  const long n = static_cast<long>(a.size() - prefix - suffix);
  const long m = static_cast<long>(b.size() - prefix - suffix);
  auto A = [&](long i) { return a[prefix + static_cast<size_t>(i)]; };
  auto B = [&](long i) { return b[prefix + static_cast<size_t>(i)]; };

  std::vector<Edit> middle;
  constexpr long kMostEdits = 1000;
  const long limit = std::min(n + m, kMostEdits);
  const long offset = limit + 1;
  std::vector<long> v(static_cast<size_t>(2 * offset + 1), 0);
  std::vector<std::vector<long>> trace;
  long found = -1;
  for (long d = 0; d <= limit && found < 0; ++d) {
    for (long k = -d; k <= d; k += 2) {
      long x = (k == -d || (k != d && v[static_cast<size_t>(k - 1 + offset)] < v[static_cast<size_t>(k + 1 + offset)]))
                   ? v[static_cast<size_t>(k + 1 + offset)]
                   : v[static_cast<size_t>(k - 1 + offset)] + 1;
      long y = x - k;
      while (x < n && y < m && A(x) == B(y)) ++x, ++y;
      v[static_cast<size_t>(k + offset)] = x;
      if (x >= n && y >= m) {
        found = d;
        break;
      }
    }
    trace.push_back(v);
  }
  if (found < 0) {
    for (long i = 0; i < n; ++i) middle.push_back({Op::Delete, prefix + static_cast<size_t>(i), 0});
    for (long j = 0; j < m; ++j) middle.push_back({Op::Insert, 0, prefix + static_cast<size_t>(j)});
  } else {
    long x = n, y = m;
    for (long d = found; d > 0; --d) {
      const auto& pv = trace[static_cast<size_t>(d - 1)];
      long k = x - y;
      long prevK = (k == -d || (k != d && pv[static_cast<size_t>(k - 1 + offset)] < pv[static_cast<size_t>(k + 1 + offset)]))
                       ? k + 1
                       : k - 1;
      long prevX = pv[static_cast<size_t>(prevK + offset)];
      long prevY = prevX - prevK;
      while (x > prevX && y > prevY) {
        --x, --y;
        middle.push_back({Op::Equal, prefix + static_cast<size_t>(x), prefix + static_cast<size_t>(y)});
      }
      if (x == prevX) middle.push_back({Op::Insert, 0, prefix + static_cast<size_t>(--y)});
      else middle.push_back({Op::Delete, prefix + static_cast<size_t>(--x), 0});
    }
    while (x > 0 && y > 0) {
      --x, --y;
      middle.push_back({Op::Equal, prefix + static_cast<size_t>(x), prefix + static_cast<size_t>(y)});
    }
    std::reverse(middle.begin(), middle.end());
  }
  std::vector<Edit> script;
  for (size_t i = 0; i < prefix; ++i) script.push_back({Op::Equal, i, i});
  script.insert(script.end(), middle.begin(), middle.end());
  for (size_t i = 0; i < suffix; ++i)
    script.push_back({Op::Equal, a.size() - suffix + i, b.size() - suffix + i});
  return script;
}

void AppendLine(std::string& out, char mark, std::string_view line) {
  out += mark;
  out += line;
  if (line.empty() || line.back() != '\n') out += "\n\\ No newline at end of file\n";
}

std::string Range(size_t start, size_t count) {
  // An empty range names the line before it.
  return std::to_string(count == 0 ? start : start + 1) + "," + std::to_string(count);
}

}  // namespace

std::string UnifiedDiff(std::string_view before, std::string_view after, const std::string& name) {
  if (before == after) return "";
  auto a = Lines(before), b = Lines(after);
  std::vector<Edit> script = EditScript(a, b);
  constexpr size_t kContext = 3;
  std::string out = "--- " + name + "\n+++ " + name + "\n";
  size_t i = 0;
  while (i < script.size()) {
    while (i < script.size() && script[i].Kind == Op::Equal) ++i;
    if (i == script.size()) break;
    size_t start = i >= kContext ? i - kContext : 0;
    // The hunk runs on while the next change is at most two contexts away.
    size_t end = i;
    for (;;) {
      while (end < script.size() && script[end].Kind != Op::Equal) ++end;
      size_t next = end;
      while (next < script.size() && script[next].Kind == Op::Equal) ++next;
      if (next < script.size() && next - end <= 2 * kContext) {
        end = next;
        continue;
      }
      end = std::min(script.size(), end + kContext);
      break;
    }
    size_t aStart = 0, bStart = 0, aCount = 0, bCount = 0;
    bool aSet = false, bSet = false;
    // Where each side's range begins, also when one side has no line in the hunk.
    size_t aBefore = 0, bBefore = 0;
    for (size_t j = 0; j < start; ++j) {
      if (script[j].Kind != Op::Insert) aBefore = script[j].A + 1;
      if (script[j].Kind != Op::Delete) bBefore = script[j].B + 1;
    }
    std::string body;
    for (size_t j = start; j < end; ++j) {
      const Edit& e = script[j];
      if (e.Kind != Op::Insert) {
        if (!aSet) aStart = e.A, aSet = true;
        ++aCount;
      }
      if (e.Kind != Op::Delete) {
        if (!bSet) bStart = e.B, bSet = true;
        ++bCount;
      }
      if (e.Kind == Op::Equal) AppendLine(body, ' ', a[e.A]);
      else if (e.Kind == Op::Delete) AppendLine(body, '-', a[e.A]);
      else AppendLine(body, '+', b[e.B]);
    }
    if (!aSet) aStart = aBefore;
    if (!bSet) bStart = bBefore;
    out += "@@ -" + Range(aStart, aCount) + " +" + Range(bStart, bCount) + " @@\n" + body;
    i = end;
  }
  return out;
}

}  // namespace vc::cli
