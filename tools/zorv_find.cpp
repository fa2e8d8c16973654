// zorv-find: searches the word list as a player does: the words of a rack
// (with blanks), the words that fit a pattern, and the words of one letter more.
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <functional>
#include <getopt.h>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "config.h"
#include "lookup/dictionary.h"
#include "lookup/file_error.h"
#include "text/messages.h"
#include "tools/file_error_text.h"
#include "tools/word_search.h"

namespace {

constexpr const char* usage =
    N_("Usage: zorv-find [OPTION]... anagram LETTERS\n"
       "       zorv-find [OPTION]... pattern PATTERN\n"
       "       zorv-find [OPTION]... plus LETTERS\n"
       "Searches the word list as a player does.\n"
       "\n"
       "  anagram LETTERS   the words made of exactly these letters; ? is a blank\n"
       "  pattern PATTERN   the words that fit PATTERN: ? one letter, * any run of\n"
       "                    letters, [ABC] one of these letters\n"
       "  plus LETTERS      the words of one letter more that hold all these letters\n"
       "\n"
       "  -d, --dir DIR     read the word list from DIR (default: the installed one)\n"
       "  -m, --min N       with anagram, also the words of N letters or more made of\n"
       "                    part of the letters\n"
       "  -c, --count       print only how many words were found\n"
       "  -h, --help        show this help\n"
       "  -V, --version     show the version\n"
       "\n"
       "Words are shown in their Scrabble spelling, longest first, letters played by a\n"
       "blank in lower case. Exit status: 0 when a word was found, 1 when none was, 2 on\n"
       "trouble.\n");

constexpr std::size_t longest = lookup::longest_word;

enum Status { found_some = 0, found_none = 1, trouble = 2 };

int usage_error(const std::string& message)
{
  std::cerr << "zorv-find: " << message << '\n' << _("Try 'zorv-find --help'.") << '\n';
  return trouble;
}

int fail(const std::string& message)
{
  std::cerr << "zorv-find: " << message << '\n';
  return trouble;
}

bool is_game_word(std::string_view line)
{
  return line.size() >= 2 && line.size() <= longest &&
         std::all_of(line.begin(), line.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

int main(int argc, char** argv)
{
  std::setlocale(LC_CTYPE, "");
  text::start_messages(config::locale_dir);
  std::string folder = config::dictionary_dir;
  int minimum = 0;
  bool count_only = false;
  const option options[] = {
      {"dir", required_argument, nullptr, 'd'}, {"min", required_argument, nullptr, 'm'},
      {"count", no_argument, nullptr, 'c'},     {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},   {nullptr, 0, nullptr, 0},
  };
  opterr = 0;
  for (int option; (option = getopt_long(argc, argv, ":d:m:chV", options, nullptr)) != -1;) {
    switch (option) {
    case 'd': folder = optarg; break;
    case 'm': {
      char* end = nullptr;
      const long value = std::strtol(optarg, &end, 10);
      if (*optarg == '\0' || *end != '\0' || value < 1 || value > static_cast<long>(longest))
        return usage_error(
            text::format(_("--min takes a number of letters from 1 to 15, not '%s'"), {optarg}));
      minimum = static_cast<int>(value);
      break;
    }
    case 'c': count_only = true; break;
    case 'h': std::cout << _(usage); return found_some;
    case 'V': std::cout << "zorv-find " << config::version << '\n'; return found_some;
    case ':': return usage_error(text::format(_("option '%s' needs a value"), {argv[optind - 1]}));
    default:
      return usage_error(text::format(_("unknown option '%s'"),
                                      {optopt ? "-" + std::string(1, static_cast<char>(optopt))
                                              : std::string(argv[optind - 1])}));
    }
  }
  if (argc - optind != 2)
    return usage_error(_("give a search (anagram, pattern or plus) and its letters"));
  const std::string mode = argv[optind];
  const std::string typed = argv[optind + 1];
  if (mode != "anagram" && mode != "pattern" && mode != "plus")
    return usage_error(text::format(_("unknown search '%s'"), {mode}));
  if (minimum != 0 && mode != "anagram")
    return usage_error(_("--min goes with anagram only"));

  const tools::Folded folded = tools::fold_letters(typed, mode == "anagram"   ? "?"
                                                          : mode == "pattern" ? "?*[]"
                                                                              : "");
  if (!folded.error.empty())
    return fail(text::format(_("\"%s\": %s"), {typed, folded.error}));
  if (folded.text.empty())
    return fail(_("no letters given"));

  // What a word of the list must be to be shown, and how it is shown.
  std::function<std::optional<std::string>(std::string_view)> shown;
  const tools::Rack rack = tools::make_rack(folded.text);
  std::optional<tools::Pattern> pattern;
  if (mode == "pattern") {
    auto parsed = tools::Pattern::parse(folded.text);
    if (auto* error = std::get_if<std::string>(&parsed))
      return fail(text::format(_("bad pattern \"%s\": %s"), {typed, *error}));
    pattern = std::get<tools::Pattern>(std::move(parsed));
    shown = [&](std::string_view word) -> std::optional<std::string> {
      if (pattern->matches(word))
        return std::string(word);
      return std::nullopt;
    };
  } else if (mode == "anagram") {
    if (rack.size() > static_cast<int>(longest))
      return fail(text::format(_("\"%s\": more than 15 letters"), {typed}));
    if (minimum > rack.size())
      return usage_error(_("--min is more than the number of letters"));
    const std::size_t shortest = minimum == 0 ? rack.size() : minimum;
    shown = [&, shortest](std::string_view word) -> std::optional<std::string> {
      if (word.size() < shortest || word.size() > static_cast<std::size_t>(rack.size()))
        return std::nullopt;
      return tools::made_from(word, rack);
    };
  } else {
    if (rack.size() + 1 > static_cast<int>(longest))
      return fail(text::format(_("\"%s\": more than 14 letters, no word has one more"), {typed}));
    shown = [&](std::string_view word) -> std::optional<std::string> {
      if (const auto letter = tools::added_letter(word, rack))
        return std::string(word) + " +" + *letter;
      return std::nullopt;
    };
  }

  // Every file once, with the lines read as the search reads them; the accented
  // spellings are duplicates of the Scrabble spellings here.
  std::vector<std::string> found;
  for (const lookup::LengthClass& file : lookup::length_classes) {
    lookup::TextFile list;
    list.bind(folder + '/' + file.file_name);
    try {
      list.reset();
      list.for_each_line([&](std::string_view line) {
        if (is_game_word(line))
          if (auto result = shown(line))
            found.push_back(std::move(*result));
        return true;
      });
      list.close();
    } catch (const lookup::FileError& error) {
      return fail(tools::translated(error));
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  tools::sort_for_player(found);
  if (count_only)
    std::cout << found.size() << '\n';
  else
    for (const std::string& word : found)
      std::cout << word << '\n';
  std::cout.flush();
  if (!std::cout)
    return fail(_("cannot write the results"));
  return found.empty() ? found_none : found_some;
}
