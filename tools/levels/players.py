"""Runs the bot on every core, and remembers each play so that a stopped run can resume."""

import hashlib
import json
import os
import subprocess
import threading
from concurrent.futures import ThreadPoolExecutor

import documents

CRASH = {"outcome": "crashed", "cleared": False, "met": False, "score": 0, "stars": 0, "faults": "the game crashed"}


class Player:
    """One game process, replaced after a play that may have left it unsound."""

    def __init__(self, program):
        self.program = program
        self.process = None

    def play(self, row, seed):
        self.process = self.process or subprocess.Popen(
            [self.program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env=os.environ | {"LP_NUM_THREADS": "0"})
        print(documents.compact({"row": row, "seed": seed}), file=self.process.stdin, flush=True)
        answer = self.process.stdout.readline()
        result = json.loads(answer) if answer else CRASH
        if is_faulty(result):
            self.close()
        return result

    def close(self):
        if self.process:
            self.process.communicate()
        self.process = None


def is_faulty(result):
    return bool(result["faults"]) or result["outcome"] == "stuck"


class Players:
    def __init__(self, program, jobs, journal, layouts):
        self.program, self.jobs, self.layouts = program, jobs, layouts
        self.lock = threading.Lock()
        self.results = {}
        self.journal = journal.open("a+")
        self.journal.seek(0)
        for line in self.journal:
            if line.endswith("}]\n"):
                key, result = json.loads(line)
                self.results[key] = result

    def key(self, row, seed):
        # Thresholds change the course of a play only where they set the objective.
        rules = row if row["challenge"] == "getScore" else row | {"star_criteria": None}
        text = documents.compact([rules, [self.layouts[f"Level{n:03}_json"] for n in row["layouts"]]])
        return f"{row['id']}:{seed}:{hashlib.sha1(text.encode()).hexdigest()[:12]}"

    def for_each(self, rows, procedure):
        """Answers procedure(row, play) for each row, where play(seed) gives that play's result."""
        local, players = threading.local(), []

        def run(row):
            if not hasattr(local, "player"):
                local.player = Player(self.program)
                players.append(local.player)
            return procedure(row, lambda seed: self.result(local.player, row, seed))
        with ThreadPoolExecutor(self.jobs) as pool:
            answers = list(pool.map(run, rows))
        for player in players:
            player.close()
        return answers

    def result(self, player, row, seed):
        key = self.key(row, seed)
        if key not in self.results:
            result = player.play(row, seed) | {"level": row["id"], "seed": seed}
            with self.lock:
                self.results[key] = result
                if is_faulty(result):
                    print(f"level {row['id']}, seed {seed}: {result['outcome']} {result['faults']}", flush=True)
                else:
                    print(documents.compact([key, result]), file=self.journal, flush=True)
        return self.results[key]
