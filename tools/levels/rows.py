"""The row of each level: its layouts, objective and powerups, from a difficulty curve and the balancer's findings."""

import random
from collections import Counter
from dataclasses import dataclass

from worlds import LEVEL_COUNT, LEVELS_PER_WORLD

# The level from which each hazard may be dealt, by slot type.
HAZARD_LEVELS = {"W": 40, "D": 41, "R": 42, "GG": 325}
# The draw-pile powerups in the order of their weights, as (unlock level, weight); None for those never dealt.
POWERUPS = (None, (10, 20), (62, 10), (14, 25), (15, 5), (6, 30), None, None)
DEFUSER = 2

# level: (layouts, objective, parameter, tutorial)
LESSONS = {
    1: ([900, 901, 902], "clearTab", 0, "hiLo"),
    2: ([903, 904, 905], "clearTab", 0, "critters"),
    3: ([906], "clearTab", 0, "drawPile"),
    4: ([907], "combo", 6, "superCombo"),
    5: ([261], "clearTab", 0, None),
    6: ([908], "clearTab", 0, "shuffle"),
    7: ([909], "noFaceCard", 6, "store"),
    8: ([910], "ascending", 3, "zovavezi"),
    9: ([911, 912], "enterFlawless", 0, "flawless"),
    10: ([913], "onlyBlackCards", 4, "bullseye"),
    11: ([868], "clearTab", 0, None),
    14: ([914], "combo", 5, "joker"),
    15: ([915], "getScore", 60, "mega"),
    22: ([260], "getScore", 70, None),
    38: (None, "enterFire", 0, "fireMode"),
    40: ([916], "clearTab", 0, "waterSpecial_Cards"),
    41: ([917], "clearTab", 0, "sandSpecial_Cards"),
    42: ([918], "clearTab", 0, "roughSpecial_Cards"),
    55: ([919], "clearTab", 0, "luckyBounce"),
    62: ([920], "clearTab", 0, "defuser"),
    325: ([430], "clearTab", 0, "crabSpecial_Cards"),
}
CRABGRASS_LEVELS = range(332, LEVEL_COUNT, 37)
LAST_PRACTICE_LEVEL = 39

# objective: (first level, weight, easiest parameter, hardest parameter)
OBJECTIVES = {
    "clearTab": (1, 5, 0, 0), "combo": (4, 5, 6, 13), "getScore": (11, 4, 60, 90),
    "onlyRedCards": (5, 2, 4, 7), "onlyBlackCards": (10, 2, 4, 7), "alternateRedBlack": (18, 2, 4, 7),
    "ascending": (8, 2, 4, 7), "descending": (12, 2, 4, 7), "noFaceCard": (7, 2, 7, 14),
    "onlyFaceCards": (48, 1, 3, 4), "noMistakes": (25, 2, 0, 0),
    "enterFlawless": (20, 2, 0, 0), "enterFire": (39, 2, 0, 0), "enterFever": (70, 1, 0, 0),
    **{f"only{suit}": (30, 0.6, 3, 4) for suit in ("Hearts", "Diamonds", "Clubs", "Spades")},
    **{f"no{suit}": (16, 0.8, 7, 13) for suit in ("Hearts", "Diamonds", "Clubs", "Spades")},
}
SHORTEST_RUN = 3
NEED_TWO_TABLEAUS = ("enterFlawless", "enterFever")

# How hard each level of a world is, from 0 to 1: easy ones follow hard ones, and the last is the hardest.
RHYTHM = (0.05, 0.45, 0.6, 0.15, 0.55, 0.8, 0.3, 0.5, 0.7, 0.9, 0.1, 0.5, 0.75, 0.35, 1)
# The draws that the easiest and the hardest level should take, as Layout.load counts them.
LIGHTEST_LOAD, HEAVIEST_LOAD = 16, 44
# The easy levels of the rhythm have one tableau; some of the heaviest have three small ones.
EASY_BEAT, SINGLE_TABLEAU_SHARE, LIGHTEST_DOUBLE_LOAD = 0.15, 0.7, 19
LIGHTEST_TRIPLE_LOAD, TRIPLE_TABLEAU_SHARE, LARGEST_OF_TRIPLE = 37, 0.92, 36
# What each step of the balancer's relief leaves of the difficulty.
RELIEF = 0.8


@dataclass
class Layout:
    id: int
    size: int
    kinds: set
    base_score: int
    load: float
    scripted: bool

    def first_level(self):
        return max(HAZARD_LEVELS.get(kind, 1) for kind in self.kinds)

    def is_practice(self):
        return any(kind.startswith("P") for kind in self.kinds)


def load_of(slots):
    """Roughly how many draws the layout costs: the fewer cards lie free, the sooner each run ends."""
    rng, rounds, total = random.Random(0), 4, 0
    water = {slot["id"] for slot in slots if slot["type"] == "W"}
    for _ in range(rounds):
        left = {s["id"]: set(s["covers"]) - {"-1"} | (water if "waterLocked" in s else set()) for s in slots}
        while left:
            free = [slot for slot, covers in left.items() if not covers & left.keys()]
            total += 1.2 * 0.8 ** len(free)
            del left[rng.choice(free)]
    return total / rounds + sum(slot["type"] == "R" for slot in slots) + 3 * any(s["type"] == "GG" for s in slots)


