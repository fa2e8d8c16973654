#pragma once

#include <string>

#include "wordlist/file_system.h"

namespace wordlist {

// For a run as root: walks `path` from / one name at a time without following
// links, and follows a symbolic link only when it belongs to root and every
// folder above it belongs to root and can be written by root alone (the check
// sshd makes of a user's files under StrictModes). Anything else on the way
// could lead root's writes wherever its owner chose. A missing name ends the
// walk: what is made from there is made by root. For other users it does
// nothing: a link they cannot trust leads only where they could write anyway.
// Throws std::system_error naming the link refused.
void check_path_for_root(const std::string& path, FileSystem& files);

}  // namespace wordlist
