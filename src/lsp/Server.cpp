#include "lsp/Server.h"

#ifdef _WIN32
#include <io.h>
#include <pthread.h>
#include <windows.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/Config.h"
#include "cli/PathWalk.h"
#include "lsp/Diagnostics.h"
#include "lsp/Folding.h"
#include "lsp/Formatting.h"
#include "lsp/Hover.h"
#include "lsp/JsonRpc.h"
#include "lsp/Navigation.h"
#include "lsp/Outline.h"
#include "lsp/CodeActions.h"
#include "lsp/Ranges.h"
#include "lsp/Symbols.h"
#include "parse/Language.h"
#include "util/OxStrings.h"

#ifndef VC_VERSION
#define VC_VERSION "0.0.0"
#endif

namespace vc::lsp {

namespace {

constexpr int kMessageError = 1;
constexpr int kMessageWarning = 2;

enum TTextDocumentSyncKind : int { kSyncIncremental = 2 };

const nlohmann::json& Member(const nlohmann::json& object, const char* name) {
  static const nlohmann::json none;
  if (!object.is_object()) return none;
  auto it = object.find(name);
  return it == object.end() ? none : *it;
}

std::string UriOf(const nlohmann::json& params) {
  const auto& uri = Member(Member(params, "textDocument"), "uri");
  if (!uri.is_string()) throw TInvalidParams("textDocument.uri is missing");
  return uri.get<std::string>();
}

int64_t VersionOf(const nlohmann::json& textDocument) {
  const auto& version = Member(textDocument, "version");
  return version.is_number_integer() ? version.get<int64_t>() : 0;
}

// The lane of the workspace's files: no document's URI.
const std::string kWorkspaceLane = "\x01workspace";
constexpr size_t kMaxWorkspaceFiles = 20000;

std::string SizeText(size_t bytes) {
  if (bytes < (size_t{1} << 20)) return std::to_string(bytes) + " bytes";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1 << 20));
  return text;
}

}  // namespace

TServer::TServer(int inFd, int outFd, TServerLimits limits)
    : inFd_(inFd),
      writer_(outFd),
      limits_(limits) {}

TServer::~TServer() { lanes_.Stop(); }

#ifdef _WIN32
int TServer::Run() {
  reader_ = std::thread([this, flags = readerFlags_] {
    ReadLoop(*flags);
    flags->Done = true;
  });
  while (!exit_) {
    TEvent event = events_.Pop();
    Handle(event);
  }
  StopReader();
  lanes_.Stop();
  return exitCode_;
}

void TServer::StopReader() {
  readerFlags_->Stopping = true;
  // A cancel reaches only a read in progress: repeat it until the reader has seen it. Not every
  // Windows layer cancels a blocked pipe read (the compatibility layer CI runs on loses some):
  // after a second the reader is left to the end of the process, which ends every thread.
  HANDLE thread = pthread_gethandle(reader_.native_handle());  // std::thread runs on winpthreads here
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!readerFlags_->Done && std::chrono::steady_clock::now() < deadline) {
    CancelSynchronousIo(thread);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (readerFlags_->Done) {
    reader_.join();
  } else {
    reader_.detach();
  }
}
#else
int TServer::Run() {
  // A client that goes away must not end the process with SIGPIPE: a failed write ends the loop.
  std::signal(SIGPIPE, SIG_IGN);
  if (::pipe(wake_) != 0) return 1;
  reader_ = std::thread(&TServer::ReadLoop, this);
  while (!exit_) {
    TEvent event = events_.Pop();
    Handle(event);
  }
  [[maybe_unused]] ssize_t n = ::write(wake_[1], "x", 1);
  reader_.join();
  lanes_.Stop();
  ::close(wake_[0]);
  ::close(wake_[1]);
  return exitCode_;
}
#endif

#ifdef _WIN32
void TServer::ReadLoop(const TReaderFlags& flags) {
#else
void TServer::ReadLoop() {
#endif
  TFrameDecoder decoder(limits_.MaxMessageBytes);
  std::string chunk(size_t{1} << 16, '\0');
  std::string body;
  for (;;) {
#ifdef _WIN32
    // A pipe cannot be polled together with a wake-up: look whether it holds bytes, and between
    // looks sleep a little longer the longer it stays empty (at most 20 ms). A read that waits
    // on anything else is cancelled by StopReader.
    HANDLE input = reinterpret_cast<HANDLE>(::_get_osfhandle(inFd_));
    if (GetFileType(input) == FILE_TYPE_PIPE) {
      DWORD available = 0;
      for (int idle = 0; PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr) && available == 0; ++idle) {
        if (flags.Stopping) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(1 + idle / 8, 20)));
      }
    }
    if (flags.Stopping) return;
    int n = ::_read(inFd_, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (flags.Stopping) return;  // the read was cancelled, or the server is gone
#else
    pollfd fds[2] = {{inFd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    int ready = ::poll(fds, 2, -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      events_.Push({TEvent::TKind::EndOfInput, "the input cannot be polled", {}});
      return;
    }
    if (fds[1].revents != 0) return;
    if (fds[0].revents == 0) continue;
    ssize_t n = ::read(inFd_, chunk.data(), chunk.size());
#endif
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      events_.Push({TEvent::TKind::EndOfInput, {}, {}});
      return;
    }
    decoder.Feed(std::string_view(chunk.data(), static_cast<size_t>(n)));
    for (;;) {
      TFrameDecoder::TStatus status = decoder.Next(body);
      if (status == TFrameDecoder::TStatus::NeedMore) break;
      if (status == TFrameDecoder::TStatus::Message) {
        events_.Push({TEvent::TKind::Message, std::move(body), {}});
      } else if (status == TFrameDecoder::TStatus::Oversized) {
        events_.Push({TEvent::TKind::Oversized, std::move(body), {}});
      } else {
        events_.Push({TEvent::TKind::Broken, std::move(body), {}});
        return;
      }
      body.clear();
    }
  }
}

