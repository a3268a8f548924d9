#!/usr/bin/env bash
# Installs from a build into a temporary prefix as scripts/install.sh does,
# checks what it put there, uses the installed programs, removes the install
# and checks that the prefix is as it was but for the user's own files; then
# unpacks the portable archive and runs Glyphon from it.
#   install_test.sh SOURCE_DIR BUILD_DIR
source "$(dirname "$0")/install_setup.sh"

prefix="$work/prefix"
mkdir -p "$prefix/bin" "$prefix/share/applications"
echo "the user's" >"$prefix/bin/mine"
echo "the user's" >"$prefix/share/applications/other.desktop"
tree() { (cd "$prefix" && find . -printf '%y %p\n' | sort); }
before=$(tree)

install --prefix "$prefix" >"$work/install.out"
grep -q "Installed Tessary and Glyphon into $prefix" "$work/install.out" || fail "install said: $(cat "$work/install.out")"

programs="$prefix/lib/quarnix-tools"
for program in tessary glyphon calcpack asm.sh; do
    [ -x "$programs/$program" ] || fail "$programs/$program is missing"
done
for launcher in tessary glyphon calcpack; do
    [ "$(readlink -f "$prefix/bin/$launcher")" = "$(readlink -f "$programs/$launcher")" ] ||
        fail "$prefix/bin/$launcher does not lead to $programs/$launcher"
done
entries=("$prefix"/share/applications/io.github.quarnixtools.{Tessary,Glyphon}.desktop)
metainfo=("$prefix"/share/metainfo/io.github.quarnixtools.{Tessary,Glyphon}.metainfo.xml)
desktop-file-validate "${entries[@]}" || fail "desktop-file-validate"
appstreamcli validate --no-net "${metainfo[@]}" >"$work/appstream.out" || fail "appstreamcli: $(cat "$work/appstream.out")"
grep -qx "Exec=$prefix/bin/tessary %f" "${entries[0]}" || fail "Tessary's entry starts $(grep Exec "${entries[0]}")"
grep -qx "Categories=Development;Game;" "${entries[0]}" || fail "Tessary's categories"
grep -qx "Categories=Development;Utility;" "${entries[1]}" || fail "Glyphon's categories"
# Installed, Glyphon writes where a user looks: the install lays its defaults beside it.
grep -qx "outputFolder=documents" "$programs/glyphon-defaults.ini" || fail "no installed defaults beside glyphon"
# Levelsets have a type of their own, which the desktop's database knows, and Tessary is offered for it.
grep -q 'type="text/x-quarnix-levelset"' "$prefix/share/mime/packages/quarnix-levelset.xml" || fail "no levelset type"
grep -q "text/x-quarnix-levelset" "$prefix/share/mime/magic" || fail "the file types' database was not made"
# Only a file with the header line is a levelset; another Z80 source keeps its type.
printf ';mine\r\n.db "QRXLVL",0\r\n.db 5\r\n' >"$work/levels.z80"
printf 'ld a,5\r\n' >"$work/game.z80"
content_type() {
    XDG_DATA_HOME="$work/no-data" XDG_DATA_DIRS="$prefix/share:/usr/share" gio info -a standard::content-type "$1" |
        sed -n 's/^ *standard::content-type: //p'
}
[ "$(content_type "$work/levels.z80")" = text/x-quarnix-levelset ] || fail "a levelset is $(content_type "$work/levels.z80")"
[ "$(content_type "$work/game.z80")" = text/plain ] || fail "a Z80 source is $(content_type "$work/game.z80")"
grep -qx "MimeType=text/x-quarnix-levelset;" "${entries[0]}" || fail "Tessary's entry offers $(grep MimeType "${entries[0]}")"
for kind in "manuals" "file type" "launchers" "menu entries"; do
    grep -q "^  $kind" "$work/install.out" || fail "the install's summary does not name its $kind: $(cat "$work/install.out")"
done
for size in 16 32 48 64 128 256; do
    for app in Tessary Glyphon; do
        icon="$prefix/share/icons/hicolor/${size}x$size/apps/io.github.quarnixtools.$app.png"
        [ -f "$icon" ] || fail "$icon is missing"
    done
done

# Glyphon from the shell, through its launcher, writing into the programs' folder.
printf 'Hello\r\nthere\r\n' >"$work/story.txt"
(cd "$work" && "$prefix/bin/glyphon" --build story.txt STORY --output-dir "$programs") >"$work/build.out" ||
    fail "glyphon --build: $(cat "$work/build.out")"
for made in STORY.asm STORY.83p STORY.8xp STORY.log; do
    [ -f "$programs/$made" ] || fail "$made was not made in $programs"
done
"$prefix/bin/calcpack" --help | grep -q "usage: calcpack" || fail "calcpack --help"

install --uninstall --prefix "$prefix" >"$work/uninstall.out"
grep -q "Kept $programs" "$work/uninstall.out" || fail "uninstall did not say it kept the user's files: $(cat "$work/uninstall.out")"
expected=$(printf '%s\n%s\n' "$before" "d ./lib
d ./lib/quarnix-tools
f ./lib/quarnix-tools/STORY.83p
f ./lib/quarnix-tools/STORY.8xp
f ./lib/quarnix-tools/STORY.asm
f ./lib/quarnix-tools/STORY.log" | sort)
[ "$(tree)" = "$expected" ] || fail "the prefix after the uninstall differs: $(diff <(echo "$expected") <(tree))"
if install --uninstall --prefix "$prefix" 2>"$work/again.err"; then
    fail "a second uninstall claimed success"
fi
grep -q "not installed" "$work/again.err" || fail "a second uninstall said: $(cat "$work/again.err")"

# The portable archive runs from wherever it is unpacked.
(cd "$work" && cpack -G TGZ --config "$build/CPackConfig.cmake" -B "$work/archive" >/dev/null)
archive="$work/archive/quarnix-tools-1.0.0-Linux.tar.gz"
[ -f "$archive" ] || fail "cpack made no $archive"
mkdir "$work/elsewhere"
tar -xzf "$archive" -C "$work/elsewhere"
unpacked="$work/elsewhere/quarnix-tools-1.0.0-Linux"
[ ! -e "$unpacked/share/applications" ] || fail "the archive carries menu entries that name another place"
# Unpacked, Glyphon is no install: it writes beside itself.
[ ! -e "$unpacked/lib/quarnix-tools/glyphon-defaults.ini" ] || fail "the archive carries the install's defaults"
(cd "$work" && "$unpacked/bin/glyphon" --build story.txt PORTABLE) >/dev/null || fail "glyphon from the archive"
[ -f "$work/PORTABLE.8xp" ] || fail "glyphon from the archive made no PORTABLE.8xp"

