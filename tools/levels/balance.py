#!/usr/bin/python3
"""Balances the levels by letting the bot play the real game. See docs/levels.md."""

import argparse
import os
from pathlib import Path
from statistics import mean

import documents
import plot
import rows
import thresholds
from players import Player, Players, is_faulty
from worlds import LEVEL_COUNT, LEVELS_PER_WORLD

TUNING_SEEDS = range(1, 11)
MEASURING_SEEDS = range(101, 121)
# Of the tuning seeds, so many must be won: nearly all in the first world, and enough elsewhere to rule out luck.
WINS_IN_FIRST_WORLD, WINS_ELSEWHERE = 9, 2
MOST_RELIEF = 6


def is_complete(result):
    return result["cleared"] and result["met"]


def stars(row, result):
    return sum(result["score"] >= score for score in row["star_criteria"]) if is_complete(result) else 0


def wins_needed(row):
    return WINS_IN_FIRST_WORLD if row["id"] <= LEVELS_PER_WORLD else WINS_ELSEWHERE


def tune(players, layouts, least_plays):
    """Sets thresholds and eases the levels that are too hard, until every level stands."""
    def sample(row, play):
        results = []
        for seed in TUNING_SEEDS:
            if len(results) < least_plays or sum(map(is_complete, results)) < wins_needed(row):
                results.append(play(seed))
        return results

    tuning, changed = documents.read_tuning(), True
    while changed:
        table = rows.build(layouts, tuning)
        samples = players.for_each(table, sample)
        scores = [[result["score"] for result in results if result["cleared"]] for results in samples]
        changed = sum(revise(tuning.setdefault(row["id"], {}), row, results, criteria)
                      for row, results, criteria in zip(table, samples, thresholds.fit(table, scores, layouts)))
        documents.write_tuning(tuning)
        print(f"{sum(map(len, samples))} plays; {changed} levels changed", flush=True)
    documents.write_rows(documents.DATA / "levels.json", table)
    print("too hard still:", [row["id"] for row, results in zip(table, samples)
                              if sum(stars(row, result) > 0 for result in results) < wins_needed(row)])


def revise(found, row, results, criteria):
    """Answers whether the level's row has changed."""
    if "stars" not in found:
        found["stars"] = criteria
        return True
    winning_seeds = [result["seed"] for result in results if stars(row, result) > 0]
    found["seed"] = min(winning_seeds, default=None)
    if len(winning_seeds) >= wins_needed(row) or found.get("relief") == MOST_RELIEF or any(map(is_faulty, results)):
        return False
    found["relief"] = found.get("relief", 0) + 1
    del found["stars"]
    return True


def verify(players, table):
    """Plays each level on its recorded seed, then on the others until one wins, and records that."""
    tuning = documents.read_tuning()

    def winning_seed(row, play):
        seeds = sorted(TUNING_SEEDS, key=lambda seed: seed != tuning[row["id"]]["seed"])
        return next((seed for seed in seeds if play(seed)["outcome"] == "won"), None)
    for row, seed in zip(table, players.for_each(table, winning_seed)):
        tuning[row["id"]]["seed"] = seed
    documents.write_tuning(tuning)
    print("never won:", [level for level, found in tuning.items() if not found["seed"]])


def measure(players, table):
    """Plays all of the first world and one level of each other, at a place that moves on from world to world."""
    later = [first + world * 4 % LEVELS_PER_WORLD
             for world, first in enumerate(range(LEVELS_PER_WORLD, LEVEL_COUNT, LEVELS_PER_WORLD))]
    chosen = table[:LEVELS_PER_WORLD] + [table[index] for index in later]
    samples = players.for_each(chosen, lambda row, play: [play(seed) for seed in MEASURING_SEEDS])
    rates = [mean(stars(row, result) > 0 for result in results) for row, results in zip(chosen, samples)]
    earned = [stars(row, result) for row, results in zip(chosen, samples) for result in results if is_complete(result)]
    first_world = rates[:LEVELS_PER_WORLD]
    print(f"first world won: {mean(first_world):.1%}, its hardest level {min(first_world):.0%}")
    print(f"later worlds won: {mean(rates[LEVELS_PER_WORLD:]):.1%}")
    print("complete plays by stars:", ", ".join(f"{n}: {earned.count(n) / len(earned):.1%}" for n in range(4)))
    print(f"faulty plays: {sum(is_faulty(result) for results in samples for result in results)}")
    (documents.ROOT / "docs" / "pictures" / "win-rates.svg").write_text(plot.win_rates(list(zip(chosen, rates))))


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--build", type=Path, default=documents.ROOT / "build" / "play", help="holds level_player")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--fresh", action="store_true",
                        help="forget this command's earlier plays: the game has changed")
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("tune", help=tune.__doc__).add_argument(
        "--plays", type=int, default=len(TUNING_SEEDS), help="the least for each level")
    commands.add_parser("verify", help=verify.__doc__)
    commands.add_parser("measure", help=measure.__doc__)
    replay = commands.add_parser("play", help="Plays one level on one seed.")
    replay.add_argument("level", type=int)
    replay.add_argument("seed", type=int)
    return parser.parse_args()


def main():
    arguments = parse_arguments()
    program = arguments.build / "level_player"
    table = documents.read(documents.DATA / "levels.json")["levels"]
    if arguments.command == "play":
        player = Player(program)
        print(player.play(table[arguments.level - 1], arguments.seed))
        return player.close()

    journal = arguments.build / f"{arguments.command}-plays.jsonl"
    if arguments.fresh:
        journal.unlink(missing_ok=True)
    layouts = documents.read(documents.DATA / "layouts.json")
    players = Players(program, arguments.jobs, journal, layouts)
    if arguments.command == "tune":
        tune(players, rows.library(layouts), arguments.plays)
    else:
        {"verify": verify, "measure": measure}[arguments.command](players, table)


if __name__ == "__main__":
    main()
