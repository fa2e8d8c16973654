#!/bin/sh
# Builds the three files of the default list from the words of the dictionary
# and the curated files of recipe/data, logging what each file added or removed.
#
#   apply_curated.sh ZORV_WORDLIST EXPANDER AFFIXES LIST_DIR WORDS DATA_DIR LOG
#
# EXPANDER is zorv-expand-affixes and AFFIXES the dictionary's affix file.
set -eu
wordlist=$1 expander=$2 affixes=$3 dir=$4 words=$5 data=$6 log=$7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A curated line may be an entry of the dictionary's own kind, a word in lower
# case with the affix file's flags (abaya/S., booker/a0p+): it stands for every
# form those flags make, so that a curated noun brings its plural and a verb
# its conjugation exactly as the dictionary's entries do. Each file is written
# to WORK under its own name, which the log and the report show, and becomes
# the option of zorv-wordlist that recipe/data/curated.txt gives it.
set --
while read -r use name; do
  case $use in '' | '#'*) continue ;; esac
  file=$data/$name
  LC_ALL=C awk '/^#/ || !/\//' "$file" >"$work/$name"
  LC_ALL=C awk '!/^#/ && /\//' "$file" >"$work/entries"
  if [ -s "$work/entries" ]; then
    { wc -l <"$work/entries"; cat "$work/entries"; } >"$work/entries.dic"
    "$expander" "$work/entries.dic" "$affixes" >"$work/forms"
    # The elided forms (l', d', qu') go, as in the dictionary's words.
    LC_ALL=C grep -v -e "'" -e '[A-Z]' "$work/forms" | LC_ALL=C sort -u >>"$work/$name"
  fi
  set -- "$@" "--$use" "$work/$name"
done <"$data/curated.txt"

# LOG is appended to: make_default_list.sh starts it.
"$wordlist" --quiet --force --dir "$dir" "$@" "$words" >>"$log" 2>&1 || { cat "$log" >&2; exit 1; }
