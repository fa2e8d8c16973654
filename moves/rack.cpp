#include "moves/rack.h"

#include <stdexcept>

namespace moves {

int Rack::size() const { throw std::logic_error("not yet"); }

Rack read_rack(std::string_view) { throw std::logic_error("not yet"); }

void check_bag(const Board&, const Rack&) { throw std::logic_error("not yet"); }

}  // namespace moves