void TServer::Handle(TEvent& event) {
  switch (event.Kind) {
    case TEvent::TKind::Message:
      HandleMessage(event.Text);
      break;
    case TEvent::TKind::Oversized:
      ReplyError(nullptr, kInvalidRequest, event.Text);
      ShowMessage(kMessageError, "vantorel: " + event.Text);
      break;
    case TEvent::TKind::Broken:
      ReplyError(nullptr, kParseError, "unreadable framing: " + event.Text);
      exit_ = true;
      exitCode_ = 1;
      break;
    case TEvent::TKind::EndOfInput:
      // The client is gone without exit: a clean end, as after exit.
      exit_ = true;
      exitCode_ = shutdown_ ? 0 : 1;
      break;
    case TEvent::TKind::Task:
      event.Task();
      break;
  }
}

void TServer::Send(const json& message) {
  if (!writer_.Write(Serialize(message))) {
    exit_ = true;
    exitCode_ = 1;
  }
}

void TServer::Reply(const json& id, json result) { Send(Response(id, std::move(result))); }

void TServer::ReplyError(const json& id, int code, std::string_view message) { Send(ErrorResponse(id, code, message)); }

void TServer::ShowMessage(int type, const std::string& text) {
  Send(Notification("window/showMessage", {{"type", type}, {"message", text}}));
}

void TServer::LogTrace(const std::string& message, const std::string& verbose) {
  if (trace_ == "off") return;
  json params = {{"message", message}};
  if (trace_ == "verbose" && !verbose.empty()) params["verbose"] = verbose;
  Send(Notification("$/logTrace", std::move(params)));
}

void TServer::HandleMessage(const std::string& body) {
  json message = json::parse(body, nullptr, false);
  if (message.is_discarded()) {
    ReplyError(nullptr, kParseError, "the message is not JSON");
    return;
  }
  TIncoming in = Classify(std::move(message));
  switch (in.Kind) {
    case TMessageKind::Invalid:
      ReplyError(in.Id, kInvalidRequest, in.Problem);
      return;
    case TMessageKind::Response:
      HandleResponse(in.Id, in.Params);
      return;
    case TMessageKind::Notification:
      try {
        HandleNotification(in.Method, in.Params);
      } catch (const std::exception& e) {
        // A notification has no answer: say it where the user sees it.
        ShowMessage(kMessageError, "vantorel: " + in.Method + " failed: " + e.what());
      }
      return;
    case TMessageKind::Request:
      try {
        HandleRequest(in.Id, in.Method, in.Params);
      } catch (const TInvalidParams& e) {
        ReplyError(in.Id, kInvalidParams, e.what());
      } catch (const nlohmann::json::exception& e) {
        ReplyError(in.Id, kInvalidParams, e.what());
      } catch (const std::exception& e) {
        ReplyError(in.Id, kInternalError, e.what());
      }
      return;
  }
}

void TServer::HandleRequest(const json& id, const std::string& method, const json& params) {
  if (method == "initialize") {
    if (initialized_) return ReplyError(id, kInvalidRequest, "initialize was sent before");
    json result = Initialize(params);
    initialized_ = true;
    return Reply(id, std::move(result));
  }
  if (!initialized_) return ReplyError(id, kServerNotInitialized, "the server is not initialized");
  if (shutdown_) return ReplyError(id, kInvalidRequest, "the server is shutting down");
  if (method == "shutdown") {
    shutdown_ = true;
    for (auto& [key, running] : running_) running.Cancel->store(true);
    return Reply(id, nullptr);
  }
  using THandler = void (TServer::*)(const json&, const json&);
  static const std::unordered_map<std::string, THandler> handlers = {
      {"textDocument/diagnostic", &TServer::PullDiagnostics},
      {"textDocument/formatting", &TServer::Formatting},
      {"textDocument/rangeFormatting", &TServer::RangeFormatting},
      {"textDocument/documentSymbol", &TServer::DocumentSymbols},
      {"textDocument/foldingRange", &TServer::FoldingRanges},
      {"textDocument/hover", &TServer::Hover},
      {"textDocument/codeAction", &TServer::CodeActions},
      {"textDocument/completion", &TServer::Completion},
      {"textDocument/definition", &TServer::Definition},
      {"textDocument/declaration", &TServer::Declaration},
      {"textDocument/references", &TServer::References},
      {"textDocument/documentHighlight", &TServer::Highlights},
      {"textDocument/signatureHelp", &TServer::SignatureHelp},
      {"textDocument/documentLink", &TServer::DocumentLinks},
      {"workspace/symbol", &TServer::WorkspaceSymbols},
  };
  auto it = handlers.find(method);
  if (it == handlers.end()) return ReplyError(id, kMethodNotFound, "no method " + method);
  (this->*(it->second))(id, params);
}

void TServer::HandleNotification(const std::string& method, const json& params) {
  if (method == "exit") {
    exit_ = true;
    exitCode_ = shutdown_ ? 0 : 1;
    return;
  }
  // Before initialize and after shutdown, notifications are dropped.
  if (!initialized_ || shutdown_) return;
  if (method == "initialized") return Initialized();
  if (method == "textDocument/didOpen") return DidOpen(params);
  if (method == "textDocument/didChange") return DidChange(params);
  if (method == "textDocument/didSave") return DidSave(params);
  if (method == "textDocument/didClose") return DidClose(params);
  if (method == "workspace/didChangeConfiguration") return ChangeConfiguration(params);
  if (method == "$/cancelRequest") return CancelRequest(params);
  if (method == "$/setTrace") {
    const auto& value = Member(params, "value");
    if (value == "off" || value == "messages" || value == "verbose") trace_ = value.get<std::string>();
    return;
  }
  // Others, $/ notifications among them, may be ignored.
}

void TServer::HandleResponse(const json& id, const json& result) {
  auto it = sentRequests_.find(IdKey(id));
  if (it == sentRequests_.end()) return;
  std::string method = it->second;
  sentRequests_.erase(it);
  if (method == "workspace/configuration" && result.is_array() && !result.empty()) ApplySettings(result[0]);
}

