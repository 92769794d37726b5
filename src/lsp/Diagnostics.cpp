#include "lsp/Diagnostics.h"

#include "lsp/Ranges.h"

namespace vc::lsp {

namespace {
constexpr int kSeverityError = 1;
constexpr int kSeverityInformation = 3;
}  // namespace

std::string_view ErrorCode(TErrorKind kind) {
  switch (kind) {
    case TErrorKind::Syntax:
      return "unexpected-token";
    case TErrorKind::EndOfInput:
      return "unexpected-end";
    case TErrorKind::NestingTooDeep:
      return "nesting-too-deep";
    case TErrorKind::Load:
    case TErrorKind::Write:
    case TErrorKind::Internal:
      break;
  }
  return "check-failed";
}

nlohmann::json DiagnosticsJson(const std::vector<TErrorRecord>& errors, size_t errorCount,
                               const TTextDocument& document, TPositionEncoding encoding) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : errors) {
    list.push_back({{"range", RangeJson(document, e.Start, e.End, encoding)},
                    {"severity", kSeverityError},
                    {"source", "vantorel"},
                    {"code", ErrorCode(e.Kind)},
                    {"message", e.Message}});
  }
  if (errorCount > errors.size() && !errors.empty()) {
    const auto& last = errors.back();
    list.push_back({{"range", RangeJson(document, last.Start, last.End, encoding)},
                    {"severity", kSeverityInformation},
                    {"source", "vantorel"},
                    {"code", "more-errors"},
                    {"message", std::to_string(errorCount - errors.size()) + " more syntax errors are not shown"}});
  }
  return list;
}

}  // namespace vc::lsp
