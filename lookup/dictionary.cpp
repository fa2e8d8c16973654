#include "lookup/dictionary.h"

#include <exception>

#include "lookup/file_error.h"

namespace lookup {

Dictionary::Dictionary(const Files& files) : files_(files) {}

void Dictionary::bind(const std::string& folder)
{
  for (std::size_t i = 0; i < files_.size(); ++i)
    files_[i]->bind(folder + '/' + length_classes[i].file_name);
}

void Dictionary::open()
{
  for (TextFile* file : files_)
    file->open();
}

bool Dictionary::contains(std::string_view word)
{
  TextFile& file = file_for(word);
  file.open();
  return file.find_line(word);
}

void Dictionary::close()
{
  // Every handle gets closed even if one of them reports an error; the first
  // error is raised afterwards.
  std::exception_ptr first_error;
  for (TextFile* file : files_) {
    try {
      file->close();
    } catch (const FileError&) {
      if (!first_error)
        first_error = std::current_exception();
    }
  }
  if (first_error)
    std::rethrow_exception(first_error);
}

}  // namespace lookup