json TServer::Initialize(const json& params) {
  const json& capabilities = Member(params, "capabilities");
  const json& general = Member(capabilities, "general");
  const json& offered = Member(general, "positionEncodings");
  encoding_ = TPositionEncoding::Utf16;
  if (offered.is_array()) {
    for (const auto& name : offered)
      if (name == "utf-8") encoding_ = TPositionEncoding::Utf8;
  }
  const json& textDocument = Member(capabilities, "textDocument");
  // A client that pulls diagnostics gets them only when it asks, not twice.
  pushDiagnostics_ = Member(textDocument, "diagnostic").is_null();
  hierarchicalSymbols_ = Member(Member(textDocument, "documentSymbol"), "hierarchicalDocumentSymbolSupport") == true;
  const json& formats = Member(Member(textDocument, "hover"), "contentFormat");
  markdownHover_ = formats.is_array() && std::find(formats.begin(), formats.end(), "markdown") != formats.end();
  const json& rangeLimit = Member(Member(textDocument, "foldingRange"), "rangeLimit");
  if (rangeLimit.is_number_unsigned()) foldingLimit_ = rangeLimit.get<size_t>();
  const json& workspace = Member(capabilities, "workspace");
  clientConfiguration_ = Member(workspace, "configuration") == true;
  diagnosticRefresh_ = Member(Member(workspace, "diagnostics"), "refreshSupport") == true;
  const json& operations = Member(Member(workspace, "workspaceEdit"), "resourceOperations");
  createFiles_ = operations.is_array() && std::find(operations.begin(), operations.end(), "create") != operations.end() &&
                 Member(Member(workspace, "workspaceEdit"), "documentChanges") == true;
  // The folders whose scripts are indexed: the workspace's, else the root the client names.
  roots_.clear();
  const json& folders = Member(params, "workspaceFolders");
  if (folders.is_array()) {
    for (const auto& folder : folders)
      if (auto path = PathOfUri(Member(folder, "uri").is_string() ? Member(folder, "uri").get<std::string>() : ""))
        roots_.push_back(*path);
  }
  if (roots_.empty() && Member(params, "rootUri").is_string()) {
    if (auto path = PathOfUri(Member(params, "rootUri").get<std::string>())) roots_.push_back(*path);
  }
  if (roots_.empty() && Member(params, "rootPath").is_string()) roots_.push_back(Member(params, "rootPath").get<std::string>());
  const json& trace = Member(params, "trace");
  if (trace == "messages" || trace == "verbose") trace_ = trace.get<std::string>();
  ApplySettings(Member(params, "initializationOptions"));

  json result = {
      {"capabilities",
       {{"positionEncoding", EncodingName(encoding_)},
        {"textDocumentSync", {{"openClose", true}, {"change", kSyncIncremental}, {"save", {{"includeText", false}}}}},
        {"diagnosticProvider", {{"identifier", "vantorel"}, {"interFileDependencies", false}, {"workspaceDiagnostics", false}}},
        {"documentFormattingProvider", true},
        {"documentRangeFormattingProvider", true},
        {"documentSymbolProvider", true},
        {"foldingRangeProvider", true},
        {"hoverProvider", true},
        {"codeActionProvider", {{"codeActionKinds", json::array({"quickfix"})}}},
        {"completionProvider", {{"triggerCharacters", json::array({"."})}, {"resolveProvider", false}}},
        {"definitionProvider", true},
        {"declarationProvider", true},
        {"referencesProvider", true},
        {"documentHighlightProvider", true},
        {"workspaceSymbolProvider", true},
        {"documentLinkProvider", {{"resolveProvider", false}}},
        {"signatureHelpProvider", {{"triggerCharacters", json::array({"(", ","})}}}}},
      {"serverInfo", {{"name", "vantorel-lsp"}, {"version", VC_VERSION}}}};
  return result;
}

void TServer::Initialized() {
  if (clientConfiguration_) RequestConfiguration();
  WalkWorkspace();
}

