#!/bin/sh
# Installs the build into a temporary root (DESTDIR, prefix /usr), checks the desktop pieces are where
# desktops look for them, and runs the installed program headless on a level replay: it must find its
# data beside itself, not in the build tree.
set -eu
build=$1
tmp=$2
fail() { echo "install check: $*" >&2; exit 1; }
rm -rf "$tmp"
mkdir -p "$tmp"
DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" || fail "cmake --install failed"
usr=$tmp/root/usr
id=com.tovelk.Glomper
for f in bin/glomper share/glomper/scenes/Level1.json share/glomper/gamecontrollerdb.txt \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg; do
  test -s "$usr/$f" || fail "missing $f"
done
for s in 16 24 32 48 64 128 256 512; do
  png=$usr/share/icons/hicolor/${s}x${s}/apps/$id.png
  test -s "$png" || fail "missing the $s px icon"
  want=$(printf '%08x%08x' "$s" "$s")
  got=$(od -An -tx1 -j16 -N8 "$png" | tr -d ' \n')
  [ "$got" = "$want" ] || fail "the $s px icon is $got"
done
desktop-file-validate "$usr/share/applications/$id.desktop" || fail "desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$usr/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.log" 2>&1 ||
  { cat "$tmp/appstream.log" >&2; fail "metainfo does not validate"; }
env -u GLOMPER_DATA "$usr/bin/glomper" --headless --replay "$usr/share/glomper/replays/Level1.replay" \
  --data-dir "$tmp/home" || fail "the installed program did not win Level1's replay"
grep -q "game data: $usr/share/glomper\$" "$tmp/home/glomper.log" || fail "the installed program read other data"
rm -rf "$tmp"
echo "install check: ok"
