#!/usr/bin/env bash
# The browser part of `make test`: builds the web target, then plays it by touch in headless
# Chromium (web/test/play.mjs), screenshots in build/web/shots. When the package archive cannot
# serve a source package the part is skipped, loudly; any other failure fails.
set -uo pipefail
cd "$(dirname "$0")/.."
bash web/build.sh
status=$?
if [ $status -eq 3 ]; then
  echo "!!! web test SKIPPED: the Debian source packages could not be fetched (see above)." >&2
  exit 0
fi
[ $status -eq 0 ] || exit $status
rm -rf build/web/shots
node web/test/play.mjs build/web/site build/web/shots
