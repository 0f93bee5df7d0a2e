#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a player's machine gets: the binary
# runs headless from elsewhere on its installed data alone, the desktop entry names the binary and
# an installed icon, each icon is as large as its folder says, and a prefix without the data says
# so in one line. Usage: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
tmp=$(mktemp -d /tmp/haulworks-install.XXXXXX)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install failed"; }

for f in bin/haulworks share/haulworks/scenes/MainMenu.json share/haulworks/scenes/TaxiGamePlay.json \
         share/haulworks/templates/PlayerTruck.json share/haulworks/vehicles/truck1.json \
         share/haulworks/audio/Engine.json share/haulworks/settings/web_links.json \
         share/haulworks/models/truck1.glb share/haulworks/models/truck5.glb \
         share/applications/haulworks.desktop share/icons/hicolor/scalable/apps/haulworks.svg \
         share/doc/haulworks/README.md; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -x "$prefix/bin/haulworks" ] || fail "bin/haulworks is not executable"
# The model scripts stay in the sources: a player's copy has only the models.
[ ! -e "$prefix/share/haulworks/models/src" ] || fail "the model scripts are installed"

# Every NxN icon folder holds a PNG of N by N (the width and height of the PNG header).
icons=0
for png in "$prefix"/share/icons/hicolor/*x*/apps/haulworks.png; do
  size=$(basename "$(dirname "$(dirname "$png")")")
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "${w}x${h}" = "$size" ] || fail "$png is ${w}x${h}"
  icons=$((icons + 1))
done
[ $icons -ge 3 ] || fail "only $icons icon sizes installed"

desktop=$prefix/share/applications/haulworks.desktop
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$prefix/bin/$exec_name" ] || fail "the desktop entry starts '$exec_name', which is not in bin/"
[ -f "$prefix/share/icons/hicolor/48x48/apps/$icon_name.png" ] || fail "the desktop entry's icon '$icon_name' is not installed"
grep -qx 'Categories=Game;Simulation;' "$desktop" || fail "the desktop entry's categories are not Game;Simulation;"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the desktop entry"
else
  echo "install test: desktop-file-validate is not installed (scripts/setup installs it); entry not validated"
fi

# From another working folder, with no data folder chosen: the installed data is the only one the
# binary can find, since it lies outside the build tree.
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
run() { env -u HAULWORKS_ASSETS XDG_DATA_HOME="$tmp/xdg" "$prefix/bin/haulworks" --headless "$@"; }
out=$(run --scene MainMenu --frames 30 2>&1) || { echo "$out"; fail "the installed binary failed"; }
grep -q "quit in scene 'MainMenu' after 30 frames" <<<"$out" || { echo "$out"; fail "the installed binary did not run 30 frames of MainMenu"; }
[ -f "$tmp/xdg/haulworks/save.db" ] || fail "the save file is not in \$XDG_DATA_HOME/haulworks"

mv "$prefix/share/haulworks" "$prefix/share/haulworks.away"
if out=$(run --scene MainMenu --frames 1 2>&1); then echo "$out"; fail "the binary ran without its data"; fi
[ "$(wc -l <<<"$out")" -eq 1 ] || { echo "$out"; fail "a missing data folder is not one line"; }
grep -qF "$prefix/share/haulworks (beside the binary)" <<<"$out" || { echo "$out"; fail "the message does not name the place tried"; }
echo "install test: ok ($icons icon sizes)"
