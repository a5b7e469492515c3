#!/usr/bin/env bash
# Builds the Debian package and checks its control data and contents.
#   package_test.sh BUILD_DIR
set -euo pipefail
build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >/dev/null
deb=$(ls "$out"/tracewell_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no package"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
if grep -q -- '-dev' <<<"$depends"; then fail "Depends names a development package: $depends"; fi
contents=$(dpkg-deb -c "$deb")
for f in ./usr/bin/tracewell ./usr/bin/tracewell-cli ./usr/share/applications/tracewell.desktop \
         ./usr/share/mime/packages/tracewell-run.xml; do
  grep -q " $f\$" <<<"$contents" || fail "package lacks $f"
done
echo "package test: $(basename "$deb"): Depends: $depends"
