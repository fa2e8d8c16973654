#include "moves/board.h"

#include <stdexcept>

namespace moves {

bool Board::is_empty() const { throw std::logic_error("not yet"); }

Board read_board(std::string_view) { throw std::logic_error("not yet"); }

}  // namespace moves
