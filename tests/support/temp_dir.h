#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test {

// A fresh folder under $TMPDIR, removed with everything in it at the end.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(std::string_view name) const { return path_ + '/' + std::string(name); }
  // Writes `contents` byte for byte into the named file and returns its path.
  std::string write(std::string_view name, std::string_view contents) const;

private:
  std::string path_;
};

std::string read_whole_file(const std::string& path);

// What a folder holds, one "name size modification-time" per entry, sorted; the
// entries themselves, not what links point to. Equal listings: nothing written.
std::vector<std::string> folder_listing(const std::string& path);

}  // namespace test
