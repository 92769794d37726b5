// The protocol's framing: every message is a header block (Content-Length, optionally
// Content-Type, each line ending in CR LF, the block in an empty line) and then exactly
// Content-Length bytes of JSON. The decoder takes bytes as they arrive, in pieces of any size.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vc::lsp {

class TFrameDecoder {
 public:
  explicit TFrameDecoder(size_t maxBody) : maxBody_(maxBody) {}

  void Feed(std::string_view bytes);

  enum class TStatus {
    Message,    // `out` holds the next message's body
    NeedMore,   // nothing complete yet
    Oversized,  // a message longer than the limit is being skipped; `out` says why
    Broken,     // the headers cannot be read: the stream is lost; `out` says why
  };
  TStatus Next(std::string& out);

 private:
  TStatus ReadHeaders(std::string& out);
  void Compact();

  size_t maxBody_;
  std::string buffer_;
  size_t consumed_ = 0;        // bytes of buffer_ already taken
  size_t searchedTo_ = 0;      // where the search for the header block's end resumes
  size_t bodyLength_ = 0;      // of the message whose headers were read
  bool haveHeaders_ = false;
  size_t skipping_ = 0;        // body bytes of an oversized message still to drop
  bool broken_ = false;
};

// Writes whole messages to a file descriptor.
class TFrameWriter {
 public:
  explicit TFrameWriter(int fd) : fd_(fd) {}
  // False once the other side is gone.
  bool Write(std::string_view body);

 private:
  int fd_;
  bool failed_ = false;
};

}  // namespace vc::lsp
