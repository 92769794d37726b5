// Reading inputs with a size bound, and replacing files so that no reader or crash ever sees a
// half-written file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace vc::cli {

// The reason for an errno value as a message names it ("permission denied", "symlink loop", ...).
std::string ReasonText(int error);

struct ReadResult {
  bool Ok = false;
  std::string Bytes;
  std::string Error;  // the reason, when not Ok
};

// Reads a whole file (or what a pipe or device gives) of at most maxBytes bytes.
ReadResult ReadBounded(const std::string& path, uint64_t maxBytes);
ReadResult ReadBounded(std::istream& in, uint64_t maxBytes);

// Replaces the file at path by bytes: the text goes into a new file in the target's folder, is
// flushed to disk and renamed over the target, so the target is either the old file or the whole
// new one. A symbolic link is followed to the file it names; an existing file's permissions are
// kept. Returns an empty string, or the reason of the failure.
std::string WriteAtomically(const std::string& path, std::string_view bytes);

// "1048576", "512K", "64M", "1G", "1GiB" (units of 1024); nullopt-like false for anything else.
bool ParseSize(std::string_view text, uint64_t& bytes);

}  // namespace vc::cli
