#!/usr/bin/env python3
"""The game's side of the leaderboard service with the real parts: starts quellmoor-board on a free
port of 127.0.0.1 with a scratch database, points the game at it through the preferences the
options' Leaderboard page writes, and checks that a finished run reaches the service as it ends,
with the recording the game keeps of it in its data folder's recordings/ (no --record needed), that
nothing is sent without an address, and that a run the service could not take (it was down) waits
in the outbox and goes out at the game's next start. Prints what failed and exits 1; tools/board_check.sh
runs it after tools/board_check.py.

Usage: tools/board_game_check.py BUILD_DIR
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import urllib.request

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def start_board(board, database, port=0):
    service = subprocess.Popen([board, "--port", str(port), "--db", database, "--allow-autoplay"],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    line = service.stdout.readline()
    found = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
    if not found:
        service.kill()
        raise RuntimeError("the service did not start: " + line + service.stdout.read())
    threading.Thread(target=lambda: [None for _ in service.stdout], daemon=True).start()
    return service, int(found.group(1))


def stop(service):
    service.terminate()
    try:
        service.wait(timeout=10)
    except subprocess.TimeoutExpired:
        service.kill()


def stored_runs(base):
    """The won runs the service keeps (every one is on SHOTS_FIRED)."""
    with urllib.request.urlopen(base + "/api/boards?board=SHOTS_FIRED", timeout=30) as reply:
        won = json.loads(reply.read().decode())["entries"]
    return [entry["id"] for entry in won]


def recordings(data):
    """The recordings the game keeps in a data folder, oldest first."""
    folder = os.path.join(data, "recordings")
    return sorted(os.path.join(folder, f) for f in os.listdir(folder)) if os.path.isdir(folder) else []


def play(game, folder, name, address, seed):
    """One autoplayed run in a data folder of its own whose settings name t_Address."""
    data = os.path.join(folder, name)
    os.makedirs(data, exist_ok=True)
    if address is not None:
        with open(os.path.join(data, "settings.json"), "w", encoding="utf-8") as out:
            json.dump({"format": 1, "values": {"Board_Address": address, "Board_Name": "Tess"}}, out)
    run = subprocess.run([game, "--headless", "--autoplay", "--seed", str(seed), "--start-day", "28",
                          "--data-dir", data],
                         capture_output=True, text=True, timeout=300, check=True)
    outbox = os.path.join(data, "board-outbox")
    waiting = [f for f in os.listdir(outbox) if not f.startswith(".")] if os.path.isdir(outbox) else []
    return json.loads(run.stdout.splitlines()[0]), run.stdout + run.stderr, waiting


def main():
    build = sys.argv[1]
    game = os.path.join(build, "quellmoor")
    board = os.path.join(build, "quellmoor-board")
    folder = tempfile.mkdtemp(prefix="quellmoor-board-game-check-")
    database = os.path.join(folder, "board.db")
    service = None
    try:
        service, port = start_board(board, database)
        base = "http://127.0.0.1:%d" % port

        claim, log, waiting = play(game, folder, "sent", base, 7)
        check("answered 201" in log, "a finished run reaches the service and is accepted")
        check(not waiting, "and leaves the outbox")
        lines = log.splitlines()
        ended = [i for i, line in enumerate(lines) if "recording ends on its result" in line]
        sending = [i for i, line in enumerate(lines) if line.startswith("[BoardLink] Sending the run")]
        check(len(ended) == 1 and len(sending) == 1 and 0 < sending[0] - ended[0] <= 3,
              "it is sent as the run ends, not at the program's end")
        won = claim["result"] == "win"
        if won:
            ids = stored_runs(base)
            check(len(ids) == 1, "the service keeps it on its boards")
            kept = recordings(os.path.join(folder, "sent"))
            with urllib.request.urlopen("%s/api/runs/%s/recording" % (base, ids[0]), timeout=30) as reply:
                served = reply.read().decode()
            with open(kept[-1], encoding="utf-8") as recording:
                check(len(kept) == 1 and served == recording.read(),
                      "what it keeps is the recording the game keeps in recordings/")

        _, log, waiting = play(game, folder, "offline", None, 7)
        check("leaderboard" not in log.lower() and not waiting, "without an address nothing is sent or kept")
        if won:
            check(len(stored_runs(base)) == 1, "and the service holds no more runs")

        stop(service)
        service = None
        _, log, waiting = play(game, folder, "down", base, 7)
        check("sent again at the next start" in log and len(waiting) == 1,
              "a run the service could not take waits in the outbox (%d)" % len(waiting))
        service, _ = start_board(board, database, port)
        _, log, waiting = play(game, folder, "down", base, 7)
        check(log.count("answered 201") == 2 and not waiting,
              "at the next start it goes out with the new run, and the outbox is empty")
        if won:
            check(len(stored_runs(base)) == 3, "the service keeps both")
    finally:
        if service:
            stop(service)
        subprocess.run(["rm", "-rf", folder], check=False)
    if failures:
        print("board_game_check: %d check(s) failed" % len(failures))
        return 1
    print("board_game_check: the game posts its runs")
    return 0


if __name__ == "__main__":
    sys.exit(main())
