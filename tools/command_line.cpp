#include "tools/command_line.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <getopt.h>
#include <unistd.h>

#include "config.h"
#include "text/messages.h"
#include "text/terminal.h"

namespace tools {

namespace {

// Standard error through C's stdio rather than std::cerr: a program that uses
// no iostream (zorv-check) then never sets up the C++ streams and locales,
// which cost a one-word check more than its search.
void put_error(const std::string& text) { std::fwrite(text.data(), 1, text.size(), stderr); }

}  // namespace

CommandLine::CommandLine(const char* program) : program_(program)
{
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
      continue;
    // The lower ones are open: this one takes the number `fd`.
    held_ = held_ && ::open("/dev/null", O_RDWR) == fd;
    output_closed_ = output_closed_ || fd == STDOUT_FILENO;
  }
  std::setlocale(LC_CTYPE, "");
  text::start_messages(config::locale_dir);
}

void CommandLine::say(const std::string& message) const
{
  // In one write, standard error being unbuffered: the messages of programs
  // sharing a terminal or a log stay whole.
  put_error(std::string(program_) + ": " + text::escaped(message) + '\n');
}

int CommandLine::fail(const std::string& message) const
{
  if (!output_closed_)
    std::fflush(stdout);
  say(message);
  return trouble;
}

int CommandLine::usage_error(const std::string& message) const
{
  fail(message);
  put_error(text::format(_("Try '%s --help'."), {program_}) + '\n');
  return trouble;
}

int CommandLine::option_error(int option, char* const* argv) const
{
  // A value is missing after the option as typed, long or short. An unknown
  // option is the letter getopt_long leaves in optopt, or for a long one (optopt
  // 0) the argument it stopped at, which may hold anything.
  const std::string what = option == ':' || !optopt
                               ? text::shown_on_terminal(argv[optind - 1])
                               : "-" + std::string(1, static_cast<char>(optopt));
  return usage_error(text::format(
      option == ':' ? _("option '%s' needs a value") : _("unknown option '%s'"), {what}));
}

bool CommandLine::write(std::string_view text) const
{
  if (output_closed_) {
    errno = EBADF;
    return false;
  }
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
         std::fflush(stdout) == 0;
}

int CommandLine::help(const char* usage) const
{
  if (!write(_(usage)))
    return fail(output_error(errno));
  return finish(0);
}

int CommandLine::version() const
{
  if (!write(std::string(program_) + ' ' + config::version + '\n'))
    return fail(output_error(errno));
  return finish(0);
}

std::string CommandLine::output_error(int error)
{
  return text::format(_("standard output: %s"), {std::strerror(error)});
}

int CommandLine::finish(int status) const
{
  if (output_closed_) {
    say(output_error(EBADF));
    return trouble;
  }
  // std::cout, synchronised with C's stdio, writes through to stdout, where a
  // failed write leaves its error flag.
  const bool written = std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int write_error = errno;
  if (std::fclose(stdout) != 0 || !written) {
    say(output_error(written ? errno : write_error));
    return trouble;
  }
  return status;
}

}  // namespace tools
