#!/bin/bash
# Renders every character model's portraits with the game's own renderer: a head-and-shoulders
# picture (assets/characters/flags/<id>.png, 256x256) and a half-length one
# (assets/characters/backgrounds/<id>.png, 512x512), named by the ids of data/characters.json.
# Usage: tools/make_character_portraits.sh [BUILD_DIR]     (default: build/debug)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/debug}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$build/assets" "$work/assets"
python3 - "$work" <<'PY'
import json, subprocess, sys, os
work = sys.argv[1]
chars = json.load(open('assets/data/characters.json'))
heights = {m['name']: m['look'].get('height', 1.0) for m in json.load(open('assets/characters/models.json'))['models']}
entries = [chars['player']] + chars['characters']
shots = {
    'flags': {'size': '256x256', 'cameraPosition': [0, 1.6, 1.5], 'cameraLookAt': [0, 1.5, 0], 'fieldOfView': 30},
    'backgrounds': {'size': '512x512', 'cameraPosition': [0.5, 1.35, 2.7], 'cameraLookAt': [0, 1.2, 0], 'fieldOfView': 36},
}
gallery = os.path.join(work, 'assets/scenes/character_gallery.json')
base = json.load(open(gallery))
for c in entries:
    h = heights.get(c['prefabName'], 1.0)
    for folder, shot in shots.items():
        cam = [shot['cameraPosition'][0], shot['cameraPosition'][1] * h, shot['cameraPosition'][2]]
        look = [0, shot['cameraLookAt'][1] * h, 0]
        d = dict(base, models=[c['prefabName']], state='AggressiveIdle', normalizedTime=0.25, speed=0, turn=12,
                 columns=1, cameraPosition=cam, cameraLookAt=look,
                 fieldOfView=shot['fieldOfView'])
        json.dump(d, open(gallery, 'w'))
        out = os.path.abspath(f"assets/characters/{folder}/{c['id']}.png")
        env = dict(os.environ, SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy')
        subprocess.run([os.path.join(os.environ.get('BUILD', 'build/debug'), 'app/netkick'), '--scene', 'CharacterGallery',
                        '--assets', os.path.join(work, 'assets'), '--data-dir', work, '--window', shot['size'],
                        '--frames', '3', '--screenshot', out], check=True, env=env, stdout=subprocess.DEVNULL)
        print(out)
PY


# The user's scoreboard portraits: one head-and-shoulders picture per body and head of the shop
# (assets/characters/portraits/<body id><head id>.png, 256x256); and the shop's item pictures:
# the user's model wearing each item over the starting look, framed on the piece
# (assets/shop/items/<item id>.png, 200x200). Anklets are too small to read in such a shot; the
# shop draws their band instead. Both are worn through the gallery's "wear" list.
python3 - "$work" <<'PY'
import json, subprocess, sys, os
work = sys.argv[1]
items = json.load(open('assets/shop/items.json'))['items']
gallery = os.path.join(work, 'assets/scenes/character_gallery.json')
base = json.load(open(gallery))

def render(wear, camera, look, fov, size, out):
    d = dict(base, models=['Player'], wear=wear, state='AggressiveIdle', normalizedTime=0.25, speed=0, turn=12,
             columns=1, cameraPosition=camera, cameraLookAt=look, fieldOfView=fov)
    json.dump(d, open(gallery, 'w'))
    out = os.path.abspath(out)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    env = dict(os.environ, SDL_VIDEODRIVER='offscreen', SDL_AUDIODRIVER='dummy')
    subprocess.run([os.path.join(os.environ.get('BUILD', 'build/debug'), 'app/netkick'), '--scene', 'CharacterGallery',
                    '--assets', os.path.join(work, 'assets'), '--data-dir', work, '--window', size,
                    '--frames', '3', '--screenshot', out], check=True, env=env, stdout=subprocess.DEVNULL)
    print(out)

for body in [i['id'] for i in items if i['type'] == 'gender']:
    for head in [i['id'] for i in items if i['type'] == 'head']:
        render([body, head], [0, 1.6, 1.5], [0, 1.5, 0], 30, '256x256', f'assets/characters/portraits/{body}{head}.png')

frames = {
    'head': ([0, 1.6, 1.3], [0, 1.52, 0], 30),
    'shirt': ([0, 1.25, 1.9], [0, 1.17, 0], 30),
    'shorts': ([0, 0.9, 1.7], [0, 0.86, 0], 30),
    'gender': ([0, 1.0, 3.7], [0, 0.92, 0], 34),
}
defaults = [i['id'] for i in items if i.get('startsInUse')]
for item in items:
    if item['type'] in frames:
        camera, look, fov = frames[item['type']]
        render(defaults + [item['id']], camera, look, fov, '200x200', f"assets/shop/items/{item['id']}.png")
PY
