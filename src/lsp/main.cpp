// vantorel-lsp: the language server.
#include <string>
#include <vector>

#include "lsp/LspMain.h"

int main(int argc, char** argv) { return vc::lsp::RunLanguageServer(std::vector<std::string>(argv + 1, argv + argc)); }
