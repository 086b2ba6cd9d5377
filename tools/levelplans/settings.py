"""Reads and rewrites the level list (Levels.Levels) of GameSettings.json, leaving the rest of the
file as it was written: one entry per level, a material on a line of its own."""
import json
import re

LIST = re.compile(r'("Levels": \[\n)(.*?)(\n    \])', re.S)


def _entry(e):
    head = {k: v for k, v in e.items() if k != 'ReskinableMaterial'}
    text = '      { ' + ', '.join(f'{json.dumps(k)}: {json.dumps(v)}' for k, v in head.items())
    if 'ReskinableMaterial' in e:
        m = e['ReskinableMaterial']
        text += (',\n        "ReskinableMaterial": { "Name": ' + json.dumps(m['Name']) + ', "Color": ' +
                 json.dumps(m['Color']).replace(',', ', ').replace(',  ', ', ') + ' }')
    return text + ' }'


def read(path):
    with open(path) as f:
        return json.load(f)['Levels']['Levels']


def write(path, entries):
    with open(path) as f:
        text = f.read()
    body = ',\n'.join(_entry(e) for e in entries)
    new, n = LIST.subn(lambda m: m.group(1) + body + m.group(3), text, count=1)
    if n != 1:
        raise SystemExit(f'{path}: no level list found')
    json.loads(new)
    with open(path, 'w') as f:
        f.write(new)
