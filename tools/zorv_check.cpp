// zorv-check: looks words up in the word list from a shell, the way the Zorv
// window does: same composition and upper-casing, same length classes, same
// files, same line rules.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <getopt.h>
#include <glib.h>
#include <iostream>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "config.h"
#include "lookup/file_error.h"
#include "lookup/list_folder.h"
#include "lookup/rules.h"
#include "lookup/word_batch.h"
#include "text/composition.h"
#include "text/messages.h"
#include "text/terminal.h"
#include "text/upper_case.h"
#include "tools/command_line.h"
#include "tools/file_error_text.h"

namespace {

// The command line, declared once: its options, help and exit statuses.
enum Status { all_found = tools::success, some_missing = tools::negative };
constexpr tools::Option options[] = {
    {'d', "dir", N_("DIR"), N_("read the word list from DIR (default: the installed word list)")},
    {'q', "quiet", nullptr, N_("print nothing: the exit status tells")},
};
constexpr tools::Status statuses[] = {
    {tools::success, N_("every word was found")},
    {tools::negative, N_("a word was not found")},
    {tools::trouble, N_("a read error, a word that is empty, longer than %d characters or "
                        "holds a NUL byte, an output error, or bad usage")},
};
constexpr long numbers[] = {lookup::longest_word};
constexpr tools::Program program = {
    "zorv-check",
    N_("Usage: zorv-check [OPTION]... [WORD]...\n"),
    N_("Tells for each WORD (or each line of standard input when no WORD is given, or\n"
       "WORD is -) whether it stands in the word list: the word in capitals, a tab,\n"
       "then \"Le mot existe\" or \"Désolé je n'ai pas trouvé\".\n"),
    options,
    N_("Blank lines of standard input are skipped. Many words are answered from one\n"
       "read of each file, as at one moment.\n"),
    statuses,
    numbers,
};

// Standard input is answered this many words at a time, each batch from one
// read of the files: enough for the reads to be few, few enough for the memory
// to stay a few megabytes whatever the input.
constexpr std::size_t batch_words = 1 << 17;
constexpr std::size_t shown_bytes = 40;

std::string shown(std::string_view word) { return text::shown_on_terminal(word, shown_bytes); }

std::string too_long(std::string_view shown_word)
{
  return text::format(_("%s: longer than %d characters"),
                      {shown_word, std::to_string(lookup::longest_word)});
}

// One word to answer: its form for the lookup, or what is wrong with it.
struct Query {
  std::string word;   // composed and upper-cased
  std::string error;  // empty when the word can be looked up
  bool found = false;
};

// The word as the window looks it up: composed, then upper-cased.
std::string lookup_form(std::string_view typed) { return text::upper_case_composed(typed); }

// A word given, or the first bytes of a line of standard input: `cut` when the
// line went on past them, `nul` when it holds a NUL byte anywhere.
Query prepare(std::string_view typed, bool cut = false, bool nul = false)
{
  Query query;
  if (nul || typed.find('\0') != std::string_view::npos) {
    query.error = text::format(_("\"%s\": holds a NUL byte"), {shown(typed)});
    return query;
  }
  // Longer text is no word of the game in any form: refused before any
  // Unicode work, which would grow with it.
  if (cut || typed.size() > lookup::longest_typed_word_bytes) {
    std::string start(typed.substr(0, shown_bytes + 8));
    try {
      start = text::upper_case_composed(start);
    } catch (const std::invalid_argument&) {
      // shown as it came: the cut may split a character
    }
    query.error = too_long(shown(start));
    return query;
  }
  // Checked before the conversions, which would say so by an exception: one
  // for each line of a file of invalid lines would cost more than the rest.
  bool valid = g_utf8_validate(typed.data(), static_cast<gssize>(typed.size()), nullptr);
  if (valid) {
    try {
      query.word = lookup_form(typed);
    } catch (const std::invalid_argument&) {
      valid = false;
    }
  }
  if (!valid) {
    query.error = text::format(_("\"%s\": not valid UTF-8"), {shown(typed)});
    return query;
  }
  const std::size_t length = text::character_count(query.word);
  if (length == 0)
    query.error = _("empty word");
  else if (length > lookup::longest_word)
    query.error = too_long(shown(query.word));
  return query;
}

// Answers every query that has no error, from the files as they are now.
void answer(std::vector<Query>& queries, lookup::ListFolder& list)
{
  lookup::WordBatch batch;
  for (const Query& query : queries)
    if (query.error.empty())
      batch.add(query.word);
  batch.answer(list);
  // The same queries again, in the same order: the words of the batch.
  std::size_t asked = 0;
  for (Query& query : queries) {
    if (!query.error.empty())
      continue;
    if (const lookup::FileError* failure = batch.failure(asked))
      query.error = tools::translated(*failure);
    else
      query.found = batch.found(asked);
    ++asked;
  }
}

bool is_blank(std::string_view line)
{
  return line.find_first_not_of(" \t") == std::string_view::npos;
}

// The lines of standard input, each up to its LF, a CR before the LF dropped.
// Of a line longer than any word only the first bytes are kept, and what the
// rest holds that matters (a NUL, anything but blanks).
class InputLines {
public:
  struct Line {
    std::string text;
    bool cut = false;
    bool nul = false;
    bool blank = true;
  };

