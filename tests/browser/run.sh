#!/bin/sh
# The browser test: builds the site with ./web from this build's assets, installs playwright-core
# from package-lock.json (it drives Debian's chromium; nothing downloads a browser) and plays
# tests/browser/play.js. Exits 77 (skipped) only when no chromium can be installed.
#   run.sh SOURCE_DIR BUILD_DIR
set -eu
SRC=$1
BUILD=$2
OUT=$BUILD/browser-test
mkdir -p "$OUT"

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }
if ! command -v chromium >/dev/null 2>&1; then
  as_root apt-get install -y -qq --no-install-recommends chromium >/dev/null 2>&1 || true
fi
if ! command -v chromium >/dev/null 2>&1; then
  echo "browser test skipped: chromium is not installed and could not be installed with apt-get"
  exit 77
fi
if ! command -v npm >/dev/null 2>&1; then
  as_root apt-get install -y -qq --no-install-recommends npm >/dev/null
fi

NR_WEB_ASSETS=$BUILD/assets "$SRC/web" --build-only "$OUT/site"

# playwright-core, exactly as locked; reinstalled only when the lock changes.
MODULES=$BUILD/browser-node
if ! cmp -s "$SRC/tests/browser/package-lock.json" "$MODULES/package-lock.json" 2>/dev/null ||
   [ ! -d "$MODULES/node_modules/playwright-core" ]; then
  rm -rf "$MODULES"
  mkdir -p "$MODULES"
  cp "$SRC/tests/browser/package.json" "$SRC/tests/browser/package-lock.json" "$MODULES/"
  (cd "$MODULES" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
fi

NODE_PATH=$MODULES/node_modules exec node "$SRC/tests/browser/play.js" "$OUT/site" \
  "$SRC/tests/scenarios/escape_cell.nrs" "$OUT/shots"
