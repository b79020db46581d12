#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Lays out the Tiled maps of levels 13 to 60 (levels-src/<n>.tmx) from the table below.

The maps are the levels' sources: a designer opens them in Tiled, and scripts/import-levels turns them into
assets/levels/<n>.json. This script made their first layout (colours without a line or square at the start
and with a matching swap, obstacles stacked from the bottom, grass and covers in rectangles); rerunning it
replaces hand edits of those maps. `guides` writes the guide of every level that brings in something new
into assets/resources/GameData.json, from the imported level files.
"""
import json
import random
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ITEMS = json.loads((ROOT / "assets/data/items.json").read_text())

RED, GREEN, BLUE, YELLOW, PURPLE = range(5)
CRATE, STONE, EGG, GOLD_BIRD = 10, 11, 12, 13
COVER, GRASS, DARK_GRASS, MAIL, ACORN = 20, 30, 31, 40, 50
CELL_TILE = {"S": 202, ".": 201, "#": 203, "|": 204}  # gid: first gid 1 + 200 + cell type

# Shapes: 0 classic 8x10, 1 cut corners, 2 funnel, 3 shifter gaps, 4 small 7x9, 5 pillar hole.
# stack: column -> items from the column's lowest cell up; grass/dark/covers: rectangles (x0, y0, x1, y1).
# A goal amount of "auto" is the number on the board. guide: the level brings in something new.
LEVELS = {
    13: dict(shape=0, colours=5, moves=22, goals=[(CRATE, "auto")], guide="Match next to a crate to break it.",
             stack={x: [CRATE, CRATE] if x in (0, 1, 6, 7) else [CRATE] for x in range(8)}),
    14: dict(shape=1, colours=5, moves=15, goals=[(GRASS, "auto"), (BLUE, 30)], grass=[(2, 0, 5, 3)],
             stack={0: [CRATE], 7: [CRATE]}),
    15: dict(shape=4, colours=5, moves=16, goals=[(RED, 28), (YELLOW, 28)]),
    16: dict(shape=0, colours=5, moves=28, goals=[(STONE, "auto"), (DARK_GRASS, "auto")],
             stack={x: [STONE, STONE] for x in (0, 1, 6, 7)}, dark=[(2, 0, 5, 3)]),
    17: dict(shape=2, colours=4, moves=18, goals=[(GRASS, "auto")], grass=[(2, 0, 5, 5)]),
    18: dict(shape=3, colours=5, moves=23, goals=[(EGG, "auto"), (GREEN, 15)],
             stack={x: [EGG] for x in range(8)}, covers=[(2, 1, 5, 1)]),
    19: dict(shape=5, colours=5, moves=17, goals=[(CRATE, "auto"), (PURPLE, 15)],
             stack={0: [CRATE, CRATE], 1: [CRATE], 6: [CRATE], 7: [CRATE, CRATE]}),
    20: dict(shape=0, colours=5, moves=15, goals=[(GOLD_BIRD, "auto"), (STONE, "auto"), (YELLOW, 28)],
             stack={0: [STONE], 1: [GOLD_BIRD], 2: [STONE], 3: [GOLD_BIRD], 4: [GOLD_BIRD], 5: [STONE],
                    6: [GOLD_BIRD], 7: [STONE]}),
    21: dict(shape=0, colours=4, moves=16, goals=[(BLUE, 40)]),
    22: dict(shape=0, colours=5, moves=20, goals=[(ACORN, "auto")], guide="Bring the acorns down to the bottom.",
             stack={1: [CRATE, ACORN], 3: [CRATE, ACORN], 4: [CRATE, ACORN], 6: [CRATE, ACORN]}),
    23: dict(shape=1, colours=5, moves=23, goals=[(ACORN, "auto"), (GRASS, "auto")], grass=[(0, 3, 7, 4)],
             stack={2: [CRATE, ACORN], 5: [CRATE, ACORN]}),
    24: dict(shape=4, colours=5, moves=20, goals=[(MAIL, 16)], stack={1: [MAIL], 5: [MAIL]},
             covers=[(0, 0, 0, 1), (6, 0, 6, 1)]),
    25: dict(shape=0, colours=5, moves=25, goals=[(DARK_GRASS, "auto")], dark=[(0, 0, 7, 3)],
             covers=[(2, 0, 5, 0)]),
    26: dict(shape=2, colours=5, moves=21, goals=[(EGG, "auto"), (ACORN, "auto"), (GREEN, 39)],
             stack={0: [EGG], 7: [EGG], 1: [EGG], 6: [EGG], 3: [EGG, ACORN], 4: [EGG, ACORN]}),
    27: dict(shape=3, colours=5, moves=25, goals=[(GRASS, "auto"), (RED, 15)], grass=[(0, 0, 7, 2)]),
    28: dict(shape=5, colours=5, moves=19, goals=[(STONE, "auto"), (PURPLE, 20)],
             stack={0: [STONE, STONE], 1: [STONE], 2: [STONE], 5: [STONE], 6: [STONE], 7: [STONE, STONE]}),
    29: dict(shape=0, colours=5, moves=21, goals=[(CRATE, "auto"), (ACORN, "auto")],
             stack={0: [CRATE, CRATE], 1: [CRATE, CRATE, ACORN], 2: [CRATE], 3: [CRATE, CRATE, ACORN],
                    4: [CRATE, CRATE, ACORN], 5: [CRATE], 6: [CRATE, CRATE, ACORN], 7: [CRATE, CRATE]}),
    30: dict(shape=1, colours=5, moves=22, goals=[(DARK_GRASS, "auto"), (MAIL, 10)], dark=[(2, 2, 5, 6)],
             stack={2: [MAIL], 5: [MAIL]}),
    31: dict(shape=4, colours=4, moves=15, goals=[(YELLOW, 40)]),
    32: dict(shape=0, colours=5, moves=20, goals=[(EGG, "auto"), (GRASS, "auto")], grass=[(1, 2, 6, 4)],
             stack={x: [EGG, EGG] if x in (0, 7) else [EGG] for x in range(8)}),
    33: dict(shape=2, colours=5, moves=15, goals=[(CRATE, "auto"), (BLUE, 30)],
             stack={0: [CRATE], 1: [CRATE], 3: [CRATE], 4: [CRATE], 6: [CRATE], 7: [CRATE]}),
    34: dict(shape=3, colours=5, moves=22, goals=[(STONE, "auto"), (DARK_GRASS, "auto")],
             stack={x: [STONE] for x in range(8)}, dark=[(1, 5, 6, 6)]),
    35: dict(shape=0, colours=5, moves=16, goals=[(DARK_GRASS, "auto"), (GREEN, 28)], dark=[(1, 0, 6, 3)]),
    36: dict(shape=5, colours=5, moves=30, goals=[(ACORN, "auto"), (GRASS, "auto")], grass=[(0, 0, 1, 2), (6, 0, 7, 2)],
             stack={3: [CRATE, ACORN], 4: [CRATE, ACORN]}),
    37: dict(shape=1, colours=5, moves=15, goals=[(EGG, "auto"), (YELLOW, 25)], stack={x: [EGG] for x in range(2, 6)},
             covers=[(2, 2, 5, 2)]),
    38: dict(shape=4, colours=5, moves=15, goals=[(GOLD_BIRD, "auto"), (CRATE, "auto"), (BLUE, 20)],
             stack={0: [CRATE], 1: [GOLD_BIRD], 2: [CRATE], 3: [GOLD_BIRD], 4: [CRATE], 5: [GOLD_BIRD], 6: [CRATE]}),
    39: dict(shape=0, colours=5, moves=24, goals=[(MAIL, 8), (DARK_GRASS, "auto")], stack={0: [MAIL], 7: [MAIL]},
             dark=[(1, 0, 6, 2)]),
    40: dict(shape=2, colours=5, moves=16, goals=[(STONE, "auto"), (BLUE, 28)],
             stack={x: [STONE, STONE] for x in range(8)}),
    41: dict(shape=3, colours=5, moves=28, goals=[(CRATE, "auto"), (ACORN, "auto"), (GREEN, 20)],
             stack={1: [CRATE, CRATE, ACORN], 2: [CRATE], 5: [CRATE], 6: [CRATE, CRATE, ACORN], 0: [CRATE],
                    7: [CRATE]}),
    42: dict(shape=0, colours=5, moves=22, goals=[(GRASS, "auto"), (STONE, "auto")], grass=[(0, 3, 7, 6)],
             stack={x: [STONE] for x in range(8)}),
    43: dict(shape=5, colours=5, moves=28, goals=[(DARK_GRASS, "auto"), (RED, 15)], dark=[(0, 0, 1, 2), (6, 0, 7, 2)]),
    44: dict(shape=1, colours=5, moves=15, goals=[(GOLD_BIRD, "auto"), (EGG, "auto"), (RED, 40)],
             stack={2: [GOLD_BIRD], 3: [EGG], 4: [EGG], 5: [GOLD_BIRD], 0: [EGG], 7: [EGG]}),
    45: dict(shape=4, colours=5, moves=17, goals=[(GRASS, "auto"), (BLUE, 20)], grass=[(0, 0, 6, 5)],
             stack={0: [CRATE, CRATE], 6: [CRATE, CRATE]}),
    46: dict(shape=0, colours=5, moves=23, goals=[(MAIL, 12), (ACORN, "auto")],
             stack={0: [MAIL], 7: [MAIL], 3: [CRATE, ACORN], 4: [CRATE, ACORN]}),
    47: dict(shape=2, colours=5, moves=16, goals=[(STONE, "auto"), (GRASS, "auto")], grass=[(2, 1, 5, 3)],
             stack={0: [STONE], 1: [STONE], 6: [STONE], 7: [STONE]}),
    48: dict(shape=3, colours=5, moves=26, goals=[(EGG, "auto"), (DARK_GRASS, "auto")],
             stack={x: [EGG, EGG] for x in (0, 3, 4, 7)}, dark=[(1, 0, 2, 2), (5, 0, 6, 2)]),
    49: dict(shape=0, colours=5, moves=16, goals=[(CRATE, "auto"), (GOLD_BIRD, "auto"), (BLUE, 15)],
             stack={0: [CRATE, CRATE], 1: [GOLD_BIRD], 2: [CRATE, CRATE], 3: [CRATE], 4: [CRATE], 5: [CRATE, CRATE],
                    6: [GOLD_BIRD], 7: [CRATE, CRATE]}, covers=[(3, 1, 4, 1)]),
    50: dict(shape=5, colours=5, moves=20, goals=[(EGG, "auto"), (GREEN, 25)],
             stack={x: [EGG, EGG] for x in (0, 1, 2, 5, 6, 7)}),
    51: dict(shape=1, colours=5, moves=19, goals=[(ACORN, "auto"), (STONE, "auto"), (PURPLE, 39)],
             stack={2: [STONE, ACORN], 3: [STONE], 4: [STONE], 5: [STONE, ACORN], 0: [STONE], 7: [STONE]}),
    52: dict(shape=4, colours=5, moves=28, goals=[(DARK_GRASS, "auto"), (MAIL, 10)], stack={3: [MAIL]},
             dark=[(0, 0, 2, 3), (4, 0, 6, 3)]),
    53: dict(shape=0, colours=5, moves=18, goals=[(EGG, "auto"), (GRASS, "auto"), (RED, 15)], grass=[(0, 2, 7, 3)],
             stack={x: [EGG] for x in range(8)}, covers=[(0, 1, 1, 1), (6, 1, 7, 1)]),
    54: dict(shape=2, colours=5, moves=15, goals=[(GOLD_BIRD, "auto"), (CRATE, "auto"), (YELLOW, 31)],
             stack={0: [CRATE, CRATE], 1: [GOLD_BIRD], 3: [CRATE], 4: [CRATE], 6: [GOLD_BIRD], 7: [CRATE, CRATE]}),
    55: dict(shape=3, colours=5, moves=22, goals=[(GRASS, "auto"), (MAIL, 10), (RED, 20)], grass=[(1, 6, 6, 9)],
             stack={0: [MAIL], 7: [MAIL]}),
    56: dict(shape=0, colours=5, moves=30, goals=[(ACORN, "auto"), (DARK_GRASS, "auto")], dark=[(1, 3, 6, 4)],
             stack={x: [CRATE, ACORN] if x in (1, 6) else [CRATE] for x in range(8)}),
    57: dict(shape=5, colours=5, moves=28, goals=[(MAIL, 6), (STONE, "auto")],
             stack={0: [MAIL], 7: [MAIL], 1: [STONE], 2: [STONE], 5: [STONE], 6: [STONE]}),
    58: dict(shape=1, colours=5, moves=16, goals=[(EGG, "auto"), (DARK_GRASS, "auto")],
             stack={x: [EGG, EGG] for x in (2, 5)}, dark=[(1, 3, 6, 5)], covers=[(3, 0, 4, 0)]),
    59: dict(shape=4, colours=5, moves=15, goals=[(PURPLE, 35), (GREEN, 35)]),
    60: dict(shape=0, colours=5, moves=20, goals=[(CRATE, "auto"), (ACORN, "auto"), (DARK_GRASS, "auto"), (MAIL, 8)],
             stack={0: [MAIL], 1: [CRATE, ACORN], 2: [CRATE], 5: [CRATE], 6: [CRATE, ACORN], 7: [MAIL]},
             dark=[(2, 4, 5, 6)], covers=[(3, 0, 4, 0)]),
}


def shape_cells(shape_id):
    rows = ITEMS["boards"][str(shape_id)]["rows"]
    height, width = len(rows), len(rows[0])
    return width, height, {(x, y): rows[height - 1 - y][x] for x in range(width) for y in range(height)}


def holds(cells, cell):
    return cells.get(cell) in ("S", ".")


def rect_cells(rects, cells):
    return {(x, y) for x0, y0, x1, y1 in rects for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)
            if holds(cells, (x, y))}


def colour(items, cell):
    value = items.get(cell, -1)
    return value if 0 <= value <= 4 else -1


def makes_line(items, x, y):
    c = colour(items, (x, y))
    if c < 0:
        return False
    runs = [((-2, 0), (-1, 0)), ((-1, 0), (1, 0)), ((1, 0), (2, 0)), ((0, -2), (0, -1)), ((0, -1), (0, 1)),
            ((0, 1), (0, 2))]
    if any(colour(items, (x + a, y + b)) == c and colour(items, (x + d, y + e)) == c for (a, b), (d, e) in runs):
        return True
    squares = [((0, 1), (1, 0), (1, 1)), ((0, 1), (-1, 0), (-1, 1)), ((0, -1), (1, 0), (1, -1)),
               ((0, -1), (-1, 0), (-1, -1))]
    return any(all(colour(items, (x + a, y + b)) == c for a, b in square) for square in squares)


def matching_swaps(items, free):
    swaps = []
    for (x, y) in sorted(free):
        for dx, dy, name in ((1, 0, "Right"), (0, 1, "Up")):
            other = (x + dx, y + dy)
            if other not in free or items[(x, y)] == items[other]:
                continue
            items[(x, y)], items[other] = items[other], items[(x, y)]
            if makes_line(items, x, y) or makes_line(items, *other):
                swaps.append(((x, y), name))
            items[(x, y)], items[other] = items[other], items[(x, y)]
    return swaps


def lay_out(number, plan):
    width, height, cells = shape_cells(plan["shape"])
    rng = random.Random(number * 7919)
    items = {}
    for x, stack in plan.get("stack", {}).items():
        ys = [y for y in range(height) if holds(cells, (x, y))]
        for y, item in zip(ys, stack):
            items[(x, y)] = item
    covers = rect_cells(plan.get("covers", []), cells)
    palette = list(range(plan["colours"]))
    while True:
        layout = dict(items)
        for x in range(width):
            for y in range(height):
                if not holds(cells, (x, y)) or (x, y) in layout:
                    continue
                choices = palette[:]
                rng.shuffle(choices)
                for c in choices:
                    layout[(x, y)] = c
                    if not makes_line(layout, x, y):
                        break
                else:
                    layout[(x, y)] = choices[0]
        lines = any(makes_line(layout, x, y) for (x, y) in layout)
        free = {cell for cell, value in layout.items() if 0 <= value <= 4 and cell not in covers}
        if not lines and matching_swaps(layout, free):
            return width, height, cells, layout, covers


def csv(width, height, gid_at):
    rows = [",".join(str(gid_at(x, y)) for x in range(width)) for y in range(height - 1, -1, -1)]
    return "\n" + ",\n".join(rows) + "\n"


def write_map(number, plan):
    width, height, cells, items, covers = lay_out(number, plan)
    grass = rect_cells(plan.get("grass", []), cells)
    dark = rect_cells(plan.get("dark", []), cells)
    under = {cell: GRASS for cell in grass} | {cell: DARK_GRASS for cell in dark}
    goal_ids = ",".join(str(goal) for goal, _ in plan["goals"])
    goal_counts = ",".join(str(amount) for _, amount in plan["goals"])
    fillers = list(range(plan["colours"]))
    properties = [
        ("backgroundID", "int", number % 3),
        ("difficulty", "float", round(1 + number / 25, 1)),
        ("fillerCounts", None, ",".join("1" for _ in fillers)),
        ("fillerIds", None, ",".join(str(f) for f in fillers)),
        ("goalCounts", None, goal_counts),
        ("goalIds", None, goal_ids),
        ("moveCount", "int", plan["moves"]),
    ]
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
             f'width="{width}" height="{height}" tilewidth="128" tileheight="128" infinite="0" nextlayerid="6" '
             f'nextobjectid="1">', " <properties>"]
    for name, kind, value in properties:
        kind_attribute = f' type="{kind}"' if kind else ""
        lines.append(f'  <property name="{name}"{kind_attribute} value="{value}"/>')
    lines += [" </properties>", ' <tileset firstgid="1" source="gleamfall.tsx"/>', ' <group id="1" name="board 1">',
              "  <properties>", f'   <property name="boardSpriteID" type="int" value="{plan["shape"]}"/>',
              "  </properties>"]
    layers = [
        ("cells", lambda x, y: CELL_TILE[cells[(x, y)]]),
        ("underlays", lambda x, y: under[(x, y)] + 1 if (x, y) in under else 0),
        ("items", lambda x, y: items[(x, y)] + 1 if (x, y) in items else 0),
        ("overlays", lambda x, y: COVER + 1 if (x, y) in covers else 0),
    ]
    for layer_id, (name, gid_at) in enumerate(layers, start=2):
        lines += [f'  <layer id="{layer_id}" name="{name}" width="{width}" height="{height}">',
                  f'   <data encoding="csv">{csv(width, height, gid_at)}</data>', "  </layer>"]
    lines += [" </group>", "</map>", ""]
    (ROOT / "levels-src" / f"{number}.tmx").write_text("\n".join(lines))


def guide_for(level_file, kind_ids, text):
    """A swap whose match lands next to (or on) one of the new items, and a frame around both."""
    level = json.loads(level_file.read_text())
    board = level["Boards"][0]
    width, height = board["NormalItemIds"]["dims"]
    values = board["NormalItemIds"]["values"]
    items = {(x, y): values[y * width + x] for x in range(width) for y in range(height)}
    covers = {(e["key"]["x"], e["key"]["y"]) for e in board.get("OverlayItemIds", [])}
    layers = {(e["key"]["x"], e["key"]["y"]): e["value"] for e in board.get("UnderlayItemIds", [])}
    targets = {cell for cell, value in items.items() if value in kind_ids}
    targets |= {cell for cell, value in layers.items() if value in kind_ids}
    targets |= {cell for cell in covers if COVER in kind_ids}
    free = {cell for cell, value in items.items() if 0 <= value <= 4 and cell not in covers}
    best = None
    for (x, y), direction in matching_swaps(items, free):
        other = (x + 1, y) if direction == "Right" else (x, y + 1)
        near = [t for t in targets if min(abs(t[0] - c[0]) + abs(t[1] - c[1]) for c in ((x, y), other)) <= 1]
        score = (len(near) > 0, -y)
        if best is None or score > best[0]:
            best = (score, (x, y), other, near)
    _, start, other, near = best
    box = [start, other] + near[:1]
    return {"Item": 0, "xLB": min(c[0] for c in box), "yLB": min(c[1] for c in box),
            "xRT": max(c[0] for c in box), "yRT": max(c[1] for c in box), "xDragStart": start[0],
            "yDragStart": start[1], "Direction": "Right" if other[0] > start[0] else "Up",
            "hint": {"langMap": {"10": text}}}


GUIDES = {
    3: ([GRASS], "Match on the grass to clear it."),
    4: ([DARK_GRASS], "Dark grass needs two matches."),
    5: ([COVER], "Match a covered piece to break its stone cover."),
    6: ([STONE], "Match next to a stone to break it."),
    7: ([EGG], "Eggs crack when you match beside them."),
    8: ([GOLD_BIRD], "Only boosters free the gold birds: make one here."),
    9: ([MAIL], "Match next to a mail box to send a letter."),
    10: ([RED, GREEN, BLUE, YELLOW, PURPLE], "Holes hold nothing: pieces fall around them."),
    11: ([RED, GREEN, BLUE, YELLOW, PURPLE], "Pieces fall through the gaps."),
}


def write_guides():
    guides = dict(GUIDES)
    for number, plan in LEVELS.items():
        if "guide" in plan:
            guides[number] = ([plan["goals"][0][0]], plan["guide"])
    settings = {str(n): guide_for(ROOT / f"assets/levels/{n}.json", ids, text) for n, (ids, text) in sorted(guides.items())}
    # Edited as text so the rest of the hand-laid file stays as it is.
    lines = ",\n".join(f'    "{n}": {json.dumps(guide)}' for n, guide in settings.items())
    path = ROOT / "assets/resources/GameData.json"
    text = re.sub(r'"guideSettings": \{.*?\n?  \}|"guideSettings": \{\}', '"guideSettings": {\n' + lines + '\n  }',
                  path.read_text(), count=1, flags=re.S)
    text = re.sub(r'"NumberOfLevels": \d+', f'"NumberOfLevels": {max(LEVELS)}', text, count=1)
    path.write_text(text)

if __name__ == "__main__":
    if sys.argv[1:] == ["guides"]:
        write_guides()
    else:
        for number, plan in LEVELS.items():
            write_map(number, plan)
