#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "lookup/text_file.h"

namespace lookup {

// The word list: three files of words split by their length in bytes.
inline constexpr std::array<const char*, 3> dictionary_file_names = {"dicot1.txt", "dicot2.txt",
                                                                     "dicot3.txt"};

// Index (0, 1, 2) of the file that holds words of `bytes` bytes: 1 to 8, 9 or 10,
// 11 and more.
std::size_t length_class(std::size_t bytes);

// The three handles of the word list, owned elsewhere, seen as one dictionary.
class Dictionary {
public:
  Dictionary(TextFile& short_words, TextFile& middle_words, TextFile& long_words);

  // Binds the three handles to their files in `folder`.
  void bind(const std::string& folder);
  // Opens the three files in order; the first failure is raised and the handles
  // after it stay closed.
  void open();
  // Reads the file of the word's class from its first line to the first line that
  // holds exactly `word`. Nothing is kept between searches, so a file changed,
  // added or removed since shows at once.
  bool contains(std::string_view word);
  // Closes the open handles; a closed one is no error.
  void close();

  TextFile& file_for(std::string_view word) { return *files_[length_class(word.size())]; }

private:
  std::array<TextFile*, 3> files_;
};

}  // namespace lookup
