#include "lsp/Diagnostics.h"

#include "lsp/Ranges.h"

namespace vc::lsp {

namespace {
constexpr int kSeverityError = 1;
constexpr int kSeverityInformation = 3;
}  // namespace

nlohmann::json DiagnosticsJson(const std::vector<TErrorRecord>& errors, size_t errorCount,
                               const TTextDocument& document, TPositionEncoding encoding) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& e : errors) {
    list.push_back({{"range", RangeJson(document, e.Start, e.End, encoding)},
                    {"severity", kSeverityError},
                    {"source", "vantorel"},
                    {"code", e.Code},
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
