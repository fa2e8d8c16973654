// zorv-find run as a player runs it, on a small list with accented spellings
// and a word written twice: each mode, --min and --count, typed accents, nothing
// found, and bad input. Needs no display.
#include <gtest/gtest.h>

#include "tests/support/run.h"
#include "tests/support/temp_dir.h"

namespace {

using test::run;

class ZorvFind : public ::testing::Test {
protected:
  void SetUp() override
  {
    dir.write("dicot1.txt", "AIMONS\nETE\nMAIS\nMAISON\nMAISON\nMAISONS\nMOINS\nQI\nSAIN\nÉTÉ\n");
    dir.write("dicot2.txt", "ABSTENIR\nARSENITE\nNATION\n");
    dir.write("dicot3.txt", "MAISONNETTE\nMAISONNETTES\n");
  }
  test::RunResult find(std::vector<std::string> arguments)
  {
    arguments.insert(arguments.begin(), {ZORV_FIND, "--dir", dir.path()});
    return run(arguments);
  }
  test::TempDir dir;
};

TEST_F(ZorvFind, EachModeAnswersAsAPlayerReadsIt)
{
  const struct {
    std::vector<std::string> arguments;
    std::string out;
    int status;
  } cases[] = {
      {{"anagram", "nosiam"}, "AIMONS\nMAISON\n", 0},
      {{"anagram", "maiso?"}, "AIMOnS\nMAISOn\n", 0},
      {{"anagram", "?i"}, "qI\n", 0},
      {{"anagram", "?ais"}, "mAIS\nSAIn\n", 0},  // alphabetical whatever the blanks play
      {{"anagram", "--min", "4", "maisons"}, "MAISONS\nAIMONS\nMAISON\nMOINS\nMAIS\nSAIN\n", 0},
      {{"anagram", "été"}, "ETE\n", 0},  // typed accents are folded; ÉTÉ is the same word
      {{"pattern", "MAIS*"}, "MAISONNETTES\nMAISONNETTE\nMAISONS\nMAISON\nMAIS\n", 0},
      {{"pattern", "*TION"}, "NATION\n", 0},
      {{"pattern", "[MS]?I*"},
       "MAISONNETTES\nMAISONNETTE\nMAISONS\nMAISON\nMOINS\nMAIS\nSAIN\n",
       0},
      {{"pattern", "?"}, "", 1},
      {{"plus", "aeinrst"}, "ABSTENIR +B\nARSENITE +E\n", 0},
      {{"--count", "pattern", "MAIS*"}, "5\n", 0},
      {{"anagram", "zzz"}, "", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    const auto result = find(c.arguments);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.status, c.status) << result.err;
  }
}

TEST_F(ZorvFind, BadInputIsOneClearLineAndStatusTwo)
{
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"pattern", "M[AE"}, "zorv-find: bad pattern \"M[AE\": a '[' without its ']'\n"},
      {{"pattern", "M-A"}, "zorv-find: \"M-A\": '-' is not a letter\n"},
      {{"anagram", "abcdefghijklmnop"}, "zorv-find: \"abcdefghijklmnop\": more than 15 letters\n"},
      {{"search", "abc"}, "zorv-find: unknown search 'search'\nTry 'zorv-find --help'.\n"},
      {{"--min", "0", "anagram", "abc"},
       "zorv-find: option '--min' takes a number from 1 to 15, not '0'\n"
       "Try 'zorv-find --help'.\n"},
      {{"--min", "3", "pattern", "abc"},
       "zorv-find: --min goes with anagram only\nTry 'zorv-find --help'.\n"},
  };
  for (const auto& [arguments, message] : cases) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const auto result = find(arguments);
    EXPECT_EQ(result.err, message);
    EXPECT_EQ(result.status, 2);
  }
  std::remove(dir.file("dicot2.txt").c_str());
  const auto missing = find({"pattern", "MAIS"});
  EXPECT_EQ(missing.err, "zorv-find: " + dir.file("dicot2.txt") +
                             ": File not found (No such file or directory)\n");
  EXPECT_EQ(missing.status, 2);
}

// Output that cannot be written is trouble, said on standard error: the words
// found, their count, the help and the version alike.
TEST_F(ZorvFind, AnOutputThatCannotBeWrittenIsAnError)
{
  const std::string command = std::string(ZORV_FIND) + " --dir " + dir.path();
  const std::pair<std::string, std::string> cases[] = {
      {command + " anagram nosiam >/dev/full", "No space left on device"},
      {command + " --count pattern 'MAIS*' >/dev/full", "No space left on device"},
      {command + " --help >/dev/full", "No space left on device"},
      {command + " --version >/dev/full", "No space left on device"},
      {command + " anagram nosiam >&-", "Bad file descriptor"},
      // A reader gone, with SIGPIPE ignored as some shells and services do: the
      // program starts once the pipe's only reader has ended.
      {"trap '' PIPE; exec 3> >(exec true); wait $!; exec " + command + " anagram nosiam >&3",
       "Broken pipe"},
  };
  for (const auto& [shell, reason] : cases) {
    const auto result = run({"/bin/bash", "-c", shell});
    EXPECT_EQ(result.status, 2) << shell;
    EXPECT_EQ(result.err, "zorv-find: standard output: " + reason + "\n") << shell;
  }
}

}  // namespace
