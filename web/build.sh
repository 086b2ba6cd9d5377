#!/usr/bin/env bash
# make web: the browser build in build/web/site. Builds the libraries from Debian's source
# packages first when this machine has not yet (web/deps.sh, once), draws the home-screen icons
# with the asset generator, then builds the game with the web preset.
# Exit status 3: the package archive could not serve a source package (nothing was built).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}
bash web/deps.sh || exit $?

# The icons come from the desktop asset generator, built on its own with the machine's SDL.
site=build/web/site
mkdir -p "$site"
if [ ! -x build/web/assetgen/assetgen ] || [ -n "$(find tools/assetgen -newer build/web/assetgen/assetgen -print -quit)" ]; then
  env -u PKG_CONFIG_LIBDIR cmake -S tools/assetgen -B build/web/assetgen -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build/web/assetgen -j "$jobs" >/dev/null
fi
build/web/assetgen/assetgen --app-icons "$site" >/dev/null

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake --preset web "${launcher[@]}" >/dev/null
cmake --build --preset web -j "$jobs"
