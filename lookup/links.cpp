#include "lookup/links.h"

#include <cerrno>
#include <unistd.h>

namespace lookup {

std::string folder_of(const std::string& path)
{
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> follow_links(std::string path, const ReadLink& read_link,
                                        const MayFollow& may_follow)
{
  for (int link = 0; link <= most_links; ++link) {
    std::string target;
    if (!read_link(path, target))
      return path;
    if (link == most_links || target.empty())
      return std::nullopt;
    std::string next = target.front() == '/' ? target : folder_of(path) + '/' + target;
    if (may_follow && !may_follow(path, next))
      return std::nullopt;
    path = std::move(next);
  }
  return std::nullopt;
}

bool read_link(const std::string& path, std::string& target)
{
  std::string text(4096, '\0');
  const ssize_t size = ::readlink(path.c_str(), text.data(), text.size());
  if (size < 0)
    return false;
  if (static_cast<std::size_t>(size) == text.size()) {
    errno = ENAMETOOLONG;
    return false;
  }
  text.resize(static_cast<std::size_t>(size));
  target = std::move(text);
  return true;
}

}  // namespace lookup
