#!/usr/bin/env python3
"""Kills the X server under the game at many moments of its start, or has
weston end the game's connection with an error, and counts how each run
ended.

    tools/lost_display_sweep.py GAME_FOLDER [--program PATH] [--jobs N]
                                [--launch 0:600:20] [--device 0:300:20]
                                [--opengl-only | --vulkan-only] [--repeat N]
                                [--weston]

GAME_FOLDER holds the demo data (build/release/game); --program runs another
build's executable over it (build/sanitize/game/quorvantis). Each run starts
a private Xvfb and the game on it as an ordinary user with an empty home, then
kills the server (SIGKILL) a given number of milliseconds after the launch
(--launch FROM:TO:STEP) or after the log's "Selected GPU rendering" line
(--device), on both devices. With --weston the game runs on weston nested in
the Xvfb, through a proxy of the tool's own, and at those moments the proxy
puts a request on an object no client made into the game's stream: weston
ends the connection with an "invalid object" error on the display object. A
run ends as:

- lost: status 1 and one "Quorvantis: The display connection was lost" line;
- no display: status 1 and "Unable to start default display" (the server
  went before the game connected);
- hang: no end within the bound (the run is killed; its threads' stacks are
  printed);
- signal N: the game was killed by signal N (printed whole);
- anything else: printed whole.
"""

import argparse
import concurrent.futures
import os
import select
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

GAME_USER = 65534
LAVAPIPE = "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json"
EXIT_BOUND = 90.0
DEVICE_LINE = "Selected GPU rendering"
# The object of the proxy's request: no client makes one of this id.
UNKNOWN_OBJECT = 3999999

_numbers = threading.Lock()
_next_number = [400]


def free_display_number():
    with _numbers:
        while True:
            number = _next_number[0]
            _next_number[0] += 1
            if not os.path.exists("/tmp/.X11-unix/X%d" % number) and not os.path.exists("/tmp/.X%d-lock" % number):
                return number


def start_server(screen="1280x720x24"):
    for _ in range(20):
        number = free_display_number()
        server = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", screen, "-nolisten", "tcp",
                                   "-noreset"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 30.0
        while time.monotonic() < deadline and server.poll() is None:
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                return server, ":%d" % number
            time.sleep(0.01)
        server.kill()
        server.wait()
    raise RuntimeError("no Xvfb could be started")


def offers_shell(path):
    """Whether the compositor on path lists wl_compositor and xdg_wm_base up
    to a sync's answer (the wire protocol, without a client library)."""
    found = set()
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as client:
        try:
            client.connect(path)
            # wl_display.get_registry(new id 2), then wl_display.sync(new id 3).
            client.sendall(struct.pack("=6I", 1, 12 << 16 | 1, 2, 1, 12 << 16 | 0, 3))
            data = b""
            while True:
                if not select.select([client], [], [], 1.0)[0]:
                    return False
                chunk = client.recv(65536)
                if not chunk:
                    return False
                data += chunk
                while len(data) >= 8:
                    sender, word = struct.unpack_from("=2I", data)
                    size = word >> 16
                    if size < 8 or len(data) < size:
                        break
                    if sender == 3 or (sender == 1 and word & 0xFFFF == 0):
                        return {"wl_compositor", "xdg_wm_base"} <= found
                    if sender == 2 and word & 0xFFFF == 0 and size >= 16:
                        length = struct.unpack_from("=I", data, 12)[0]
                        found.add(data[16:16 + max(length - 1, 0)].decode(errors="replace"))
                    data = data[size:]
        except OSError:
            return False


def start_weston(display):
    """weston nested in the X server display, on a socket in a runtime folder
    of its own that the game's user may use: (process, folder, socket)."""
    folder = tempfile.mkdtemp(prefix="vek_sweep_weston_")
    name = "weston"
    weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=" + name,
                               "--idle-time=0", "--output-count=1", "--width=1280", "--height=720"],
                              env={"PATH": "/usr/bin:/bin", "DISPLAY": display, "XDG_RUNTIME_DIR": folder},
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = time.monotonic() + 30.0
    path = os.path.join(folder, name)
    while time.monotonic() < deadline and weston.poll() is None:
        if os.path.exists(path) and offers_shell(path):
            if os.geteuid() == 0:
                os.chown(folder, GAME_USER, GAME_USER)
            return weston, folder, name
        time.sleep(0.02)
    weston.kill()
    weston.wait()
    shutil.rmtree(folder, ignore_errors=True)
    raise RuntimeError("weston did not start")


