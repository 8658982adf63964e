"""Star thresholds from the bot's scores.

A level's own few plays say little, so its typical score is mostly that of levels like it, drawn towards its own mean.
"""

import math

import numpy

# How many of a level's own scores weigh as much as the estimate from the others.
PRIOR_PLAYS = 4
# The share of wins that stay below two stars and below three.
BELOW_TWO_STARS, BELOW_THREE_STARS = 0.35, 0.8
# One star is within reach of a slow player, who never scores in fire mode.
ONE_STAR_OF_BASE_SCORE, ONE_STAR_OF_WORST_SCORE = 1, 0.7
FIRST_LEVEL_WITH_MODES = 9
ROUNDING = 500


def features(row, layouts):
    used = [layouts[layout_id] for layout_id in row["layouts"]]
    return [1, math.log(sum(layout.size for layout in used)), math.log(sum(layout.base_score for layout in used)),
            math.log(sum(layout.load for layout in used)), len(used) == 1, row["id"] < FIRST_LEVEL_WITH_MODES,
            row["id"] <= 2, row["challenge"] in ("enterFire", "enterFever")]


def offset(residuals):
    return sum(residuals) / (len(residuals) + PRIOR_PLAYS)


def fit(rows, scores, layouts):
    """`scores` holds, for each row, those of its plays that count. Answers the three thresholds of each row."""
    table = numpy.array([features(row, layouts) for row in rows], float)
    logs = [[math.log(score) for score in own] for own in scores]
    weights = numpy.linalg.lstsq(table.repeat([len(own) for own in logs], 0), sum(logs, []), rcond=None)[0]
    estimates = table @ weights
    residuals = [[value - estimate for value in own] for own, estimate in zip(logs, estimates)]

    # Each score is judged by the level's other scores, as a future one will be.
    surprises = {True: [], False: []}
    for row, own in zip(rows, residuals):
        surprises[len(row["layouts"]) == 1] += [value - offset(own[:n] + own[n + 1:]) for n, value in enumerate(own)]
    steps = {single: numpy.quantile(values, (BELOW_TWO_STARS, BELOW_THREE_STARS)) for single,
             values in surprises.items()}

    return [criteria(row, own_scores, numpy.exp(estimate + offset(own) + steps[len(row["layouts"]) == 1]), layouts)
            for row, own_scores, own, estimate in zip(rows, scores, residuals, estimates)]


def criteria(row, scores, upper, layouts):
    base_score = sum(layouts[layout_id].base_score for layout_id in row["layouts"])
    first = min([ONE_STAR_OF_BASE_SCORE * base_score] + [ONE_STAR_OF_WORST_SCORE * score for score in scores])
    stars = [ROUNDING * int(first / ROUNDING)]
    for score in upper:
        stars.append(max(stars[-1] + 2 * ROUNDING, ROUNDING * round(score / ROUNDING)))
    return stars
