#!/bin/sh
# Installs the Debian packages the build, the tests and the window need.
# Does nothing when they are all present already.
#   tools/deps.sh          the build, the tests, the window
#   tools/deps.sh fuzz     the same plus clang and its fuzzing runtime (tools/fuzz/run.sh)
set -e
PKGS="cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev \
nlohmann-json3-dev zlib1g-dev libstb-dev libgtest-dev libgmock-dev libbenchmark-dev \
fonts-noto-cjk fonts-comfortaa librsvg2-bin xvfb xdotool imagemagick sox xdg-utils \
desktop-file-utils appstream dpkg-dev"
PKGS="$PKGS lintian"
PKGS="$PKGS libunibreak-dev"  # line breaking of labels
PKGS="$PKGS libdeflate-dev"  # inflating the pictures' PNG data in one call
PKGS="$PKGS x11-apps"  # xlogo: another window to take the focus in the window test
# The HTTP client (libcurl) and the local house-ad service (cpp-httplib).
PKGS="$PKGS libcurl4-openssl-dev libcpp-httplib-dev"
# The kill campaign's and the disk trials' short forms in ./test (tools/campaign/kills.py, disks.py).
PKGS="$PKGS python3"
# The browser build (./web) and its test in a real browser (tests/browser).
PKGS="$PKGS emscripten nodejs node-acorn chromium"
[ "$1" = "fuzz" ] && PKGS="$PKGS clang libclang-rt-14-dev"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "deps: installing$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
# A failed update is reported, not fatal: the package lists already on the machine may still
# hold everything that is missing. A failed install ends the script.
status=0
$SUDO apt-get update -qq || status=$?
[ "$status" -eq 0 ] || echo "deps: apt-get update failed (exit $status); trying the package lists already here" >&2
status=0
$SUDO apt-get install -y -qq --no-install-recommends $missing || status=$?
if [ "$status" -ne 0 ]; then
  echo "deps: apt-get install failed (exit $status); still missing:$missing" >&2
  exit "$status"
fi
