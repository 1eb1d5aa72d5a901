#!/bin/sh
# Installs the build into a temporary prefix, moves the prefix elsewhere and plays a script from
# there; validates the menu entry, the icons and the AppStream data; builds the Debian package and
# checks that its control data lists the libraries the game links and that lintian reports no error
# and no warning.
set -u
BUILD=$(cd "$1" && pwd)
SRC=$(cd "$2" && pwd)
OUT=$3
rm -rf "$OUT"
mkdir -p "$OUT"
fail() {
    echo "install test: $*"
    exit 1
}
for tool in desktop-file-validate appstreamcli identify dpkg-deb cpack lintian; do
    command -v $tool >/dev/null || fail "$tool is missing (./test installs desktop-file-utils, appstream, imagemagick, lintian)"
done

cmake --install "$BUILD" --prefix "$OUT/first" >"$OUT/install.log" 2>&1 || fail "cmake --install failed; see $OUT/install.log"
mv "$OUT/first" "$OUT/moved" || fail "could not move the prefix"
P=$OUT/moved
ID=com.vettle.NineRooms

for size in 48 64 128 256 512; do
    icon=$P/share/icons/hicolor/${size}x${size}/apps/ninerooms.png
    [ -f "$icon" ] || fail "no ${size}x${size} icon"
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x${size}" ] || fail "the ${size}x${size} icon has another size"
done
desktop-file-validate "$P/share/applications/$ID.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net "$P/share/metainfo/$ID.metainfo.xml" >"$OUT/appstream.log" 2>&1 ||
    { cat "$OUT/appstream.log"; fail "the AppStream metainfo does not validate"; }

# The installed binary must not reach back into the build or source tree.
for tree in "$BUILD/assets" "$SRC/assets"; do
    grep -qF "$tree" "$P/games/ninerooms" && fail "the installed binary names $tree"
done
SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$P/games/ninerooms" --headless --language English \
    --script "$SRC/tests/scenarios/title_start_continue.nrs" --data-dir "$OUT/data" --fresh-data >"$OUT/play.out" 2>&1 ||
    { tail -20 "$OUT/play.out"; fail "the moved installation did not play the script"; }
grep -q " passed, 0 failed" "$OUT/play.out" || fail "the script did not run; see $OUT/play.out"

cpack --config "$BUILD/CPackConfig.cmake" -B "$OUT/package" >"$OUT/cpack.log" 2>&1 || { tail -20 "$OUT/cpack.log"; fail "cpack failed"; }
deb=$(ls "$OUT"/package/*.deb 2>/dev/null | head -1)
[ -n "$deb" ] || fail "cpack made no .deb"
depends=$(dpkg-deb -f "$deb" Depends)
echo "package $(basename "$deb"), Depends: $depends"
for lib in libsdl2-2.0-0 libsdl2-ttf libcurl4 libstdc++6 libunibreak fonts-noto-cjk fonts-comfortaa; do
    echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib"
done
dpkg-deb -c "$deb" | grep -q "usr/share/ninerooms/generated/" || fail "the package lacks the generated assets"
# No error and no warning; what the package overrides says why in its overrides file. The
# informational notes left are listed in the test's output.
lintian --display-info --fail-on error,warning "$deb" >"$OUT/lintian.log" 2>&1 ||
    { cat "$OUT/lintian.log"; fail "lintian reports errors or warnings"; }
grep -q "^[EW]:" "$OUT/lintian.log" && { cat "$OUT/lintian.log"; fail "lintian reports errors or warnings"; }
sed 's/^/lintian: /' "$OUT/lintian.log"
echo "install test passed"
