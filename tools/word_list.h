#pragma once

#include <array>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tools {

// The spellings under which a word goes into the word list: its game spelling
// (capitals A to Z only: accents dropped, Œ as OE, Æ as AE) and, when it differs,
// its accented upper-case spelling, so that the word typed with accents is found.
struct Spellings {
  std::string plain;
  std::string accented;  // empty when the same as plain
};

enum class Rejection { invalid_utf8, not_a_letter, too_short, too_long };

// What is wrong with a rejected line, in words.
const char* describe(Rejection rejection);

inline constexpr std::size_t shortest_word = 2;
inline constexpr std::size_t longest_word = 15;

// The spellings of one line of a word list; blanks around the word are ignored.
std::variant<Spellings, Rejection> clean_word(std::string_view line);

// A list of words read line by line: what it holds, and each line rejected with
// its number (counted from 1, a line ending at LF). Blank lines are neither.
struct RejectedLine {
  std::size_t number;
  Rejection reason;
};
struct ParsedList {
  std::vector<Spellings> words;
  std::vector<RejectedLine> rejected;
};
ParsedList parse_word_list(std::string_view contents);

// Collects words and gives them sorted, without duplicates, split by byte length
// into the three files of the word list.
class WordList {
public:
  void add(const Spellings& word);
  // Drops every two-letter word collected and takes `words` instead.
  void replace_two_letter_words(const std::vector<Spellings>& words);
  std::array<std::vector<std::string>, 3> split() const;
  std::size_t plain_count() const { return plain_.size(); }

private:
  std::set<std::string> plain_;
  std::set<std::string> accented_;
};

// Writes the three files into `folder`, each to a temporary file first and then
// renamed over the old one, so that a reader sees either the old file or the new
// one whole. The renames start only once all three are written: when writing
// fails, no file of the folder has changed.
// Throws std::system_error.
void write_word_list(const std::string& folder,
                     const std::array<std::vector<std::string>, 3>& files);

}  // namespace tools
