#!/bin/sh
# Writes the playable words of a French Hunspell dictionary, one per line, in the
# dictionary's own spelling; zorv-wordlist then cleans and splits them.
#
#   make_default_list.sh DICT UNMUNCH HUNSPELL OUTPUT
#
# DICT is the dictionary without its extension (DICT.dic, DICT.aff).
set -eu
dict=$1 unmunch=$2 hunspell=$3 output=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 1. Keep the entries that can be words of the game, going by the dictionary's
#    own markings: no symbols or units (KEEPCASE "||" with NOSUGGEST "--"), no
#    prefixes, suffixes or pieces of locutions, no proper names, nothing with a
#    capital initial, an apostrophe, a hyphen, a blank, a full stop or a digit.
#    The affix file uses two-character flags (FLAG long).
LC_ALL=C awk '
NR == 1 { next }   # the entry count
{
  entry = $1; word = entry; flags = ""
  slash = index(entry, "/")
  if (slash > 0) { word = substr(entry, 1, slash - 1); flags = substr(entry, slash + 1) }
  if ($0 ~ /po:(pfx|sfx|loc|npr|patr|prn)/) next
  keepcase = 0; nosuggest = 0
  for (i = 1; i < length(flags); i += 2) {
    flag = substr(flags, i, 2)
    if (flag == "||") keepcase = 1
    if (flag == "--") nosuggest = 1
  }
  if (keepcase && nosuggest) next
  if (word ~ /^([A-Z]|\303[\200-\236]|\305\222)/) next
  if (word ~ /[-'"'"' .0-9_]|\342\200\231/) next
  print entry
}' "$dict.dic" >"$work/entries"
{ wc -l <"$work/entries"; cat "$work/entries"; } >"$work/words.dic"

# 2. Expand every entry with its affixes. unmunch does not know two-character
#    flags: it prints continuation flags after a "/" and writes the "0" of an
#    empty affix literally, so cut the flags and drop forms with a digit.
"$unmunch" "$work/words.dic" "$dict.aff" 2>/dev/null |
  cut -d/ -f1 |
  LC_ALL=C grep -v -e "[-' .0-9_]" -e "$(printf '\342\200\231')" |
  LC_ALL=C grep -v -e '^[A-Z]' -e "^$(printf '\303')[$(printf '\200-\236')]" \
    -e "^$(printf '\305\222')" |
  LC_ALL=C sort -u >"$work/forms"

# 3. unmunch over-generates with this affix file (LIMITATERESSES): keep only the
#    forms that Hunspell itself accepts with the same dictionary.
"$hunspell" -i UTF-8 -G -d "$dict" <"$work/forms" >"$output"
