#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and checks what a desktop gets: both programs, a
# valid desktop entry, the icons, and a run-file type that finds every sample by its content
# even when the file is renamed without an extension.
#   install_test.sh BUILD_DIR SOURCE_DIR MIME_PROBE
set -euo pipefail
build=$1 source=$2 probe=$3
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null
share=$dest/usr/share
for f in usr/bin/tracewell usr/bin/tracewell-cli \
         usr/share/applications/tracewell.desktop \
         usr/share/mime/packages/tracewell-run.xml \
         usr/share/icons/hicolor/scalable/apps/tracewell.svg \
         usr/share/icons/hicolor/48x48/apps/tracewell.png \
         usr/share/icons/hicolor/256x256/apps/tracewell.png; do
  [ -e "$dest/$f" ] || fail "missing $f"
done
[ -x "$dest/usr/bin/tracewell" ] || fail "tracewell is not executable"
file "$share/icons/hicolor/48x48/apps/tracewell.png" | grep -q "48 x 48" || fail "48x48 icon has another size"

desktop-file-validate "$share/applications/tracewell.desktop" || fail "desktop entry is not valid"
grep -q '^Exec=tracewell %F$' "$share/applications/tracewell.desktop" || fail "Exec does not take several files"

update-mime-database "$share/mime" >/dev/null
# A desktop merges every installed type into one database, where the priority of our magic
# decides against the generic types (an M301 header holds "<HEADER>", which looks like HTML).
system=$dest/system
mkdir -p "$system/mime/packages"
cp /usr/share/mime/packages/*.xml "$share/mime/packages/tracewell-run.xml" "$system/mime/packages/"
update-mime-database "$system/mime" >/dev/null
mkdir "$dest/renamed"
for sample in "$source"/samples/*; do
  cp "$sample" "$dest/renamed/$(basename "${sample%.*}")"
done
printf 'plain text\n' > "$dest/renamed/not-a-run.DRF"
types=$(XDG_DATA_DIRS="$system" XDG_DATA_HOME="$dest/none" "$probe" "$dest"/renamed/*)
expected=$(for f in "$dest"/renamed/*; do
  case $f in *not-a-run.DRF) echo text/plain ;; *) echo application/x-tracewell-run ;; esac
done)
[ "$types" = "$expected" ] || fail "types by content: got $(echo $types) want $(echo $expected)"

"$dest/usr/bin/tracewell-cli" --version | grep -q . || fail "tracewell-cli --version says nothing"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$dest/usr/bin/tracewell" --help |
  grep -q TRACEWELL_CONFIG_DIR || fail "tracewell --help does not explain the config folder"
echo "install test: all checks passed"
