// The tools take a word the same way whatever the locale: a word imported with
// tricky characters (ß, ligatures, a digraph, Turkish i's, Œ, Æ, ÿ, decomposed
// accents) is found by zorv-check and zorv-find typed the same way, under a
// French, a Turkish and the C locale. Needs no display; needs the build's
// locales (the french_locale fixture).
#include <gtest/gtest.h>

#include "lookup/rules.h"
#include "tests/support/run.h"
#include "tests/support/temp_dir.h"

namespace {

using test::run;

test::RunResult run_in(const std::string& locale, std::vector<std::string> command)
{
  command.insert(command.begin(), {"/usr/bin/env", "-u", "LANGUAGE", "LOCPATH=" FRENCH_LOCALE_DIR,
                                   "LC_ALL=" + locale});
  return run(command);
}

struct TypedWord {
  const char* name;
  const char* typed;
  const char* shown;  // by zorv-check
  const char* plain;  // by zorv-find
};

const TypedWord typed_words[] = {
    {"sharp_s", "stra\u00DFe", "STRASSE", "STRASSE"},
    {"fl_ligature", "\uFB02eur", "FLEUR", "FLEUR"},
    {"ff_ligature", "e\uFB00et", "EFFET", "EFFET"},
    {"fi_ligature", "\uFB01n", "FIN", "FIN"},
    {"ffi_ligature", "o\uFB03ce", "OFFICE", "OFFICE"},
    {"ffl_ligature", "sou\uFB04e", "SOUFFLE", "SOUFFLE"},
    {"long_st_ligature", "\uFB05op", "STOP", "STOP"},
    {"st_ligature", "\uFB06ade", "STADE", "STADE"},
    {"dz_digraph", "\u01C6em", "D\u017DEM", "DZEM"},
    {"dotted_capital_i", "\u0130stanbul", "\u0130STANBUL", "ISTANBUL"},
    {"dotless_small_i", "\u0131lot", "ILOT", "ILOT"},
    {"ascii_i", "ville", "VILLE", "VILLE"},
    {"oe_ligature", "\u0153uvre", "\u0152UVRE", "OEUVRE"},
    {"ae_ligature", "\u00E6ther", "\u00C6THER", "AETHER"},
    {"y_diaeresis", "ha\u00FF", "HA\u0178", "HAY"},
    {"decomposed_accents", "e\u0301te\u0301", "\u00C9T\u00C9", "ETE"},
};

class TypedWords : public ::testing::TestWithParam<const char*> {
protected:
  test::TempDir dir;
};

TEST_P(TypedWords, AnImportedWordIsFoundTypedTheSameWay)
{
  const std::string locale = GetParam();
  std::string list;
  for (const TypedWord& word : typed_words)
    list += std::string(word.typed) + '\n';
  const auto imported =
      run_in(locale, {ZORV_WORDLIST, "--dir", dir.path(), dir.write("list.txt", list)});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(imported.err, "");

  for (const TypedWord& word : typed_words) {
    SCOPED_TRACE(word.name);
    const auto checked = run_in(locale, {ZORV_CHECK, "--dir", dir.path(), word.typed});
    EXPECT_EQ(checked.out, std::string(word.shown) + '\t' + lookup::found_text + '\n')
        << checked.err;
    EXPECT_EQ(checked.status, 0);
    const auto found = run_in(locale, {ZORV_FIND, "--dir", dir.path(), "pattern", word.typed});
    EXPECT_EQ(found.out, std::string(word.plain) + '\n') << found.err;
    EXPECT_EQ(found.status, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, TypedWords,
                         ::testing::Values("C.UTF-8", "fr_FR.UTF-8", "tr_TR.UTF-8"),
                         [](const auto& info) {
                           std::string name = info.param;
                           std::erase_if(name, [](char c) { return c == '.' || c == '-'; });
                           return name;
                         });

}  // namespace
