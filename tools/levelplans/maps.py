"""Turns a plan drawn in text into a Tiled map (.tmj) as the game reads it.

A plan is the inside of a 25-wide map, one string of 23 characters per row (the outer walls are
added): '#' wall, '.' floor, 'V' the Vantor's start (it must be 15 below the map's centre), '*' a
hostage spot, and guards:
  patrols      p (facing up)  b (facing down)  r (facing right)  l (facing left)
  shielded     P (facing up)  B (facing down)  R (facing right)  L (facing left)
  sentries     ^  v  >  <     (posted, sweeping their cone)
  shielded sentries  U  D  E  W   (up, down, right (east), left (west))
Guards are numbered in reading order (Spawn_0 at the top left).
"""
import json

TILE = 32
WIDTH = 25

GUARDS = {
    'p': (0, False, False), 'b': (180, False, False), 'r': (90, False, False), 'l': (270, False, False),
    'P': (0, True, False), 'B': (180, True, False), 'R': (90, True, False), 'L': (270, True, False),
    '^': (0, False, True), 'v': (180, False, True), '>': (90, False, True), '<': (270, False, True),
    'U': (0, True, True), 'D': (180, True, True), 'E': (90, True, True), 'W': (270, True, True),
}


def _rects(cells):
    """Covers a set of (col, row) cells with few rectangles: runs along a row, grown downwards."""
    left = set(cells)
    out = []
    for row, col in sorted((r, c) for c, r in cells):
        if (col, row) not in left:
            continue
        w = 1
        while (col + w, row) in left:
            w += 1
        h = 1
        while all((col + i, row + h) in left for i in range(w)):
            h += 1
        for i in range(w):
            for j in range(h):
                left.discard((col + i, row + j))
        out.append((col, row, w, h))
    return out


def _prop(name, kind, value, ptype=None):
    p = {'name': name, 'type': kind, 'value': value}
    if ptype:
        p['propertytype'] = ptype
    return p


def build(index, rows):
    """The map for level `index` from the plan's inside rows."""
    inside = [r for r in rows]
    height = len(inside) + 2
    if height % 2 == 0:
        raise ValueError(f'level {index}: a plan needs an odd number of rows, so the start sits on a cell')
    for n, r in enumerate(inside):
        if len(r) != WIDTH - 2:
            raise ValueError(f'level {index}: row {n + 1} is {len(r)} wide, not {WIDTH - 2}')
    grid = ['#' * WIDTH] + ['#' + r + '#' for r in inside] + ['#' * WIDTH]
    start_row = (height - 1) // 2 + 15
    if grid[start_row][WIDTH // 2] != 'V':
        raise ValueError(f'level {index}: the start V must be at row {start_row}, column {WIDTH // 2 + 1}')
    ids = iter(range(1, 10000))
    obj = lambda name, x, y, w, h, **extra: dict(
        {'height': h, 'id': next(ids), 'name': name, 'rotation': 0, 'type': '', 'visible': True, 'width': w,
         'x': float(x), 'y': float(y)}, **extra)
    floor = [obj('Floor', TILE, TILE, (WIDTH - 2) * TILE, (height - 2) * TILE)]
    around = [obj('North', 0, 0, WIDTH * TILE, TILE), obj('South', 0, (height - 1) * TILE, WIDTH * TILE, TILE),
              obj('East', (WIDTH - 1) * TILE, TILE, TILE, (height - 2) * TILE),
              obj('West', 0, TILE, TILE, (height - 2) * TILE)]
    walls = {(c, r) for r in range(1, height - 1) for c in range(1, WIDTH - 1) if grid[r][c] == '#'}
    inner = [obj(f'Cube_{n + 1}', c * TILE, r * TILE, w * TILE, h * TILE)
             for n, (c, r, w, h) in enumerate(_rects(walls))]
    guards, spots, start = [], [], []
    for r in range(height):
        for c in range(WIDTH):
            ch = grid[r][c]
            x, y = (c + 0.5) * TILE, (r + 0.5) * TILE
            point = dict(point=True)
            if ch in GUARDS:
                facing, shielded, sentry = GUARDS[ch]
                props = [_prop('facing', 'float', facing)]
                if shielded:
                    props.append(_prop('EnemySettings', 'string', 'Settings/Enemies/ShieldGuard', 'GuardType'))
                if sentry:
                    props.append(_prop('EnemyAI', 'string', 'Animations/GuardSentry', 'GuardRoutine'))
                o = obj(f'Spawn_{len(guards)}', x, y, 0, 0, **point, properties=props)
                o['type'] = 'EnemySpawnPoint'
                guards.append(o)
            elif ch == '*':
                spots.append(obj(f'Spot_{len(spots)}', x, y, 0, 0, **point))
            elif ch == 'V':
                start.append(obj('VantorStart', x, y, 0, 0, **point))
            elif ch not in '#.':
                raise ValueError(f'level {index}: unknown mark {ch!r} at row {r}, column {c}')
    group = lambda lid, name, objects, **extra: dict(
        {'draworder': 'topdown', 'id': lid, 'name': name, 'objects': objects, 'opacity': 1, 'type': 'objectgroup',
         'visible': True, 'x': 0, 'y': 0}, **extra)
    layers = [
        group(1, 'Floor', floor, properties=[
            _prop('tag', 'string', 'Floor'), _prop('height', 'float', 0.1), _prop('bottom', 'float', -0.1),
            _prop('color', 'color', '#ff333845'), _prop('sortOrder', 'int', -10)], color='#3a4050'),
        {'id': 2, 'layers': [
            group(3, 'Around', around, properties=[
                _prop('layer', 'string', 'Wall'),
                _prop('MeshRenderer', 'class', {'color': '#ff8c94a8', 'size': '[0, 0, 0]'}, 'MeshRenderer')],
                color='#505868'),
            group(4, 'Inner', inner, properties=[_prop('layer', 'string', 'Wall'), _prop('color', 'color', '#ff9ea5b8')],
                  color='#7a8290')],
         'name': 'Walls', 'opacity': 1, 'type': 'group', 'visible': True, 'x': 0, 'y': 0,
         'properties': [_prop('WallContainer', 'class', {}, 'WallContainer')]},
        group(5, 'Enemies', guards, color='#d04040'),
    ]
    if spots:
        layers.append(group(6, 'Hostage', spots, color='#e0b030'))
    layers.append(group(7, 'Start', start, color='#3090ff'))
    return {
        'compressionlevel': -1, 'height': height, 'infinite': False, 'layers': layers, 'nextlayerid': 8,
        'nextobjectid': next(ids), 'orientation': 'orthogonal',
        'properties': [_prop('Level', 'class', {}, 'Level'), _prop('name', 'string', f'Level_{index}')],
        'renderorder': 'right-down', 'tiledversion': '1.8.2', 'tileheight': TILE, 'tilesets': [],
        'tilewidth': TILE, 'type': 'map', 'version': '1.8', 'width': WIDTH,
    }


def text(index, rows):
    """The map file's text exactly as written."""
    return json.dumps(build(index, rows), indent=1) + '\n'


def write(path, index, rows):
    with open(path, 'w') as f:
        f.write(text(index, rows))
