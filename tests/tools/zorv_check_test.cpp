// zorv-check run as a user runs it: output lines, exit status and messages, on a
// fixture folder and on the default word list built with the project.
// Needs no display.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/run.h"
#include "tests/support/temp_dir.h"

namespace {

using test::run;

class ZorvCheck : public ::testing::Test {
protected:
  void SetUp() override
  {
    setenv("LC_ALL", "C.UTF-8", 1);
    dir.write("dicot1.txt", "ABRI\nMAISON\n\xC3\x89T\xC3\x89\nETE\n");
    dir.write("dicot2.txt", "ANTIQUAIRE\n");
    dir.write("dicot3.txt", "BOUQUINISTES\n");
  }
  test::RunResult check(std::vector<std::string> words, const std::string& input = {})
  {
    words.insert(words.begin(), {ZORV_CHECK, "--dir", dir.path()});
    return run(words, input);
  }

  test::TempDir dir;
};

TEST_F(ZorvCheck, PrintsOneLinePerWordAndExitsByTheWorstOutcome)
{
  const struct {
    std::vector<std::string> words;
    std::string out;
    int status;
  } cases[] = {
      {{"maison"}, "MAISON\tLe mot existe\n", 0},
      {{"\xC3\xA9t\xC3\xA9", "Antiquaire", "bouquinistes"},
       "\xC3\x89T\xC3\x89\tLe mot existe\nANTIQUAIRE\tLe mot existe\nBOUQUINISTES\tLe mot existe\n",
       0},
      {{"abri", "zzzzz", "ete"},
       "ABRI\tLe mot existe\nZZZZZ\tD\xC3\xA9sol\xC3\xA9 je n'ai pas trouv\xC3\xA9\nETE\tLe mot existe\n",
       1},
      {{"\xC3\xA9te"}, "\xC3\x89TE\tD\xC3\xA9sol\xC3\xA9 je n'ai pas trouv\xC3\xA9\n", 1},
  };
  for (const auto& c : cases) {
    const auto result = check(c.words);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.status, c.status) << result.err;
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(ZorvCheck, ReadsWordsFromStandardInputWhenNoneIsGiven)
{
  const auto result = check({}, "abri\r\nzebu\n");
  EXPECT_EQ(result.out, "ABRI\tLe mot existe\nZEBU\tD\xC3\xA9sol\xC3\xA9 je n'ai pas trouv\xC3\xA9\n");
  EXPECT_EQ(result.status, 1);
}

TEST_F(ZorvCheck, BadWordsAreErrorsAndTheOthersAreStillChecked)
{
  const struct {
    std::string word;
    std::string message;
  } cases[] = {
      {"", "zorv-check: empty word\n"},
      {"anticonstitution", "zorv-check: ANTICONSTITUTION: longer than 15 characters\n"},
      {"ma\xFFson", "zorv-check: \"ma\xFFson\": not valid UTF-8\n"},
  };
  for (const auto& c : cases) {
    const auto result = check({c.word, "abri"});
    EXPECT_EQ(result.err, c.message);
    EXPECT_EQ(result.out, "ABRI\tLe mot existe\n");
    EXPECT_EQ(result.status, 2);
  }
  // Fifteen accented letters are fifteen characters, although thirty bytes.
  EXPECT_EQ(check({"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"})
                .status,
            1);
}

TEST_F(ZorvCheck, AReadErrorNamesTheFileAndTheReason)
{
  std::remove(dir.file("dicot2.txt").c_str());
  const auto result = check({"antiquaire", "abri"});
  EXPECT_EQ(result.err, "zorv-check: " + dir.file("dicot2.txt") +
                            ": File not found (No such file or directory)\n");
  EXPECT_EQ(result.out, "ABRI\tLe mot existe\n");
  EXPECT_EQ(result.status, 2);
}

TEST(ZorvCheckUsage, HelpVersionAndUnknownOptions)
{
  EXPECT_EQ(run({ZORV_CHECK, "--help"}).status, 0);
  EXPECT_NE(run({ZORV_CHECK, "--help"}).out.find("Usage: zorv-check"), std::string::npos);
  EXPECT_EQ(run({ZORV_CHECK, "--version"}).out, "zorv-check 1.0\n");
  const auto unknown = run({ZORV_CHECK, "--frobnicate", "abri"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.err.find("unknown option --frobnicate"), std::string::npos);
}

// The default list built from the French Hunspell dictionary and the curated
// data: words a player expects, and none of the debris the dictionary also
// holds nor the forms the game's list removed.
TEST(DefaultWordList, HoldsPlayableWordsAndNothingElse)
{
  setenv("LC_ALL", "C.UTF-8", 1);
  const char* const found[] = {
      "maison", "été", "ete", "coeur", "cœur", "qi", "wu", "maisonnette", "mangeaient",
      "bouquinistes",
      // common words that a locution filter once dropped
      "sans", "tant", "lors", "quant", "auprès", "afin", "antan", "emblée", "envi", "catimini",
      "tapinois",
      // accented two-letter words
      "ça", "çà", "là", "où", "dû", "dé", "ré", "né", "mû",
      // forms made by continuation classes and accented conditions
      "grammes", "volts", "watts", "joules", "ohms", "calories", "kilogrammes", "centimètres",
      "résolu", "résolue", "résolues", "repu", "repue", "repues", "prévale",
      // 1990 spellings and the game's short vocabulary
      "assoir", "piquenique", "portemonnaie", "weekend", "tirebouchon", "babyfoot", "bog", "daw",
      "lem", "nif", "oye", "pec", "yam", "dzo"};
  const char* const absent[] = {
      "zzzzz", "\xC3\xA9te", "kg", "mhz", "toulouse", "limitateresses",
      "cheeseburgeasse", "anticonstitutio",
      // elided pieces, abbreviations, symbols, SI-prefixed units
      "jusqu", "lorsqu", "presqu", "puisqu", "quelqu", "quoiqu", "janv", "févr", "avr", "juil",
      "oct", "nov", "div", "env", "pts", "dpi", "mah", "qpcr", "cdna", "attocalorie", "zettaohm",
      "pleuvons", "pleuvez",
      // removed from the game's list
      "boche", "nègre", "negre", "chinetoque"};
  for (const char* word : found)
    EXPECT_EQ(run({ZORV_CHECK, "--dir", DEFAULT_LIST_DIR, word}).status, 0) << word;
  for (const char* word : absent)
    EXPECT_EQ(run({ZORV_CHECK, "--dir", DEFAULT_LIST_DIR, word}).status, 1) << word;
}

// Every word of the curated additions is found, every curated removal absent,
// in both spellings.
TEST(DefaultWordList, FollowsTheCuratedFiles)
{
  setenv("LC_ALL", "C.UTF-8", 1);
  const auto words_of = [](const std::string& file) {
    std::istringstream lines(test::read_whole_file(CURATED_DIR "/" + file));
    std::string words;
    for (std::string line; std::getline(lines, line);)
      if (!line.empty() && line[0] != '#')
        words += line + '\n';
    return words;
  };
  for (const char* file : {"two_letter_words.txt", "three_letter_words.txt",
                           "locution_words.txt", "units.txt", "additions.txt"}) {
    const auto result = run({ZORV_CHECK, "--dir", DEFAULT_LIST_DIR}, words_of(file));
    EXPECT_EQ(result.status, 0) << file << ":\n" << result.out << result.err;
  }
  const auto removed = run({ZORV_CHECK, "--dir", DEFAULT_LIST_DIR}, words_of("removed.txt"));
  std::istringstream lines(removed.out);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.find("Le mot existe"), std::string::npos) << line;
}

}  // namespace
