#include "wordlist/root_path.h"

#include <cerrno>
#include <deque>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>

#include "lookup/links.h"
#include "text/messages.h"
#include "text/terminal.h"
#include "wordlist/word_list.h"

namespace wordlist {

namespace {

// The names of a path, in order; "." dropped.
std::deque<std::string> names_of(const std::string& path)
{
  std::deque<std::string> names;
  for (std::size_t start = 0; start < path.size();) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (end > start && path.compare(start, end - start, ".") != 0)
      names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

bool roots_alone(const struct stat& status)
{
  return status.st_uid == 0 && (status.st_mode & 022) == 0;
}

}  // namespace

void check_path_for_root(const std::string& path, FileSystem& files)
{
  if (files.user() != 0)
    return;
  std::error_code error;
  const std::string absolute =
      path.starts_with('/') ? path : std::filesystem::absolute(path, error).string();
  if (error)
    throw std::system_error(error, text::format(_("cannot use %s"), {text::escaped(path)}));
  std::deque<std::string> rest = names_of(absolute);
  // `walked` is the path so far, links resolved; `trusted` whether it and
  // every folder above it are root's alone.
  const auto root_status = [&files](bool& trusted) {
    struct stat status {};
    if (files.lstat("/", &status) != 0)
      throw_system_error(text::format(_("cannot use %s"), {"/"}));
    trusted = roots_alone(status);
  };
  std::string walked;
  bool trusted = false;
  root_status(trusted);
  int links = 0;
  while (!rest.empty()) {
    const std::string name = rest.front();
    rest.pop_front();
    if (name == "..") {
      walked = walked.substr(0, walked.rfind('/'));
      continue;
    }
    const std::string next = walked + '/' + name;
    struct stat status {};
    if (files.lstat(next, &status) != 0) {
      if (errno == ENOENT)
        return;
      throw_system_error(text::format(_("cannot use %s"), {text::escaped(next)}));
    }
    if (!S_ISLNK(status.st_mode)) {
      walked = next;
      trusted = trusted && roots_alone(status);
      continue;
    }
    if (!trusted || status.st_uid != 0)
      throw std::system_error(ListError::untrusted_link,
                              text::format(_("cannot use %s"), {text::escaped(next)}));
    std::string target;
    if (++links > lookup::most_links || !files.read_link(next, target) || target.empty())
      throw std::system_error(links > lookup::most_links ? ELOOP
                              : errno                    ? errno
                                                         : ENOENT,
                              std::generic_category(),
                              text::format(_("cannot use %s"), {text::escaped(next)}));
    std::deque<std::string> names = names_of(target);
    rest.insert(rest.begin(), names.begin(), names.end());
    if (target.starts_with('/')) {
      walked.clear();
      root_status(trusted);
    }
  }
}

}  // namespace wordlist
