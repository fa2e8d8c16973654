#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace lookup {

// The words wanted from one file, found by their bytes while every line of the
// file goes past once: open addressing over a cheap hash, behind a filter of
// one bit per word. A slot holds an entry's index and the high half of its
// hash, so that most lines are told apart without touching the words.
//
// The table holds views: the words added must outlive it. It holds fewer than
// 2^31 words, its indexes being 32 bits wide.
class WordTable {
public:
  // Adds a word; the same word may come more than once. Its index is the
  // number of words added before it.
  void add(std::string_view word) { words_.push_back(word); }
  // Gathers equal words and builds the slots and the filter; call once, after
  // the adds and before the lines.
  void build();
  bool empty() const noexcept { return words_.empty(); }

  // Marks the word equal to `line` seen; false once every word has been seen,
  // so that the rest of the file need not be read. Inline, as it runs once for
  // every line of the file.
  bool see(std::string_view line)
  {
    const Ends line_ends = ends(line);
    const std::uint64_t bit = filter_bit(line.size(), line_ends);
    if (!(filter_[bit / 64] & (std::uint64_t{1} << (bit % 64))))
      return true;
    const std::uint64_t slot = slots_[find_slot(line, hash(line.size(), line_ends))];
    if (slot != 0) {
      Entry& entry = entries_[entry_index(slot)];
      if (!entry.seen) {
        entry.seen = true;
        --left_;
      }
    }
    return left_ > 0;
  }

  // Whether the word added as `index` equals a line seen.
  bool seen(std::size_t index) const { return entries_[entry_of_[index]].seen; }

private:
  // A distinct word: the first of its adds, and whether a line held it. Small,
  // since a batch may hold a hundred thousand of them.
  struct Entry {
    std::uint32_t word;
    bool seen;
  };

  static constexpr std::uint64_t low_half = 0xFFFFFFFF;

  static std::size_t entry_index(std::uint64_t slot) { return (slot & low_half) - 1; }

  // A word's first and last bytes: eight of each when it is longer than
  // eight, else four (overlapping, and then covering it), else the bytes
  // themselves in `first`. Loads of fixed sizes, which compile to single
  // moves; the branch goes the same way for most lines of a file, as each file
  // holds words of one side of eight bytes or the other. Bytes in the middle
  // of a long line are left to the comparison.
  struct Ends {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
  };
  static Ends ends(std::string_view word)
  {
    const std::size_t size = word.size();
    Ends ends;
    if (size > 8) {
      std::memcpy(&ends.first, word.data(), 8);
      std::memcpy(&ends.last, word.data() + size - 8, 8);
    } else if (size >= 4) [[likely]] {
      std::uint32_t first = 0, last = 0;
      std::memcpy(&first, word.data(), 4);
      std::memcpy(&last, word.data() + size - 4, 4);
      ends.first = first;
      ends.last = last;
    } else {
      for (std::size_t i = 0; i < size; ++i)
        ends.first = ends.first << 8 | static_cast<unsigned char>(word[i]);
    }
    return ends;
  }

  // The word's bit in the filter, from its length and ends: one
  // multiplication each, as every line of a file pays for it.
  std::uint64_t filter_bit(std::size_t size, Ends ends) const
  {
    return ((ends.first ^ size) * 0x9E3779B97F4A7C15ull + ends.last * 0xC2B2AE3D27D4EB4Full) >>
           filter_shift_;
  }

  // The word's hash for the slots, from its length and ends, mixed further:
  // only the lines that pass the filter pay for it.
  static std::uint64_t hash(std::size_t size, Ends ends)
  {
    std::uint64_t h = (ends.first ^ (size * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
    h = (h ^ (h >> 29) ^ ends.last) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
  }

  // The slot of `word`: the one that holds it, or the empty one where it goes.
  std::size_t find_slot(std::string_view word, std::uint64_t hashed) const
  {
    const std::uint64_t high = hashed & ~low_half;
    for (std::size_t at = hashed & slot_mask_;; at = (at + 1) & slot_mask_) {
      const std::uint64_t slot = slots_[at];
      if (slot == 0 ||
          ((slot & ~low_half) == high && words_[entries_[entry_index(slot)].word] == word))
        return at;
    }
  }

  std::vector<std::string_view> words_;  // as added
  std::vector<Entry> entries_;           // one per distinct word
  std::vector<std::uint32_t> entry_of_;  // for each word added, its entry
  std::vector<std::uint64_t> slots_;     // 0 for an empty slot
  std::size_t slot_mask_ = 0;
  std::vector<std::uint64_t> filter_;
  unsigned filter_shift_ = 64;  // leaves the filter's bit number
  std::size_t left_ = 0;        // entries not seen yet
};

}  // namespace lookup
