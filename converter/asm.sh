#!/bin/sh
# Assembles a listing that Glyphon wrote into calculator program files.
#
#   asm.sh NAME [FOLDER]
#
# Reads NAME.asm in FOLDER (by default this script's own folder) and writes
# NAME.83p (TI-83) and NAME.8xp (TI-83 Plus) beside it. What it does goes to
# NAME.log there: the reason for a failure on a line that begins with
# "error: ", a warning on a line that begins with "warning: ". On failure it
# exits non-zero and leaves no NAME.83p or NAME.8xp, not even from an earlier
# build, so that no calculator file looks current when it is not. Needs
# pasmo, and calcpack beside this script.
set -u

programs=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
folder=${2-$programs}
cd -- "$folder" 2>/dev/null || {
    printf 'asm.sh: the folder %s does not exist\n' "$folder" >&2
    exit 2
}
folder=$(pwd -P)

name=${1-}
case $name in
'' | . | .. | */*)
    printf 'asm.sh: "%s" is not the name of a listing in %s\n' "$name" "$folder" >>asm.log
    exit 2
    ;;
esac

log="./$name.log"
: >"$log" || exit 1
say() { printf '%s\n' "$*" >>"$log"; }
fail() {
    say "error: $*"
    for stale in "./$name.83p" "./$name.8xp"; do
        if [ -e "$stale" ] || [ -L "$stale" ]; then
            rm -f -- "$stale" && say "Removed ${stale#./} of an earlier build."
        fi
    done
    exit 1
}

work=$(mktemp -d) || fail "cannot make a temporary folder"
trap 'rm -rf -- "$work"' EXIT

say "Assembling $folder/$name.asm"
[ -f "./$name.asm" ] || fail "the listing $name.asm does not exist"

# What calcpack says on standard error: its reason for failing, or its warnings.
packer_says() { sed -e 's/^calcpack: //' -- "$work/calcpack.err"; }

# A bad name or a listing too large for a calculator file is refused before the long work.
size=$("$programs/calcpack" --check "$name" "./$name.asm" 2>"$work/calcpack.err") || fail "$(packer_says)"
say "The listing defines a program of $size bytes"

# The assembler takes directives without their leading dot; only the copy changes.
sed -e 's/^\([[:blank:]]*\)\.db\([[:blank:]]\)/\1db\2/' \
    -e 's/^\([[:blank:]]*\)\.end\([[:blank:]]\|\r\|$\)/\1end\2/' \
    -- "./$name.asm" >"$work/listing.asm" || fail "cannot copy the listing"

pasmo "$work/listing.asm" "$work/program.bin" >"$work/pasmo.out" 2>&1 || {
    cat -- "$work/pasmo.out" >>"$log"
    fail "pasmo could not assemble $name.asm: $(tail -n 1 -- "$work/pasmo.out")"
}
say "Assembled $(wc -c <"$work/program.bin") bytes"

"$programs/calcpack" -- "$name" "$work/program.bin" "$work/program.83p" "$work/program.8xp" 2>"$work/calcpack.err" ||
    fail "$(packer_says)"
packer_says >>"$log"

mv -f -- "$work/program.83p" "./$name.83p" && mv -f -- "$work/program.8xp" "./$name.8xp" ||
    fail "cannot write $name.83p and $name.8xp"
say "Wrote $folder/$name.83p and $folder/$name.8xp"
