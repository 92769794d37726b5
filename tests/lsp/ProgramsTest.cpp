// The two programs that serve the protocol, run as a client runs them.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct TRun {
  int Code = -1;
  std::string Out;
};

// Runs the program with `input` on its standard input, to its end.
TRun RunProgram(std::vector<std::string> args, const std::string& input) {
  int in[2], out[2];
  EXPECT_EQ(::pipe(in), 0);
  EXPECT_EQ(::pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, in[1]);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  // Small inputs: the pipe holds them whole, so writing first cannot block on unread output.
  EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  ::close(in[1]);
  TRun run;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) run.Out.append(buffer, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  run.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string Frame(const std::string& body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body; }

const std::string kInitialize = Frame(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})");
const std::string kShutdown = Frame(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})");
const std::string kExit = Frame(R"({"jsonrpc":"2.0","method":"exit"})");

TEST(Programs, BothServeTheProtocolAndExitAsItSays) {
  struct Case {
    std::vector<std::string> Args;
    std::string Input;
    int Code;
    std::string OutStart;
  } cases[] = {
      {{VC_LSP_BINARY}, kInitialize + kShutdown + kExit, 0, "Content-Length: "},
      {{VC_LSP_BINARY, "--stdio"}, kInitialize + kExit, 1, "Content-Length: "},
      {{VC_CHECK_BINARY, "--lsp"}, kInitialize + kShutdown + kExit, 0, "Content-Length: "},
      {{VC_CHECK_BINARY, "--lsp", "--stdio"}, "", 1, ""},
      {{VC_LSP_BINARY, "--version"}, "", 0, "vantorel-lsp " VC_VERSION "\n"},
      {{VC_LSP_BINARY, "--port", "1"}, "", 2, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Args.back());
    TRun run = RunProgram(c.Args, c.Input);
    EXPECT_EQ(run.Code, c.Code);
    EXPECT_EQ(run.Out.rfind(c.OutStart, 0), 0u) << run.Out;
    if (c.OutStart == "Content-Length: ") {
      std::string body = run.Out.substr(run.Out.find("\r\n\r\n") + 4);
      body = body.substr(0, std::stoul(run.Out.substr(16)));
      EXPECT_EQ(nlohmann::json::parse(body)["result"]["serverInfo"]["name"], "vantorel-lsp");
    }
  }
}

}  // namespace
