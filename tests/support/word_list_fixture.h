#pragma once

#include <array>
#include <string>

#include "lookup/rules.h"

namespace test {

// The small word list the tests search, one file per length class:
//   dicot1.txt  ABRI, MAISON, ÉTÉ and ETE (a word in both spellings)
//   dicot2.txt  ANTIQUAIRE
//   dicot3.txt  BOUQUINISTES
// Writes the files into `folder`, which exists.
void write_word_list_fixture(const std::string& folder);

// A word of each file, as a user types it.
inline constexpr std::array<const char*, lookup::length_classes.size()> fixture_words = {
    "maison", "antiquaire", "bouquinistes"};

}  // namespace test
