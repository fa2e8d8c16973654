#pragma once

#include <string>

namespace forms {

// A modal information box with one OK button and an empty title; returns when it
// is dismissed (OK, Escape or the close button). The text is shown as it is.
void information_box(const std::string& text);

// A modal error box titled `title` with OK and Cancel; true for OK. Escape and
// the close button count as Cancel. The text is shown as it is.
bool error_box(const std::string& title, const std::string& text);

}  // namespace forms
