#!/bin/sh
# Installs the Debian packages that building and testing need.
# Does nothing when every package is already installed.
set -eu

PACKAGES="
build-essential
g++
csmith
libcsmith-dev
cmake
ninja-build
python3
ccache
pkg-config
libgtest-dev
libgmock-dev
libbenchmark-dev
libfcl-dev
clang
libclang-rt-14-dev
lld
liblz4-dev
libxxhash-dev
xxhash
zlib1g-dev
libsystemd-dev
libpam0g-dev
libpam-wrapper
unicode-data
libpugixml-dev
rapidjson-dev
python3-svg.path
python3-svgelements
python3-shapely
librsvg2-bin
librsvg2-dev
libcairo2-dev
libglu1-mesa-dev
libglm-dev
admesh
libstb-dev
libqoi-dev
qoi
imagemagick
libx11-dev
libxrandr-dev
libspeexdsp-dev
libogg-dev
libvorbis-dev
libopenal1
libopenal-dev
libshaderc-dev
glslang-dev
spirv-tools
glslang-tools
vorbis-tools
sox
libsox-fmt-base
libxrender-dev
libxfixes-dev
libxdamage-dev
libxtst-dev
libxext-dev
libfreetype-dev
xvfb
x11-apps
xdotool
xclip
x11-utils
x11-xkb-utils
openbox
fonts-dejavu-core
fonts-liberation
fonts-wqy-microhei
fonts-symbola
fontconfig
python3-fonttools
xkb-data
shared-mime-info
fontconfig-config
passwd
libvulkan-dev
mesa-vulkan-drivers
vulkan-validationlayers
libgl-dev
libegl-dev
libgl1-mesa-dri
libwayland-egl1
libwayland-dev
libxkbcommon-dev
wayland-protocols
weston
pipewire
pipewire-bin
gstreamer1.0-pipewire
gstreamer1.0-tools
gstreamer1.0-plugins-base
libpipewire-0.3-dev
libspa-0.2-dev
libpulse-dev
pulseaudio
pulseaudio-utils
x11-xserver-utils
"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

echo "Installing:$missing"
if [ "$(id -u)" -eq 0 ]; then
    SUDO=""
else
    SUDO="sudo"
fi
$SUDO apt-get update
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
