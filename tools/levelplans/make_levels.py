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
ORDER = {}
_calm = [n for n, p in plans.PLANS.items() if not p[0]]
_hostages = [n for n, p in plans.PLANS.items() if p[0]]
for _n, (_a, _b) in enumerate(zip(_calm, _hostages)):
    ORDER[_a], ORDER[_b] = 30 + 2 * _n, 31 + 2 * _n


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