// Indexes the workspace's scripts on a lane of their own, as the command line walks a folder:
// its extensions, its ignore files and its configuration's excludes. Open documents' texts win
// over their files.
void TServer::WalkWorkspace() {
  if (roots_.empty()) return;
  struct TRoot {
    std::string Path;
    const TLanguage* Language;
    cli::IgnoreRules Excludes;
    std::vector<std::string> Extensions;
  };
  auto roots = std::make_shared<std::vector<TRoot>>();
  for (const auto& path : roots_) {
    cli::Config config;
    std::string error;
    TRoot root{path, settings_.Language, {}, {}};
    if (cli::LoadConfig(path, config, error)) {
      if (!settings_.LanguageGiven && config.Dialect)
        if (const TLanguage* language = FindLanguage(*config.Dialect)) root.Language = language;
      std::string patterns;
      for (const auto& p : config.Exclude) patterns += p + "\n";
      if (!patterns.empty()) root.Excludes.Add(config.Folder, patterns);
      root.Extensions = config.Extensions;
    }
    roots->push_back(std::move(root));
  }
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  size_t maxBytes = limits_.MaxCheckBytes;
  lanes_.Post(kWorkspaceLane, "walk", cancel, [this, roots, cancel, maxBytes] {
    size_t files = 0;
    for (const auto& root : *roots) {
      const TLanguage& language = *root.Language;
      const auto& extensions = root.Extensions;
      auto isScript = [&language, &extensions](std::string_view ext) {
        if (language.IsScriptExtension(ext)) return true;
        for (const auto& e : extensions)
          if (SameTextIgnoreCase(e, ext))
            return true;
        return false;
      };
      for (const auto& input : cli::ExpandPaths({root.Path}, root.Excludes, isScript)) {
        if (cancel->load() || ++files > kMaxWorkspaceFiles) return;
        if (!input.Problem.empty() || input.Path.empty()) continue;
        std::error_code error;
        auto size = std::filesystem::file_size(input.Path, error);
        if (error || size > maxBytes) continue;
        std::ifstream file(input.Path, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        auto index = BuildIndex(std::make_shared<const std::string>(bytes.str()), language, cancel.get());
        if (index->Cancelled) return;
        std::string uri = FileUri(std::filesystem::absolute(input.Path).lexically_normal().generic_string());
        events_.Push({TEvent::TKind::Task, {}, [this, uri, index] { workspace_.SetFile(uri, index); }});
      }
    }
  });
}

void TServer::RequestConfiguration() {
  json id = nextRequestId_++;
  sentRequests_[IdKey(id)] = "workspace/configuration";
  Send(Request(id, "workspace/configuration", {{"items", json::array({{{"section", "vantorel"}}})}}));
}

void TServer::ChangeConfiguration(const json& params) {
  const json& settings = Member(params, "settings");
  // Clients that pull settings send none here, only the news that they changed.
  if ((settings.is_null() || settings.empty()) && clientConfiguration_) return RequestConfiguration();
  ApplySettings(settings);
}

void TServer::ApplySettings(const json& options) {
  std::vector<const TLanguage*> before;
  for (const auto& [uri, document] : documents_) before.push_back(LanguageOf(document));
  for (const auto& problem : settings_.Apply(options)) ShowMessage(kMessageWarning, "vantorel: " + problem);
  size_t i = 0;
  for (const auto& [uri, document] : documents_) {
    if (LanguageOf(document) != before[i++]) return RecheckAll();
  }
}

const TLanguage* TServer::LanguageOf(const TDocument& document) const {
  if (!settings_.LanguageGiven && document.Project.Language) return document.Project.Language;
  return settings_.Language;
}

TLineEnding TServer::LineEndingOf(const TDocument& document) const {
  if (!settings_.LineEndingGiven && document.Project.LineEnding) return *document.Project.LineEnding;
  return settings_.LineEnding;
}

void TServer::ReadProject(const std::string& uri, TDocument& document) {
  std::vector<std::string> problems;
  document.Project = ReadProjectConfig(uri, problems);
  for (const auto& problem : problems)
    if (toldProblems_.insert(problem).second) ShowMessage(kMessageWarning, "vantorel: " + problem);
}

TServer::TDocument* TServer::Find(const json& params) {
  auto it = documents_.find(UriOf(params));
  return it == documents_.end() ? nullptr : &it->second;
}

TServer::TDocument& TServer::Require(const json& params) {
  TDocument* document = Find(params);
  if (!document) throw TInvalidParams("the document is not open");
  return *document;
}

void TServer::DidOpen(const json& params) {
  const json& item = Member(params, "textDocument");
  std::string uri = UriOf(params);
  const json& text = Member(item, "text");
  if (!text.is_string()) throw TInvalidParams("textDocument.text is missing");
  auto open = documents_.find(uri);
  if (open != documents_.end()) {
    // Opened again without a close: what waited for the old text gets what there was.
    for (const auto& id : open->second.WaitingPulls) Reply(id, {{"kind", "full"}, {"items", json::array()}});
    FailWaiting(open->second, kContentModified, "the document was opened again");
    documents_.erase(open);
  }
  auto [it, inserted] = documents_.emplace(uri, TDocument(text.get<std::string>()));
  it->second.Version = VersionOf(item);
  ReadProject(uri, it->second);
  ScheduleCheck(uri, it->second);
}

void TServer::DidChange(const json& params) {
  std::string uri = UriOf(params);
  auto it = documents_.find(uri);
  if (it == documents_.end()) return;
  TDocument& document = it->second;
  const json& changes = Member(params, "contentChanges");
  if (!changes.is_array()) throw TInvalidParams("contentChanges is missing");
  for (const auto& change : changes) {
    const json& text = Member(change, "text");
    if (!text.is_string()) throw TInvalidParams("a content change without text");
    const json& range = Member(change, "range");
    if (range.is_null()) {
      document.Text.SetText(text.get<std::string>());
      continue;
    }
    size_t from = document.Text.Offset(PositionOf(range.at("start")), encoding_);
    size_t to = document.Text.Offset(PositionOf(range.at("end")), encoding_);
    document.Text.Replace(from, to, text.get_ref<const std::string&>());
  }
  document.Version = VersionOf(Member(params, "textDocument"));
  // Work on the old text would be answered as outdated: it stops now.
  for (auto& [key, running] : running_)
    if (running.Uri == uri) running.Cancel->store(true);
  ScheduleCheck(uri, document);
}

void TServer::DidSave(const json& params) {
  std::string uri = UriOf(params);
  // A saved configuration file counts for every document under it; a saved document reads its
  // configuration again.
  if (uri.ends_with("/" + std::string(cli::kConfigName))) {
    toldProblems_.clear();
    bool changed = false;
    for (auto& [openUri, document] : documents_) {
      TProjectConfig before = document.Project;
      ReadProject(openUri, document);
      changed = changed || !(before == document.Project);
    }
    if (changed) RecheckAll();
  }
  auto it = documents_.find(uri);
  if (it == documents_.end()) return;
  const TLanguage* language = LanguageOf(it->second);
  ReadProject(uri, it->second);
  const json& text = Member(params, "text");
  bool newText = text.is_string() && text.get_ref<const std::string&>() != it->second.Text.Text();
  if (newText) it->second.Text.SetText(text.get<std::string>());
  if (newText || LanguageOf(it->second) != language) ScheduleCheck(uri, it->second);
}

void TServer::DidClose(const json& params) {
  std::string uri = UriOf(params);
  auto it = documents_.find(uri);
  if (it == documents_.end()) return;
  // Its lane's work is cancelled; requests still running there are answered as their work ends.
  lanes_.Close(uri);
  for (const auto& id : it->second.WaitingPulls) Reply(id, {{"kind", "full"}, {"items", json::array()}});
  FailWaiting(it->second, kContentModified, "the document was closed");
  const TLanguage* language = LanguageOf(it->second);
  documents_.erase(it);
  workspace_.CloseOpen(uri);
  // A workspace file's names come from the disk again: what the editor saved, not what it showed.
  if (workspace_.HasFile(uri))
    if (auto path = PathOfUri(uri)) IndexFile(*path, language);
  if (pushDiagnostics_) Send(Notification("textDocument/publishDiagnostics", {{"uri", uri}, {"diagnostics", json::array()}}));
}

void TServer::ScheduleCheck(const std::string& uri, TDocument& document) {
  document.Checked = false;
  document.CheckSerial = ++checkSerial_;
  FailWaiting(document, kContentModified, "the document changed");
  if (!TooLarge(document)) {
    // The check, then the index of the same text; a newer text cancels both.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    bool check = !document.Project.Excluded;
    lanes_.Post(uri, "check", cancel,
                [this, uri, cancel, check, version = document.Version, serial = document.CheckSerial,
                 text = document.Text.Snapshot(), language = LanguageOf(document), maxErrors = limits_.MaxDiagnostics] {
                  if (check) {
                    auto done = std::make_shared<TCheckDone>(
                        TCheckDone{uri, version, serial, CheckText(*text, *language, cancel.get(), maxErrors)});
                    if (done->Report.Cancelled) return;
                    events_.Push({TEvent::TKind::Task, {}, [this, done] { Checked(std::move(*done)); }});
                  }
                  std::shared_ptr<const TDocumentIndex> index = BuildIndex(text, *language, cancel.get());
                  if (index->Cancelled) return;
                  events_.Push({TEvent::TKind::Task, {}, [this, uri, serial, index] { Indexed(uri, serial, index); }});
                });
  }
  if (document.Project.Excluded) {
    // The project's configuration leaves the file out, as the command line does: no diagnostics
    // (its names are still indexed).
    document.Checked = true;
    document.Errors.clear();
    document.ErrorCount = 0;
    document.ResultId = std::to_string(document.CheckSerial);
    Publish(uri, document);
    return;
  }
  if (TooLarge(document)) {
    // Not checked: its diagnostics are none, and the user hears why once.
    document.Checked = true;
    document.Errors.clear();
    document.ErrorCount = 0;
    document.ResultId = std::to_string(document.CheckSerial);
    if (!document.TooLargeTold) {
      document.TooLargeTold = true;
      ShowMessage(kMessageWarning, "vantorel: " + uri + " is not checked: it has " + SizeText(document.Text.Text().size()) +
                                       ", the limit is " + SizeText(limits_.MaxCheckBytes) + ".");
    }
    // Nothing runs on it: work still running on an older text is cancelled.
    lanes_.Post(uri, "check", nullptr, [] {});
    document.Index.reset();
    document.IndexSerial = document.CheckSerial;
    workspace_.CloseOpen(uri);
    Publish(uri, document);
  }
}

void TServer::IndexFile(const std::string& path, const TLanguage* language) {
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  lanes_.Post(kWorkspaceLane, "file " + path, cancel, [this, path, language, cancel, maxBytes = limits_.MaxCheckBytes] {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) return;
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto index = BuildIndex(std::make_shared<const std::string>(bytes.str()), *language, cancel.get());
    if (index->Cancelled) return;
    std::string uri = FileUri(path);
    events_.Push({TEvent::TKind::Task, {}, [this, uri, index] { workspace_.SetFile(uri, index); }});
  });
}

