#!/bin/sh
# Plays Quorvantis on a fresh machine: installs the Debian packages (only
# what is missing), builds the game in Release (build/release, the options
# of scripts/test.sh's release stage, so that the two share the build),
# writes the demo data beside the executable where it is missing or out of
# date (--regenerate: a fresh set) and starts the game on the desktop
# ($WAYLAND_DISPLAY, else $DISPLAY) with the other arguments given (for
# example --opengl). Without an audio output that opens, the game plays
# over OpenAL Soft's silent output.
set -eu

cd "$(dirname "$0")/.."
JOBS=${VEK_JOBS:-$(nproc 2>/dev/null || echo 2)}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "play.sh: neither WAYLAND_DISPLAY nor DISPLAY is set: start the game from a desktop session" >&2
    exit 1
fi

# --regenerate is the generator's; the rest goes to the game.
regenerate=
for argument do
    shift
    if [ "$argument" = --regenerate ]; then
        regenerate=--regenerate
    else
        set -- "$@" "$argument"
    fi
done

./scripts/install_dependencies.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEK_UNITY_BUILD=ON -DVEK_BUILD_TESTS=OFF
cmake --build build/release -j "$JOBS" --target quorvantis quorvantis_demo_data quorvantis_audio_check
./build/release/tools/demo_data/quorvantis_demo_data $regenerate build/release/game

# The game ends at start-up when no audio output opens.
audio=0
./build/release/tools/audio_check/quorvantis_audio_check >/dev/null 2>&1 || audio=$?
case $audio in
0) ;;
1)
    echo "play.sh: no audio output device opens: the game plays without sound (OpenAL Soft's silent output, ALSOFT_DRIVERS=null)"
    ALSOFT_DRIVERS=null
    export ALSOFT_DRIVERS
    ;;
*)
    echo "play.sh: the audio check failed (status $audio)" >&2
    exit 1
    ;;
esac
exec ./build/release/game/quorvantis "$@"
