// zorv-check: looks words up in the word list from a shell, the way the Zorv
// window does: same composition and upper-casing, same length classes, same
// files, same line rules.
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <getopt.h>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "config.h"
#include "lookup/dictionary.h"
#include "lookup/file_error.h"
#include "text/upper_case.h"

namespace {

constexpr const char* usage =
    "Usage: zorv-check [OPTION]... [WORD]...\n"
    "Tells for each WORD (or each line of standard input when no WORD is given, or\n"
    "WORD is -) whether it stands in the word list: the word in capitals, a tab,\n"
    "then \"Le mot existe\" or \"Désolé je n'ai pas trouvé\".\n"
    "\n"
    "  -d, --dir DIR   read the word list from DIR (default: the installed word list)\n"
    "  -q, --quiet     print nothing: the exit status tells\n"
    "  -h, --help      show this help\n"
    "  -V, --version   show the version\n"
    "\n"
    "Blank lines of standard input are skipped. Many words are answered from one\n"
    "read of each file, as at one moment.\n"
    "Exit status: 0 when every word was found, 1 when one was not, 2 on a read\n"
    "error, a word that is empty, longer than 15 characters or holds a NUL byte,\n"
    "an output error, or bad usage.\n";

constexpr const char* found_text = "Le mot existe";
constexpr const char* not_found_text = "Désolé je n'ai pas trouvé";
constexpr std::size_t longest_entry = 15;
// Above this many words, each file is read once for all of them.
constexpr std::size_t one_by_one_words = 8;
constexpr std::size_t shown_bytes = 40;

enum Status { all_found = 0, some_missing = 1, trouble = 2 };

// A word as it may be shown on a terminal: control characters escaped, and a
// long word cut after `shown_bytes` bytes (at a character's start).
std::string shown(std::string_view word)
{
  std::string text;
  std::size_t end = std::min(word.size(), shown_bytes);
  while (end < word.size() && end > 0 && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
    --end;
  for (const unsigned char c : word.substr(0, end)) {
    if (c == '\t')
      text += "\\t";
    else if (c == '\r')
      text += "\\r";
    else if (c == '\n')
      text += "\\n";
    else if (c < 0x20 || c == 0x7F) {
      constexpr char hex[] = "0123456789ABCDEF";
      text += "\\x";
      text += hex[c >> 4];
      text += hex[c & 15];
    } else {
      text += static_cast<char>(c);
    }
  }
  if (end < word.size())
    text += "...";
  return text;
}

// One word to answer: its form for the lookup, or what is wrong with it.
struct Query {
  std::string word;   // composed and upper-cased
  std::string error;  // empty when the word can be looked up
  bool found = false;
};

// No word of 15 characters takes more bytes than this, however decomposed: a
// longer line is refused before any Unicode work, which would grow with it.
constexpr std::size_t longest_line = 64;

Query prepare(std::string_view typed)
{
  Query query;
  if (typed.find('\0') != std::string_view::npos) {
    query.error = '"' + shown(typed) + "\": holds a NUL byte";
    return query;
  }
  if (typed.size() > longest_line) {
    std::string start(typed.substr(0, shown_bytes + 8));
    try {
      start = text::upper_case(start);
    } catch (const std::invalid_argument&) {
      // shown as it came: the cut may split a character
    }
    query.error = shown(start) + ": longer than 15 characters";
    return query;
  }
  try {
    query.word = text::upper_case(text::composed(typed));
  } catch (const std::invalid_argument&) {
    query.error = '"' + shown(typed) + "\": not valid UTF-8";
    return query;
  }
  const std::size_t length = text::character_count(query.word);
  if (length == 0)
    query.error = "empty word";
  else if (length > longest_entry)
    query.error = shown(query.word) + ": longer than 15 characters";
  return query;
}

class Checker {
public:
  explicit Checker(const std::string& folder) : dictionary_(files_[0], files_[1], files_[2])
  {
    dictionary_.bind(folder);
  }

  // Answers every query that has no error.
  void answer(std::vector<Query>& queries)
  {
    std::size_t words = 0;
    for (const Query& query : queries)
      words += query.error.empty();
    if (words <= one_by_one_words)
      answer_one_by_one(queries);
    else
      answer_in_one_read(queries);
  }

private:
  // Each word read from its file's first line, as the window does.
  void answer_one_by_one(std::vector<Query>& queries)
  {
    for (Query& query : queries) {
      if (!query.error.empty())
        continue;
      try {
        query.found = dictionary_.contains(query.word);
      } catch (const lookup::FileError& error) {
        query.error = error.describe();
      }
    }
  }

  // Each file that a word needs read once, line by line with the same rules
  // as the search: a word is found where a line holds exactly its bytes.
  void answer_in_one_read(std::vector<Query>& queries)
  {
    std::array<std::unordered_map<std::string_view, std::vector<Query*>>, 3> wanted;
    for (Query& query : queries)
      if (query.error.empty())
        wanted[lookup::length_class(query.word.size())][query.word].push_back(&query);
    std::string line;
    for (std::size_t file = 0; file < wanted.size(); ++file) {
      auto& words = wanted[file];
      if (words.empty())
        continue;
      try {
        files_[file].reset();
        while (!words.empty() && !files_[file].eof()) {
          files_[file].read_line(line);
          const auto hit = words.find(line);
          if (hit == words.end())
            continue;
          for (Query* query : hit->second)
            query->found = true;
          words.erase(hit);
        }
        files_[file].close();
      } catch (const lookup::FileError& error) {
        for (auto& [word, missing] : words)
          for (Query* query : missing)
            query->error = error.describe();
      }
    }
  }

  lookup::TextFile files_[3];
  lookup::Dictionary dictionary_;
};

// The lines of standard input; a CR before the LF is dropped.
bool read_input(std::vector<std::string>& lines)
{
  std::string contents;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR)
      continue;
    if (count < 0) {
      std::cerr << "zorv-check: standard input: " << std::strerror(errno) << '\n';
      return false;
    }
    if (count == 0)
      break;
    contents.append(buffer, static_cast<std::size_t>(count));
  }
  std::string_view rest = contents;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.ends_with('\r'))
      line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return true;
}

