#pragma once

#include <string>
#include <string_view>

#include "lookup/file_error.h"
#include "text/messages.h"
#include "text/terminal.h"

namespace tools {

// The messages of the lookup's file errors, which the window shows in English
// and the tools translate where they show them.
[[maybe_unused]] inline constexpr const char* file_error_messages[] = {
    N_("File not found"), N_("Access denied"), N_("Too many open files"), N_("not a regular file")};
// The marks above are for xgettext, which reads literals only: the last one must
// stay the lookup's own words.
static_assert(std::string_view(file_error_messages[3]) == lookup::not_regular_file);

// A file error for a terminal: the path, the message and the reason,
// translated, each said once. A reason of the lookup's own says it all: the
// message for its error number would only be a number; and the system words
// EMFILE as the message does.
inline std::string translated(const lookup::FileError& error)
{
  const std::string path = text::shown_on_terminal(error.path(), error.path().size());
  if (error.has_own_reason())
    return path + ": " + _(error.reason().c_str());
  const std::string message = _(error.what());
  const std::string reason = _(error.reason().c_str());
  if (message == reason)
    return path + ": " + message;
  return path + ": " + message + " (" + reason + ")";
}

}  // namespace tools
