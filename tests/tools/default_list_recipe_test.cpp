// recipe/make_default_list.sh run on a small dictionary written like the French
// one (two-character flags, Grammalecte's verb tags): which agreed past
// participles of intransitive verbs it drops and which it keeps.
// Needs no display; needs the hunspell program.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/support/run.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* affixes = R"(SET UTF-8
FLAG long

# past participles that agree
SFX p+ Y 8
SFX p+ er é er po:ppas is:mas is:sg
SFX p+ er és er po:ppas is:mas is:pl
SFX p+ er ée er po:ppas is:fem is:sg
SFX p+ er ées er po:ppas is:fem is:pl
SFX p+ ir i ir po:ppas is:mas is:sg
SFX p+ ir is ir po:ppas is:mas is:pl
SFX p+ ir ie ir po:ppas is:fem is:sg
SFX p+ ir ies ir po:ppas is:fem is:pl

# first person of the present of -ir verbs
SFX f0 Y 1
SFX f0 ir is ir po:ipre po:1sg
)";

// Each verb's tag says I intransitive, T transitive, then the auxiliaries
// (E être, A avoir, ZZ either).
constexpr const char* entries[] = {
    "bavarder/p+\tpo:v1_i____zz",   // intransitive, avoir
    "aboutir/p+f0\tpo:v2_i_____a",  // so, with a present in -is
    "profiter/p+\tpo:v1___n___a",   // indirect object only
    "manger/p+\tpo:v1__t___zz",     // transitive
    "arriver/p+\tpo:v1_i____e_",    // intransitive with être
    "aider/p+\tpo:v1_itn___a",      // both, in another entry of the same verb below
    "aider/p+\tpo:v1_i_____a",
    "moisir/p+\tpo:v2_i_____a",  // named as an exception
    "rougir/p+\tpo:v2_i_____a",
    "rougie\tpo:adj is:fem is:sg",  // an adjective of the same spelling
};

std::set<std::string> lines_of(const std::string& text)
{
  std::set<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    lines.insert(line);
  return lines;
}

TEST(DefaultListRecipe, DropsTheAgreedParticiplesOfIntransitiveVerbs)
{
  test::TempDir dir;
  dir.write("fr.aff", affixes);
  std::string dictionary = std::to_string(std::size(entries)) + '\n';
  for (const char* entry : entries)
    dictionary += std::string(entry) + '\n';
  dir.write("fr.dic", dictionary);
  dir.write("agreeing.txt", "# verbs whose participles agree\nmoisir\n");
  const auto result = test::run({"/bin/sh", MAKE_DEFAULT_LIST, dir.file("fr"), ZORV_EXPAND_AFFIXES,
                                 "/usr/bin/hunspell", dir.file("words.txt"),
                                 dir.file("agreeing.txt"), dir.file("build.log")});
  ASSERT_EQ(result.status, 0) << result.err;
  const auto words = lines_of(test::read_whole_file(dir.file("words.txt")));

  struct Case {
    const char* form;
    bool kept;
  };
  const Case cases[] = {
      {"bavardé", true},   {"bavardée", false}, {"bavardés", false}, {"bavardées", false},
      {"abouti", true},    {"aboutis", true},   {"aboutie", false},  {"abouties", false},
      {"profitée", false}, {"mangée", true},    {"mangés", true},    {"arrivées", true},
      {"aidée", true},     {"moisies", true},   {"rougie", true},    {"rougies", false},
      {"rougis", false},
  };
  for (const auto& [form, kept] : cases) {
    SCOPED_TRACE(form);
    EXPECT_EQ(words.count(form), kept ? 1u : 0u);
  }
  EXPECT_EQ(test::read_whole_file(dir.file("build.log")),
            "agreed participles of intransitive verbs: 10 words, 10 removed\n");
}

}  // namespace
