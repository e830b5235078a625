#!/bin/sh
# SPDX-License-Identifier: MIT
# Builds the web reader and tests it: the bridge in Node, then the page in headless Chromium.
# web/test.sh [build folder, default build-web]
# With STORYPLAYER=path/to/storyplayer (a desktop build) the demo is also written as a site by
# its --export-web, and the whole demo is read on that site; else on the build folder.
set -eu
cd "$(dirname "$0")/.."
out=${1:-build-web}

timed() {
  label=$1
  shift
  start=$(date +%s)
  "$@"
  echo "== $label: $(($(date +%s) - start)) s"
}

timed build web/build.sh "$out"
timed "node smoke test" node web/tests/smoke.mjs "$out"
# The tests' packages come only from the lock file; no browser is downloaded.
if [ ! -d web/node_modules/playwright-core ] || [ ! -d web/node_modules/axe-core ]; then
  (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
timed "browser test" node web/tests/browser.mjs "$out"
site=$out
if [ -n "${STORYPLAYER:-}" ]; then
  site=$out-site
  STORYPLAYER_WEB_DIR=$out timed "export" "$STORYPLAYER" --export-web stories/demo -o "$site" >/dev/null
fi
timed "the whole demo in the browser" node web/tests/full-play.mjs "$site"
