#!/usr/bin/env bash
# Installs what is missing, builds with the sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build-test -DQUARNIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug --log-level=WARNING
cmake --build build-test --parallel "$(nproc)" -- --no-print-directory --quiet
ctest --test-dir build-test --output-on-failure --parallel "$(nproc)"
