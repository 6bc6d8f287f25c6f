#!/usr/bin/env python3
"""The leaderboard service with the real parts: starts quellmoor-board on a free port of 127.0.0.1
with a scratch database, records real runs with the game and submits them, and checks every answer
the service promises. Prints what failed and exits 1; tools/board_check.sh is its front.

Usage: tools/board_check.py BUILD_DIR
"""

import json
import os
import re
import subprocess
import sys
import tempfile
import threading
import urllib.error
import urllib.request

failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        failures.append(what)


def post(base, body, timeout=120):
    request = urllib.request.Request(base + "/api/runs", data=body, headers={"Content-Type": "application/json"})
    try:
        with urllib.request.urlopen(request, timeout=timeout) as reply:
            return reply.status, reply.read().decode()
    except urllib.error.HTTPError as error:
        return error.code, error.read().decode()


def get(base, path):
    try:
        with urllib.request.urlopen(base + path, timeout=30) as reply:
            return reply.status, reply.read().decode()
    except urllib.error.HTTPError as error:
        return error.code, error.read().decode()


def submission(name, recording, claim):
    return json.dumps({"name": name, "recording": recording, "claim": claim}).encode()


def record(game, folder, name, args):
    """Plays one run headless with --record; its recording and its result line."""
    path = os.path.join(folder, name + ".rec")
    out = subprocess.run([game, "--headless", "--quiet", "--record", path, "--data-dir", os.path.join(folder, name)]
                         + args, capture_output=True, text=True, timeout=300, check=True).stdout
    with open(path, encoding="utf-8") as recording:
        return recording.read(), json.loads(out.splitlines()[0])


def replay(game, folder, text):
    path = os.path.join(folder, "changed.rec")
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)
    out = subprocess.run([game, "--headless", "--quiet", "--replay", path], capture_output=True, text=True,
                         timeout=300, check=True).stdout
    return json.loads(out.splitlines()[0])


