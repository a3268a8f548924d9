# What the install tests share, sourced by each: the source and build
# folders from the arguments, a work folder removed on every exit, a way to
# fail with a message, the install script run on the build, and no display.
#   source install_setup.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf -- "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
install() { "$source_dir/scripts/install.sh" --build-dir "$build" "$@"; }
# The programs run without a display.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
