#pragma once

#include <initializer_list>
#include <libintl.h>
#include <string>
#include <string_view>

// A message of the command-line tools in the user's language, and a text marked
// for translation where it is written but translated where it is shown.
#define _(text) gettext(text)
#define N_(text) text

namespace text {

// Takes the language of messages from the environment (LC_MESSAGES, LANG,
// LANGUAGE) and finds the catalogue "zorv": in the folder TEXTDOMAINDIR names
// when it is set (a build's own catalogue, as gettext.sh uses the variable),
// else in `installed_dir`.
void start_messages(const char* installed_dir);

// `pattern` with each "%s" or "%d" replaced in turn by the next of `values`: a
// number quoted from its home keeps its "%d" in the catalogue, where gettext's
// tools check that each translation has it too.
std::string format(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace text
