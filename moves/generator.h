#pragma once

#include <string>
#include <vector>

#include "moves/board.h"
#include "moves/move.h"
#include "moves/rack.h"

namespace moves {

class WordGraph;

// Every legal move of the rack on the board (any order; the caller sorts with
// better()).
std::vector<Move> generate_moves(const WordGraph& graph, const Board& board, const Rack& rack);

// A move of a game record ("H4 MAISON"): legal on `board` (fits, matches the tiles
// there, places 1 to 7 tiles, one unbroken word, covers H8 on the empty board or
// touches a tile otherwise, every word formed in the list). Returns it scored,
// with `placed`; throws InputError with the reason.
Move check_move(const WordGraph& graph, const Board& board, const Move& wanted);

// Sets the move's letters on the board (a checked move: the squares it covers
// are empty or hold the same letters).
void play(Board& board, const Move& move);

// Words of two letters or more on the board that the graph lacks, each once.
std::vector<std::string> unknown_words(const WordGraph& graph, const Board& board);

}  // namespace moves
