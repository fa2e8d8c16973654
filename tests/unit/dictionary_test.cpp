// The word list as three files: length classes by bytes, opening in order,
// searching again from the first line, files that change while the program runs.
// Needs no display; fixture files in a temporary folder.
#include <gtest/gtest.h>

#include <cstdio>

#include "lookup/dictionary.h"
#include "lookup/file_error.h"
#include "tests/support/temp_dir.h"

namespace {

using lookup::Dictionary;
using lookup::FileError;
using lookup::TextFile;

TEST(LengthClass, GoesByBytes)
{
  const std::pair<std::size_t, std::size_t> cases[] = {{1, 0},  {8, 0},  {9, 1},  {10, 1},
                                                       {11, 2}, {15, 2}, {30, 2}, {60, 2}};
  for (const auto& [bytes, index] : cases)
    EXPECT_EQ(lookup::length_class(bytes), index) << bytes << " bytes";
}

class DictionaryTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    dir.write("dicot1.txt", "ABRI\nMAISON\nELEPHANT\nRECHERCHE\n");
    dir.write("dicot2.txt", "RECHERCHE\nANTIQUAIRE\n\xC3\x89L\xC3\x89PHANT\n");
    dir.write("dicot3.txt", "ANTICONSTITUTION\nBOUQUINISTES\n");
    dictionary.bind(dir.path());
  }

  test::TempDir dir;
  TextFile first, second, third;
  Dictionary dictionary{{&first, &second, &third}};
};

TEST_F(DictionaryTest, EachWordIsLookedUpInTheFileOfItsByteLength)
{
  dictionary.open();
  const std::pair<const char*, bool> cases[] = {
      {"ABRI", true},
      {"MAISON", true},
      {"ELEPHANT", true},
      {"\xC3\x89L\xC3\x89PHANT", true},  // 8 letters, 10 bytes: dicot2.txt
      {"RECHERCHE", true},               // found in dicot2.txt, its class
      {"ANTIQUAIRE", true},
      {"BOUQUINISTES", true},
      {"ANTICONSTITUTION", true},
      {"ABR", false},
      {"MAISONS", false},
      {"ZZZZZZZZZZZZZZZ", false},
  };
  for (const auto& [word, found] : cases)
    EXPECT_EQ(dictionary.contains(word), found) << word;
}

TEST_F(DictionaryTest, AWordStoredInAnotherClassIsNeverFound)
{
  dir.write("dicot1.txt", "ANTIQUAIRE\nBOUQUINISTES\n\xC3\x89L\xC3\x89PHANT\n");
  dir.write("dicot2.txt", "ABRI\n");
  dir.write("dicot3.txt", "ANTIQUAIRE\n");
  dictionary.open();
  for (const char* word : {"ANTIQUAIRE", "BOUQUINISTES", "\xC3\x89L\xC3\x89PHANT", "ABRI"})
    EXPECT_FALSE(dictionary.contains(word)) << word;
}

TEST_F(DictionaryTest, OpeningStopsAtTheFirstMissingFileAndTheOthersStillWork)
{
  ASSERT_EQ(std::remove(dir.file("dicot2.txt").c_str()), 0);
  try {
    dictionary.open();
    FAIL() << "opened without dicot2.txt";
  } catch (const FileError& error) {
    EXPECT_STREQ(error.what(), "File not found");
  }
  EXPECT_TRUE(first.is_open());
  EXPECT_FALSE(second.is_open());
  EXPECT_FALSE(third.is_open()) << "the opens after a failure are not tried";

  EXPECT_TRUE(dictionary.contains("MAISON"));
  EXPECT_TRUE(dictionary.contains("BOUQUINISTES")) << "a closed handle is opened by the search";
  EXPECT_THROW(dictionary.contains("ANTIQUAIRE"), FileError);
  EXPECT_THROW(dictionary.contains("ANTIQUAIRE"), FileError) << "and again at each search";

  dir.write("dicot2.txt", "ANTIQUAIRE\n");
  EXPECT_TRUE(dictionary.contains("ANTIQUAIRE")) << "the file put in place is read";
}

TEST_F(DictionaryTest, FilesChangedBetweenSearchesAreReadAnew)
{
  dictionary.open();
  ASSERT_TRUE(dictionary.contains("MAISON"));

  dir.write("dicot1.txt", "ZEBU\n");
  EXPECT_FALSE(dictionary.contains("MAISON"));
  EXPECT_TRUE(dictionary.contains("ZEBU"));

  ASSERT_EQ(std::remove(dir.file("dicot1.txt").c_str()), 0);
  EXPECT_THROW(dictionary.contains("ZEBU"), FileError);
  EXPECT_FALSE(first.is_open()) << "a failed open leaves the handle closed";
}

TEST_F(DictionaryTest, ASearchAfterOneThatStoppedMidFileStartsFromTheFirstLine)
{
  dictionary.open();
  for (int round = 0; round < 3; ++round) {
    EXPECT_TRUE(dictionary.contains("MAISON"));
    EXPECT_TRUE(dictionary.contains("ABRI"));
    EXPECT_TRUE(dictionary.contains("ELEPHANT"));
    EXPECT_TRUE(dictionary.contains("ABRI"));
  }
}

TEST_F(DictionaryTest, CloseClosesTheOpenHandlesAndToleratesClosedOnes)
{
  ASSERT_EQ(std::remove(dir.file("dicot2.txt").c_str()), 0);
  EXPECT_THROW(dictionary.open(), FileError);
  EXPECT_NO_THROW(dictionary.close());
  EXPECT_FALSE(first.is_open());
  EXPECT_NO_THROW(dictionary.close());
}

}  // namespace
