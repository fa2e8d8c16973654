// zorv-check: looks words up in the word list from a shell, the way the Zorv
// window does: same upper-casing, same length classes, same files.
#include <clocale>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string>

#include "config.h"
#include "lookup/dictionary.h"
#include "lookup/file_error.h"
#include "text/upper_case.h"

namespace {

constexpr const char* usage =
    "Usage: zorv-check [--dir DIR] [WORD...]\n"
    "Tells for each WORD (or each line of standard input when no WORD is given)\n"
    "whether it stands in the word list: the word in capitals, a tab, then\n"
    "\"Le mot existe\" or \"Désolé je n'ai pas trouvé\".\n"
    "\n"
    "  --dir DIR   read the word list from DIR (default: the installed word list)\n"
    "  --help      show this help\n"
    "  --version   show the version\n"
    "\n"
    "Exit status: 0 when every word was found, 1 when one was not, 2 on a read\n"
    "error, a word that is empty or longer than 15 characters, or bad usage.\n";

constexpr std::size_t longest_entry = 15;

enum Status { all_found = 0, some_missing = 1, trouble = 2 };

class Checker {
public:
  explicit Checker(const std::string& folder) : dictionary_(short_words_, middle_words_, long_words_)
  {
    dictionary_.bind(folder);
  }

  void check(const std::string& typed)
  {
    std::string word;
    try {
      word = text::upper_case(typed);
    } catch (const std::invalid_argument&) {
      return fail("\"" + typed + "\": not valid UTF-8");
    }
    const std::size_t length = text::character_count(word);
    if (length == 0)
      return fail("empty word");
    if (length > longest_entry)
      return fail(word + ": longer than 15 characters");
    try {
      const bool found = dictionary_.contains(word);
      std::cout << word << '\t' << (found ? "Le mot existe" : "Désolé je n'ai pas trouvé") << '\n';
      if (!found && status_ == all_found)
        status_ = some_missing;
    } catch (const lookup::FileError& error) {
      fail(error.describe());
    }
  }

  Status status() const { return status_; }

private:
  void fail(const std::string& message)
  {
    std::cout.flush();
    std::cerr << "zorv-check: " << message << '\n';
    status_ = trouble;
  }

  lookup::TextFile short_words_, middle_words_, long_words_;
  lookup::Dictionary dictionary_;
  Status status_ = all_found;
};

}  // namespace

int main(int argc, char** argv)
{
  // Only the character classes matter (towupper); loading the other categories
  // of the locale would cost more than the search.
  std::setlocale(LC_CTYPE, "");
  std::string folder = config::dictionary_dir;
  int first_word = 1;
  for (; first_word < argc; ++first_word) {
    const std::string_view argument = argv[first_word];
    if (argument == "--help") {
      std::cout << usage;
      return all_found;
    }
    if (argument == "--version") {
      std::cout << "zorv-check " << config::version << '\n';
      return all_found;
    }
    if (argument == "--dir" && first_word + 1 < argc) {
      folder = argv[++first_word];
      continue;
    }
    if (argument == "--") {
      ++first_word;
      break;
    }
    if (argument.starts_with("-") && argument.size() > 1) {
      std::cerr << "zorv-check: unknown option " << argument << '\n' << usage;
      return trouble;
    }
    break;
  }

  Checker checker(folder);
  if (first_word < argc) {
    for (int i = first_word; i < argc; ++i)
      checker.check(argv[i]);
  } else {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r')
        line.pop_back();
      checker.check(line);
    }
  }
  return checker.status();
}
