#!/bin/sh
# Assembles a listing that Glyphon wrote into calculator program files.
#
#   asm.sh NAME [FOLDER [LISTING]]
#
# Reads NAME.asm in FOLDER (by default this script's own folder) and writes
# NAME.83p (TI-83) and NAME.8xp (TI-83 Plus) beside it. What it does goes to
# NAME.log there and to standard output alike, one line per message (a line
# end inside a folder's or a name's spelling is written as "?"): the reason
# for a failure on a line that begins with "error: ", a warning on a line
# that begins with "warning: ". On failure it exits non-zero and leaves no
# NAME.83p or NAME.8xp, not even from an earlier build, so that no
# calculator file looks current when it is not.
#
# Builds of one name in one folder run one after the other (a lock on the
# hidden file .NAME.lock, there while a build runs). LISTING, when given, is
# the identity DEVICE:INODE of the NAME.asm that the caller wrote (as
# `stat -c %d:%i` prints it): when another build has replaced NAME.asm by the
# time this one holds the lock, this one assembles nothing, touches none of
# that build's files and says so. Every file the script leaves is written
# under a temporary name in FOLDER first and renamed into place: none is
# ever written through a link, and the log appears whole when the run has
# ended. Needs pasmo, flock, and calcpack beside this script.
set -u

programs=$(CDPATH='' cd -- "$(dirname -- "$0")" && pwd -P) || exit 1
folder=${2-$programs}
cd -- "$folder" 2>/dev/null || {
    printf 'asm.sh: the folder %s does not exist\n' "$folder" >&2
    exit 2
}
folder=$(pwd -P)