void TServer::Indexed(const std::string& uri, uint64_t serial, std::shared_ptr<const TDocumentIndex> index) {
  auto it = documents_.find(uri);
  if (it == documents_.end() || it->second.CheckSerial != serial) return;
  TDocument& document = it->second;
  document.Index = index;
  document.IndexSerial = serial;
  workspace_.SetOpen(uri, index);
  std::vector<TDocument::TWaiting> waiting = std::move(document.WaitingIndex);
  document.WaitingIndex.clear();
  for (auto& w : waiting) {
    try {
      w.Answer(document, *index);
    } catch (const std::exception& e) {
      ReplyError(w.Id, kInternalError, e.what());
    }
  }
}

void TServer::FailWaiting(TDocument& document, int code, std::string_view message) {
  std::vector<TDocument::TWaiting> waiting = std::move(document.WaitingIndex);
  document.WaitingIndex.clear();
  for (const auto& w : waiting) ReplyError(w.Id, code, message);
}

void TServer::RefuseTooLarge(const json& id, const std::string& uri, const TDocument& document) {
  ReplyError(id, kRequestFailed, uri + " has " + SizeText(document.Text.Text().size()) + ", over the limit of " +
                                     SizeText(limits_.MaxCheckBytes) + " for any request");
}

void TServer::RecheckAll() {
  for (auto& [uri, document] : documents_) ScheduleCheck(uri, document);
  if (!pushDiagnostics_ && diagnosticRefresh_) {
    json id = nextRequestId_++;
    sentRequests_[IdKey(id)] = "workspace/diagnostic/refresh";
    Send(Request(id, "workspace/diagnostic/refresh", nullptr));
  }
}

void TServer::Checked(TCheckDone done) {
  auto it = documents_.find(done.Uri);
  // An outdated check is dropped: a newer one is on its way.
  if (it == documents_.end() || it->second.CheckSerial != done.Serial) return;
  TDocument& document = it->second;
  document.Checked = true;
  document.Errors = std::move(done.Report.Errors);
  document.ErrorCount = done.Report.ErrorCount;
  // Named by the check's number, given when it was asked for: documents are checked side by side,
  // and the id must not depend on which check ends first.
  document.ResultId = std::to_string(document.CheckSerial);
  Publish(done.Uri, document);
  if (trace_ != "off") {
    char took[32];
    std::snprintf(took, sizeof took, "%.1f", done.Report.Milliseconds);
    LogTrace("checked " + done.Uri + " (version " + std::to_string(done.Version) + "): " +
                 std::to_string(document.ErrorCount) + " syntax errors in " + took + " ms",
             "dialect " + LanguageOf(document)->Name() + ", " + std::to_string(document.Text.Text().size()) + " bytes");
  }
}

void TServer::Publish(const std::string& uri, TDocument& document) {
  if (pushDiagnostics_) {
    Send(Notification("textDocument/publishDiagnostics",
                      {{"uri", uri},
                       {"version", document.Version},
                       {"diagnostics", DiagnosticsJson(document.Errors, document.ErrorCount, document.Text, encoding_)}}));
  }
  for (const auto& id : document.WaitingPulls) Reply(id, DiagnosticReport(document, json::object()));
  document.WaitingPulls.clear();
}

