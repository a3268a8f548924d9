#!/usr/bin/env bash
# Each manual page lists exactly the options that its program's --help
# names, so that the pages stay in step with the programs.
#   man_pages_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
status=0
for program in tessary glyphon calcpack; do
    # Options as --help writes them: a dash at the start of a word, a letter after.
    from_help=$("$build/bin/$program" --help | grep -oE -- '(^|[][ ,|])--?[a-z][a-z-]*' | sed 's/^[][ ,|]*//' | sort -u)
    # Options as the page lists them: the tags of its .TP items.
    from_page=$(sed -n '/^\.TP/{n;p}' "$source_dir/packaging/man/$program.1" | sed 's/\\-/-/g' |
        grep -oE -- '(^|[ ,"])--?[a-z][a-z-]*' | sed 's/^[ ,"]*//' | sort -u)
    if [ "$from_help" != "$from_page" ]; then
        echo "FAIL: $program.1 lists other options than $program --help:"
        diff <(echo "$from_help") <(echo "$from_page") | sed 's/^/  /'
        status=1
    fi
    grep -q '^\.SH EXIT STATUS' "$source_dir/packaging/man/$program.1" || { echo "FAIL: $program.1 has no EXIT STATUS"; status=1; }
done
[ "$status" = 0 ] && echo "manual pages: in step with --help"
exit "$status"
