#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing, and the browser
# test's npm packages (web/test, pinned by its lock file). `setup.sh fuzz` adds those of the fuzz
# build.
set -euo pipefail
packages=(build-essential cmake pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  librecast-dev libbox2d-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core
  emscripten dpkg-dev chromium)
# The browser test runs on node; any node of 18 or later will do (Debian's, or one already there).
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
# `make fuzz` also needs clang and its fuzzer runtime.
[ "${1:-}" = fuzz ] && packages+=(clang libclang-rt-14-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# puppeteer-core, exactly as the lock file says; again only when the lock file changed.
web_test=$(dirname "$0")/../web/test
if [ ! -f "$web_test/node_modules/.package-lock.json" ] ||
   [ "$web_test/package-lock.json" -nt "$web_test/node_modules/.package-lock.json" ]; then
  (cd "$web_test" && npm ci --no-audit --no-fund --loglevel=error)
fi
