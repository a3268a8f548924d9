#!/usr/bin/env bash
# Measures both programs against the machine itself, side by side in one run,
# everything in memory (tmpfs):
#   the listing writer on a 20 MB text, of CR LF lines and of mixed line
#   ends, against dd copying the listing it made;
#   continuing a 50 MB levelset, reading every level's place as Open Level
#   does, and counting every level's kinds as tessary --stats does, against
#   grep -c db on that levelset;
#   merging three versions of a levelset of 100,000 levels, one cell painted
#   on each side, or theirs put the other way round, against git merge-file
#   on the same three files.
# Each pair runs ours, then the yardstick; the ratio printed is the median of
# the pairs' ratios. Ours is timed inside its process (the work, not the
# start of Qt); a yardstick is timed as a whole command.
#   bench/run.sh [pairs]   (default 9)
set -euo pipefail
cd "$(dirname "$0")/.."

pairs="${1:-9}"
scripts/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUARNIX_TESTS=OFF --log-level=WARNING
cmake --build build-bench --target listing_bench levelset_bench --parallel "$(nproc)" -- --no-print-directory --quiet >/dev/null
listing_bench=build-bench/bench/listing_bench
levelset_bench=build-bench/bench/levelset_bench

memory=/dev/shm
[ -d "$memory" ] && [ -w "$memory" ] || memory="${TMPDIR:-/tmp}"
work=$(mktemp -d "$memory/quarnix-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

milliseconds() { # the wall time of a command
    local start end
    start=$(date +%s%N)
    # Into a file, not /dev/null: grep that writes to /dev/null stops at the
    # first match, and would count nothing.
    "$@" >"$work/yardstick.out"
    end=$(date +%s%N)
    echo $(( (end - start) / 1000 )) | awk '{ printf "%.1f", $1 / 1000 }'
}

# "seconds S peak_kib K ..." from our benchmarks: milliseconds and peak KiB.
ours() {
    "$@" | awk '{ printf "%.1f %s\n", $2 * 1000, $4 }'
}

# git merge-file exits with the number of clashes: its answer, not a failure.
merge_file() {
    git merge-file -p "$@" || true
}

median() {
    sort -g | awk '{ value[NR] = $1 } END { print (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2 }'
}

"$listing_bench" generate 20 "$work/input.txt"
"$listing_bench" generate 20 "$work/mixed.txt" mixed
"$levelset_bench" make "$work/levelset.z80" 50
mkdir -p "$work/cell" "$work/reversed"
"$levelset_bench" versions "$work/cell" 100000 cell
"$levelset_bench" versions "$work/reversed" 100000 reversed
cat "$work/input.txt" "$work/mixed.txt" "$work/levelset.z80" "$work"/cell/* "$work"/reversed/* >/dev/null # into the page cache

: >"$work/listing.pairs"
: >"$work/mixed.pairs"
: >"$work/continue.pairs"
: >"$work/read.pairs"
: >"$work/stats.pairs"
: >"$work/cell.pairs"
: >"$work/reversed.pairs"
for _ in $(seq "$pairs"); do
    rm -f "$work/LISTING.asm" "$work/copy.asm"
    read -r made peak < <(ours "$listing_bench" convert "$work/input.txt" "$work/LISTING.asm" on)
    copied=$(milliseconds dd if="$work/LISTING.asm" of="$work/copy.asm" bs=1M status=none)
    echo "$made $copied $peak" >>"$work/listing.pairs"
    rm -f "$work/MIXED.asm" "$work/copy.asm"
    read -r made peak < <(ours "$listing_bench" convert "$work/mixed.txt" "$work/MIXED.asm" on)
    copied=$(milliseconds dd if="$work/MIXED.asm" of="$work/copy.asm" bs=1M status=none)
    echo "$made $copied $peak" >>"$work/mixed.pairs"

    read -r continued peak < <(ours "$levelset_bench" continue "$work/levelset.z80")
    echo "$continued $(milliseconds grep -c db "$work/levelset.z80") $peak" >>"$work/continue.pairs"

    read -r indexed peak < <(ours "$levelset_bench" read "$work/levelset.z80")
    echo "$indexed $(milliseconds grep -c db "$work/levelset.z80") $peak" >>"$work/read.pairs"

    read -r counted peak < <(ours "$levelset_bench" stats "$work/levelset.z80")
    echo "$counted $(milliseconds grep -c db "$work/levelset.z80") $peak" >>"$work/stats.pairs"

    for versions in cell reversed; do
        read -r merged peak < <(ours "$levelset_bench" merge "$work/$versions/base.z80" "$work/$versions/ours.z80" "$work/$versions/theirs.z80")
        echo "$merged $(milliseconds merge_file "$work/$versions/ours.z80" "$work/$versions/base.z80" "$work/$versions/theirs.z80") $peak" >>"$work/$versions.pairs"
    done
done

listing_mb=$(( $(stat -c %s "$work/LISTING.asm") / 1000000 ))
levels=$("$levelset_bench" read "$work/levelset.z80" | awk '{ print $6 }')
echo "$pairs pairs in $memory; a 20 MB text makes a $listing_mb MB listing; the levelset is 50 MB of $levels levels"
printf '%-42s %10s %12s %8s %6s %10s\n' "work" "ours (ms)" "yardstick" "ratio" "goal" "peak KiB"
row() { # title, pairs file, goal
    local file="$work/$2"
    printf '%-42s %10s %12s %7.2fx %5sx %10s\n' "$1" \
        "$(cut -d' ' -f1 "$file" | median)" "$(cut -d' ' -f2 "$file" | median)" \
        "$(awk '{ print $1 / $2 }' "$file" | median)" "$3" "$(cut -d' ' -f3 "$file" | sort -n | tail -1)"
}
row "listing into memory vs dd bs=1M copy" listing.pairs 1.0
row "listing, mixed line ends, vs dd copy" mixed.pairs 1.0
row "continue a levelset vs grep -c db" continue.pairs 2.0
row "read every level vs grep -c db" read.pairs 3.0
row "count every level's kinds vs grep -c db" stats.pairs 2.0
row "merge, a cell a side, vs git merge-file" cell.pairs 1.0
row "merge, theirs reversed, vs git merge-file" reversed.pairs 1.0
