#!/usr/bin/env python3
"""Kills the X server under the game at many moments of its start and counts
how each run ended.

    tools/lost_display_sweep.py GAME_FOLDER [--program PATH] [--jobs N]
                                [--launch 0:600:20] [--device 0:300:20]
                                [--opengl-only | --vulkan-only] [--repeat N]

GAME_FOLDER holds the demo data (build/release/game); --program runs another
build's executable over it (build/sanitize/game/quorvantis). Each run starts
a private Xvfb and the game on it as an ordinary user with an empty home, then
kills the server (SIGKILL) a given number of milliseconds after the launch
(--launch FROM:TO:STEP) or after the log's "Selected GPU rendering" line
(--device), on both devices. A run ends as:

- lost: status 1 and one "Quorvantis: The display connection was lost" line;
- no display: status 1 and "Unable to start default display" (the server
  went before the game connected);
- hang: no end within the bound (the run is killed; its threads' stacks are
  printed);
- anything else: printed whole.
"""

import argparse
import concurrent.futures
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

GAME_USER = 65534
LAVAPIPE = "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json"
EXIT_BOUND = 90.0
DEVICE_LINE = "Selected GPU rendering"

_numbers = threading.Lock()
_next_number = [400]


def free_display_number():
    with _numbers:
        while True:
            number = _next_number[0]
            _next_number[0] += 1
            if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
                return number


def start_server():
    for _ in range(20):
        number = free_display_number()
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                                   "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30.0
        while time.monotonic() < deadline and server.poll() is None:
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                return server, ":%d" % number
            time.sleep(0.01)
        server.kill()
        server.wait()
    raise RuntimeError("no Xvfb could be started")


def log_has(home, text):
    folder = os.path.join(home, ".config/Veldmorrick/Quorvantis/log")
    try:
        for name in os.listdir(folder):
            with open(os.path.join(folder, name), errors="replace") as log:
                if text in log.read():
                    return True
    except OSError:
        pass
    return False


def stacks(pid):
    result = subprocess.run(["gdb", "-batch", "-p", str(pid), "-ex", "thread apply all bt 12"],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, timeout=120)
    return "\n".join(line for line in result.stdout.splitlines() if line.startswith(("#", "Thread")))


def one_run(args, opengl, moment, delay_ms, cache):
    server, display = start_server()
    home = tempfile.mkdtemp(prefix="vek_sweep_home_")
    os.chmod(home, 0o700)
    if os.geteuid() == 0:
        os.chown(home, GAME_USER, GAME_USER)
    errors = tempfile.TemporaryFile()
    environment = {"PATH": "/usr/bin:/bin", "HOME": home, "DISPLAY": display, "VK_ICD_FILENAMES": LAVAPIPE,
                   "ALSOFT_DRIVERS": "null", "LP_NUM_THREADS": "1", "MESA_SHADER_CACHE_DIR": cache,
                   "ASAN_OPTIONS": "detect_leaks=0"}
    command = [args.program] + (["--opengl"] if opengl else [])
    if os.geteuid() == 0:
        command = ["/usr/bin/setpriv", "--reuid=%d" % GAME_USER, "--regid=%d" % GAME_USER, "--clear-groups"] + command
    game = subprocess.Popen(command, cwd=args.folder, env=environment, stdout=subprocess.DEVNULL, stderr=errors)
    launched = time.monotonic()
    outcome = None
    if moment == "device":
        while not log_has(home, DEVICE_LINE):
            if game.poll() is not None or time.monotonic() - launched > 120.0:
                outcome = "no device line"
                break
            time.sleep(0.002)
        start = time.monotonic()
    else:
        start = launched
    if outcome is None:
        while time.monotonic() < start + delay_ms / 1000.0:
            time.sleep(0.001)
        if game.poll() is not None:
            outcome = "ended before the kill"
    server.send_signal(signal.SIGKILL)
    server.wait()
    try:
        status = game.wait(timeout=EXIT_BOUND)
    except subprocess.TimeoutExpired:
        status = None
    trace = ""
    if status is None:
        try:
            trace = stacks(game.pid)
        except (OSError, subprocess.SubprocessError):
            trace = "(no stacks)"
        game.kill()
        game.wait()
        outcome = "hang"
    errors.seek(0)
    error_text = errors.read().decode(errors="replace")
    errors.close()
    said = [line for line in error_text.splitlines() if line.startswith("Quorvantis: ")]
    if outcome is None:
        if status == 1 and len(said) == 1 and said[0].startswith("Quorvantis: The display connection was lost"):
            outcome = "lost"
        elif status == 1 and said == ["Quorvantis: Unable to start default display"]:
            outcome = "no display"
        else:
            outcome = "other"
    shutil.rmtree(home, ignore_errors=True)
    detail = ""
    if outcome not in ("lost", "no display"):
        detail = "status %s\n%s\n%s" % (status, error_text[-3000:], trace)
    return outcome, detail


def parse_range(text):
    first, last, step = (int(part) for part in text.split(":"))
    return list(range(first, last + 1, step))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--program")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--launch", default="0:600:20")
    parser.add_argument("--device", default="0:300:20")
    parser.add_argument("--repeat", type=int, default=1)
    devices = parser.add_mutually_exclusive_group()
    devices.add_argument("--opengl-only", action="store_true")
    devices.add_argument("--vulkan-only", action="store_true")
    args = parser.parse_args()
    args.folder = os.path.abspath(args.folder)
    installation = None
    if args.program:
        # The game reads its data beside its executable: the other build's
        # is copied into a folder that links the data.
        installation = tempfile.mkdtemp(prefix="vek_sweep_game_")
        os.chmod(installation, 0o755)
        for name in os.listdir(args.folder):
            if name in ("gfx", "sfx", "Quorvantis.png", "libopenal.so"):
                os.symlink(os.path.join(args.folder, name), os.path.join(installation, name))
        shutil.copy2(args.program, os.path.join(installation, "quorvantis"))
        args.folder = installation
    args.program = os.path.join(args.folder, "quorvantis")
    choices = [False, True]
    if args.opengl_only:
        choices = [True]
    elif args.vulkan_only:
        choices = [False]
    runs = []
    for _ in range(args.repeat):
        for opengl in choices:
            runs += [(opengl, "launch", delay) for delay in parse_range(args.launch)] if args.launch else []
            runs += [(opengl, "device", delay) for delay in parse_range(args.device)] if args.device else []
    cache = tempfile.mkdtemp(prefix="vek_sweep_cache_")
    if os.geteuid() == 0:
        os.chown(cache, GAME_USER, GAME_USER)
    counts = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = {pool.submit(one_run, args, *run, cache): run for run in runs}
        for future in concurrent.futures.as_completed(futures):
            opengl, moment, delay = futures[future]
            outcome, detail = future.result()
            key = ("OpenGL" if opengl else "Vulkan", moment, outcome)
            counts[key] = counts.get(key, 0) + 1
            if detail:
                print("== %s, %d ms after the %s: %s\n%s" % (key[0], delay, moment, outcome, detail), flush=True)
    shutil.rmtree(cache, ignore_errors=True)
    if installation:
        shutil.rmtree(installation, ignore_errors=True)
    print("runs: %d" % len(runs))
    for key in sorted(counts):
        print("%-6s after the %-6s %-22s %d" % (key[0], key[1], key[2], counts[key]))
    return 0 if all(key[2] in ("lost", "no display") for key in counts) else 1


if __name__ == "__main__":
    sys.exit(main())