def library(document):
    layouts = {}
    for key, text in document.items():
        layout_id, slots = int(key[5:8]), text["level"]["cards"]
        bottoms = {slot["id"] for slot in slots} - {upper for slot in slots for upper in slot["covers"]}
        layouts[layout_id] = Layout(layout_id, len(slots), {slot["type"] for slot in slots},
                                    500 + 100 * len(slots) + 200 * len(bottoms), load_of(slots),
                                    any(layout_id in (lesson[0] or ()) for lesson in LESSONS.values()))
    return layouts


def beat(level):
    return RHYTHM[(level - 1) % LEVELS_PER_WORLD]


def difficulty(level):
    progress = (level / LEVEL_COUNT) ** 0.22
    return progress * (0.5 + 0.5 * beat(level))


def par_and_load(rng, level, objective, hardness):
    load = LIGHTEST_LOAD + (HEAVIEST_LOAD - LIGHTEST_LOAD) * hardness
    if objective not in NEED_TWO_TABLEAUS and (beat(level) <= EASY_BEAT or load < LIGHTEST_DOUBLE_LOAD):
        return 1, load * SINGLE_TABLEAU_SHARE
    if load > LIGHTEST_TRIPLE_LOAD and rng.random() < 0.3:
        return 3, load * TRIPLE_TABLEAU_SHARE
    return 2, load


class Planner:
    """Plans the levels in order, spreading layouts and objectives. Relief changes no level but its own."""

    def __init__(self, layouts):
        self.layouts = layouts
        self.uses = Counter()
        self.recent_layouts = []
        self.recent_objectives = []

    def row(self, level, relief):
        rng = random.Random(level)
        ids, objective, parameter, tutorial = LESSONS.get(level) or (None, self.objective(rng, level), None, None)
        planned = ids or self.choose_layouts(rng, level, objective, difficulty(level))
        hardness = difficulty(level) * RELIEF ** relief
        ids = ids or (self.choose_layouts(rng, level, objective, hardness) if relief else planned)
        self.uses.update(planned)
        self.recent_layouts = (self.recent_layouts + planned)[-60:]
        self.recent_objectives = (self.recent_objectives + [objective])[-5:]

        if parameter is None:
            _, _, easiest, hardest = OBJECTIVES[objective]
            parameter = round(easiest + (hardest - easiest) * hardness * (0.6 if len(ids) == 1 else 1))
            parameter = max(parameter - relief // 2, min(easiest, SHORTEST_RUN))
        row = {"id": level, "layouts": ids, "challenge": objective, "challenge_param": parameter,
               "powerup_probs": self.powerup_weights(level, ids), "powerup_drop": 5 * round(19 - 9 * hardness),
               "star_criteria": [self.base_score(ids) * times // 100 * 100 for times in (1, 3, 5)]}
        return row | ({"tutorial": tutorial} if tutorial else {})

    def base_score(self, ids):
        return sum(self.layouts[layout_id].base_score for layout_id in ids)

    def objective(self, rng, level):
        def is_due(name):
            return (OBJECTIVES[name][0] <= level and name not in self.recent_objectives and
                    (name not in NEED_TWO_TABLEAUS or beat(level) > EASY_BEAT))
        names = list(filter(is_due, OBJECTIVES)) or ["clearTab"]
        return rng.choices(names, [OBJECTIVES[name][1] for name in names])[0]

    def choose_layouts(self, rng, level, objective, hardness):
        par, load = par_and_load(rng, level, objective, hardness)
        chosen = [470 if level % 2 else 430] if level in CRABGRASS_LEVELS else []
        while len(chosen) < par:
            wanted = (load - sum(self.layouts[layout_id].load for layout_id in chosen)) / (par - len(chosen))
            wanted *= rng.uniform(0.7, 1.3) if len(chosen) < par - 1 else 1
            suitable = [layout for layout in self.layouts.values()
                        if self.suits(layout, level, chosen) and (par < 3 or layout.size <= LARGEST_OF_TRIPLE)]
            best = min(suitable, key=lambda layout: abs(layout.load - wanted) + self.staleness(layout) + rng.random())
            chosen.append(best.id)
        return chosen

    def suits(self, layout, level, chosen):
        return (not layout.scripted and "GG" not in layout.kinds and layout.first_level() <= level and
                (level <= LAST_PRACTICE_LEVEL or not layout.is_practice()) and
                layout.id not in chosen and layout.id not in self.recent_layouts)

    def staleness(self, layout):
        return self.uses[layout.id] - layout.is_practice()

    def powerup_weights(self, level, ids):
        weights = [powerup[1] if powerup and powerup[0] <= level else 0 for powerup in POWERUPS]
        if all(self.layouts[layout_id].first_level() == 1 for layout_id in ids):
            weights[DEFUSER] = 0
        return weights


def build(layouts, tuning):
    """`tuning` maps a level's id to what the balancer found for it: "relief" and "stars"."""
    planner, rows = Planner(layouts), []
    for level in range(1, LEVEL_COUNT + 1):
        found = tuning.get(level, {})
        rows.append(planner.row(level, found.get("relief", 0)))
        if "stars" in found:
            rows[-1]["star_criteria"] = found["stars"]
    return rows
