#include <gtest/gtest.h>

#include "lsp/Framing.h"

namespace vc::lsp {
namespace {

using TStatus = TFrameDecoder::TStatus;

std::string Frame(const std::string& body, const std::string& extraHeader = "") {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n" + extraHeader + "\r\n" + body;
}

std::vector<std::string> Drain(TFrameDecoder& decoder, std::vector<TStatus>* others = nullptr) {
  std::vector<std::string> bodies;
  std::string out;
  for (;;) {
    TStatus status = decoder.Next(out);
    if (status == TStatus::Message) bodies.push_back(out);
    else if (status == TStatus::NeedMore) return bodies;
    else if (others) others->push_back(status);
    if (status == TStatus::Broken) return bodies;
  }
}

TEST(Framing, MessagesSplitAtEveryByteOrSentTogetherComeOutWhole) {
  std::string stream = Frame("{\"a\":1}") + Frame("{\"b\":\"\xC3\xA9\"}", "Content-Type: application/vscode-jsonrpc; charset=utf-8\r\n") +
                       "\r\n" + Frame("[]");
  for (size_t piece : {size_t{1}, size_t{2}, size_t{7}, stream.size()}) {
    SCOPED_TRACE(piece);
    TFrameDecoder decoder(1000);
    std::vector<std::string> bodies;
    for (size_t i = 0; i < stream.size(); i += piece) {
      decoder.Feed(std::string_view(stream).substr(i, piece));
      for (auto& b : Drain(decoder)) bodies.push_back(b);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"{\"a\":1}", "{\"b\":\"\xC3\xA9\"}", "[]"}));
  }
}

TEST(Framing, HeaderNamesIgnoreCaseAndBlanks) {
  TFrameDecoder decoder(1000);
  decoder.Feed("content-length:   3 \r\n\r\nabc");
  EXPECT_EQ(Drain(decoder), std::vector<std::string>{"abc"});
}

TEST(Framing, AnOversizedMessageIsSkippedAndTheNextOneRead) {
  TFrameDecoder decoder(10);
  std::vector<TStatus> others;
  decoder.Feed(Frame(std::string(15, 'x')).substr(0, 25));
  EXPECT_TRUE(Drain(decoder, &others).empty());
  decoder.Feed(std::string(12, 'x') + Frame("ok"));
  EXPECT_EQ(Drain(decoder, &others), std::vector<std::string>{"ok"});
  EXPECT_EQ(others, std::vector<TStatus>{TStatus::Oversized});
}

TEST(Framing, UnreadableHeadersBreakTheStream) {
  for (const std::string& bad : std::vector<std::string>{"Content-Length: x\r\n\r\n{}", "Content-Type: a\r\n\r\n{}", "garbage\r\n\r\n",
                          "Content-Length: 99999999999999999999999\r\n\r\n", std::string(9000, 'h')}) {
    SCOPED_TRACE(bad.substr(0, 30));
    TFrameDecoder decoder(1000);
    std::vector<TStatus> others;
    decoder.Feed(bad);
    EXPECT_TRUE(Drain(decoder, &others).empty());
    EXPECT_EQ(others, std::vector<TStatus>{TStatus::Broken});
    decoder.Feed(Frame("{}"));  // nothing after it counts
    EXPECT_TRUE(Drain(decoder).empty());
  }
}

}  // namespace
}  // namespace vc::lsp