class WaylandProxy:
    """Passes the Wayland clients' connections to a compositor through, bytes
    and descriptors as they come, on a thread of its own. On request it puts
    a request on an object no client made into the first client's stream, at
    a boundary of the client's messages."""

    def __init__(self, path, server):
        self._server = server
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(path)
        self._listener.listen(4)
        if os.geteuid() == 0:
            os.chown(path, GAME_USER, GAME_USER)
        self._wake_read, self._wake_write = os.pipe()
        self._send = threading.Event()
        self._stop = False
        self._thread = threading.Thread(target=self._serve)
        self._thread.start()

    def send_error_request(self):
        self._send.set()
        os.write(self._wake_write, b"x")

    def close(self):
        self._stop = True
        os.write(self._wake_write, b"x")
        self._thread.join()
        self._listener.close()
        os.close(self._wake_read)
        os.close(self._wake_write)

    @staticmethod
    def _pass(target, data, descriptors):
        try:
            sent = socket.send_fds(target, [data], descriptors) if descriptors else target.send(data)
            if sent < len(data):
                target.sendall(data[sent:])
            return True
        except OSError:
            return False
        finally:
            for descriptor in descriptors:
                os.close(descriptor)

    def _serve(self):
        # Each connection: [number, client, server, the client's bytes of a
        # message not yet whole, their descriptors].
        connections = []
        count = 0
        while not self._stop:
            sockets = [self._listener] + [end for c in connections for end in c[1:3]]
            ready = select.select(sockets + [self._wake_read], [], [], 0.1)[0]
            if self._wake_read in ready:
                os.read(self._wake_read, 64)
            for connection in list(connections):
                number, client, server = connection[0], connection[1], connection[2]
                open_ = True
                if client in ready:
                    try:
                        data, descriptors, _, _ = socket.recv_fds(client, 65536, 64)
                    except OSError:
                        data, descriptors = b"", []
                    connection[3] += data
                    connection[4] += descriptors
                    open_ = bool(data)
                    whole = 0
                    while len(connection[3]) - whole >= 8:
                        size = max(struct.unpack_from("=I", connection[3], whole + 4)[0] >> 16, 8)
                        if len(connection[3]) - whole < size:
                            break
                        whole += size
                    if open_ and whole:
                        open_ = self._pass(server, connection[3][:whole], connection[4])
                        connection[3] = connection[3][whole:]
                        connection[4] = []
                if open_ and server in ready:
                    try:
                        data, descriptors, _, _ = socket.recv_fds(server, 65536, 64)
                    except OSError:
                        data, descriptors = b"", []
                    open_ = bool(data) and self._pass(client, data, descriptors)
                if open_ and number == 0 and self._send.is_set() and not connection[3]:
                    self._send.clear()
                    open_ = self._pass(server, struct.pack("=2I", UNKNOWN_OBJECT, 8 << 16 | 0), [])
                if not open_:
                    for descriptor in connection[4]:
                        os.close(descriptor)
                    client.close()
                    server.close()
                    connections.remove(connection)
            if self._listener in ready:
                client, _ = self._listener.accept()
                server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
                try:
                    server.connect(self._server)
                except OSError:
                    server.close()
                    client.close()
                    continue
                connections.append([count, client, server, b"", []])
                count += 1
        for connection in connections:
            connection[1].close()
            connection[2].close()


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
    # weston's output is the game's full screen, inside its X server's screen.
    server, display = start_server("1360x768x24" if args.weston else "1280x720x24")
    weston = proxy = None
    if args.weston:
        weston, runtime, name = start_weston(display)
        proxy = WaylandProxy(os.path.join(runtime, "proxy"), os.path.join(runtime, name))
    home = tempfile.mkdtemp(prefix="vek_sweep_home_")
    os.chmod(home, 0o700)
    if os.geteuid() == 0:
        os.chown(home, GAME_USER, GAME_USER)
    errors = tempfile.TemporaryFile()
    environment = {"PATH": "/usr/bin:/bin", "HOME": home, "DISPLAY": display, "VK_ICD_FILENAMES": LAVAPIPE,
                   "ALSOFT_DRIVERS": "null", "LP_NUM_THREADS": "1", "MESA_SHADER_CACHE_DIR": cache,
                   "ASAN_OPTIONS": "detect_leaks=0"}
    if args.weston:
        environment.update({"WAYLAND_DISPLAY": "proxy", "XDG_RUNTIME_DIR": runtime})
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
            outcome = "ended before the loss"
    if proxy:
        proxy.send_error_request()
    else:
        server.send_signal(signal.SIGKILL)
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
    if proxy:
        proxy.close()
        weston.kill()
        weston.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    server.send_signal(signal.SIGKILL)
    server.wait()
    errors.seek(0)
    error_text = errors.read().decode(errors="replace")
    errors.close()
    said = [line for line in error_text.splitlines() if line.startswith("Quorvantis: ")]
    if outcome is None:
        if status == 1 and len(said) == 1 and said[0].startswith("Quorvantis: The display connection was lost"):
            outcome = "lost"
        elif status == 1 and said == ["Quorvantis: Unable to start default display"]:
            outcome = "no display"
        elif status < 0:
            outcome = "signal %d" % -status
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
    parser.add_argument("--weston", action="store_true")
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
