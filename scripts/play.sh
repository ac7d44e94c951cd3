#!/bin/sh
# Plays Quorvantis on a fresh machine: installs the Debian packages (only
# what is missing), builds the game in Release (build/release, the options
# of scripts/test.sh's release stage, so that the two share the build),
# writes the demo data beside the executable and starts the game on
# $DISPLAY with the arguments given (for example --opengl).
set -eu

cd "$(dirname "$0")/.."
JOBS=${VEK_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ -z "${DISPLAY:-}" ]; then
    echo "play.sh: DISPLAY is not set: start the game from an X session" >&2
    exit 1
fi

./scripts/install_dependencies.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_UNITY_BUILD=ON -DVEK_BUILD_TESTS=OFF
cmake --build build/release -j "$JOBS" --target quorvantis quorvantis_demo_data
./build/release/tools/demo_data/quorvantis_demo_data build/release/game
exec ./build/release/game/quorvantis "$@"
