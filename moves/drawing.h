#pragma once

#include <string>

#include "moves/board.h"
#include "moves/move.h"

namespace moves {

// The marks of the empty squares in a drawing: a premium square shows its
// premium, any other a dot.
inline constexpr char triple_word_mark = '=';
inline constexpr char double_word_mark = '-';
inline constexpr char triple_letter_mark = '"';
inline constexpr char double_letter_mark = '\'';
inline constexpr char empty_mark = '.';

// The board in text, one line per row under a line of column numbers, each row
// led by its letter; a square is three characters wide, its tile (a blank's in
// lower case) or its mark in the middle. With `highlight`, the move is drawn on
// the board: the tiles it places, on the squares it covers that `board` leaves
// empty, stand between brackets. No line ends in a space.
std::string draw_board(const Board& board, const Move* highlight);

}  // namespace moves
