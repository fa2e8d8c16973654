#include "wordlist/file_system.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <stdio.h>
#include <sys/file.h>
#include <unistd.h>

#include "lookup/links.h"

namespace wordlist {

int SystemFileSystem::open(const std::string& path, int flags, mode_t mode)
{
  return ::open(path.c_str(), flags | O_CLOEXEC, mode);
}

ssize_t SystemFileSystem::read(int fd, void* buffer, std::size_t size)
{
  return ::read(fd, buffer, size);
}

ssize_t SystemFileSystem::write(int fd, const void* buffer, std::size_t size)
{
  return ::write(fd, buffer, size);
}

int SystemFileSystem::fsync(int fd) { return ::fsync(fd); }

int SystemFileSystem::fchmod(int fd, mode_t mode) { return ::fchmod(fd, mode); }

int SystemFileSystem::fchown(int fd, uid_t owner, gid_t group)
{
  return ::fchown(fd, owner, group);
}

int SystemFileSystem::fstat(int fd, struct stat* status) { return ::fstat(fd, status); }

int SystemFileSystem::flock(int fd, int operation) { return ::flock(fd, operation); }

int SystemFileSystem::close(int fd) { return ::close(fd); }

int SystemFileSystem::lstat(const std::string& path, struct stat* status)
{
  return ::lstat(path.c_str(), status);
}

int SystemFileSystem::stat(const std::string& path, struct stat* status)
{
  return ::stat(path.c_str(), status);
}

bool SystemFileSystem::read_link(const std::string& path, std::string& target)
{
  return lookup::read_link(path, target);
}

bool SystemFileSystem::list(const std::string& folder, std::vector<std::string>& names)
{
  const auto close_dir = [](DIR* dir) { closedir(dir); };
  const std::unique_ptr<DIR, decltype(close_dir)> dir(opendir(folder.c_str()), close_dir);
  if (!dir)
    return false;
  names.clear();
  errno = 0;
  while (const dirent* entry = readdir(dir.get())) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
    errno = 0;
  }
  return errno == 0;
}

int SystemFileSystem::mkdir(const std::string& path, mode_t mode)
{
  return ::mkdir(path.c_str(), mode);
}

int SystemFileSystem::chmod(const std::string& path, mode_t mode)
{
  return ::chmod(path.c_str(), mode);
}

int SystemFileSystem::symlink(const std::string& target, const std::string& path)
{
  return ::symlink(target.c_str(), path.c_str());
}

int SystemFileSystem::link(const std::string& from, const std::string& to)
{
  return ::link(from.c_str(), to.c_str());
}

int SystemFileSystem::rename(const std::string& from, const std::string& to)
{
  return ::rename(from.c_str(), to.c_str());
}

int SystemFileSystem::exchange(const std::string& one, const std::string& other)
{
  return ::renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
}

int SystemFileSystem::unlink(const std::string& path) { return ::unlink(path.c_str()); }

int SystemFileSystem::rmdir(const std::string& path) { return ::rmdir(path.c_str()); }

uid_t SystemFileSystem::user() { return ::geteuid(); }

FileSystem& system_file_system()
{
  static SystemFileSystem calls;
  return calls;
}

}  // namespace wordlist