  // False at the end of the input, or on a read error (then error() is set).
  bool next(Line& line)
  {
    line.text.clear();
    line.cut = line.nul = false;
    line.blank = true;
    bool cr_last = false;  // in the bytes past the cut: a CR, last so far
    bool any = false;
    for (;;) {
      if (pos_ == end_ && !refill())
        break;
      any = true;
      const char* const start = buffer_ + pos_;
      const auto* const lf = static_cast<const char*>(std::memchr(start, '\n', end_ - pos_));
      const std::size_t size = lf ? static_cast<std::size_t>(lf - start) : end_ - pos_;
      pos_ += size + (lf != nullptr);
      std::size_t taken = 0;
      if (!line.cut) {
        taken = std::min(size, kept_bytes - line.text.size());
        line.text.append(start, taken);
        line.cut = taken < size;
      }
      for (const char c : std::string_view(start + taken, size - taken)) {
        line.nul = line.nul || c == '\0';
        line.blank = line.blank && !cr_last && (c == ' ' || c == '\t' || c == '\r');
        cr_last = c == '\r';
      }
      if (lf)
        return finish(line);
    }
    return any && finish(line);
  }

  int error() const { return error_; }

private:
  // Enough to tell a line that is too long, and to show its start.
  static constexpr std::size_t kept_bytes = lookup::longest_typed_word_bytes + 2;

  static bool finish(Line& line)
  {
    if (!line.cut && line.text.ends_with('\r'))
      line.text.pop_back();
    line.blank = line.blank && is_blank(line.text);
    line.nul = line.nul || line.text.find('\0') != std::string::npos;
    return true;
  }

  bool refill()
  {
    for (;;) {
      const ssize_t count = ::read(STDIN_FILENO, buffer_, sizeof buffer_);
      if (count < 0 && errno == EINTR)
        continue;
      if (count < 0)
        error_ = errno;
      pos_ = 0;
      end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
      return count > 0;
    }
  }

  char buffer_[1 << 16];
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  int error_ = 0;
};

// Prints the answers of `queries` in their order: the answer or the error of
// each; keeps in `status` the worst outcome so far. False, with errno set, when
// the answers could not be written: nothing reads them any more.
bool report(const tools::CommandLine& command_line, const std::vector<Query>& queries, bool quiet,
            int& status)
{
  // The answers go out in one write, an error's message between them after
  // those before it: a terminal shows both in the order of the words.
  std::string answers;
  const auto write_answers = [&] {
    const bool written = answers.empty() || command_line.write(answers);
    answers.clear();
    return written;
  };
  for (const Query& query : queries) {
    if (!query.error.empty()) {
      if (!write_answers())
        return false;
      status = command_line.fail(query.error);
      continue;
    }
    if (!quiet) {
      text::append_shown_on_terminal(answers, query.word, lookup::longest_word_bytes);
      answers += '\t';
      answers += query.found ? lookup::found_text : lookup::not_found_text;
      answers += '\n';
    }
    if (!query.found && status == all_found)
      status = some_missing;
  }
  return write_answers();
}

}  // namespace

int main(int argc, char** argv)
{
  const tools::CommandLine command_line(program);
  std::string folder = config::dictionary_dir;
  bool quiet = false;
  const auto done = command_line.read_options(argc, argv, [&](int id, const tools::Value& value) {
    switch (id) {
    case 'd': folder = value.text; break;
    case 'q': quiet = true; break;
    }
  });
  if (done)
    return *done;

  // The files are opened now, once: every answer comes from this moment's list.
  lookup::ListFolder list(folder, lookup::longest_word_bytes);
  int status = all_found;
  std::vector<Query> queries;
  const bool from_input =
      optind == argc || (optind + 1 == argc && std::string_view(argv[optind]) == "-");
  if (from_input) {
    InputLines input;
    InputLines::Line line;
    while (input.next(line)) {
      if (line.blank)
        continue;
      queries.push_back(prepare(line.text, line.cut, line.nul));
      if (queries.size() == batch_words) {
        answer(queries, list);
        // Without a reader, the rest of the input would be read for nothing.
        if (!report(command_line, queries, quiet, status))
          return command_line.fail(tools::CommandLine::output_error(errno));
        queries.clear();
      }
    }
    answer(queries, list);
    if (!report(command_line, queries, quiet, status))
      return command_line.fail(tools::CommandLine::output_error(errno));
    if (input.error() != 0)
      status =
          command_line.fail(text::format(_("standard input: %s"), {std::strerror(input.error())}));
  } else {
    for (int i = optind; i < argc; ++i)
      queries.push_back(prepare(argv[i]));
    answer(queries, list);
    if (!report(command_line, queries, quiet, status))
      return command_line.fail(tools::CommandLine::output_error(errno));
  }
  return command_line.finish(status);
}
