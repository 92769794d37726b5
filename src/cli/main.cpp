// vantorel-check: the command-line syntax checker.
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CheckCommand.h"
#include "cli/FileAccess.h"
#include "lsp/LspMain.h"

namespace {

#ifdef _WIN32
// The narrow argv holds the arguments in the ANSI code page, which cannot name every file: take
// the wide ones, as UTF-8 like every path inside the program.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; wide && i < count; ++i) args.push_back(vc::cli::PathText(std::filesystem::path(wide[i])));
  if (wide) LocalFree(wide);
  return args;
}

// A console shows colours only once asked to read escape sequences.
bool ConsoleColours(DWORD which) {
  HANDLE h = GetStdHandle(which);
  DWORD mode = 0;
  if (!GetConsoleMode(h, &mode)) return true;  // not a console: a pipe or file takes them as they are
  return SetConsoleMode(h, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

void RawStdout() {
  std::cout.flush();
  _setmode(_fileno(stdout), _O_BINARY);
}

// Messages are UTF-8; the console shows them so while the program runs, and its own code page
// comes back afterwards.
class ConsoleCodePage {
 public:
  ConsoleCodePage() : old_(GetConsoleOutputCP()) { SetConsoleOutputCP(CP_UTF8); }
  ~ConsoleCodePage() {
    std::cout.flush();
    if (old_) SetConsoleOutputCP(old_);
  }
  ConsoleCodePage(const ConsoleCodePage&) = delete;
  ConsoleCodePage& operator=(const ConsoleCodePage&) = delete;

 private:
  UINT old_;
};
#endif

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
#if defined(__GLIBC__)
  // A run checks file after file, often on several threads: memory a check frees is kept for the
  // next one instead of going back to the system and coming back page by page (on virtual
  // machines each new page is an expensive fault, and the faults of threads of one process wait
  // for each other). Over the shared corpus this took a run from about 2,400 faults to 1,000.
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
#endif
#ifdef _WIN32
  (void)argc;
  (void)argv;
  std::vector<std::string> args = Arguments();
  // SQL and the protocol read from standard input keep their bytes.
  _setmode(_fileno(stdin), _O_BINARY);
#else
  std::vector<std::string> args(argv + 1, argv + argc);
#endif
  // --lsp turns the checker into the language server (standard input and output carry the protocol).
  if (!args.empty() && args[0] == "--lsp") return vc::lsp::RunLanguageServer({args.begin() + 1, args.end()});
  vc::cli::Environment env;
#ifdef _WIN32
  ConsoleCodePage codePage;
  // Reports keep Windows' CR LF; a file's own bytes switch standard output to binary (RawOutput).
  env.StdoutIsTerminal = _isatty(_fileno(stdout)) != 0;
  env.StderrIsTerminal = _isatty(_fileno(stderr)) != 0;
  env.RawOutput = RawStdout;
  bool colours = (!env.StdoutIsTerminal || ConsoleColours(STD_OUTPUT_HANDLE)) &&
                 (!env.StderrIsTerminal || ConsoleColours(STD_ERROR_HANDLE));
#else
  env.StdoutIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  env.StderrIsTerminal = ::isatty(STDERR_FILENO) == 1;
  bool colours = true;
#endif
  const char* noColor = std::getenv("NO_COLOR");
  env.NoColor = (noColor != nullptr && noColor[0] != '\0') || !colours;
  return vc::cli::Run(args, std::cin, std::cout, std::cerr, env);
}
