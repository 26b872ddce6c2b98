#!/usr/bin/env python3
"""Plays one acceptance session: starts the reference server with the session's table, runs the
desktop host off-screen (or, with --window, in a window on a virtual display) with the session's
input script, then checks what the server logged and
a few properties of the screenshots the script took.

A session is one input script (docs/host.md) whose lines starting with "#>" say how to run and
what to check; the host itself reads them as comments:

    #> table KEY = VALUE     a line of the server's [table] section (over the defaults below)
    #> user N                the local user id (10001)
    #> speak                 run the host with --speak: what a screen reader hears goes to its log
    #> log TEXT              a server log line holds TEXT, after the line the previous "log" matched
    #> nolog TEXT            no server log line holds TEXT
    #> hostlog TEXT          a line of the host's output (its own and the library's log) holds
                             TEXT, after the line the previous "hostlog" matched
    #> look SHOT X Y COLOUR  around design point (X, Y) the shot SHOT looks COLOUR, the nearest of
                             the palette below
    #> same SHOT1 SHOT2 X Y  around (X, Y) the two shots look alike
    #> differs SHOT1 SHOT2 X Y  around (X, Y) the two shots differ

"{user}" in TEXT stands for the local user id. Every shot is checked to have the surface size.
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time

DESIGN_WIDTH = 750

# A table that plays fast and the same way each time: one bot that only checks or calls at once.
DEFAULT_TABLE = {
    "room": "1",
    "name": "Acceptance",
    "bots": "1",
    "bot_seconds": "0",
    "bot_passive": "1",
    "hand_pause": "2",
    "autostart": "1",
    "think_time": "30",
    "seed": "1",
}

# Mean colours of the table's parts, as the host draws them.
PALETTE = {
    "fold": (205, 98, 98),
    "call": (79, 128, 186),
    "check": (60, 170, 100),
    "allin": (147, 80, 192),
    "raise": (239, 199, 152),
    "preset": (111, 127, 139),
    "rebuy": (224, 146, 52),
    "felt": (32, 127, 85),
    "dark": (19, 26, 34),
    "panel": (22, 42, 54),
    "white": (235, 235, 235),
}

BOX = (40, 20)  # design units sampled around a point


class Probe:
    """The screenshot reader: the picture's size and the mean colour of a rectangle of pixels."""

    def __init__(self, program):
        self.process = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def query(self, path, left=0, top=0, width=0, height=0):
        self.process.stdin.write(f"{path} {left} {top} {width} {height}\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().split()
        if not answer or answer[0] == "error":
            raise ValueError(" ".join(answer[1:]) or "the probe ended")
        return (int(answer[0]), int(answer[1])), tuple(float(v) for v in answer[2:5])

    def close(self):
        self.process.stdin.close()
        self.process.wait(10)


class Session:
    def __init__(self, path):
        self.path = path
        self.table = dict(DEFAULT_TABLE)
        self.user = "10001"
        self.speak = False
        self.checks = []
        with open(path) as f:
            for number, line in enumerate(f, 1):
                if not line.startswith("#>"):
                    continue
                words = line[2:].split()
                if not words:
                    continue
                # A "#" after a blank starts a comment here too.
                body = line[2:].split(" #")[0].strip()
                kind, rest = words[0], body[len(words[0]):].strip()
                if kind == "table":
                    key, _, value = rest.partition("=")
                    self.table[key.strip()] = value.strip()
                elif kind == "user":
                    self.user = rest
                elif kind == "speak":
                    self.speak = True
                elif kind in ("log", "nolog", "hostlog", "look", "same", "differs"):
                    self.checks.append((number, kind, rest))
                else:
                    raise SystemExit(f"{path}:{number}: unknown directive {kind}")

    def config(self):
        return "[table]\n" + "".join(f"{k} = {v}\n" for k, v in self.table.items())


def start_server(args, out):
    conf = os.path.join(out, "tables.conf")
    server_log = open(os.path.join(out, "server.log"), "w")
    server = subprocess.Popen(
        [args.server, "--config", conf, "--port", "0", "--cipher", args.cipher, "--seconds", "300"],
        stdout=subprocess.PIPE, stderr=server_log, text=True)
    line = server.stdout.readline()
    prefix = "pokertable-server listening on 127.0.0.1:"
    if not line.startswith(prefix):
        server.kill()
        raise SystemExit(f"the server did not start: {line!r}")
    return server, line[len(prefix):].strip()


def run(args):
    session = Session(args.session)
    out = args.out
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(out)
    with open(os.path.join(out, "tables.conf"), "w") as f:
        f.write(session.config())
    # The shots are written beside the script: a copy of it in the output folder.
    script = os.path.join(out, os.path.basename(args.session))
    shutil.copy(args.session, script)

    server, port = start_server(args, out)
    width, height = (int(v) for v in args.size.split("x"))
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", XDG_CACHE_HOME=os.path.join(out, "cache"))
    command = [args.host, "--size", args.size, "--server", "127.0.0.1:" + port, "--user-id", session.user,
               "--lang", args.lang, "--script", script, "--seconds", "240"]
    if session.speak:
        command.append("--speak")
    if args.window:
        # A window on a virtual display of its own, a little larger than the window. The window
        # system's libraries keep allocations to the end: a sanitized build reports no leaks here
        # (the off-screen sessions play the same code).
        command = ["xvfb-run", "-a", "-s", f"-screen 0 {width + 64}x{height + 64}x24"] + command
        env["ASAN_OPTIONS"] = "detect_leaks=0"
    else:
        env["DISPLAY"] = ""
        command.insert(1, "--offscreen")
    started = time.monotonic()
    with open(os.path.join(out, "host.log"), "w") as host_log:
        status = subprocess.call(command, env=env, stdout=host_log, stderr=subprocess.STDOUT, timeout=300)
    played = time.monotonic() - started
    server.send_signal(signal.SIGTERM)
    server.wait(10)

    failures = []
    if status != 0:
        failures.append(f"the host ended with status {status} (see host.log)")
    with open(os.path.join(out, "server.log")) as f:
        log = [line.rstrip("\n") for line in f]
    with open(os.path.join(out, "host.log"), errors="replace") as f:
        host_log = [line.rstrip("\n") for line in f]

    scale = width / DESIGN_WIDTH
    probe = Probe(args.probe)

    def around(name, x, y):
        # Design units from the bottom left to pixels from the top left.
        w, h = int(BOX[0] * scale), int(BOX[1] * scale)
        px, py = int(float(x) * scale), int(height - float(y) * scale)
        return probe.query(os.path.join(out, name), px - w // 2, py - h // 2, w, h)[1]

    def distance(a, b):
        return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5

    for name in sorted(n for n in os.listdir(out) if n.endswith(".png")):
        try:
            size = probe.query(os.path.join(out, name))[0]
            if size != (width, height):
                failures.append(f"{name}: {size[0]}x{size[1]}, not {args.size}")
        except ValueError as error:
            failures.append(f"{name}: {error}")

    # Where the next "log" and "hostlog" checks start looking.
    position = {"log": 0, "hostlog": 0}
    for number, kind, rest in session.checks:
        where = f"{os.path.basename(args.session)}:{number}"
        text = rest.replace("{user}", session.user)
        try:
            if kind in position:
                lines = log if kind == "log" else host_log
                found = next((i for i in range(position[kind], len(lines)) if text in lines[i]), None)
                if found is None:
                    what = "server" if kind == "log" else "host"
                    failures.append(f"{where}: no {what} log line after line {position[kind]} holds {text!r}")
                else:
                    position[kind] = found + 1
            elif kind == "nolog":
                if any(text in line for line in log):
                    failures.append(f"{where}: a log line holds {text!r}")
            elif kind == "look":
                name, x, y, colour = text.split()
                mean = around(name, x, y)
                nearest = min(PALETTE, key=lambda c: distance(PALETTE[c], mean))
                if nearest != colour:
                    failures.append(f"{where}: {name} at ({x}, {y}) looks {nearest} {tuple(round(v) for v in mean)}, "
                                    f"not {colour}")
            else:
                first, second, x, y = text.split()
                apart = distance(around(first, x, y), around(second, x, y))
                if (kind == "same") != (apart < 12):
                    failures.append(f"{where}: {first} and {second} at ({x}, {y}) are {apart:.0f} apart")
        except (OSError, ValueError) as error:
            failures.append(f"{where}: {error}")
    probe.close()

    print(f"{args.session} at {args.size} in {args.lang}{' in a window' if args.window else ''}: "
          f"played in {played:.1f} s, "
          f"{len(session.checks)} checks, output in {out}")
    for failure in failures:
        print("FAILED " + failure)
    if failures:
        print("--- server log ---")
        print("\n".join(log[-60:]))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", required=True, help="the pokertable-host program")
    parser.add_argument("--server", required=True, help="the pokertable-server program")
    parser.add_argument("--cipher", required=True, help="the cipher settings (res/cipher.plist)")
    parser.add_argument("--probe", required=True, help="the pt-shot-probe program")
    parser.add_argument("--size", default="750x1334", help="surface size WxH")
    parser.add_argument("--lang", default="en", help="en, th or zh")
    parser.add_argument("--out", required=True, help="folder for the shots and logs (emptied first)")
    parser.add_argument("--window", action="store_true", help="play in a window under xvfb-run, not off-screen")
    parser.add_argument("session", help="the session's script")
    sys.exit(run(parser.parse_args()))


if __name__ == "__main__":
    main()
