#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "lookup/rules.h"
#include "lookup/text_file.h"

namespace lookup {

// The handles of the word list's files, owned elsewhere, seen as one dictionary.
class Dictionary {
public:
  // One handle per file of length_classes, in order.
  using Files = std::array<TextFile*, length_classes.size()>;
  explicit Dictionary(const Files& files);

  // Binds each handle to its file in `folder`.
  void bind(const std::string& folder);
  // Opens the files in order; the first failure is raised and the handles
  // after it stay closed.
  void open();
  // Reads the file of the word's class from its first line to the first line that
  // holds exactly `word`. Nothing is kept between searches, so a file changed,
  // added or removed since shows at once.
  bool contains(std::string_view word);
  // Closes the open handles; a closed one is no error.
  void close();

private:
  TextFile& file_for(std::string_view word) { return *files_[length_class(word.size())]; }

  std::array<TextFile*, length_classes.size()> files_;
};

}  // namespace lookup