json TServer::DiagnosticReport(const TDocument& document, const json& params) const {
  const json& previous = Member(params, "previousResultId");
  if (previous.is_string() && previous == document.ResultId) return {{"kind", "unchanged"}, {"resultId", document.ResultId}};
  return {{"kind", "full"},
          {"resultId", document.ResultId},
          {"items", DiagnosticsJson(document.Errors, document.ErrorCount, document.Text, encoding_)}};
}

void TServer::PullDiagnostics(const json& id, const json& params) {
  TDocument* document = Find(params);
  if (!document) return Reply(id, {{"kind", "full"}, {"items", json::array()}});
  if (document->Checked) return Reply(id, DiagnosticReport(*document, params));
  document->WaitingPulls.push_back(id);
}

template <typename R>
void TServer::RunJob(const json& id, const std::string& kind, const std::string& uri, TDocument& document,
                     std::function<R(const std::string& text, const std::atomic<bool>& cancel)> work,
                     std::function<void(const TDocument& document, R& result)> answer) {
  // The limit that keeps a document from being checked keeps it from every other request's work
  // too: an outline or a formatting of a huge text would hold its lane for a minute and more.
  if (TooLarge(document)) return RefuseTooLarge(id, uri, document);
  // A newer request of the kind replaces the older one: it is answered now, its work cancelled.
  std::string& latest = document.LatestRequest[kind];
  if (auto older = running_.find(latest); !latest.empty() && older != running_.end()) {
    older->second.Cancel->store(true);
    json olderId = older->second.Id;
    running_.erase(older);
    ReplyError(olderId, kRequestCancelled, "a newer request replaced it");
  }
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  std::string key = IdKey(id);
  latest = key;
  running_[key] = {cancel, id, uri};
  int64_t version = document.Version;
  auto finish = [this, id, key, uri, version, cancel, answer = std::move(answer)](std::shared_ptr<R> result,
                                                                                  const std::string& failure) {
    auto pending = running_.find(key);
    if (pending == running_.end() || pending->second.Cancel != cancel) return;  // cancelled and answered
    running_.erase(pending);
    auto it = documents_.find(uri);
    if (it == documents_.end() || it->second.Version != version)
      return ReplyError(id, kContentModified, "the document changed");
    if (!failure.empty()) return ReplyError(id, kRequestFailed, failure);
    if (!result) return ReplyError(id, kRequestCancelled, "cancelled");
    answer(it->second, *result);
  };
  lanes_.Post(uri, kind, cancel, [text = document.Text.Snapshot(), cancel, work = std::move(work), finish = std::move(finish),
                                   events = &events_]() mutable {
    std::shared_ptr<R> result;
    std::string failure;
    if (!cancel->load()) {
      // Nothing a text holds may end the server: a failure is the request's answer.
      try {
        result = std::make_shared<R>(work(*text, *cancel));
      } catch (const std::exception& e) {
        failure = std::string("the request failed: ") + e.what();
      } catch (...) {
        failure = "the request failed";
      }
    }
    text.reset();
    if (cancel->load()) result.reset();
    events->Push({TEvent::TKind::Task, {}, [finish = std::move(finish), result, failure]() mutable { finish(result, failure); }});
  });
}

void TServer::Formatting(const json& id, const json& params) {
  TDocument& document = Require(params);
  const TLanguage* language = LanguageOf(document);
  TLineEnding ending = LineEndingOf(document);
  RunJob<TFormatResult>(
      id, "formatting", UriOf(params), document,
      [language, ending](const std::string& text, const std::atomic<bool>& cancel) {
        return FormatDocument(text, *language, ending, &cancel);
      },
      [this, id](const TDocument& document, TFormatResult& result) { ReplyWithEdits(id, document, result); });
}

// A formatting answer: the edits, and the reason when the text was left alone.
void TServer::ReplyWithEdits(const json& id, const TDocument& document, const TFormatResult& result) {
  if (!result.Refusal.empty()) ShowMessage(kMessageWarning, result.Refusal);
  json edits = json::array();
  for (const auto& e : result.Edits)
    edits.push_back({{"range", RangeJson(document.Text, e.Start, e.End, encoding_)}, {"newText", e.NewText}});
  Reply(id, std::move(edits));
}

std::pair<size_t, size_t> TServer::ByteRange(const TDocument& document, const json& params) const {
  const json& range = Member(params, "range");
  if (!range.is_object()) throw TInvalidParams("range is missing");
  return {document.Text.Offset(PositionOf(range.at("start")), encoding_),
          document.Text.Offset(PositionOf(range.at("end")), encoding_)};
}

void TServer::RangeFormatting(const json& id, const json& params) {
  TDocument& document = Require(params);
  // Named variables, not a structured binding: lambdas below capture them.
  const auto [rangeFrom, rangeTo] = ByteRange(document, params);
  const size_t from = rangeFrom, to = rangeTo;
  const TLanguage* language = LanguageOf(document);
  TLineEnding ending = LineEndingOf(document);
  RunJob<TFormatResult>(
      id, "rangeFormatting", UriOf(params), document,
      [language, ending, from, to](const std::string& text, const std::atomic<bool>& cancel) {
        return FormatRange(text, from, to, *language, ending, &cancel);
      },
      [this, id](const TDocument& document, TFormatResult& result) { ReplyWithEdits(id, document, result); });
}

void TServer::DocumentSymbols(const json& id, const json& params) {
  TDocument& document = Require(params);
  const TLanguage* language = LanguageOf(document);
  std::string uri = UriOf(params);
  RunJob<TOutline>(
      id, "documentSymbol", uri, document,
      [language](const std::string& text, const std::atomic<bool>& cancel) { return BuildOutline(text, *language, &cancel); },
      [this, id, uri](const TDocument& document, TOutline& outline) {
        Reply(id, SymbolsJson(outline, document.Text, encoding_, hierarchicalSymbols_, uri));
      });
}

void TServer::FoldingRanges(const json& id, const json& params) {
  TDocument& document = Require(params);
  const TLanguage* language = LanguageOf(document);
  RunJob<TOutline>(
      id, "foldingRange", UriOf(params), document,
      [language](const std::string& text, const std::atomic<bool>& cancel) { return BuildOutline(text, *language, &cancel); },
      [this, id](const TDocument& document, TOutline& outline) {
        Reply(id, FoldingRangesJson(outline, document.Text, foldingLimit_));
      });
}

