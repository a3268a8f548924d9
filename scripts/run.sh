#!/usr/bin/env bash
# Installs what is missing, builds, and starts a program: tessary (the default) or glyphon.
set -euo pipefail
cd "$(dirname "$0")/.."

program="${1:-tessary}"
case "$program" in
    tessary|glyphon) ;;
    *) echo "usage: scripts/run.sh [tessary|glyphon]" >&2; exit 2 ;;
esac

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUARNIX_TESTS=OFF --log-level=WARNING
cmake --build build --parallel "$(nproc)" -- --no-print-directory --quiet
case "$program" in
    tessary) exec build/bin/tessary ;;
    glyphon) exec build/bin/glyphon ;;
esac
