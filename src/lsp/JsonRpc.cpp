#include "lsp/JsonRpc.h"

namespace vc::lsp {

TIncoming Classify(json message) {
  TIncoming in;
  if (!message.is_object()) {
    in.Problem = message.is_array() ? "batches are not supported" : "a message must be an object";
    return in;
  }
  auto id = message.find("id");
  bool hasId = id != message.end();
  if (hasId && !id->is_number_integer() && !id->is_string()) {
    // A null id is allowed only in answers to messages whose id could not be read.
    if (!id->is_null() || message.contains("method")) {
      in.Problem = "an id must be a number or a string";
      return in;
    }
  }
  if (hasId) in.Id = *id;
  auto method = message.find("method");
  if (method != message.end()) {
    if (!method->is_string()) {
      in.Problem = "a method must be a string";
      return in;
    }
    in.Method = method->get<std::string>();
    auto params = message.find("params");
    if (params != message.end()) {
      if (!params->is_object() && !params->is_array() && !params->is_null()) {
        in.Problem = "params must be an object or an array";
        return in;
      }
      in.Params = std::move(*params);
    }
    in.Kind = hasId ? TMessageKind::Request : TMessageKind::Notification;
    return in;
  }
  if (hasId && (message.contains("result") || message.contains("error"))) {
    in.Kind = TMessageKind::Response;
    auto result = message.find("result");
    in.Params = result != message.end() ? std::move(*result) : json();
    return in;
  }
  in.Problem = "neither a request, a notification nor a response";
  return in;
}

json Response(const json& id, json result) { return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}}; }

json ErrorResponse(const json& id, int code, std::string_view message) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}};
}

json Notification(std::string_view method, json params) {
  return {{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

json Request(const json& id, std::string_view method, json params) {
  return {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}};
}

std::string Serialize(const json& message) { return message.dump(-1, ' ', false, json::error_handler_t::replace); }

std::string IdKey(const json& id) { return Serialize(id); }

}  // namespace vc::lsp
