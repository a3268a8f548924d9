#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh             with AddressSanitizer and UndefinedBehaviorSanitizer, in build-test/
#   scripts/test.sh --release   an optimised Release build, in build-release/
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1-}" in
    '') folder=build-test; options=(-DQUARNIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
    --release) folder=build-release; options=(-DQUARNIX_SANITIZE=OFF -DCMAKE_BUILD_TYPE=Release) ;;
    *) echo "usage: scripts/test.sh [--release]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake -S . -B "$folder" "${options[@]}" --log-level=WARNING
cmake --build "$folder" --parallel "$(nproc)" -- --no-print-directory --quiet
ctest --test-dir "$folder" --output-on-failure --parallel "$(nproc)"
