#include "lsp/Framing.h"

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "util/OxStrings.h"

namespace vc::lsp {

namespace {

constexpr size_t kMaxHeaderBytes = 8192;
constexpr std::string_view kHeaderEnd = "\r\n\r\n";


std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

void TFrameDecoder::Feed(std::string_view bytes) {
  if (broken_) return;
  if (skipping_ > 0) {
    size_t drop = std::min(skipping_, bytes.size());
    skipping_ -= drop;
    bytes.remove_prefix(drop);
  }
  buffer_.append(bytes);
}

void TFrameDecoder::Compact() {
  // Dropping the taken prefix costs a copy of the rest: do it only when the prefix dominates.
  if (consumed_ > 0 && consumed_ >= buffer_.size() / 2) {
    buffer_.erase(0, consumed_);
    searchedTo_ -= std::min(searchedTo_, consumed_);
    consumed_ = 0;
  }
}

TFrameDecoder::TStatus TFrameDecoder::ReadHeaders(std::string& out) {
  // Blank lines between messages are tolerated.
  while (consumed_ + 1 < buffer_.size() && buffer_[consumed_] == '\r' && buffer_[consumed_ + 1] == '\n') consumed_ += 2;
  if (consumed_ < buffer_.size() && buffer_[consumed_] == '\n') ++consumed_;
  if (searchedTo_ < consumed_) searchedTo_ = consumed_;
  size_t end = buffer_.find(kHeaderEnd, std::max(consumed_, searchedTo_ >= 3 ? searchedTo_ - 3 : 0));
  if (end == std::string::npos) {
    searchedTo_ = buffer_.size();
    if (buffer_.size() - consumed_ > kMaxHeaderBytes) {
      broken_ = true;
      out = "no end of the header block within " + std::to_string(kMaxHeaderBytes) + " bytes";
      return TStatus::Broken;
    }
    return TStatus::NeedMore;
  }
  std::string_view block(buffer_.data() + consumed_, end - consumed_);
  consumed_ = end + kHeaderEnd.size();
  searchedTo_ = consumed_;
  bool haveLength = false;
  size_t length = 0;
  while (!block.empty()) {
    size_t eol = block.find("\r\n");
    std::string_view line = block.substr(0, eol);
    block = eol == std::string_view::npos ? std::string_view() : block.substr(eol + 2);
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) {
      broken_ = true;
      out = "a header line without a colon";
      return TStatus::Broken;
    }
    if (!SameTextIgnoreCase(Trim(line.substr(0, colon)), "Content-Length")) continue;
    std::string_view value = Trim(line.substr(colon + 1));
    auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
    if (ec != std::errc() || ptr != value.data() + value.size() || value.empty()) {
      broken_ = true;
      out = "Content-Length is not a number";
      return TStatus::Broken;
    }
    haveLength = true;
  }
  if (!haveLength) {
    broken_ = true;
    out = "a message without Content-Length";
    return TStatus::Broken;
  }
  if (length > maxBody_) {
    size_t available = std::min(length, buffer_.size() - consumed_);
    consumed_ += available;
    skipping_ = length - available;
    Compact();
    out = "a message of " + std::to_string(length) + " bytes is longer than the limit of " + std::to_string(maxBody_) +
          " bytes and was skipped";
    return TStatus::Oversized;
  }
  bodyLength_ = length;
  haveHeaders_ = true;
  return TStatus::Message;
}

TFrameDecoder::TStatus TFrameDecoder::Next(std::string& out) {
  if (broken_) return TStatus::Broken;
  if (skipping_ > 0) return TStatus::NeedMore;
  if (!haveHeaders_) {
    Compact();
    TStatus status = ReadHeaders(out);
    if (status != TStatus::Message) return status;
  }
  if (buffer_.size() - consumed_ < bodyLength_) {
    // A large body arrives in many pieces: make room for it once.
    if (buffer_.capacity() < consumed_ + bodyLength_) buffer_.reserve(consumed_ + bodyLength_);
    return TStatus::NeedMore;
  }
  out.assign(buffer_, consumed_, bodyLength_);
  consumed_ += bodyLength_;
  haveHeaders_ = false;
  Compact();
  return TStatus::Message;
}

bool TFrameWriter::Write(std::string_view body) {
  if (failed_) return false;
  std::string frame = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  frame.append(body);
  std::string_view rest = frame;
  while (!rest.empty()) {
    ssize_t n = ::write(fd_, rest.data(), rest.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      failed_ = true;
      return false;
    }
    rest.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace vc::lsp
