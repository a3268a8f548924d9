#!/usr/bin/env bash
# Installs Tessary and Glyphon for the user who runs it, or removes them.
#
#   scripts/install.sh [--prefix DIR]                install (by default into ~/.local)
#   scripts/install.sh --uninstall [--prefix DIR]    remove what the install put there
#
# The install builds a Release build in build-install/ when needed (after
# installing missing Debian packages, as root or through sudo) and puts
#   DIR/lib/quarnix-tools/   tessary, glyphon, calcpack and asm.sh: Glyphon's
#                            listings and calculator files appear here too
#   DIR/bin/                 launchers for the three programs
#   DIR/share/applications/, DIR/share/icons/hicolor/, DIR/share/metainfo/
#                            the desktop menu's entries, icons and metainfo
#   DIR/share/mime/          the levelsets' file type, for "Open With Tessary"
#   DIR/share/man/man1/      the manual pages
# It records every file and every folder it makes in
# DIR/share/quarnix-tools/installed-files, which --uninstall follows: nothing
# else is removed, nothing outside DIR ever, and a folder that holds files of
# the user's is kept. The record is written before the files are placed, so
# that an install that was stopped half way is completed by the next one, or
# removed by --uninstall. DIR itself is removed too when the install made it
# and it is left empty.
#
# An install stops before changing anything when it would replace a file it
# did not put there, and names it; --force replaces it and keeps the user's
# file as NAME.orig, which --uninstall puts back.
#
# --build-dir BUILD installs from an existing build instead of building.
set -euo pipefail
cd "$(dirname "$0")/.."

prefix="$HOME/.local"
uninstall=no
force=no
build=
while [ $# -gt 0 ]; do
    case "$1" in
        --prefix) [ $# -ge 2 ] || { echo "install.sh: --prefix needs a folder" >&2; exit 2; }; prefix=$2; shift ;;
        --uninstall) uninstall=yes ;;
        --force) force=yes ;;
        --build-dir) [ $# -ge 2 ] || { echo "install.sh: --build-dir needs a folder" >&2; exit 2; }; build=$2; shift ;;
        -h | --help) sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        *) echo "usage: scripts/install.sh [--uninstall] [--force] [--prefix DIR]" >&2; exit 2 ;;
    esac
    shift
done
record_folder="share/quarnix-tools"

# Whether a path from the record lies inside the prefix: relative, without
# "..", and not led elsewhere by a link on the way (the last part may be a
# link: it is what was installed, and only it is removed).
inside_prefix() {
    local path=$1 parent
    case "/$path/" in
        //* | */../* | */./*) return 1 ;;
    esac
    parent=$(realpath -m -- "$prefix/$(dirname -- "$path")") || return 1
    [ "$parent" = "$prefix" ] || [ "${parent#"$prefix"/}" != "$parent" ]
}

# The file types' database is made from the types in share/mime/packages:
# made again without the levelsets' type, or gone when the install made it
# for that type alone.
forget_file_types() {
    local mime="$prefix/share/mime"
    [ -d "$mime" ] && [ ! -L "$mime" ] || return 0
    if [ -z "$(ls -A "$mime/packages" 2>/dev/null)" ] && grep -qx 'folder share/mime' <<<"$1"; then
        find "$mime" -mindepth 1 -maxdepth 1 ! -name packages -exec rm -rf -- {} +
    elif command -v update-mime-database >/dev/null; then
        update-mime-database "$mime"
    fi
}