void TServer::Hover(const json& id, const json& params) {
  // From the errors of the check and the index built after it: no scan of the text.
  AtPosition(id, params, [this](const std::string& uri, const TDocumentIndex& index, size_t offset) -> json {
    auto contents = [this](std::string text) {
      return json{{"kind", markdownHover_ ? "markdown" : "plaintext"}, {"value", std::move(text)}};
    };
    auto it = documents_.find(uri);
    const TDocument* document = it == documents_.end() ? nullptr : &it->second;
    if (document && document->Checked) {
      for (const auto& e : document->Errors) {
        if (e.Kind == TErrorKind::Internal) continue;
        if ((offset >= e.Start && offset < e.End) || offset == e.Start) {
          return {{"contents", contents(ErrorHover(e, markdownHover_))},
                  {"range", IndexRangeJson(index, e.Start, e.End, encoding_)}};
        }
      }
    }
    const TWord* word = index.WordAt(offset);
    if (!word || offset >= word->End || !document) return nullptr;
    // A name the index knows: what it declares.
    std::vector<TSymbol> symbols = workspace_.Resolve(uri, index, *word);
    if (!symbols.empty()) {
      // The header tells what a name is; its body, how.
      auto declared = std::find_if(symbols.begin(), symbols.end(), [](const TSymbol& s) { return !s.Decl->Body; });
      const TDeclaration& shown = *(declared != symbols.end() ? declared : symbols.begin())->Decl;
      return {{"contents", contents(NameHover(shown, markdownHover_))},
              {"range", IndexRangeJson(index, word->Start, word->End, encoding_)}};
    }
    if (!word->Keyword) return nullptr;
    TKeywordAt keyword{word->Start, word->End, index.KeyOf(*word)};
    return {{"contents", contents(KeywordHover(keyword, *LanguageOf(*document), markdownHover_))},
            {"range", IndexRangeJson(index, word->Start, word->End, encoding_)}};
  });
}

void TServer::WithIndex(const json& id, const json& params,
                        std::function<void(const std::string& uri, TDocument&, const TDocumentIndex&)> answer) {
  std::string uri = UriOf(params);
  TDocument& document = Require(params);
  if (TooLarge(document)) return RefuseTooLarge(id, uri, document);
  auto call = [uri, answer = std::move(answer)](TDocument& d, const TDocumentIndex& index) { answer(uri, d, index); };
  if (document.Index && document.IndexSerial == document.CheckSerial) return call(document, *document.Index);
  document.WaitingIndex.push_back({id, std::move(call)});
}

void TServer::AtPosition(const json& id, const json& params,
                         std::function<json(const std::string& uri, const TDocumentIndex&, size_t offset)> answer) {
  const json& position = Member(params, "position");
  if (!position.is_object()) throw TInvalidParams("position is missing");
  TPosition at = PositionOf(position);
  WithIndex(id, params, [this, id, at, answer = std::move(answer)](const std::string& uri, TDocument& document,
                                                                   const TDocumentIndex& index) {
    Reply(id, answer(uri, index, document.Text.Offset(at, encoding_)));
  });
}

void TServer::Definition(const json& id, const json& params) {
  AtPosition(id, params, [this](const std::string& uri, const TDocumentIndex& index, size_t offset) {
    return DefinitionJson(workspace_, uri, index, offset, false, encoding_);
  });
}

void TServer::Declaration(const json& id, const json& params) {
  AtPosition(id, params, [this](const std::string& uri, const TDocumentIndex& index, size_t offset) {
    return DefinitionJson(workspace_, uri, index, offset, true, encoding_);
  });
}

void TServer::References(const json& id, const json& params) {
  bool declarations = Member(Member(params, "context"), "includeDeclaration") == true;
  AtPosition(id, params, [this, declarations](const std::string& uri, const TDocumentIndex& index, size_t offset) {
    return ReferencesJson(workspace_, uri, index, offset, declarations, encoding_);
  });
}

void TServer::Highlights(const json& id, const json& params) {
  AtPosition(id, params, [this](const std::string& uri, const TDocumentIndex& index, size_t offset) {
    return HighlightsJson(workspace_, uri, index, offset, encoding_);
  });
}

void TServer::SignatureHelp(const json& id, const json& params) {
  AtPosition(id, params, [this](const std::string& uri, const TDocumentIndex& index, size_t offset) {
    return SignatureHelpJson(workspace_, uri, index, offset);
  });
}

void TServer::DocumentLinks(const json& id, const json& params) {
  WithIndex(id, params, [this, id](const std::string& uri, TDocument&, const TDocumentIndex& index) {
    Reply(id, DocumentLinksJson(uri, index, encoding_));
  });
}

void TServer::WorkspaceSymbols(const json& id, const json& params) {
  const json& query = Member(params, "query");
  Reply(id, WorkspaceSymbolsJson(workspace_, query.is_string() ? query.get<std::string>() : "", encoding_));
}

