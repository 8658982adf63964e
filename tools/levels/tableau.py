"""A layout in the making: cards in drawing order, the cover graph that follows from them, and its written form."""

from dataclasses import dataclass, field

from shapes import FIELD_CENTRE, Card, centred, fits, overlap, snapped

# A player cannot tell whether cards that overlap by less than this touch at all.
CLEAR_OVERLAP = 7
MAX_DEPTH = 10


@dataclass(eq=False)
class Slot:
    card: Card
    covers: list = field(default_factory=list)  # the slots that lie on this one
    kind: str = "N"
    face_up: bool = False
    lock: str = ""
    rank: int = 0
    suit: str = "R"

    def above(self):
        """Every slot that must go before this one is free."""
        found, waiting = set(), list(self.covers)
        while waiting:
            slot = waiting.pop()
            if slot not in found:
                found.add(slot)
                waiting += slot.covers
        return found


class Tableau:
    def __init__(self, cards, family):
        self.family = family
        self.pile_top = []
        ordered = sorted(snapped(centred(cards)), key=lambda c: (c.layer, -abs(c.x), c.y, c.x))
        self.slots = [Slot(card) for card in ordered]
        for index, slot in enumerate(self.slots):
            slot.covers = [upper for upper in self.slots[index + 1:] if overlap(slot.card, upper.card) > 0]
            slot.face_up = not slot.covers

    def free(self):
        return [slot for slot in self.slots if not slot.covers]

    def bottoms(self):
        lying_on_others = {upper for slot in self.slots for upper in slot.covers}
        return [slot for slot in self.slots if slot not in lying_on_others]

    def tiers(self):
        """For each slot, the longest chain of slots on top of it."""
        tier = {}
        for slot in reversed(self.slots):
            tier[slot] = max((tier[upper] + 1 for upper in slot.covers), default=0)
        return tier

    def depth(self):
        return max(self.tiers().values()) + 1

    def is_sound(self):
        return (fits([slot.card for slot in self.slots]) and 14 <= len(self.slots) <= 52 and
                3 <= len(self.free()) <= 22 and 4 <= len(self.bottoms()) <= 30 and
                2 <= self.depth() <= MAX_DEPTH and all(self.reads_clearly(slot) for slot in self.slots))

    @staticmethod
    def reads_clearly(slot):
        """Whether the picture shows what holds the slot down: no mere sliver, and no neighbour in its own layer."""
        for upper in slot.covers:
            if upper.card.layer == slot.card.layer and not set(upper.covers) & set(slot.covers):
                return False
            if overlap(slot.card, upper.card) < CLEAR_OVERLAP and not any(upper in c.above() for c in slot.covers):
                return False
        return len(slot.covers) <= 16

    def outline(self):
        """Equal for layouts that a player would take for the same."""
        tier = self.tiers()
        return frozenset((round(s.card.x / 40), round(s.card.y / 40), tier[s]) for s in self.slots)

    def places(self):
        """Where the cards lie and how they are turned, whatever their order."""
        return tuple(sorted(slot.card[:3] for slot in self.slots))

    def restack(self):
        """Restores the drawing order after links were added: a slot follows all those that it lies on."""
        ordered, waiting = [], list(self.slots)
        while waiting:
            held_back = {upper for slot in waiting for upper in slot.covers}
            ordered.append(next(slot for slot in waiting if slot not in held_back))
            waiting.remove(ordered[-1])
        self.slots = ordered

    def document(self):
        ids = {slot: str(index) for index, slot in enumerate(self.slots)}
        level = {"par": "1", "par2": "1", "DrawPileSize": "-1", "cards": [written(slot, ids) for slot in self.slots]}
        if self.pile_top:
            level["DrawPileTop"] = [{"index": str(index), "value": f"{rank:02}"}
                                    for index, rank in enumerate(self.pile_top)]
        return {"level": level}


def written(slot, ids):
    """Leaves out the members that have their default value."""
    record = {"id": ids[slot], "x": str(slot.card.x + FIELD_CENTRE[0]), "y": str(slot.card.y + FIELD_CENTRE[1]),
              "type": slot.kind, "faceUp": str(int(slot.face_up)),
              "covers": sorted((ids[upper] for upper in slot.covers), key=int) or ["-1"]}
    if slot.card.turn:
        record["rotation"] = str(slot.card.turn)
    if slot.rank:
        record["value"] = str(slot.rank)
    if slot.suit != "R":
        record["suit"] = slot.suit
    if slot.lock:
        record[slot.lock] = "1"
    return record
