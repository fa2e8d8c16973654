// zorv-wordlist run as a user runs it to import a list: cleaning, report of the
// rejected lines, the counts, and the files left alone when the list is missing.
// Needs no display.
#include <gtest/gtest.h>

#include "tests/support/run.h"
#include "tests/support/temp_dir.h"

namespace {

using test::run;

TEST(ZorvWordlist, ImportsAListAndReportsTheRejectedLines)
{
  test::TempDir dir;
  const std::string list = dir.write("list.txt",
                                     "maison\r\n"
                                     "\xC3\xA9t\xC3\xA9\n"
                                     "\n"
                                     "aujourd'hui\n"
                                     "MAISON\n"
                                     "x\n"
                                     "\xC3\xA9l\xC3\xA9phant\n"
                                     "bouquinistes\n"
                                     "ma\xFFson");
  const auto result = run({ZORV_WORDLIST, "--dir", dir.path(), list});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, list + ":4: rejected: holds a character that is not a letter A to Z\n" +
                            list + ":6: rejected: shorter than 2 letters\n" + list +
                            ":9: rejected: not valid UTF-8\n");
  EXPECT_EQ(result.out, "4 words, 6 lines\ndicot1.txt: 4\ndicot2.txt: 1\ndicot3.txt: 1\n");
  EXPECT_EQ(test::read_whole_file(dir.file("dicot1.txt")),
            "ELEPHANT\nETE\nMAISON\n\xC3\x89T\xC3\x89\n");
  EXPECT_EQ(test::read_whole_file(dir.file("dicot2.txt")), "\xC3\x89L\xC3\x89PHANT\n");
  EXPECT_EQ(test::read_whole_file(dir.file("dicot3.txt")), "BOUQUINISTES\n");
}

TEST(ZorvWordlist, AMissingListChangesNothing)
{
  test::TempDir dir;
  dir.write("dicot1.txt", "OLD\n");
  const auto result = run({ZORV_WORDLIST, "--dir", dir.path(), dir.file("absent.txt")});
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.err,
            "zorv-wordlist: cannot read " + dir.file("absent.txt") + ": No such file or directory\n");
  EXPECT_EQ(test::read_whole_file(dir.file("dicot1.txt")), "OLD\n");
}

TEST(ZorvWordlist, UsageErrors)
{
  EXPECT_EQ(run({ZORV_WORDLIST}).status, 2);
  EXPECT_EQ(run({ZORV_WORDLIST, "a.txt", "b.txt"}).status, 2);
  EXPECT_EQ(run({ZORV_WORDLIST, "--help"}).status, 0);
}

}  // namespace