remove() {
    if [ ! -f "$record" ]; then
        echo "Tessary and Glyphon are not installed in $prefix (there is no $record)." >&2
        exit 1
    fi
    # Files first (the record among them), then the user's files that an
    # install with --force set aside, then folders from the deepest up, each
    # only when empty.
    local entries refused=0 prefix_made=no
    entries=$(cat -- "$record")
    grep -qx 'prefix made' <<<"$entries" && prefix_made=yes
    while IFS=' ' read -r kind path; do
        if [ "$kind" = file ] || [ "$kind" = kept ]; then
            if ! inside_prefix "$path"; then
                echo "Refused to remove $path: the record names a place outside $prefix." >&2
                refused=1
            elif [ "$kind" = file ]; then
                rm -f -- "$prefix/$path"
            fi
        fi
    done <<<"$entries"
    while IFS=' ' read -r kind path; do
        if [ "$kind" = kept ] && inside_prefix "$path" && [ -e "$prefix/$path.orig" ] && [ ! -e "$prefix/$path" ]; then
            mv -- "$prefix/$path.orig" "$prefix/$path" && echo "Put back your $prefix/$path."
        fi
    done <<<"$entries"
    forget_file_types "$entries"
    sed -n 's/^folder //p' <<<"$entries" | awk '{ print length($0) " " $0 }' | sort -rn | cut -d' ' -f2- |
        while IFS= read -r path; do
            folder="$prefix/$path"
            if ! inside_prefix "$path/x"; then
                echo "Refused to remove $path: the record names a place outside $prefix." >&2
                continue
            fi
            [ -d "$folder" ] && [ ! -L "$folder" ] || continue
            # A folder kept only for a kept folder inside it goes unmentioned.
            if ! rmdir -- "$folder" 2>/dev/null && [ -n "$(find "$folder" -mindepth 1 -maxdepth 1 ! -type d)" ]; then
                echo "Kept $folder: it holds files of yours that are not part of the install:"
                find "$folder" -mindepth 1 -maxdepth 1 -printf '  %f\n' | sort
            fi
        done
    # The prefix the install made goes too, when nothing else is in it.
    if [ "$prefix_made" = yes ]; then
        rmdir -- "$prefix" 2>/dev/null || true
    fi
    echo "Removed Tessary and Glyphon from $prefix."
    return "$refused"
}

if [ "$uninstall" = yes ]; then
    # Nothing is made for an uninstall, not even the prefix.
    if [ ! -d "$prefix" ]; then
        echo "Tessary and Glyphon are not installed in $prefix (there is no such folder)." >&2
        exit 1
    fi
    prefix=$(cd -- "$prefix" && pwd -P)
    record="$prefix/$record_folder/installed-files"
    remove
    exit $?
fi
prefix_made=no
[ -d "$prefix" ] || prefix_made=yes
mkdir -p -- "$prefix"
prefix=$(cd -- "$prefix" && pwd -P)
record="$prefix/$record_folder/installed-files"

if [ -z "$build" ]; then
    scripts/install-deps.sh
    build=build-install
    cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUARNIX_TESTS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" \
        --log-level=WARNING
    cmake --build "$build" --parallel "$(nproc)" -- --no-print-directory --quiet
fi

# A trial install into an empty folder tells which files the install makes,
# so that the folders it will make can be told from those that were there.
stage=
trap 'rm -rf -- "$stage"' EXIT
# A stop by a signal ends through the EXIT trap, which removes the trial folder.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM
# One killed outright (kill -9) cannot: the next install removes the trial
# folders of installs that no longer run.
trials=${TMPDIR:-/tmp}
for trial in "$trials"/quarnix-install-trial.*; do
    [ -d "$trial" ] && [ -O "$trial" ] || continue
    owner=$(cat -- "$trial/owner" 2>/dev/null || true)
    if [ -n "$owner" ] && ! kill -0 "$owner" 2>/dev/null; then
        rm -rf -- "$trial"
    elif [ -z "$owner" ] && [ -n "$(find "$trial" -maxdepth 0 -mmin +10)" ]; then
        rm -rf -- "$trial"
    fi
done
stage=$(mktemp -d "$trials/quarnix-install-trial.XXXXXX")
echo $$ >"$stage/owner"
DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
files=$(cd -- "$stage$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort)
files=$(printf '%s\n%s\n' "$files" "$record_folder/installed-files" | sort -u)

declare -A made=() ours=() kept=()
if [ -f "$record" ]; then # an earlier install's files and folders stay ours
    while IFS=' ' read -r kind path; do
        case "$kind" in
            folder) made[$path]=1 ;;
            file) ours[$path]=1 ;;
            kept) kept[$path]=1 ;;
            prefix) prefix_made=yes ;;
        esac
    done <"$record"
