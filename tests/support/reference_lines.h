#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "lookup/text_file.h"

namespace test {

using Lines = std::vector<std::string>;

// The word list's line rules written the plain way, one byte at a time, for the
// fast reader to be checked against: a line ends at LF, at CR, or at CR LF; a
// final line needs no line end; every other byte is data.
Lines reference_lines(std::string_view contents);

bool contains(const Lines& lines, std::string_view word);

// Every line of an open file through read_line(), to the end.
Lines read_all_lines(lookup::TextFile& file);

}  // namespace test
