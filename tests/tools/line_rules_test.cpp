// Every reader of lines splits them by the same rules (LF, CR LF, a lone CR, NUL
// as data, a last line without an end, a line longer than any word): the same
// bytes give the same words to the window's files read by zorv-check and
// zorv-find, to zorv-check's standard input, to the import, and to the count
// behind --status and the half-size guard. Needs no display.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "lookup/rules.h"
#include "tests/support/run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/word_list_fixture.h"

namespace {

using test::run;
using Words = std::vector<std::string>;

const std::string found_tail = std::string("\t") + lookup::found_text;

struct LineCase {
  const char* name;
  std::string bytes;
  Words words;  // sorted; each of them a word of the first file
};

const LineCase line_cases[] = {
    {"line_feeds", "ABRI\nZEBU\n", {"ABRI", "ZEBU"}},
    {"crlf_pairs", "ABRI\r\nZEBU\r\n", {"ABRI", "ZEBU"}},
    {"lone_carriage_returns", "ABRI\rZEBU\r", {"ABRI", "ZEBU"}},
    {"lf_cr_and_mixed_ends", "ABRI\n\rZEBU\r\nMAIS", {"ABRI", "MAIS", "ZEBU"}},
    {"last_line_without_end", "ABRI\nZEBU", {"ABRI", "ZEBU"}},
    {"cr_splits_a_word", "AB\rRIS\nZEBU", {"AB", "RIS", "ZEBU"}},
    {"nul_is_data", std::string("AB\0RI\nZEBU\n", 11), {"ZEBU"}},
    {"line_longer_than_a_word",
     std::string(lookup::longest_typed_word_bytes + 1, 'A') + "\r\nZEBU\r\n",
     {"ZEBU"}},
    {"huge_line_across_reads", std::string(100'000, 'A') + "\rZEBU", {"ZEBU"}},
};

void PrintTo(const LineCase& c, std::ostream* out) { *out << c.name; }

// The lines of `text` that end with `tail`, that tail cut off, sorted.
Words lines_ending(const std::string& text, const std::string& tail)
{
  Words words;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.ends_with(tail))
      words.push_back(line.substr(0, line.size() - tail.size()));
  std::sort(words.begin(), words.end());
  return words;
}

Words all_lines(const std::string& text) { return lines_ending(text, ""); }

class EveryReader : public ::testing::TestWithParam<LineCase> {
protected:
  test::TempDir dir;
};

TEST_P(EveryReader, GivesTheSameWords)
{
  const LineCase& c = GetParam();
  const std::string words_line = "Words: " + std::to_string(c.words.size()) + "\n";

  // The bytes as the first file of a list in force, the others empty.
  const std::string plain = dir.file("plain");
  ASSERT_EQ(run({"/bin/mkdir", plain}).status, 0);
  dir.write("plain/dicot1.txt", c.bytes);
  dir.write("plain/dicot2.txt", "");
  dir.write("plain/dicot3.txt", "");
  {
    SCOPED_TRACE("the count of --status");
    const auto status = run({ZORV_WORDLIST, "--dir", plain, "--status"});
    EXPECT_EQ(status.status, 0) << status.err;
    EXPECT_NE(status.out.find(words_line), std::string::npos) << status.out;
  }
  {
    SCOPED_TRACE("zorv-find reading the files");
    const auto found = run({ZORV_FIND, "--dir", plain, "pattern", "*"});
    EXPECT_EQ(all_lines(found.out), c.words) << found.err;
  }
  {
    SCOPED_TRACE("zorv-check reading the files");
    std::vector<std::string> command = {ZORV_CHECK, "--dir", plain};
    command.insert(command.end(), c.words.begin(), c.words.end());
    command.push_back("ABRIS");  // a line of no case
    const auto checked = run(command);
    EXPECT_EQ(lines_ending(checked.out, found_tail), c.words) << checked.err;
  }
  {
    SCOPED_TRACE("zorv-check reading standard input");
    const auto checked = run({ZORV_CHECK, "--dir", plain}, c.bytes);
    EXPECT_EQ(lines_ending(checked.out, found_tail), c.words) << checked.err;
    EXPECT_EQ(lines_ending(checked.out, std::string("\t") + lookup::not_found_text), Words{});
  }
  {
    SCOPED_TRACE("the import");  // forced: a NUL byte would stop it
    const std::string imported = dir.file("imported");
    const auto result = run(
        {ZORV_WORDLIST, "--quiet", "--force", "--dir", imported, dir.write("list.txt", c.bytes)});
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(all_lines(test::read_whole_file(imported + "/dicot1.txt")), c.words);
    EXPECT_NE(result.out.find(words_line), std::string::npos) << result.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EveryReader, ::testing::ValuesIn(line_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A list saved on a system that ends its lines with CR LF is counted whole, and
// so keeps the guard against replacing it by a list of far fewer words.
TEST(CrlfList, IsCountedAndGuardedLikeAnyOther)
{
  test::TempDir dir;
  ASSERT_EQ(run({ZORV_WORDLIST, "--dir", dir.path(), dir.write("big.txt", test::many_words(6000))})
                .status,
            0);
  for (const char* name : test::list_file_names) {
    std::string crlf;
    for (const char byte : test::read_whole_file(dir.file(name)))
      crlf += byte == '\n' ? "\r\n" : std::string(1, byte);
    dir.write(name, crlf);
  }
  const std::string old = test::list_in(dir.path());
  ASSERT_NE(old.find("\r\n"), std::string::npos);

  const auto status = run({ZORV_WORDLIST, "--dir", dir.path(), "--status"});
  EXPECT_EQ(status.status, 0) << status.err;
  EXPECT_NE(status.out.find("Words: 6000\n"), std::string::npos) << status.out;

  const std::string two = dir.write("two-words.txt", "maison\nabri\n");
  const auto refused = run({ZORV_WORDLIST, "--dir", dir.path(), two});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("2 words, less than half of the 6000"), std::string::npos)
      << refused.err;
  EXPECT_EQ(test::list_in(dir.path()), old);
}

}  // namespace
