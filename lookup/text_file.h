#pragma once

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace lookup {

// A read-only text file read line by line, as the word list is stored.
//
// A line ends at LF, at CR, or at CR LF taken together (also when the CR is the
// last byte of one read and the LF the first of the next); LF CR is two line ends.
// A final line needs no line end, and a file that ends with one has no empty line
// after it. Every other byte, NUL and 0x1A included, is data: nothing is trimmed,
// folded or converted, and a line has no length limit.
//
// Every failure raises FileError; no operation goes on past a failed step.
class TextFile {
public:
  // `read_size` is the number of bytes asked of the system per read.
  explicit TextFile(std::size_t read_size = default_read_size) : read_size_(read_size) {}
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Stores the path; touches no file. The handle is closed.
  void bind(std::string path);
  // Opens the bound path read-only at its first byte, closing the handle first if
  // it is open. On failure the handle stays closed.
  void reset();
  // True when no byte is left; may read from the file to find out.
  bool eof();
  // The bytes up to the next line end or the end of the file; the line end is
  // consumed. At the end of the file the line is empty and nothing is consumed.
  void read_line(std::string& line);
  // Reads on from a line start until a line holds exactly `word`, and leaves the
  // handle after that line. Gives the answer of read_line() in a loop, but scans
  // whole buffers at memory speed instead of copying line after line.
  bool find_line(std::string_view word);
  // Calls `visit` with each line from here to the end of the file, or until it
  // returns false, without copying them (a view valid during the call only).
  // read_line() is this for one line.
  template <typename Visit> void for_each_line(Visit&& visit);
  // Closes the descriptor; closing a closed handle does nothing.
  void close();

  bool is_open() const noexcept { return fd_ >= 0; }
  const std::string& path() const noexcept { return path_; }

  // Small enough for the buffer to stay in cache and below malloc's mmap
  // threshold, which a one-shot process such as zorv-check pays for in page
  // faults; large enough for few system calls (see docs/benchmarks.md).
  static constexpr std::size_t default_read_size = 32 * 1024;

private:
  void require_open() const;
  // Empties the buffer and reads the next block; false at the end of the file.
  bool refill();
  // Keeps the bytes from `keep` on at the front of the buffer and reads more after
  // them; false at the end of the file.
  bool read_more(std::size_t keep);
  std::size_t read_block(char* into, std::size_t size);
  // Consumes the CR, LF or CR LF at the current position.
  void consume_line_end();
  bool find_line_by_lines(std::string_view word);

  std::size_t read_size_;
  std::string path_;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;  // twice read_size_: a kept tail and one read
  std::size_t pos_ = 0;             // next unread byte in buffer_
  std::size_t end_ = 0;             // end of the bytes read into buffer_
};

template <typename Visit> void TextFile::for_each_line(Visit&& visit)
{
  std::string split;  // a line that runs over the end of a read
  while (pos_ < end_ || !eof()) {
    const char* start = buffer_.get() + pos_;
    const std::size_t available = end_ - pos_;
    const auto* lf = static_cast<const char*>(std::memchr(start, '\n', available));
    const char* stop = lf ? lf : start + available;
    // Lines are short: a plain loop finds a CR sooner than a call would.
    for (const char* p = start; p < stop; ++p)
      if (*p == '\r') {
        stop = p;
        break;
      }
    const std::size_t length = static_cast<std::size_t>(stop - start);
    if (length == available) {
      split.append(start, available);
      pos_ = end_;
      if (eof())
        visit(std::string_view(split));
      continue;
    }
    std::string_view line(start, length);
    if (!split.empty()) {
      split.append(start, length);
      line = split;
    }
    // Before the line end is consumed, which may read over the buffer.
    const bool more = visit(line);
    split.clear();
    pos_ += length;
    if (buffer_[pos_] == '\n')
      ++pos_;  // the usual line end, without the call
    else
      consume_line_end();
    if (!more)
      return;
  }
}

}  // namespace lookup
