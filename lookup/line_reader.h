#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lookup {

// Where a LineReader's bytes come from: a file, standard input, a file read
// through a test's failing file system.
class ByteSource {
public:
  virtual ~ByteSource() = default;
  // Up to `size` bytes into `into`; 0 at the end. A failure throws, or ends
  // the bytes (0) when the source keeps its error for its owner to tell.
  virtual std::size_t read(char* into, std::size_t size) = 0;
  // Goes past every byte left without giving them. Reads them all unless the
  // source can do better (a regular file seeks to its end).
  virtual void skip_to_end();
};

// The lines of a word list, and of everything else read as one: the window's
// search, zorv-check's standard input, zorv-find, the import and the count of a
// list's words all split bytes into lines here, by one set of rules.
//
// A line ends at LF, at CR, or at CR LF taken together (also when the CR is the
// last byte of one read and the LF the first of the next); LF CR is two line ends.
// A final line needs no line end, and bytes that end with one have no empty line
// after it. Every other byte, NUL and 0x1A included, is data: nothing is trimmed,
// folded or converted.
//
// A reader of words may give the most bytes a line can have: a longer line is
// then no line at all for for_each_line(), read_line() and find_line(), or only
// its first bytes, marked cut, for for_each_cut_line(). Its bytes past that bound
// are skipped without being kept, so that memory stays bounded whatever the
// bytes hold.
class LineReader {
public:
  // `read_size` is the number of bytes asked of the source per read.
  // `longest_line` is the most bytes of a line given to the caller.
  explicit LineReader(ByteSource& source, std::size_t read_size = default_read_size,
                      std::size_t longest_line = no_longest_line)
      : source_(&source), read_size_(read_size), longest_line_(longest_line)
  {
  }
  // The lines of bytes already in memory, which must outlive the reader; the
  // lines given are views into them, without a copy.
  explicit LineReader(std::string_view bytes, std::size_t longest_line = no_longest_line)
      : read_size_(bytes.size()), longest_line_(longest_line), memory_(bytes)
  {
    reset();
  }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Forgets the bytes read ahead, for a source that starts again (a file
  // opened or rewound); bytes in memory are read again from their start.
  void reset() noexcept;
  // True when no byte is left; may read from the source to find out.
  bool eof();
  // The bytes up to the next line end or the end; the line end is consumed. At
  // the end the line is empty and nothing is consumed. False when no line was
  // left: at the end, or when only lines over the bound were (which eof()
  // cannot tell without reading them).
  bool read_line(std::string& line);
  // Reads on from a line start until a line holds exactly `word`, and leaves the
  // reader after that line. Gives the answer of read_line() in a loop, but scans
  // whole buffers at memory speed instead of copying line after line.
  bool find_line(std::string_view word);
  // Calls `visit` with each line from here to the end, or until it returns
  // false, without copying them: `visit(std::string_view line)` gets a view
  // valid during the call only (or as long as the bytes, when they are in
  // memory), and returns false to stop the reading after that line.
  template <typename Visit> void for_each_line(Visit&& visit)
  {
    lines<false>([&](std::string_view line, bool) { return visit(line); });
  }
  // The same, with the lines over the bound too: `visit(line, cut)` gets the
  // first longest_line bytes of such a line and cut true.
  template <typename Visit> void for_each_cut_line(Visit&& visit) { lines<true>(visit); }

  // Small enough for the buffer to stay in cache and below malloc's mmap
  // threshold (128 KiB by default), above which each buffer is a fresh mapping
  // that a one-shot process such as zorv-check pays for in page faults; large
  // enough that the system calls cost little beside the scanning.
  static constexpr std::size_t default_read_size = 32 * 1024;
  static constexpr std::size_t no_longest_line = static_cast<std::size_t>(-1);

private:
  template <bool give_cut, typename Visit> void lines(Visit&& visit);
  // Bit i set when bytes[i] is a CR or an LF, for the `size` (at most 64)
  // bytes at `bytes`.
  static std::uint64_t line_end_mask(const char* bytes, std::size_t size);
  // Empties the buffer and reads the next block; false at the end.
  bool refill();
  // Keeps the bytes from `keep` on at the front of the buffer and reads more after
  // them; false at the end.
  bool read_more(std::size_t keep);
  // Consumes the CR, LF or CR LF at the current position.
  void consume_line_end();
  bool find_line_by_lines(std::string_view word);
  // Points bytes_ at a buffer of twice read_size_ (a kept tail and one read).
  void allocate();

  ByteSource* source_ = nullptr;  // none when the bytes are in memory_
  std::size_t read_size_;
  std::size_t longest_line_;
  std::string_view memory_;
  std::unique_ptr<char[]> buffer_;
  const char* bytes_ = nullptr;  // buffer_, or memory_'s bytes
  std::size_t pos_ = 0;          // next unread byte in bytes_
  std::size_t end_ = 0;          // end of the bytes read into bytes_
};

// Here, so that a visitor known where it is called compiles into the loop:
// it runs once for every line of a file.
template <bool give_cut, typename Visit> void LineReader::lines(Visit&& visit)
{
  std::string split;      // a line that runs over the end of a read; its kept start when cut
  bool too_long = false;  // the line being read is longer than longest_line_
  while (pos_ < end_ || !eof()) {
    const char* const bytes = bytes_;
    std::size_t start = pos_;  // of the line being read
    bool refilled = false;
    for (std::size_t chunk = pos_; chunk < end_ && !refilled; chunk += 64) {
      for (std::uint64_t ends =
               line_end_mask(bytes + chunk, std::min<std::size_t>(64, end_ - chunk));
           ends != 0 && !refilled; ends &= ends - 1) {
        const std::size_t at = chunk + static_cast<std::size_t>(std::countr_zero(ends));
        if (at < start)
          continue;  // the LF of a CR LF
        std::string_view line(bytes + start, at - start);
        bool more = true;
        // Before the line end is consumed, which may read over the buffer.
        if (!too_long && split.size() + line.size() <= longest_line_) {
          if (!split.empty()) {
            split.append(line);
            line = split;
          }
          more = visit(line, false);
        } else if constexpr (give_cut) {
          if (!too_long)
            split.append(line.substr(0, longest_line_ - split.size()));
          more = visit(std::string_view(split), true);
        }
        split.clear();
        too_long = false;
        if (bytes[at] == '\n' || at + 1 < end_) {
          pos_ = at + 1 + (bytes[at] == '\r' && bytes[at + 1] == '\n');
        } else {
          pos_ = at;
          consume_line_end();  // a CR last in the buffer: the LF may come next
          refilled = true;
        }
        if (!more)
          return;
        start = pos_;
      }
    }
    if (refilled)
      continue;
    // The bytes after the last line end are the start of a line that the next
    // read goes on with, or the last line of bytes without a final line end.
    if (!source_ && !too_long && split.empty() && start < end_ && end_ - start <= longest_line_) {
      // Bytes in memory have no next read: the last line is a view of them.
      pos_ = end_;
      visit(std::string_view(bytes + start, end_ - start), false);
      return;
    }
    if (too_long) {
    } else if (split.size() + (end_ - start) > longest_line_) {
      too_long = true;
      if constexpr (give_cut)
        split.append(bytes + start, longest_line_ - split.size());
      else
        split.clear();
    } else {
      split.append(bytes + start, end_ - start);
    }
    pos_ = end_;
    if (eof() && (!split.empty() || too_long)) {
      if (!too_long)
        visit(std::string_view(split), false);
      else if constexpr (give_cut)
        visit(std::string_view(split), true);
    }
  }
}

}  // namespace lookup
