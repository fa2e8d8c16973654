#include "text/messages.h"

#include <clocale>
#include <cstdlib>

namespace text {

void start_messages(const char* installed_dir)
{
  std::setlocale(LC_MESSAGES, "");
  const char* dir = std::getenv("TEXTDOMAINDIR");
  bindtextdomain("zorv", dir && *dir ? dir : installed_dir);
  bind_textdomain_codeset("zorv", "UTF-8");
  textdomain("zorv");
}

std::string format(std::string_view pattern, std::initializer_list<std::string_view> values)
{
  std::string text;
  auto value = values.begin();
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if ((pattern.substr(i, 2) == "%s" || pattern.substr(i, 2) == "%d") && value != values.end()) {
      text += *value++;
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace text
