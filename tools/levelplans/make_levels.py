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
