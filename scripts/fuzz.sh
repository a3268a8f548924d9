#!/usr/bin/env bash
# Builds the fuzz targets with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/, and runs each for SECONDS
# (default 60) from its seed corpus in tests/fuzz/corpus/, as many at once as
# there are cores. Prints one line per target: its name, how many inputs it
# ran, and whether it found a crash. Exits non-zero on any crash, and leaves
# the input that made it in build-fuzz/crashes/. With TARGETs, only those run.
#   scripts/fuzz.sh [SECONDS] [TARGET...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1-60}
case $seconds in
'' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS] [TARGET...]" >&2; exit 2 ;;
esac
shift $(( $# > 0 ? 1 : 0 ))

# clang, and libFuzzer with it.
scripts/install-deps.sh clang libclang-rt-dev

build=build-fuzz
CXX=clang++ cmake -S . -B "$build" -DQUARNIX_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo --log-level=WARNING
targets=(levelset_reader listing_size calc_file build_outcome glyphon_command_line listing_writer tessary_command_line calcpack settings clipboard_level levelset_rewrite levelset_index draft_file window_place text_split made_files levelset_stats split_text batch_names box_place levelset_merge levelset_diff diff_sheet git_attributes levelset_conflicts level_letters)
[ $# -eq 0 ] || targets=("$@")
cmake --build "$build" --parallel "$(nproc)" --target "${targets[@]/#/fuzz_}" -- --no-print-directory --quiet

mkdir -p "$build/crashes" "$build/logs"
# One target: its own growing corpus first (libFuzzer adds what it finds
# there), the committed seeds after it.
run_target() {
    local target=$1 status=0
    mkdir -p "$build/corpus/$target"
    "$build/tests/fuzz/fuzz_$target" "$build/corpus/$target" "tests/fuzz/corpus/$target" \
        -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$target-" >"$build/logs/$target.log" 2>&1 || status=$?
    echo "$status" >"$build/logs/$target.status"
}

for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do
        wait -n || true
    done
    run_target "$target" &
done
wait

crashed=0
for target in "${targets[@]}"; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/logs/$target.log" | tail -n 1)
    if [ "$(cat "$build/logs/$target.status")" = 0 ]; then
        verdict="no crash"
    else
        crashed=1
        verdict="CRASH: $(ls "$build/crashes/$target-"* 2>/dev/null | head -n 1) (see $build/logs/$target.log)"
    fi
    printf '%-16s %12s runs  %s\n' "$target" "${runs:-?}" "$verdict"
done
exit "$crashed"
