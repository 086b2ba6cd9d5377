#!/usr/bin/env python3
"""Writes the drawn plans of plans.py as Tiled maps, each to the map index ORDER gives it:
`python3 tools/levelplans/make_levels.py [assets/Levels]`. The level list in GameSettings.json
is kept by hand (an entry per index); levelcheck and the bot then say whether a plan works."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import maps  # noqa: E402
import plans  # noqa: E402

# Where each plan sits in the play order (the map file assets/Levels/N.tmj).
ORDER = {
    'comb_offices': 2,
    'twin_halls': 3,
    'ring_rooms': 5,
    'l_offices': 7,
    'sentry_corridors': 8,
    'spiral': 10,
    'pillar_court': 12,
    'prison_yard': 13,
    'market_stalls': 14,
    'bunker': 16,
    'barracks_bunks': 17,
    'guarded_vault': 18,
    'fountain_plaza': 19,
    'atrium': 20,
    'octagon': 21,
    'archive_shelves': 22,
    'throne_hall': 23,
    'cell_block': 25,
    'switchback': 29,
    'kitchen_rooms': 30,
    'shield_hostages': 31,
    'dock_piers': 32,
    'nested_fort': 33,
    'split_wings': 35,
    'checkpoints': 36,
    'crossing_patrols': 38,
    'garden_maze': 39,
    'plus_halls': 42,
    'long_gallery': 47,
    'sentry_line': 58,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'Levels')
    for name, index in ORDER.items():
        hostages, lobby, upper = plans.PLANS[name]
        rows = upper.strip('\n').split('\n') + lobby.strip('\n').split('\n')
        has_spots = any('*' in r for r in rows)
        if has_spots != hostages:
            raise SystemExit(f'{name}: hostage spots {"drawn" if has_spots else "missing"} against the plan')
        maps.write(os.path.join(out, f'{index}.tmj'), index, rows)
        print(f'{name}: Levels/{index}')


if __name__ == '__main__':
    main()
