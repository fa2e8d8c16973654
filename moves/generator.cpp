#include "moves/generator.h"

#include <stdexcept>

namespace moves {

std::vector<Move> generate_moves(const WordGraph&, const Board&, const Rack&)
{
  throw std::logic_error("not yet");
}

Move check_move(const WordGraph&, const Board&, const Move&) { throw std::logic_error("not yet"); }

void play(Board&, const Move&) { throw std::logic_error("not yet"); }

std::vector<std::string> unknown_words(const WordGraph&, const Board&)
{
  throw std::logic_error("not yet");
}

}  // namespace moves
