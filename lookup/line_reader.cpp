#include "lookup/line_reader.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lookup {

namespace {

bool is_line_end(char byte) { return byte == '\n' || byte == '\r'; }

}  // namespace

void ByteSource::skip_to_end()
{
  char skipped[4096];
  while (read(skipped, sizeof skipped) > 0) {
  }
}

// Lines are short, so finding each line end with a call, or a loop that stops
// at each one, costs more than the line: this tests many bytes at a time in a
// register, and the lines of 64 bytes are then taken from the bits.
std::uint64_t LineReader::line_end_mask(const char* bytes, std::size_t size)
{
#if defined(__SSE2__)
  // Sixteen bytes at a time where the processor has it (every x86-64 does).
  if (size == 64) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    std::uint64_t mask = 0;
    for (std::size_t at = 0; at < 64; at += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
      const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr));
      mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(ends))) << at;
    }
    return mask;
  }
#endif
  // Elsewhere, and for the last bytes of a read, eight bytes at a time.
  constexpr std::uint64_t ones = 0x0101010101010101;
  constexpr std::uint64_t low7 = 0x7f7f7f7f7f7f7f7f;
  // The high bit of each byte of `word` that is zero, and no other bit.
  const auto zero_bytes = [](std::uint64_t word) {
    return ~(((word & low7) + low7) | word | low7);
  };
  // One bit per byte of the word, byte k as bit k.
  const auto ends_in = [&](std::uint64_t word) -> std::uint64_t {
    if constexpr (std::endian::native == std::endian::big)
      word = __builtin_bswap64(word);
    const std::uint64_t ends = zero_bytes(word ^ (ones * '\n')) | zero_bytes(word ^ (ones * '\r'));
    return ((ends >> 7) * 0x0102040810204080) >> 56;
  };
  std::uint64_t mask = 0;
  std::size_t at = 0;
  for (; at + 8 <= size; at += 8) {
    std::uint64_t word;  // a fixed-size copy: one load
    std::memcpy(&word, bytes + at, 8);
    mask |= ends_in(word) << at;
  }
  if (at < size) {
    std::uint64_t word = 0;  // a zero byte is neither CR nor LF
    std::memcpy(&word, bytes + at, size - at);
    mask |= ends_in(word) << at;
  }
  return mask;
}

void LineReader::reset() noexcept
{
  pos_ = 0;
  if (source_) {
    end_ = 0;
  } else {
    bytes_ = memory_.data();
    end_ = memory_.size();
  }
}

void LineReader::allocate()
{
  if (!buffer_) {
    buffer_ = std::make_unique_for_overwrite<char[]>(2 * read_size_);
    bytes_ = buffer_.get();
  }
}

bool LineReader::refill()
{
  if (!source_)
    return false;  // bytes in memory come in one piece
  allocate();
  pos_ = end_ = 0;
  end_ = source_->read(buffer_.get(), read_size_);
  return end_ > 0;
}

bool LineReader::read_more(std::size_t keep)
{
  if (!source_) {
    pos_ = keep;
    return false;
  }
  allocate();
  const std::size_t kept = end_ - keep;
  std::memmove(buffer_.get(), buffer_.get() + keep, kept);
  pos_ = 0;
  end_ = kept;
  const std::size_t count = source_->read(buffer_.get() + kept, read_size_);
  end_ += count;
  return count > 0;
}

bool LineReader::eof() { return pos_ == end_ && !refill(); }

void LineReader::consume_line_end()
{
  if (bytes_[pos_++] == '\n')
    return;
  // A CR may pair with an LF that only the next read brings.
  if (pos_ == end_ && !refill())
    return;
  if (bytes_[pos_] == '\n')
    ++pos_;
}

bool LineReader::read_line(std::string& line)
{
  line.clear();
  bool read = false;
  for_each_line([&](std::string_view given) {
    line.assign(given);
    read = true;
    return false;  // one line only
  });
  return read;
}

bool LineReader::find_line_by_lines(std::string_view word)
{
  bool found = false;
  for_each_line([&](std::string_view line) {
    found = line.size() == word.size() && line == word;
    return !found;
  });
  return found;
}

bool LineReader::find_line(std::string_view word)
{
  // A line never holds a line end, and the empty line has its own rules (none
  // after a final line end): both cases are rare enough for the plain loop.
  const std::size_t length = word.size();
  if (length > longest_line_) {
    // No line given is that long; the reader ends at the end, as after any
    // search that fails.
    if (source_)
      source_->skip_to_end();
    pos_ = end_ = 0;
    return false;
  }
  if (length == 0 || length > read_size_ || word.find_first_of("\r\n") != std::string_view::npos)
    return find_line_by_lines(word);

  // A line equals `word` exactly where `word` occurs with a line end or the
  // start just before it and a line end or the end just after it.
  // Invariant: no occurrence starting before pos_ can match, and `at_line_start`
  // tells whether a line starts at bytes_[pos_].
  bool at_line_start = true;
  bool at_file_end = false;
  for (;;) {
    const char* const base = bytes_;
    std::size_t from = pos_;
    std::size_t undecided = end_;  // first occurrence that needs bytes not read yet
    while (end_ - from >= length) {
      const void* hit = memmem(base + from, end_ - from, word.data(), length);
      if (!hit)
        break;
      const std::size_t start = static_cast<std::size_t>(static_cast<const char*>(hit) - base);
      const std::size_t after = start + length;
      const bool starts_line = start == pos_ ? at_line_start : is_line_end(base[start - 1]);
      if (starts_line && after == end_ && !at_file_end) {
        undecided = start;
        break;
      }
      if (starts_line && (after == end_ || is_line_end(base[after]))) {
        pos_ = after;
        if (pos_ < end_)
          consume_line_end();
        return true;
      }
      from = start + 1;
    }
    if (at_file_end) {
      pos_ = end_;
      return false;
    }
    // Keep every byte from which a match could still start: the last length
    // bytes, or the undecided occurrence, whichever comes first.
    std::size_t keep = end_ >= length ? end_ - length : 0;
    keep = std::max(std::min(keep, undecided), pos_);
    if (keep > pos_)
      at_line_start = is_line_end(base[keep - 1]);
    at_file_end = !read_more(keep);
  }
}

}  // namespace lookup
