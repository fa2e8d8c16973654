#include "tests/support/word_list_fixture.h"

#include <fstream>
#include <stdexcept>

namespace test {

void write_word_list_fixture(const std::string& folder)
{
  const std::array<const char*, lookup::length_classes.size()> contents = {
      "ABRI\nMAISON\nÉTÉ\nETE\n", "ANTIQUAIRE\n", "BOUQUINISTES\n"};
  for (std::size_t i = 0; i < contents.size(); ++i) {
    const std::string path = folder + '/' + lookup::length_classes[i].file_name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << contents[i];
    if (!out)
      throw std::runtime_error("cannot write " + path);
  }
}

}  // namespace test
