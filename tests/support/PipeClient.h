// A scripted client: runs the server on a thread of the test, talks to it through two pipes and
// collects what it sends.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <tuple>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "lsp/Framing.h"
#include "lsp/Positions.h"
#include "lsp/Server.h"

namespace vc::lsp::testing {

using json = nlohmann::json;

class TPipeClient {
 public:
  explicit TPipeClient(TServerLimits limits = {}) : decoder_(size_t{1} << 30) {
    std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(::pipe(toServer_), 0);
    EXPECT_EQ(::pipe(fromServer_), 0);
    server_ = std::thread([this, limits] {
      exitCode_ = TServer(toServer_[0], fromServer_[1], limits).Run();
      ::close(fromServer_[1]);
      fromServer_[1] = -1;
    });
  }
  ~TPipeClient() {
    Finish();
    ::close(toServer_[0]);
    ::close(fromServer_[0]);
  }

  void SendRaw(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t n = ::write(toServer_[1], bytes.data(), bytes.size());
      if (n <= 0) return;  // the server has gone; what it said is still to be read
      bytes.remove_prefix(static_cast<size_t>(n));
    }
  }
  static std::string Frame(const std::string& body) {
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  }
  void Send(const json& message) { SendRaw(Frame(message.dump())); }
  void Notify(const std::string& method, json params) {
    Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
  }
  int SendRequest(const std::string& method, json params) {
    int id = nextId_++;
    json message = {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}};
    if (!params.is_null()) message["params"] = std::move(params);
    Send(message);
    return id;
  }
  // The answer to a request; the messages before it stay in Seen.
  json Request(const std::string& method, json params = nullptr) {
    int id = SendRequest(method, std::move(params));
    return WaitFor([id](const json& m) { return m.contains("id") && m["id"] == id && !m.contains("method"); });
  }

  // The next message; null (and a failure) when none comes for a long time, or when the server
  // has ended and said everything.
  json Next(bool expectMore = true) {
    std::string body;
    for (;;) {
      TFrameDecoder::TStatus status = decoder_.Next(body);
      if (status == TFrameDecoder::TStatus::Message) return json::parse(body);
      if (status != TFrameDecoder::TStatus::NeedMore) {
        ADD_FAILURE() << "the server's framing is broken";
        return nullptr;
      }
      pollfd fd{fromServer_[0], POLLIN, 0};
      // Long enough for a sanitizer build on a busy machine; only a hang reaches it.
      if (::poll(&fd, 1, 60000) <= 0) {
        if (expectMore) ADD_FAILURE() << "no message from the server";
        return nullptr;
      }
      char buffer[65536];
      ssize_t n = ::read(fromServer_[0], buffer, sizeof buffer);
      if (n <= 0) {
        if (expectMore) ADD_FAILURE() << "the server ended";
        return nullptr;
      }
      decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)));
    }
  }
  // The first message, seen before or new, that `match` accepts; it is taken out of Seen.
  json WaitFor(const std::function<bool(const json&)>& match) {
    for (auto it = Seen.begin(); it != Seen.end(); ++it) {
      if (match(*it)) {
        json m = std::move(*it);
        Seen.erase(it);
        return m;
      }
    }
    for (;;) {
      json m = Next();
      if (m.is_null()) return m;
      if (match(m)) return m;
      Seen.push_back(std::move(m));
    }
  }
  json WaitForNotification(const std::string& method) {
    return WaitFor([&method](const json& m) { return m.value("method", "") == method && !m.contains("id"); });
  }
  // The diagnostics published for `uri` at `version`.
  json WaitForDiagnostics(const std::string& uri, int64_t version) {
    return WaitFor([&](const json& m) {
      return m.value("method", "") == "textDocument/publishDiagnostics" && m["params"]["uri"] == uri &&
             m["params"].value("version", int64_t{-1}) == version;
    });
  }

  json Initialize(json capabilities = json::object(), json options = nullptr) {
    json params = {{"processId", nullptr}, {"rootUri", nullptr}, {"capabilities", std::move(capabilities)}};
    if (!options.is_null()) params["initializationOptions"] = std::move(options);
    json answer = Request("initialize", std::move(params));
    Notify("initialized", json::object());
    return answer;
  }
  void Open(const std::string& uri, const std::string& text, int64_t version = 1) {
    Notify("textDocument/didOpen",
           {{"textDocument", {{"uri", uri}, {"languageId", "sql"}, {"version", version}, {"text", text}}}});
  }

  // Ends the input and waits for the server; its exit code.
  int Finish() {
    if (toServer_[1] >= 0) {
      ::close(toServer_[1]);
      toServer_[1] = -1;
    }
    if (server_.joinable()) server_.join();
    return exitCode_;
  }
  // Everything the server still says before it ends.
  std::vector<json> Rest() {
    std::vector<json> rest;
    for (json m = Next(false); !m.is_null(); m = Next(false)) rest.push_back(std::move(m));
    return rest;
  }

  std::vector<json> Seen;

 private:
  int toServer_[2] = {-1, -1};
  int fromServer_[2] = {-1, -1};
  std::thread server_;
  int exitCode_ = -1;
  int nextId_ = 1;
  TFrameDecoder decoder_;
};

// The text after a client applies `edits` (positions in `encoding`).
inline std::string ApplyEdits(std::string text, const json& edits, TPositionEncoding encoding = TPositionEncoding::Utf16) {
  std::vector<std::tuple<size_t, size_t, std::string>> byOffset;
  TLineIndex lines(text);
  for (const auto& e : edits) {
    TPosition start{e["range"]["start"]["line"], e["range"]["start"]["character"]};
    TPosition end{e["range"]["end"]["line"], e["range"]["end"]["character"]};
    byOffset.emplace_back(lines.Offset(text, start, encoding), lines.Offset(text, end, encoding), e["newText"]);
  }
  std::sort(byOffset.rbegin(), byOffset.rend());
  for (const auto& [from, to, replacement] : byOffset) text.replace(from, to - from, replacement);
  return text;
}

}  // namespace vc::lsp::testing