bool is_blank(std::string_view line)
{
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The end of the output: what could not be written is an error, not a success.
bool close_output()
{
  std::cout.flush();
  const bool written = !std::cout.fail() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  const int error = errno;
  if (std::fclose(stdout) != 0 || !written) {
    std::cerr << "zorv-check: standard output: " << std::strerror(written ? errno : error)
              << '\n';
    return false;
  }
  return true;
}

int usage_error(const std::string& message)
{
  std::cerr << "zorv-check: " << message << "\nTry 'zorv-check --help'.\n";
  return trouble;
}

}  // namespace

int main(int argc, char** argv)
{
  // Only the character classes matter (towupper); loading the other categories
  // of the locale would cost more than the search.
  std::setlocale(LC_CTYPE, "");
  std::string folder = config::dictionary_dir;
  bool quiet = false;
  const option options[] = {
      {"dir", required_argument, nullptr, 'd'},  {"quiet", no_argument, nullptr, 'q'},
      {"help", no_argument, nullptr, 'h'},       {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0},
  };
  opterr = 0;
  for (int option; (option = getopt_long(argc, argv, ":d:qhV", options, nullptr)) != -1;) {
    switch (option) {
    case 'd': folder = optarg; break;
    case 'q': quiet = true; break;
    case 'h': std::cout << usage; return close_output() ? all_found : trouble;
    case 'V':
      std::cout << "zorv-check " << config::version << '\n';
      return close_output() ? all_found : trouble;
    case ':': return usage_error(std::string("option '") + argv[optind - 1] + "' needs a value");
    default:
      return usage_error("unknown option '" +
                         (optopt ? "-" + std::string(1, static_cast<char>(optopt))
                                 : std::string(argv[optind - 1])) +
                         "'");
    }
  }

  std::vector<Query> queries;
  const bool from_input = optind == argc || (optind + 1 == argc && std::string_view(argv[optind]) == "-");
  if (from_input) {
    std::vector<std::string> lines;
    if (!read_input(lines))
      return trouble;
    for (const std::string& line : lines)
      if (!is_blank(line))
        queries.push_back(prepare(line));
  } else {
    for (int i = optind; i < argc; ++i)
      queries.push_back(prepare(argv[i]));
  }

  Checker checker(folder);
  checker.answer(queries);
  Status status = all_found;
  for (const Query& query : queries) {
    if (!query.error.empty()) {
      std::cout.flush();
      std::cerr << "zorv-check: " << query.error << '\n';
      status = trouble;
      continue;
    }
    if (!quiet)
      std::cout << shown(query.word) << '\t' << (query.found ? found_text : not_found_text) << '\n';
    if (!query.found && status == all_found)
      status = some_missing;
  }
  return close_output() ? status : trouble;
}
