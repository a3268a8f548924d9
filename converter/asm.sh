#!/bin/sh
# Assembles a listing that Glyphon wrote into calculator program files.
#
#   asm.sh NAME
#
# Reads NAME.asm in this script's folder and writes NAME.83p (TI-83) and
# NAME.8xp (TI-83 Plus) beside it. What it does, and any error, goes to
# NAME.log there; it exits non-zero on failure and then leaves no new
# calculator file. Needs pasmo, and calcpack beside this script.
set -u

folder=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
cd -- "$folder" || exit 1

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
size=$("$folder/calcpack" --check "$name" "./$name.asm" 2>"$work/calcpack.err") || fail "$(packer_says)"
say "The listing defines a program of $size bytes"

# The assembler takes directives without their leading dot; only the copy changes.
sed -e 's/^\([[:blank:]]*\)\.db\([[:blank:]]\)/\1db\2/' \
    -e 's/^\([[:blank:]]*\)\.end\([[:blank:]]\|\r\|$\)/\1end\2/' \
    -- "./$name.asm" >"$work/listing.asm" || fail "cannot copy the listing"

pasmo "$work/listing.asm" "$work/program.bin" >>"$log" 2>&1 ||
    fail "pasmo could not assemble $name.asm"
say "Assembled $(wc -c <"$work/program.bin") bytes"

"$folder/calcpack" -- "$name" "$work/program.bin" "$work/program.83p" "$work/program.8xp" 2>"$work/calcpack.err" ||
    fail "$(packer_says)"
packer_says >>"$log"

mv -f -- "$work/program.83p" "./$name.83p" && mv -f -- "$work/program.8xp" "./$name.8xp" ||
    fail "cannot write $name.83p and $name.8xp"
say "Wrote $folder/$name.83p and $folder/$name.8xp"
