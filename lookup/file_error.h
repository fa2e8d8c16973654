#pragma once

#include <stdexcept>
#include <string>

namespace lookup {

// The reason given for a list file that is a FIFO, a device or a socket; the
// import refuses such files with the same words.
inline constexpr const char* not_regular_file = "not a regular file";

// What a failed open, end-of-file test, line read or close of a TextFile raises.
// what() is the short message a user may be shown ("File not found", ...);
// the path and the system's error number stay available for diagnostics.
class FileError : public std::runtime_error {
public:
  // `reason` replaces the system's wording in reason() when the error number
  // alone would mislead.
  FileError(std::string path, int error_number, std::string reason = {});

  const std::string& path() const noexcept { return path_; }
  // The system's own wording, or the reason given in its place.
  std::string reason() const;
  // True when a reason was given: it then says more than what() does.
  bool has_own_reason() const noexcept { return !reason_.empty(); }

private:
  std::string path_;
  int error_number_;
  std::string reason_;
};

// The message for a system error number: the three usual failures in words, any
// other as "Unknown Run-Time error : %3.3d".
std::string file_error_message(int error_number);

}  // namespace lookup
