#pragma once

#include <array>
#include <cstddef>
#include <limits>

namespace lookup {

// One file of the word list: its name and the longest word, in bytes, that it
// holds. A word goes to the first file that can hold it; the last holds the rest.
struct LengthClass {
  const char* file_name;
  std::size_t largest_bytes;
};
inline constexpr std::array<LengthClass, 3> length_classes = {{
    {"dicot1.txt", 8},
    {"dicot2.txt", 10},
    {"dicot3.txt", std::numeric_limits<std::size_t>::max()},
}};

// The most characters a word has: what the entry holds, and the longest word
// of the game.
inline constexpr std::size_t longest_word = 15;

// The two answers, the same in the window and from zorv-check, whose output
// scripts read.
inline constexpr const char* found_text = "Le mot existe";
inline constexpr const char* not_found_text = "Désolé je n'ai pas trouvé";

}  // namespace lookup
