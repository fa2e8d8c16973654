#include "moves/tiles.h"

#include <array>
#include <string_view>

namespace moves {

namespace {

// Per letter A to Z.
constexpr std::array<int, 26> values = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8,  10, 1,  2,
                                        1, 1, 3, 8, 1, 1, 1, 1, 4, 10, 10, 10, 10};
constexpr std::array<int, 26> counts = {9, 2, 2, 3, 15, 2, 2, 2, 8, 1, 1, 5, 3,
                                        6, 6, 2, 1, 6,  6, 6, 6, 2, 1, 1, 1, 1};

// The premium squares by name ("H8": row H, column 8); the board is symmetric
// but the lists are given whole, as they are printed.
constexpr std::string_view triple_words[] = {"A1", "A8", "A15", "H1", "H15", "O1", "O8", "O15"};
constexpr std::string_view double_words[] = {"B2",  "C3",  "D4",  "E5",  "K11", "L12",
                                             "M13", "N14", "B14", "C13", "D12", "E11",
                                             "K5",  "L4",  "M3",  "N2",  "H8"};
constexpr std::string_view triple_letters[] = {"B6", "B10", "F2",  "F6",  "F10", "F14",
                                               "J2", "J6",  "J10", "J14", "N6",  "N10"};
constexpr std::string_view double_letters[] = {
    "A4",  "A12", "C7", "C9", "D1",  "D8", "D15", "G3",  "G7", "G9", "G13", "H4",
    "H12", "I3",  "I7", "I9", "I13", "L1", "L8",  "L15", "M7", "M9", "O4",  "O12"};

using PremiumMap = std::array<std::array<Premium, board_size>, board_size>;

template <std::size_t N>
constexpr void mark(PremiumMap& map, const std::string_view (&squares)[N], Premium premium)
{
  for (std::string_view square : squares) {
    int column = 0;
    for (char digit : square.substr(1))
      column = column * 10 + (digit - '0');
    map[square[0] - 'A'][column - 1] = premium;
  }
}

constexpr PremiumMap make_premiums()
{
  PremiumMap map{};
  for (auto& row : map)
    row.fill(Premium::none);
  mark(map, triple_words, Premium::triple_word);
  mark(map, double_words, Premium::double_word);
  mark(map, triple_letters, Premium::triple_letter);
  mark(map, double_letters, Premium::double_letter);
  return map;
}

constexpr PremiumMap premiums = make_premiums();

}  // namespace

int letter_value(char letter) { return values[letter - 'A']; }

int bag_count(char letter) { return counts[letter - 'A']; }

Premium premium_at(int row, int column) { return premiums[row][column]; }

}  // namespace moves
