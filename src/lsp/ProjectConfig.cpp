#include "lsp/ProjectConfig.h"

#include <cctype>
#include <filesystem>

#include "cli/Config.h"
#include "cli/Ignore.h"
#include "parse/Language.h"
#include "util/OxStrings.h"

namespace vc::lsp {

std::optional<std::string> PathOfUri(std::string_view uri) {
  constexpr std::string_view kScheme = "file://";
  if (uri.size() < kScheme.size()) return std::nullopt;
  for (size_t i = 0; i < kScheme.size(); ++i)
    if (AsciiLower(uri[i]) != kScheme[i]) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  // An authority may name this machine; a path starts at the next "/".
  if (uri.starts_with("localhost/")) uri.remove_prefix(9);
  if (!uri.starts_with("/")) return std::nullopt;
  uri = uri.substr(0, uri.find_first_of("?#"));
  std::string path;
  for (size_t i = 0; i < uri.size(); ++i) {
    auto hex = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    if (uri[i] == '%' && i + 2 < uri.size() && hex(uri[i + 1]) >= 0 && hex(uri[i + 2]) >= 0) {
      path += static_cast<char>(hex(uri[i + 1]) * 16 + hex(uri[i + 2]));
      i += 2;
    } else {
      path += uri[i];
    }
  }
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return path;
}

TProjectConfig ReadProjectConfig(std::string_view uri, std::vector<std::string>& problems) {
  TProjectConfig project;
  std::optional<std::string> path = PathOfUri(uri);
  if (!path) return project;
  cli::Config config;
  std::string error;
  std::string folder = std::filesystem::path(*path).parent_path().string();
  if (!cli::LoadConfig(folder, config, error)) {
    problems.push_back(error);
    return project;
  }
  project.File = config.File;
  if (config.Dialect) {
    project.Language = FindLanguage(*config.Dialect);
    if (!project.Language) problems.push_back(config.File + ": unknown dialect \"" + *config.Dialect + "\"");
  }
  if (!config.Exclude.empty()) {
    // As the command line's folder search decides: the file itself, or a folder above it up to the
    // configuration's folder, matched by the patterns.
    cli::IgnoreRules rules;
    std::string patterns;
    for (const auto& p : config.Exclude) patterns += p + "\n";
    rules.Add(config.Folder, patterns);
    std::filesystem::path file = std::filesystem::path(*path).lexically_normal();
    project.Excluded = rules.Ignored(file.generic_string(), false);
    for (auto dir = file.parent_path(); !project.Excluded && dir.generic_string().size() > config.Folder.size();
         dir = dir.parent_path())
      project.Excluded = rules.Ignored(dir.generic_string(), true);
  }
  if (config.LineEnding) {
    const std::string& e = *config.LineEnding;
    if (e == "auto") project.LineEnding = TLineEnding::Auto;
    else if (e == "lf") project.LineEnding = TLineEnding::Lf;
    else if (e == "crlf") project.LineEnding = TLineEnding::CrLf;
    else problems.push_back(config.File + ": unknown line-ending \"" + e + "\"");
  }
  return project;
}

}  // namespace vc::lsp