name=${1-}
expected_listing=${3-}
case $name in
'' | . | .. | */*) log_name=asm.log calculator_files=false ;;
*) log_name=$name.log calculator_files=true ;;
esac

log=
locked=false
# One message, one line: no spelling of a folder or a name can start a line
# of its own that would read as another message, or steer a terminal. A
# control character shows as ?, as ls -q shows it.
say() {
    line=$(printf '%s' "$*" | LC_ALL=C tr '\001-\037\177' '?')
    # A log on a full disk may lose the line; the standard output still has it.
    [ -z "$log" ] || printf '%s\n' "$line" >>"$log" 2>/dev/null
    printf '%s\n' "$line"
}

# Files of an earlier build must not look current after a failed one.
remove_calculator_files() {
    $calculator_files || return 0
    for stale in "./$name.83p" "./$name.8xp"; do
        if [ -L "$stale" ] || [ -f "$stale" ]; then
            rm -f -- "$stale" && say "Removed ${stale#./} of an earlier build."
        elif [ -e "$stale" ]; then
            say "error: ${stale#./} is not a file, so it cannot be replaced or removed."
        fi
    done
}

fail() {
    say "error: $*"
    remove_calculator_files
    exit 1
}

# A run that was killed leaves its temporary folder, named after its process:
# those of processes that are gone, and this user's, go.
for left in ./.asm-work.*.*; do
    pid=${left#./.asm-work.}
    pid=${pid%%.*}
    case $pid in '' | *[!0-9]*) continue ;; esac
    if [ -d "$left" ] && [ ! -L "$left" ] && [ -O "$left" ] && [ ! -d "/proc/$pid" ] && ! kill -0 "$pid" 2>/dev/null; then
        rm -rf -- "$left"
    fi
done

work=$(mktemp -d "./.asm-work.$$.XXXXXX" 2>/dev/null) || fail "cannot make a temporary folder in $folder"
log=$work/log
: >"$log" || fail "cannot write in the temporary folder $folder/${work#./}"

# Whatever ends the script, the log takes its place and the temporary files go.
finish() {
    status=$?
    if [ -n "$log_name" ] && ! moved=$(mv -fT -- "$log" "./$log_name" 2>&1); then
        status=1
        log=
        say "error: cannot write the log $log_name: $(printf '%s\n' "$moved" | sed -e 's/^mv: //')"
        remove_calculator_files
    fi
    rm -rf -- "$work"
    ! $locked || rm -f -- "$lock"
    exit "$status"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# Whoever read the standard output is gone (killed): the run ends as failed,
# so that no calculator file looks current, telling nothing more there.
# Before the lock is held, another build's files are none of this run's.
trap 'exec >/dev/null; ended="the program that started this build has ended"; if $locked; then fail "$ended"; else keep_away "$ended"; fi' PIPE

$calculator_files || {
    calculator_files=false
    say "error: \"$name\" is not the name of a listing in $folder"
    exit 2
}

# Until the lock is held another build of this name may be writing: touch none of its files.
lock=./.$name.lock
keep_away() {
    log_name=
    calculator_files=false
    say "error: $*"
    exit 1
}
identity() { stat -L -c '%d:%i' -- "$1" 2>/dev/null; }
# The run that holds the lock removes the lock file as it ends, so the lock
# taken counts only while the file of that name is still the one locked.
while :; do
    if [ -L "$lock" ] || { [ -e "$lock" ] && [ ! -f "$lock" ]; }; then
        keep_away "the lock file .$name.lock is not a plain file"
    fi
    exec 9>>"$lock" || keep_away "cannot open the lock file .$name.lock"
    # A build that must wait says so at once, where the one who started it reads.
    if ! flock -n 9; then
        say "Waiting for another build of $name to end"
        printf '%s\n' "asm.sh: waiting for another build of $name to end" | LC_ALL=C tr '\001-\011\013-\037\177' '?' >&2
        flock 9 || keep_away "cannot lock .$name.lock"
    fi
    [ "$(identity "$lock")" = "$(identity /dev/fd/9)" ] && break
done
locked=true

say "Assembling $folder/$name.asm"
[ -f "./$name.asm" ] && exec 8<"./$name.asm" || fail "the listing $name.asm does not exist"
# The listing is read through this one opening: a build that replaces it
# from now on changes nothing of what this run assembles.
if [ -n "$expected_listing" ] && [ "$(identity /dev/fd/8)" != "$expected_listing" ]; then
    keep_away "another build of $name replaced $name.asm before this build could assemble it, so this build made nothing; $name.83p and $name.8xp are that build's"
fi

# What calcpack said, its reason for failing or its warnings, with the
# files it wrote in the temporary folder named as the files they become.
# What the programs say is kept in memory, not in a file: on a full disk a
# file would keep nothing, and the reason would be lost.
packer_says() {
    printf '%s\n' "$1" | sed -e 's/^calcpack: //' -e "s|$work/program\\.|$name.|g"
}

# A bad name or a listing too large for a calculator file is refused before
# the long work, read through the same opening (its own place in the file).
size=$("$programs/calcpack" --check "$name" /dev/fd/8 2>&1) || fail "$(packer_says "$size")"
say "The listing defines a program of $size bytes"

# The assembler takes directives without their leading dot; only the copy changes.
sed -e 's/^\([[:blank:]]*\)\.db\([[:blank:]]\)/\1db\2/' \
    -e 's/^\([[:blank:]]*\)\.end\([[:blank:]]\|\r\|$\)/\1end\2/' \
    <&8 >"$work/listing.asm" || fail "cannot copy the listing"
exec 8<&-

assembled=$(pasmo "$work/listing.asm" "$work/program.bin" 2>&1) || {
    printf '%s\n' "$assembled" >>"$log"
    fail "pasmo could not assemble $name.asm: $(printf '%s\n' "$assembled" | tail -n 1)"
}
say "Assembled $(wc -c <"$work/program.bin") bytes"

packed=$("$programs/calcpack" -- "$name" "$work/program.bin" "$work/program.83p" "$work/program.8xp" 2>&1) ||
    fail "$(packer_says "$packed")"
[ -z "$packed" ] || packer_says "$packed" | while IFS= read -r warning; do say "$warning"; done

place() { moved=$(mv -fT -- "$work/program.$1" "./$name.$1" 2>&1); }
place 83p && place 8xp || fail "cannot write $name.83p and $name.8xp: $(printf '%s\n' "$moved" | sed -e 's/^mv: //')"
say "Wrote $folder/$name.83p and $folder/$name.8xp"