// Keywords the grammar takes at the caret (a parse of the statement up to it, on the document's
// lane), and the names of the index.
void TServer::Completion(const json& id, const json& params) {
  TDocument& document = Require(params);
  const json& position = Member(params, "position");
  if (!position.is_object()) throw TInvalidParams("position is missing");
  size_t offset = document.Text.Offset(PositionOf(position), encoding_);
  TCompletionContext context = CompletionContextAt(document.Text.Text(), offset);
  // The statement's start from the last index: the text before the caret is the same, or the
  // parse sees a few words more or less.
  size_t from = document.Index ? std::min(document.Index->StatementStart(context.WordStart), context.WordStart) : 0;
  const TLanguage* language = LanguageOf(document);
  std::string uri = UriOf(params);
  RunJob<std::vector<std::string>>(
      id, "completion", uri, document,
      [language, from, context](const std::string& text, const std::atomic<bool>& cancel) {
        if (!context.Qualifier.empty()) return std::vector<std::string>{};
        return ExpectedKeywords(std::string_view(text).substr(from, context.WordStart - from), *language, &cancel);
      },
      [this, id, uri, context](const TDocument& document, std::vector<std::string>& keywords) {
        json items = json::array();
        // A workspace of many scripts has more names than a list shows: the client asks again as
        // the word grows.
        constexpr size_t kMaxNames = 5000;
        bool incomplete = false;
        if (document.Index) {
          std::vector<json> names = CompletionNames(workspace_, uri, *document.Index, context);
          incomplete = names.size() > kMaxNames;
          if (incomplete) {
            std::string_view typed = std::string_view(document.Text.Text()).substr(context.WordStart);
            typed = typed.substr(0, typed.find_first_of(" \t\r\n.,;()"));
            std::erase_if(names, [typed](const json& item) {
              const std::string& label = item["label"].get_ref<const std::string&>();
              return label.size() < typed.size() ||
                     !SameTextIgnoreCase(std::string_view(label).substr(0, typed.size()), typed);
            });
            if (names.size() > kMaxNames) names.resize(kMaxNames);
          }
          for (auto& item : names) items.push_back(std::move(item));
        }
        for (const auto& k : keywords) items.push_back(KeywordItem(k));
        Reply(id, {{"isIncomplete", incomplete}, {"items", std::move(items)}});
      });
}

// From the errors of the last check: a check still running answers with what the text had before.
void TServer::CodeActions(const json& id, const json& params) {
  TDocument& document = Require(params);
  // Named variables, not a structured binding: lambdas below capture them.
  const auto [rangeFrom, rangeTo] = ByteRange(document, params);
  const size_t from = rangeFrom, to = rangeTo;
  if (!document.Checked) return Reply(id, json::array());
  bool oracle = LanguageOf(document) == &OracleLanguage();
  std::string uri = UriOf(params);
  json actions = CodeActionsJson(uri, document.Text, document.Errors, from, to, oracle, encoding_);
  bool touched = std::any_of(document.Errors.begin(), document.Errors.end(), [&](const TErrorRecord& e) {
    return e.Kind != TErrorKind::Internal && e.Start <= to && (e.End >= from || e.Start >= from);
  });
  if (touched && !oracle && !settings_.LanguageGiven) {
    json action = DialectAction(uri, document);
    if (!action.is_null()) actions.push_back(std::move(action));
  }
  Reply(id, std::move(actions));
}

// Errors in the core dialect are often an oracle script's: its vantorel.toml (the project's, or
// a new one at the workspace's top) names the dialect. The client's own setting would win over
// the file, so then there is nothing to offer.
json TServer::DialectAction(const std::string& uri, const TDocument& document) const {
  const std::string line = "dialect = \"oracle\"\n";
  json action = {{"title", "Set the dialect to oracle in " + std::string(cli::kConfigName)}, {"kind", "quickfix"}};
  if (!document.Project.File.empty()) {
    std::ifstream file(document.Project.File, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    std::string text = bytes.str();
    TTextDocument toml(text);
    // A top-level key: before the first table; the one there is replaced.
    size_t at = 0, replaceEnd = 0;
    bool found = false;
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find('\n', start);
      end = end == std::string::npos ? text.size() : end + 1;
      std::string_view l = std::string_view(text).substr(start, end - start);
      size_t solid = l.find_first_not_of(" \t");
      if (solid != std::string_view::npos && l[solid] == '[') break;
      if (solid != std::string_view::npos && l.substr(solid).starts_with("dialect") &&
          l.substr(solid + 7).find_first_not_of(" \t") != std::string_view::npos &&
          l[l.find_first_not_of(" \t", solid + 7)] == '=') {
        at = start;
        replaceEnd = end;
        found = true;
        break;
      }
      start = end;
    }
    std::string newText = line;
    if (found && (replaceEnd == 0 || text[replaceEnd - 1] != '\n')) newText.pop_back();
    json edit = {{"range", RangeJson(toml, at, found ? replaceEnd : 0, encoding_)}, {"newText", newText}};
    action["edit"] = {{"changes", {{FileUri(document.Project.File), json::array({edit})}}}};
    return action;
  }
  if (!createFiles_) return nullptr;
  std::optional<std::string> path = PathOfUri(uri);
  if (!path) return nullptr;
  std::string folder = std::filesystem::path(*path).parent_path().generic_string();
  for (const auto& root : roots_) {
    std::string r = std::filesystem::path(root).lexically_normal().generic_string();
    if (!r.empty() && r.back() == '/') r.pop_back();
    if (path->starts_with(r + "/")) folder = r;
  }
  std::string target = FileUri(folder + "/" + cli::kConfigName);
  json empty = {{"start", {{"line", 0}, {"character", 0}}}, {"end", {{"line", 0}, {"character", 0}}}};
  action["edit"] = {{"documentChanges",
                     json::array({{{"kind", "create"}, {"uri", target}, {"options", {{"ignoreIfExists", true}}}},
                                  {{"textDocument", {{"uri", target}, {"version", nullptr}}},
                                   {"edits", json::array({{{"range", empty}, {"newText", line}}})}}})}};
  return action;
}

void TServer::CancelRequest(const json& params) {
  const json& id = Member(params, "id");
  if (!id.is_number_integer() && !id.is_string()) return;
  std::string key = IdKey(id);
  auto it = running_.find(key);
  if (it != running_.end()) {
    it->second.Cancel->store(true);
    running_.erase(it);
    return ReplyError(id, kRequestCancelled, "cancelled");
  }
  for (auto& [uri, document] : documents_) {
    auto index = std::find_if(document.WaitingIndex.begin(), document.WaitingIndex.end(),
                              [&id](const TDocument::TWaiting& w) { return w.Id == id; });
    if (index != document.WaitingIndex.end()) {
      document.WaitingIndex.erase(index);
      return ReplyError(id, kRequestCancelled, "cancelled");
    }
    auto waiting = std::find(document.WaitingPulls.begin(), document.WaitingPulls.end(), id);
    if (waiting != document.WaitingPulls.end()) {
      document.WaitingPulls.erase(waiting);
      return ReplyError(id, kRequestCancelled, "cancelled");
    }
  }
}

}  // namespace vc::lsp
