#!/usr/bin/env bash
# Builds the game's C and C++ libraries for WebAssembly from Debian's own source packages, once
# per machine: SDL2, freetype, SDL2_ttf, SDL2_image, Box2D, recastnavigation, nlohmann-json.
#
# What it does to the machine: nothing outside its own folder,
# ~/.cache/vantor/web-deps. The source lists (deb-src for bookworm), apt's
# package lists for them, the downloaded sources, the build trees and the installed libraries
# all live there; the machine's /etc/apt stays as it is and no root is needed. A stamp holding
# this script's digest and the package versions marks a finished build; with it in place the
# script returns at once.
#
# Exit status: 0 built (or already built), 3 when the package archive could not serve a source
# package (the caller skips the web build and says so), anything else is a real failure.
set -euo pipefail

prefix=$HOME/.cache/vantor/web-deps  # the web preset looks there too
jobs=${JOBS:-$(nproc)}
script_digest=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)
stamp=$prefix/stamp
if [ -f "$stamp" ] && grep -qx "script $script_digest" "$stamp"; then
  exit 0
fi

packages=(libsdl2 freetype libsdl2-ttf libsdl2-image box2d recastnavigation nlohmann-json3)
work=$prefix/work
apt_dir=$prefix/apt
mkdir -p "$work" "$apt_dir/lists/partial" "$apt_dir/archives/partial"

# A source list of our own: apt reads it instead of the machine's lists.
cat > "$apt_dir/sources.list" <<'EOF'
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian-security bookworm-security main
EOF
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=-"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")
mkdir -p "$apt_dir/cache"

unavailable() {
  echo "" >&2
  echo "!!! web build: the package archive could not serve the source package $1." >&2
  echo "!!! The browser build and its test are skipped; nothing else is affected." >&2
  echo "" >&2
  exit 3
}

echo "web deps: reading the source package lists into $apt_dir"
apt-get "${apt_opts[@]}" -qq update || unavailable "lists (apt-get update failed)"

versions=()
for p in "${packages[@]}"; do
  dir=$work/src-$p
  if [ ! -f "$dir/.unpacked" ]; then
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && apt-get "${apt_opts[@]}" -qq source --download-only "$p") || unavailable "$p"
    dsc=$(ls "$dir"/*.dsc | head -n1)
    (cd "$dir" && dpkg-source --no-check -x "$dsc" tree >/dev/null)
    touch "$dir/.unpacked"
  fi
  versions+=("$(basename "$(ls "$dir"/*.dsc | head -n1)" .dsc)")
done

# One CMake build per library into the shared prefix.
build() {
  local name=$1
  shift
  echo "web deps: building $name"
  rm -rf "$work/build-$name"
  emcmake cmake -S "$work/src-$name/tree" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >"$work/build-$name.log" 2>&1 ||
    { tail -n 40 "$work/build-$name.log" >&2; return 1; }
  cmake --build "$work/build-$name" -j "$jobs" >>"$work/build-$name.log" 2>&1 &&
    cmake --install "$work/build-$name" >>"$work/build-$name.log" 2>&1 ||
    { tail -n 40 "$work/build-$name.log" >&2; return 1; }
}

export NODE_PATH=/usr/share/nodejs
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_SAMPLES=OFF
build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build recastnavigation -DRECASTNAVIGATION_DEMO=OFF -DRECASTNAVIGATION_TESTS=OFF -DRECASTNAVIGATION_EXAMPLES=OFF
build nlohmann-json3 -DJSON_BuildTests=OFF

# The static SDL2_ttf and SDL2_image builds install no pkg-config files; the game finds its
# libraries through pkg-config, so they are written here.
pc=$prefix/lib/pkgconfig
mkdir -p "$pc"
write_pc() {
  cat > "$pc/$1.pc" <<EOF
prefix=$HOME/.cache/vantor/web-deps  # the web preset looks there too
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: $1
Description: $1 built for WebAssembly from the Debian source package
Version: $2
Requires: $3
Libs: -L\${libdir} -l$4
Cflags: -I\${includedir}/SDL2
EOF
}
ttf_lib=$(basename "$(ls "$prefix"/lib/libSDL2_ttf*.a | head -n1)" .a)
image_lib=$(basename "$(ls "$prefix"/lib/libSDL2_image*.a | head -n1)" .a)
write_pc SDL2_ttf 2.20 "sdl2 freetype2" "${ttf_lib#lib}"
write_pc SDL2_image 2.6 "sdl2" "${image_lib#lib}"

{
  echo "script $script_digest"
  printf 'package %s\n' "${versions[@]}"
} > "$stamp"
echo "web deps: done (${versions[*]})"
