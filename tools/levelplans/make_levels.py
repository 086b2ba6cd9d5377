#!/usr/bin/env python3
"""Writes the drawn plans of plans.py as Tiled maps, each to the map index ORDER gives it:
`python3 tools/levelplans/make_levels.py [assets/Levels]`. The level list in GameSettings.json
is kept by hand (an entry per index); levelcheck and the bot then say whether a plan works.
`--check [assets/Levels]` writes nothing and lists every map that differs from its plan (exit 1),
so a map edited by hand is not lost the next time the plans are written."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import maps  # noqa: E402
import plans  # noqa: E402

# Where each plan sits in the play order (the map file assets/Levels/N.tmj).
ORDER = {
    'archive_shelves': 2,
    'switchback': 3,
    'ring_rooms': 17,
    'sentry_corridors': 6,
    'cell_block': 9,
    'spiral': 10,
    'comb_offices': 16,
    'prison_yard': 13,
    'bunker': 20,
    'atrium': 18,
    'fountain_plaza': 11,
    'dock_piers': 28,
    'garden_maze': 27,
    'guarded_vault': 14,
    'octagon': 19,
    'barracks_bunks': 29,
    'market_stalls': 26,
    'shield_hostages': 21,
    'pillar_court': 12,
    'nested_fort': 23,
    'split_wings': 33,
    'twin_halls': 39,
    'kitchen_rooms': 24,
    'checkpoints': 42,
    'throne_hall': 37,
    'plus_halls': 40,
    'l_offices': 43,
    'long_gallery': 35,
    'crossing_patrols': 36,
    'sentry_line': 46,
}


def plan_rows(name):
    hostages, lobby, upper = plans.PLANS[name]
    rows = upper.strip('\n').split('\n') + lobby.strip('\n').split('\n')
    has_spots = any('*' in r for r in rows)
    if has_spots != hostages:
        raise SystemExit(f'{name}: hostage spots {"drawn" if has_spots else "missing"} against the plan')
    return rows


def check(out):
    differ = []
    for name, index in ORDER.items():
        path = os.path.join(out, f'{index}.tmj')
        try:
            with open(path) as f:
                shipped = f.read()
        except OSError:
            shipped = None
        if shipped != maps.text(index, plan_rows(name)):
            differ.append(f'Levels/{index}.tmj differs from the plan {name}')
    for line in differ:
        print(line)
    return 1 if differ else 0


def main():
    args = [a for a in sys.argv[1:] if a != '--check']
    out = args[0] if args else os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'Levels')
    if '--check' in sys.argv[1:]:
        raise SystemExit(check(out))
    for name, index in ORDER.items():
        maps.write(os.path.join(out, f'{index}.tmj'), index, plan_rows(name))
        print(f'{name}: Levels/{index}')

if __name__ == '__main__':
    main()
