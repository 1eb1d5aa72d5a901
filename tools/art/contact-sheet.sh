#!/bin/sh
# Renders every SVG under assets/Images (or the folders given) and lays them out on one labelled
# contact sheet on a wall-coloured background, for looking over the art at a glance.
#   tools/art/contact-sheet.sh [OUT.png] [FOLDER...]   (OUT defaults to $TMPDIR or /tmp)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-${TMPDIR:-/tmp}/ninerooms-contact-sheet.png}
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- "$root/assets/Images"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
find "$@" -name '*.svg' | sort | while read -r svg; do
  rel=${svg#"$root/assets/Images/"}
  png="$tmp/$(printf '%s' "$rel" | tr '/' '_' | sed 's/\.svg$/.png/')"
  rsvg-convert "$svg" -o "$png"
done
mkdir -p "$(dirname "$out")"
montage "$tmp"/*.png -background '#bfb4a5' -fill '#4a3b38' -pointsize 13 -label '%t\n%wx%h' \
  -geometry '300x300>+8+8' -tile 6x "$out"
echo "$out"
