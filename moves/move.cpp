#include "moves/move.h"

#include <stdexcept>

namespace moves {

std::string coordinate(const Move&) { throw std::logic_error("not yet"); }

Move parse_move(std::string_view) { throw std::logic_error("not yet"); }

bool better(const Move&, const Move&) { throw std::logic_error("not yet"); }

}  // namespace moves
