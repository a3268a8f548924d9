#!/usr/bin/env bash
# Times the listing writer against xxd -i and cat on the same machine, and
# shows that its memory does not grow with the input.
#   bench/run.sh [work folder]   (default: a new temporary folder, removed afterwards)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
command -v xxd >/dev/null || { echo "bench/run.sh needs xxd (Debian package xxd)" >&2; exit 1; }
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUARNIX_TESTS=OFF --log-level=WARNING
cmake --build build-bench --target listing_bench --parallel "$(nproc)" -- --no-print-directory --quiet >/dev/null
bench=build-bench/bench/listing_bench

work="${1:-}"
if [ -z "$work" ]; then
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

seconds() { # the wall time of a command, in seconds
    local start end
    start=$(date +%s.%N); "$@"; end=$(date +%s.%N)
    awk -v start="$start" -v end="$end" 'BEGIN { printf "%.3f", end - start }'
}

for size in 20 200; do
    "$bench" generate "$size" "$work/input.txt"
    # Warm the page cache so that every contender reads from memory.
    cat "$work/input.txt" >/dev/null
    read -r _ writer _ peak < <("$bench" convert "$work/input.txt" "$work/LISTING.asm" on)
    # Through a pipe, so that cat writes every byte as the writer does instead
    # of letting the file system copy the file in the kernel.
    copy=$(seconds sh -c "cat '$work/LISTING.asm' | cat > '$work/copy.asm'")
    xxd_time=$(seconds sh -c "xxd -i '$work/input.txt' > '$work/xxd.txt'")
    printf '%4d MB input: listing %s MB; writeListing %ss, cat of the listing %ss, xxd -i %ss; peak memory %s KiB\n' \
        "$size" "$(( $(stat -c %s "$work/LISTING.asm") / 1000000 ))" "$writer" "$copy" "$xxd_time" "$peak"
    rm -f "$work/LISTING.asm" "$work/copy.asm" "$work/xxd.txt"
done