fi

# A file of the user's in the way stops the install before anything changes,
# unless --force says to set it aside as NAME.orig.
conflicts=()
while IFS= read -r file; do
    if { [ -e "$prefix/$file" ] || [ -L "$prefix/$file" ]; } && [ -z "${ours[$file]-}" ]; then
        conflicts+=("$file")
    fi
done <<<"$files"
if [ ${#conflicts[@]} -gt 0 ] && [ "$force" != yes ]; then
    echo "install.sh: these files in $prefix were not put there by this install, so nothing was changed:" >&2
    printf '  %s\n' "${conflicts[@]}" >&2
    echo "Move them away, or run again with --force to keep each as NAME.orig." >&2
    exit 1
fi
for file in "${conflicts[@]}"; do
    if [ -e "$prefix/$file.orig" ] || [ -L "$prefix/$file.orig" ]; then
        echo "install.sh: $prefix/$file.orig is in the way of keeping your $file; nothing was changed." >&2
        exit 1
    fi
done
while IFS= read -r file; do
    folder=$(dirname -- "$file")
    while [ "$folder" != . ]; do
        [ -e "$prefix/$folder" ] || made[$folder]=1
        folder=$(dirname -- "$folder")
    done
done <<<"$files"

# The record as it stands, whole or not at all: the files that are ours to
# place (a file of the user's only once it is set aside), what was kept,
# and the folders to make.
declare -A aside=()
for file in "${conflicts[@]}"; do aside[$file]=1; done
write_record() {
    local file folder
    mkdir -p -- "$prefix/$record_folder"
    {
        [ "$prefix_made" = no ] || echo "prefix made"
        while IFS= read -r file; do
            [ -n "${aside[$file]-}" ] || printf 'file %s\n' "$file"
        done <<<"$files"
        for file in "${!kept[@]}"; do printf 'kept %s\n' "$file"; done | sort
        for folder in "${!made[@]}"; do printf 'folder %s\n' "$folder"; done | sort
    } >"$record.new"
    mv -f -- "$record.new" "$record"
}
write_record
# Each file of the user's is recorded as kept before it is moved: however
# the install stops, the uninstall puts back what was set aside.
for file in "${conflicts[@]}"; do
    kept[$file]=1
    write_record
    mv -- "$prefix/$file" "$prefix/$file.orig"
    unset "aside[$file]"
    write_record
    echo "Kept your $prefix/$file as $file.orig."
done

cmake --install "$build" --prefix "$prefix" >/dev/null
# The desktop learns the levelsets' file type from its database.
if command -v update-mime-database >/dev/null; then
    update-mime-database "$prefix/share/mime"
fi

program_folder=$(cd -- "$stage$prefix" && find . -name asm.sh -printf '%h\n' | sed 's|^\./||')
prefix_option=
[ "$prefix" = "$(cd -- "$HOME/.local" 2>/dev/null && pwd -P)" ] || prefix_option=" --prefix $(printf '%q' "$prefix")"
cat <<EOF
Installed Tessary and Glyphon into $prefix:
  programs     $prefix/$program_folder
  launchers    $prefix/bin/tessary, glyphon and calcpack
  menu entries $prefix/share/applications, with icons in $prefix/share/icons and metainfo in $prefix/share/metainfo
  file type    $prefix/share/mime: levelsets (.z80) open with Tessary
  manuals      $prefix/share/man/man1: tessary(1), glyphon(1) and calcpack(1)
Glyphon's listings and calculator files go to the folder Glyphon in your
documents folder, unless you choose another with Options > Output Folder.
Start them from the desktop's application menu, or from a shell as tessary
and glyphon (with $prefix/bin in PATH). To remove them:
  scripts/install.sh --uninstall$prefix_option
EOF
