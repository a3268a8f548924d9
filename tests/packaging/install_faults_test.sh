#!/usr/bin/env bash
# The install script never touches what it did not put there: an uninstall
# whose record leads outside the prefix, a file of the user's where the
# install would put its own, a prefix with characters a shell or a desktop
# entry reads, and an uninstall from a prefix that holds no install. An
# install stopped half way is completed by the next one, and a prefix the
# install made is removed with it.
#   install_faults_test.sh SOURCE_DIR BUILD_DIR
source "$(dirname "$0")/install_setup.sh"

# 1. A record edited to lead outside the prefix: by "..", by an absolute
#    path, or through a link inside the prefix. Nothing outside is removed.
prefix="$work/prefix one"
outside="$work/outside"
mkdir -p "$outside/dir"
echo precious >"$outside/keep"
echo precious >"$outside/dir/keep"
install --prefix "$prefix" >/dev/null
ln -s "$outside/dir" "$prefix/share/elsewhere"
record="$prefix/share/quarnix-tools/installed-files"
printf 'file ../outside/keep\nfile %s\nfile share/elsewhere/keep\n' "$outside/keep" >>"$record"
if install --uninstall --prefix "$prefix" >"$work/out" 2>"$work/err"; then
    fail "an uninstall that refused entries claimed success"
fi
[ "$(cat "$outside/keep")" = precious ] || fail "a file outside the prefix was removed"
[ "$(cat "$outside/dir/keep")" = precious ] || fail "a file behind a link was removed"
[ "$(grep -c 'Refused to remove' "$work/err")" = 3 ] || fail "refusals: $(cat "$work/err")"
[ ! -e "$prefix/bin/tessary" ] || fail "the install's own files were not removed"

# 2. A file of the user's where the install puts its own: the install stops
#    and changes nothing; --force keeps it as NAME.orig and the uninstall
#    puts it back.
prefix="$work/prefix two"
mkdir -p "$prefix/bin"
echo "my own calcpack" >"$prefix/bin/calcpack"
if install --prefix "$prefix" >"$work/out" 2>"$work/err"; then
    fail "an install over a file of the user's claimed success"
fi
grep -q "bin/calcpack" "$work/err" || fail "the refusal did not name the file: $(cat "$work/err")"
[ "$(cat "$prefix/bin/calcpack")" = "my own calcpack" ] || fail "the user's file was replaced"
[ ! -e "$prefix/lib" ] && [ ! -e "$prefix/share" ] || fail "a refused install changed something"
install --force --prefix "$prefix" >"$work/out" || fail "install --force"
[ "$(cat "$prefix/bin/calcpack.orig")" = "my own calcpack" ] || fail "the user's file was not kept as .orig"
[ "$(readlink -f "$prefix/bin/calcpack")" = "$(readlink -f "$prefix/lib/quarnix-tools/calcpack")" ] ||
    fail "--force did not install the launcher"
install --uninstall --prefix "$prefix" >"$work/out" || fail "uninstall after --force"
[ "$(cat "$prefix/bin/calcpack")" = "my own calcpack" ] || fail "the uninstall did not put the user's file back"
[ ! -e "$prefix/bin/calcpack.orig" ] || fail "the .orig stayed"

