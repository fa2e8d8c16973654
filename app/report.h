#pragma once

#include <string>
#include <string_view>

namespace app {

// The text of the report of an unhandled error for `message`.
std::string report_text(std::string message);

// The application's title: the program file's name without its folder and
// without its extension (from the last "." on).
std::string title_from_program(std::string_view program_path);

}  // namespace app
