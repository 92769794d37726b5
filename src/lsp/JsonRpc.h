// JSON-RPC 2.0 as the protocol uses it: what kind a message is, the error codes, and the messages
// the server sends.
#pragma once

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vc::lsp {

using json = nlohmann::json;

enum TErrorCode : int {
  kParseError = -32700,
  kInvalidRequest = -32600,
  kMethodNotFound = -32601,
  kInvalidParams = -32602,
  kInternalError = -32603,
  kServerNotInitialized = -32002,
  kRequestFailed = -32803,
  kContentModified = -32801,
  kRequestCancelled = -32800,
};

// Thrown by a handler whose params lack what it needs: the request is answered InvalidParams.
class TInvalidParams : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What an incoming message is. Anything else is an invalid request.
enum class TMessageKind { Request, Notification, Response, Invalid };

struct TIncoming {
  TMessageKind Kind = TMessageKind::Invalid;
  json Id;             // requests and responses: a number or a string; null otherwise
  std::string Method;  // requests and notifications
  json Params;         // null when absent
  std::string Problem; // why it is invalid
};

TIncoming Classify(json message);

json Response(const json& id, json result);
json ErrorResponse(const json& id, int code, std::string_view message);
json Notification(std::string_view method, json params);
json Request(const json& id, std::string_view method, json params);

// The message's text. Strings that are not UTF-8 are written with replacement characters rather
// than refused: a token's text may split a character.
std::string Serialize(const json& message);

// A key for a request id: 1 and "1" are different ids.
std::string IdKey(const json& id);

}  // namespace vc::lsp
