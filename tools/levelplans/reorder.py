#!/usr/bin/env python3
"""Puts the shipped maps in a new play order: `reorder.py OLD0 OLD1 ...` gives, for each place in
the list, the map index it takes now. Map files are renamed (each map's `name` follows), and each
level keeps its own default guard type; the hit-point factor and the wall colour stay with the
place in the list, so the climb of the factor is kept whatever the order. The ORDER of
make_levels.py follows the maps, so the drawn plans still write the shipped files."""
import json
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import settings  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.join(HERE, '..', '..', 'assets')
ORDER_ENTRY = re.compile(r"^(    '\w+': )(\d+)(,)$", re.M)


def follow_plans(order):
    """Rewrites make_levels.py's ORDER so each drawn plan names the place its map moved to."""
    path = os.path.join(HERE, 'make_levels.py')
    with open(path) as f:
        text = f.read()
    place_of = {old: place for place, old in enumerate(order)}
    with open(path, 'w') as f:
        f.write(ORDER_ENTRY.sub(lambda m: m.group(1) + str(place_of[int(m.group(2))]) + m.group(3), text))


def main():
    order = [int(a) for a in sys.argv[1:]]
    path = os.path.join(ROOT, 'Settings', 'GameSettings.json')
    entries = settings.read(path)
    if sorted(order) != list(range(len(entries))):
        raise SystemExit(f'give each of the {len(entries)} map indices once')
    levels = os.path.join(ROOT, 'Levels')
    maps = {}
    for old in range(len(entries)):
        with open(os.path.join(levels, f'{old}.tmj')) as f:
            maps[old] = json.load(f)
    moved = []
    for place, old in enumerate(order):
        m = maps[old]
        for p in m.get('properties', []):
            if p['name'] == 'name':
                p['value'] = f'Level_{place}'
        with open(os.path.join(levels, f'{place}.tmj'), 'w') as f:
            json.dump(m, f, indent=1)
            f.write('\n')
        e = dict(entries[place])
        e['EnemySettings'] = entries[old].get('EnemySettings', e.get('EnemySettings'))
        moved.append(e)
    settings.write(path, moved)
    follow_plans(order)


if __name__ == '__main__':
    main()