def main():
    build = sys.argv[1]
    game = os.path.join(build, "quellmoor")
    board = os.path.join(build, "quellmoor-board")
    folder = tempfile.mkdtemp(prefix="quellmoor-board-check-")
    service = subprocess.Popen([board, "--port", "0", "--db", os.path.join(folder, "board.db"), "--allow-autoplay",
                                "--workers", "2", "--queue", "8", "--rate", "40"],
                               stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        line = service.stdout.readline()
        found = re.search(r"http://127\.0\.0\.1:(\d+)/", line)
        if not found:
            print("board_check: the service did not start: " + line + service.stdout.read())
            return 1
        base = "http://127.0.0.1:" + found.group(1)
        threading.Thread(target=lambda: [None for _ in service.stdout], daemon=True).start()

        # The last day of a run by the built-in player: short, and a real run.
        auto, auto_claim = record(game, folder, "auto", ["--autoplay", "--seed", "7", "--start-day", "28"])
        status, body = post(base, submission("CI", auto, auto_claim))
        check(status == 201, "an autoplayed run is accepted (%d %s)" % (status, body[:200]))
        run_id = json.loads(body).get("id") if status == 201 else None
        board_name = auto_claim["class"] + "_TIME" if auto_claim["result"] == "win" else None
        if board_name:
            _, listed = get(base, "/api/boards?board=" + board_name)
            ids = [entry["id"] for entry in json.loads(listed)["entries"]]
            check(run_id in ids, "it appears on " + board_name)
            _, listed = get(base, "/api/boards?board=ENEMIES_DEFEATED&class=" + auto_claim["class"])
            check(run_id in [entry["id"] for entry in json.loads(listed)["entries"]], "and on ENEMIES_DEFEATED")
        status, text = get(base, "/api/runs/%s/recording" % run_id)
        check(status == 200 and text == auto, "its recording is served as it was sent")
        status, page = get(base, "/")
        check(status == 200 and "/api/runs/%s/recording" % run_id in page, "the page lists it")

        inflated = dict(auto_claim, kills=auto_claim["kills"] + 50)
        status, body = post(base, submission("CI", auto, inflated))
        check(status == 409 and json.loads(body)["result"]["kills"] == auto_claim["kills"],
              "the same recording with an inflated claim is refused with 409 (%d)" % status)

        # A person's run, scripted: the same recording with one input changed plays its own run.
        moves = []
        keys = ["Up", "Right", "Down", "Left", "Up", "Left"]
        for i, frame in enumerate(range(30, 6000, 20)):
            key = keys[(i * 7 + i // 5) % len(keys)]
            moves.append("%d key down %s\n%d key up %s\n" % (frame, key, frame + 6, key))
        # The walk may die or live through its day; either way the run ends when the moves do.
        moves.append("6100 quit\n")
        script = os.path.join(folder, "moves.txt")
        with open(script, "w", encoding="utf-8") as out:
            out.write("".join(moves))
        person, person_claim = record(game, folder, "person",
                                      ["--seed", "7", "--class", "SURVIVOR", "--start-day", "28", "--input", script])
        lines = person.split("\n")
        presses = [i for i, text in enumerate(lines) if " key down " in text]
        # One press a third of the way in turned the other way: a move the run takes.
        press = presses[len(presses) // 3]
        turned = {"Up": "Down", "Down": "Up", "Left": "Right", "Right": "Left"}
        key = lines[press].rsplit(" ", 1)[1]
        lines[press] = lines[press].rsplit(" ", 1)[0] + " " + turned[key]
        release = next(i for i in range(press + 1, len(lines)) if lines[i].endswith(" key up " + key))
        lines[release] = lines[release].rsplit(" ", 1)[0] + " " + turned[key]
        changed = "\n".join(lines)
        own = replay(game, folder, changed)
        print("     the first run: %s in %d frames; with one input changed: %s in %d frames"
              % (person_claim["result"], person_claim["frames"], own["result"], own["frames"]))
        status, body = post(base, submission("CI", changed, person_claim))
        if own == person_claim or {**own, "cpu_seconds": 0} == {**person_claim, "cpu_seconds": 0}:
            check(status == 201, "a changed input that plays the same run is accepted (%d)" % status)
        else:
            check(status == 409, "a changed input with the first run's claim is refused with 409 (%d)" % status)
            replayed = json.loads(body).get("result", {})
            check({**replayed, "cpu_seconds": 0} == {**own, "cpu_seconds": 0},
                  "and the answer is the changed recording's own replay")
            status, body = post(base, submission("CI", changed, own))
            expected = 201 if own["result"] in ("win", "dead") else 422
            check(status == expected, "its own claim is judged by its own replay (%d %s)" % (status, body[:120]))

        status, _ = post(base, b"\x00\xffgarbage{")
        check(status == 400, "garbage is refused with 400 (%d)" % status)
        deep = b'{"name":"CI","recording":"r","claim":{"x":' + b"[" * 200000 + b"]" * 200000 + b"}}"
        status, _ = post(base, deep)
        check(status == 400, "a body nested 200000 deep is refused with 400 (%d)" % status)
        status, _ = post(base, submission("CI", "not a recording", auto_claim))
        check(status == 400, "a text that is no recording is refused with 400 (%d)" % status)
        status, _ = post(base, submission("\x07bell", auto, auto_claim))
        check(status == 400, "a name with a control character is refused with 400 (%d)" % status)
        status, _ = post(base, b"{" + b" " * (600 * 1024) + b"}")
        check(status == 413, "a body past 512 KB is refused with 413 (%d)" % status)
        other = auto.replace("# version ", "# version 9.", 1)
        status, body = post(base, submission("CI", other, auto_claim))
        check(status == 400 and "version" in body, "a recording of another version is refused with 400 (%d)" % status)
        status, _ = get(base, "/api/boards?board=NOPE")
        check(status == 400, "an unknown board is refused with 400 (%d)" % status)

        # Fifty at once: every one is answered, and the boards answer while the replays run.
        answers = []
        lock = threading.Lock()

        def submit():
            try:
                status, _ = post(base, submission("CI", auto, auto_claim), timeout=300)
            except OSError as error:
                status = str(error)
            with lock:
                answers.append(status)

        threads = [threading.Thread(target=submit) for _ in range(50)]
        for thread in threads:
            thread.start()
        status, _ = get(base, "/api/boards?board=DAILY&date=2027-01-04")
        check(status == 200, "a board answers while the replays run (%d)" % status)
        for thread in threads:
            thread.join()
        counts = {code: answers.count(code) for code in set(answers)}
        check(len(answers) == 50 and all(code in (201, 429, 503) for code in answers),
              "50 submissions at once are all answered: %s" % counts)
        check(service.poll() is None and get(base, "/api/boards?board=SHOTS_FIRED")[0] == 200,
              "the service is still up")
    finally:
        service.terminate()
        try:
            service.wait(timeout=10)
        except subprocess.TimeoutExpired:
            service.kill()
        subprocess.run(["rm", "-rf", folder], check=False)
    if failures:
        print("board_check: %d check(s) failed" % len(failures))
        return 1
    print("board_check: the service holds")
    return 0


if __name__ == "__main__":
    sys.exit(main())
