#!/usr/bin/env bash
# The Debian package made from a build: its control fields, its file list,
# and an unpacked copy whose glyphon --build makes a calculator file.
# Skipped (exit 77) where the Debian tools to make it are missing.
#   package_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
build=$2
for tool in dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (Debian packages dpkg, dpkg-dev)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null) || fail "cpack -G DEB"
package=$(ls "$work"/deb/quarnix-tools_1.0.0_*.deb) || fail "no package was made"

info=$(dpkg-deb --info "$package")
for field in "Package: quarnix-tools" "Version: 1.0.0" "Section: devel" "Homepage: " "Maintainer: "; do
    grep -q "^ $field" <<<"$info" || fail "the control file has no \"$field\": $info"
done
grep -Eq '^ Depends: .*pasmo' <<<"$info" || fail "the package does not depend on pasmo"
# The window's labels need the fonts that the set-up installs.
for font in fonts-urw-base35 fonts-roboto-unhinted; do
    grep -Eq "^ Depends: .*$font" <<<"$info" || fail "the package does not depend on $font"
done
grep -Eq '^ Depends: .*libqt6widgets6' <<<"$info" || fail "the dependencies were not worked out from the programs"

files=$(dpkg-deb --contents "$package" | awk '{ print $6 }')
for expected in usr/bin/tessary usr/bin/glyphon usr/bin/calcpack usr/lib/quarnix-tools/asm.sh \
    usr/share/man/man1/glyphon.1.gz usr/share/man/man1/tessary.1.gz usr/share/man/man1/calcpack.1.gz \
    usr/share/doc/quarnix-tools/copyright usr/share/doc/quarnix-tools/changelog.gz \
    usr/share/applications/io.github.quarnixtools.Tessary.desktop \
    usr/share/metainfo/io.github.quarnixtools.Glyphon.metainfo.xml \
    usr/share/icons/hicolor/48x48/apps/io.github.quarnixtools.Tessary.png \
    usr/share/mime/packages/quarnix-levelset.xml usr/lib/quarnix-tools/glyphon-defaults.ini; do
    grep -qx "\./$expected" <<<"$files" || fail "the package lacks /$expected"
done
grep -qx 'Exec=/usr/bin/glyphon %f' <(dpkg-deb --fsys-tarfile "$package" |
    tar -xOf - ./usr/share/applications/io.github.quarnixtools.Glyphon.desktop) || fail "Glyphon's entry does not start /usr/bin/glyphon"

dpkg-deb -x "$package" "$work/root"
printf 'Hello\r\nthere\r\n' >"$work/story.txt"
"$work/root/usr/bin/glyphon" --build "$work/story.txt" STORY --output-dir "$work/out" >"$work/build.out" ||
    fail "glyphon --build from the unpacked package: $(cat "$work/build.out")"
[ -f "$work/out/STORY.8xp" ] || fail "the unpacked glyphon made no STORY.8xp"
echo "package: $(basename "$package") holds what it should, and its glyphon builds"
