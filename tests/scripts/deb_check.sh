#!/bin/sh
# Builds the Debian package of the build tree and checks what dpkg reads from it.
set -eu
build=$1
tmp=$2
fail() { echo "deb check: $*" >&2; exit 1; }
rm -rf "$tmp"
mkdir -p "$tmp"
(cd "$build" && cpack -G DEB -D CPACK_DEBIAN_COMPRESSION_TYPE=none -B "$tmp" >"$tmp/cpack.log" 2>&1) || { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$tmp"/glomper_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "no glomper_*.deb made"
dpkg-deb --info "$deb" >"$tmp/info" || fail "dpkg-deb --info refused the package"
for want in "Package: glomper" "Version: 2.6.0" "Section: games" "Depends:.*libsdl2-2.0-0" "Depends:.*libsdl2-mixer"; do
  grep -q "$want" "$tmp/info" || { cat "$tmp/info" >&2; fail "info lacks '$want'"; }
done
dpkg-deb --contents "$deb" >"$tmp/contents" || fail "dpkg-deb --contents refused the package"
for want in ./usr/bin/glomper ./usr/lib/glomper/libglomper_runtime.so ./usr/share/glomper/scenes/Level20.json \
            ./usr/share/applications/com.tovelk.Glomper.desktop ./usr/share/metainfo/com.tovelk.Glomper.metainfo.xml \
            ./usr/share/icons/hicolor/512x512/apps/com.tovelk.Glomper.png; do
  grep -q " $want\$" "$tmp/contents" || fail "contents lack $want"
done
rm -rf "$tmp"
echo "deb check: ok"