# 3. A prefix that a shell and a desktop entry must quote: the menu entry
#    starts the program, and the printed hint works as it is printed.
prefix="$work/it's a \$prefix"
install --prefix "$prefix" >"$work/out" || fail "install into a prefix with a space"
entry=("$prefix"/share/applications/*.Tessary.desktop)
desktop-file-validate "${entry[0]}" || fail "desktop-file-validate on a quoted Exec"
exec_line=$(sed -n 's/^Exec=//p' "${entry[0]}")
# The value unescaped as a desktop entry's string value is, then split as a shell would.
unescaped=$(printf '%s' "$exec_line" | sed -e 's/\\\\/\\/g' -e 's/ %f$//')
eval "set -- $unescaped"
[ "$1" = "$prefix/bin/tessary" ] || fail "Exec names $1, not $prefix/bin/tessary"
"$1" --version | grep -q "tessary 1.0.0" || fail "the program that Exec names does not start"
hint=$(sed -n 's/^  scripts\/install.sh --uninstall/--uninstall/p' "$work/out")
[ -n "$hint" ] || fail "no removal hint: $(cat "$work/out")"
eval "set -- $hint"
install "$@" >/dev/null || fail "the printed hint does not remove the install"
[ ! -e "$prefix/bin/tessary" ] || fail "the hint's uninstall left the program"

# 4. An uninstall from a prefix that holds no install says so and makes nothing.
if install --uninstall --prefix "$work/never" 2>"$work/err"; then
    fail "an uninstall of nothing claimed success"
fi
grep -q "not installed" "$work/err" || fail "the uninstall of nothing said: $(cat "$work/err")"
[ ! -e "$work/never" ] || fail "an uninstall made the prefix"
# 5. An install stopped while it places its files: the trial folder is gone,
#    the record already names the files, so the next install completes it
#    without taking any for the user's, and the uninstall then removes all,
#    the prefix the install made included.
prefix="$work/new/prefix"
mkdir -p "$work/tmp" "$work/stub"
real_cmake=$(command -v cmake)
cat >"$work/stub/cmake" <<STUB
#!/bin/sh
# The trial install runs as it would; the real one stops after half a program.
if [ -n "\${DESTDIR-}" ] || [ "\$1" != --install ]; then exec "$real_cmake" "\$@"; fi
mkdir -p "\$4/lib/quarnix-tools"
head -c 1000 "$build/bin/glyphon" >"\$4/lib/quarnix-tools/glyphon"
kill -TERM "\$PPID"
exit 1
STUB
chmod +x "$work/stub/cmake"
if PATH="$work/stub:$PATH" TMPDIR="$work/tmp" install --prefix "$prefix" >"$work/out" 2>"$work/err"; then
    fail "an install that was stopped claimed success"
fi
[ -z "$(ls -A "$work/tmp")" ] || fail "the stopped install left its trial folder: $(ls -A "$work/tmp")"
grep -qx 'file lib/quarnix-tools/glyphon' "$prefix/share/quarnix-tools/installed-files" ||
    fail "the stopped install left no record of its files"
install --prefix "$prefix" >"$work/out" 2>"$work/err" || fail "the install after a stopped one: $(cat "$work/err")"
[ -z "$(find "$prefix" -name '*.orig')" ] || fail "the install took its own half-placed files for the user's"
"$prefix/bin/glyphon" --version | grep -q "glyphon 1.0.0" || fail "the completed install's glyphon does not run"
install --uninstall --prefix "$prefix" >"$work/out" || fail "uninstall after a completed install"
[ ! -e "$prefix" ] || fail "the uninstall left the prefix that the install made: $(find "$prefix")"
[ -d "$work/new" ] || fail "the uninstall removed a folder outside the prefix"

# 6. A prefix that was there before the install stays after the uninstall.
prefix="$work/existing"
mkdir -p "$prefix"
install --prefix "$prefix" >/dev/null || fail "install into an existing prefix"
install --uninstall --prefix "$prefix" >/dev/null || fail "uninstall from an existing prefix"
[ -d "$prefix" ] || fail "the uninstall removed a prefix that the install did not make"
# 7. An install with --force killed outright right after it set the user's
#    file aside: the next install does not take the user's program for its
#    own, the uninstall puts it back, and the killed run's trial folder is
#    removed by the next one.
prefix="$work/prefix seven"
mkdir -p "$prefix/bin" "$work/tmp7" "$work/stub7"
echo "my own calcpack" >"$prefix/bin/calcpack"
real_mv=$(command -v mv)
cat >"$work/stub7/mv" <<STUB
#!/bin/sh
"$real_mv" "\$@" || exit
case "\$3" in *calcpack.orig) kill -KILL "\$PPID" ;; esac
STUB
chmod +x "$work/stub7/mv"
if PATH="$work/stub7:$PATH" TMPDIR="$work/tmp7" install --force --prefix "$prefix" >"$work/out" 2>"$work/err"; then
    fail "an install that was killed claimed success"
fi
[ "$(cat "$prefix/bin/calcpack.orig")" = "my own calcpack" ] || fail "the killed install did not set the file aside"
[ -n "$(ls -A "$work/tmp7")" ] || fail "the killed install left no trial folder to clean up"
TMPDIR="$work/tmp7" install --prefix "$prefix" >"$work/out" 2>"$work/err" || fail "the install after a killed one: $(cat "$work/err")"
[ -z "$(ls -A "$work/tmp7")" ] || fail "the trial folder of the killed install stayed: $(ls -A "$work/tmp7")"
install --uninstall --prefix "$prefix" >"$work/out" || fail "uninstall after a killed install"
[ "$(cat "$prefix/bin/calcpack")" = "my own calcpack" ] || fail "the user's calcpack was not put back"
[ ! -e "$prefix/bin/calcpack.orig" ] || fail "the .orig stayed"
echo "install faults: all refused as they should be"
