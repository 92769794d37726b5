// The language server's command line, shared by vantorel-lsp and vantorel-check --lsp.
#pragma once

#include <string>
#include <vector>

namespace vc::lsp {

// args excludes the program name (and --lsp). Serves on standard input and output.
int RunLanguageServer(const std::vector<std::string>& args);

}  // namespace vc::lsp
