#pragma once

namespace moves {

// The French tile set as clubs play it, and the premium squares of the board.

inline constexpr int board_size = 15;
inline constexpr int rack_capacity = 7;
inline constexpr int bingo_bonus = 50;  // a move that places all 7 tiles
inline constexpr int blank_count = 2;

// The value of a tile showing `letter` ('A'..'Z'); a blank is worth 0 whatever it
// stands for.
int letter_value(char letter);
// How many tiles of `letter` ('A'..'Z') the bag holds; blank_count for blanks.
int bag_count(char letter);

enum class Premium { none, double_letter, triple_letter, double_word, triple_word };
// The premium of a square, rows and columns from 0 (row 0 is A, column 0 is 1).
Premium premium_at(int row, int column);

}  // namespace moves
