// zorv-wordlist: builds the three files of the word list from a list of words,
// one per line. Used at build time for the default list, and by users to import
// a list of their own.
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "config.h"
#include "lookup/dictionary.h"
#include "tools/word_list.h"

namespace {

constexpr const char* usage =
    "Usage: zorv-wordlist [--dir DIR] [--two-letter-words FILE] [--quiet] LIST\n"
    "Builds dicot1.txt, dicot2.txt and dicot3.txt in DIR from LIST, a list of\n"
    "words one per line: upper case, accents dropped (the accented spelling is\n"
    "kept beside it), 2 to 15 letters, sorted, without duplicates.\n"
    "\n"
    "  --dir DIR                write into DIR (default: the installed word list)\n"
    "  --two-letter-words FILE  take the two-letter words from FILE only\n"
    "  --quiet                  count the rejected lines instead of listing them\n"
    "  --help                   show this help\n"
    "  --version                show the version\n"
    "\n"
    "Each file is replaced whole, so a running Zorv never reads a half-written one.\n"
    "Exit status: 0 when the word list was written, 2 on trouble.\n";

std::optional<std::string> read_file(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream contents;
  contents << in.rdbuf();
  if (in.bad())
    return std::nullopt;
  return std::move(contents).str();
}

// Reads a list of words, reporting each line it rejects on standard error.
std::optional<std::vector<tools::Spellings>> read_words(const std::string& path, bool quiet)
{
  const std::optional<std::string> contents = read_file(path);
  if (!contents) {
    std::cerr << "zorv-wordlist: cannot read " << path << ": " << std::strerror(errno) << '\n';
    return std::nullopt;
  }
  tools::ParsedList list = tools::parse_word_list(*contents);
  if (!quiet) {
    for (const tools::RejectedLine& line : list.rejected)
      std::cerr << path << ':' << line.number << ": rejected: " << tools::describe(line.reason)
                << '\n';
  } else if (!list.rejected.empty()) {
    std::cerr << path << ": " << list.rejected.size() << " lines rejected\n";
  }
  return std::move(list.words);
}

}  // namespace

int main(int argc, char** argv)
{
  std::string folder = config::dictionary_dir;
  std::string two_letter_file;
  std::string list;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      std::cout << usage;
      return 0;
    }
    if (argument == "--version") {
      std::cout << "zorv-wordlist " << config::version << '\n';
      return 0;
    }
    if (argument == "--quiet")
      quiet = true;
    else if ((argument == "--dir" || argument == "--two-letter-words") && i + 1 < argc)
      (argument == "--dir" ? folder : two_letter_file) = argv[++i];
    else if (argument.starts_with("-") || !list.empty()) {
      std::cerr << "zorv-wordlist: unexpected argument " << argument << '\n' << usage;
      return 2;
    } else
      list = argument;
  }
  if (list.empty()) {
    std::cerr << usage;
    return 2;
  }

  const auto words = read_words(list, quiet);
  if (!words)
    return 2;
  tools::WordList word_list;
  for (const tools::Spellings& word : *words)
    word_list.add(word);
  if (!two_letter_file.empty()) {
    const auto two_letter_words = read_words(two_letter_file, quiet);
    if (!two_letter_words)
      return 2;
    word_list.replace_two_letter_words(*two_letter_words);
  }

  const auto files = word_list.split();
  try {
    tools::write_word_list(folder, files);
  } catch (const std::system_error& error) {
    std::cerr << "zorv-wordlist: " << error.what() << "; the word list is unchanged\n";
    return 2;
  }
  std::size_t lines = 0;
  for (const auto& file : files)
    lines += file.size();
  std::cout << word_list.plain_count() << " words, " << lines << " lines\n";
  for (std::size_t i = 0; i < files.size(); ++i)
    std::cout << lookup::dictionary_file_names[i] << ": " << files[i].size() << '\n';
  return 0;
}
