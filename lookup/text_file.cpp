#include "lookup/text_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lookup/file_error.h"

namespace lookup {

TextFile::~TextFile()
{
  if (fd_ >= 0)
    ::close(fd_);
}

void TextFile::bind(std::string path)
{
  close();
  path_ = std::move(path);
}

void TextFile::open()
{
  close();
  int fd;
  // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever.
  do
    fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  while (fd < 0 && errno == EINTR);
  adopt(fd);
}

void TextFile::open_in(int folder_fd, const std::string& name)
{
  close();
  int fd;
  do
    fd = ::openat(folder_fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  while (fd < 0 && errno == EINTR);
  adopt(fd);
}

void TextFile::adopt(int fd)
{
  if (fd < 0)
    throw FileError(path_, errno);
  // Only a regular file has an end to read to. A directory opens read-only
  // without complaint and only fails at its first read; a FIFO blocks, and a
  // device such as /dev/zero never ends. Say so at the open, where the user is
  // told which file is wrong.
  struct stat status;
  if (fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    throw FileError(path_, error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    if (S_ISDIR(status.st_mode))
      throw FileError(path_, EISDIR);
    throw FileError(path_, EINVAL, not_regular_file);
  }
  fd_ = fd;
  reader_.reset();
}

void TextFile::rewind()
{
  require_open();
  if (::lseek(fd_, 0, SEEK_SET) != 0)
    throw FileError(path_, errno);
  reader_.reset();
}

void TextFile::close()
{
  if (fd_ < 0)
    return;
  const int fd = fd_;
  fd_ = -1;
  reader_.reset();
  // Linux releases the descriptor even when close() reports an error, so it must
  // not be retried, only reported.
  if (::close(fd) != 0 && errno != EINTR)
    throw FileError(path_, errno);
}

void TextFile::require_open() const
{
  if (fd_ < 0)
    throw FileError(path_, EBADF);
}

std::size_t TextFile::read(char* into, std::size_t size)
{
  require_open();
  ssize_t count;
  do
    count = ::read(fd_, into, size);
  while (count < 0 && errno == EINTR);
  if (count < 0)
    throw FileError(path_, errno);
  return static_cast<std::size_t>(count);
}

void TextFile::skip_to_end()
{
  if (::lseek(fd_, 0, SEEK_END) < 0)
    throw FileError(path_, errno);
}

}  // namespace lookup
