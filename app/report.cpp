#include "app/report.h"

namespace app {

std::string report_text(std::string message)
{
  if (!message.empty() && message.back() != '.')
    message += '.';
  // The dialog shows each carriage return as a line break.
  return message +
         "\r\rPress OK to ignore and risk data corruption.\rPress Cancel to kill the program.";
}

std::string title_from_program(std::string_view program_path)
{
  const auto slash = program_path.rfind('/');
  std::string_view name =
      slash == std::string_view::npos ? program_path : program_path.substr(slash + 1);
  const auto dot = name.rfind('.');
  if (dot != std::string_view::npos)
    name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace app
