#!/usr/bin/env python3
"""Packs the web build's files under names that change with their content.

    tools/pack_web.py --stage STAGE --build CMAKE_OUT --shell SHELL_HTML --out OUT

STAGE is the art as the page gets it (build_web.sh stages it), CMAKE_OUT holds game.js and
game.wasm. Writes into OUT:

- game.<hash>.js, game.<hash>.wasm: the engine and the game;
- core.<hash>.pack: what the game reads at its start (the manifests, the settings, the fonts), in
  one file: a 4-byte little-endian length, a JSON header {"files": [[path, size], ...]}, then the
  files' bytes one after another;
- pictures-<group>.<hash>.json: the SVG pictures of one group ({"pictures/x.svg": "<svg ...>"}),
  a group for the shell's screens, one for the game page and one for each room, so that a room's
  pictures are fetched and decoded when it comes, not before the first frame;
- sounds/<name>.<hash>.mp3, fetched after the first frame;
- assets.json: every file above by its role (the one list of the files a cache may keep for
  good), also written into index.html, so that the page needs no further round trip for it;
- icon-192.<hash>.png, icon-512.<hash>.png (from --icons) and manifest.webmanifest (from
  --manifest, naming them): the page installed to a phone's home screen;
- sw.js (from --worker): the service worker, with the list of every file of this build (and
  OUT/art/pages) and a version made from it, so that a second visit starts from its cache;
- index.html from SHELL_HTML, and a .gz beside each file that is served compressed.

Files of an earlier build that the new list no longer names are removed.
"""
import argparse
import base64
import gzip
import hashlib
import json
import os
import re
import struct
import sys

COMPRESSED = (".html", ".js", ".wasm", ".pack", ".json", ".webmanifest")

# The manifests whose pictures share a group with another's: the game page's frame and the
# level clips of both parts are small and come together.
GROUP_OF_MANIFEST = {"gamepage.json": "game", "levels.json": "game", "level_part1.json": "game",
                     "level_part2.json": "game"}
# The group whose pictures are decoded ahead, in the background, while a group is in play: the
# play page leads to the game page and level 1, each room to the next.
NEXT = {"shell": ["game"], "game": ["level1"]}
NEXT.update({f"level{n}": [f"level{n + 1}"] for n in range(1, 12)})


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def fail(why):
    sys.exit(f"pack_web: {why}")


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError) as e:
        fail(f"{path}: {e}")


def leaf_pictures(symbols):
    return {name: s["picture"] for name, s in symbols.items() if isinstance(s, dict) and "picture" in s}


def placed(sym, frame=None):
    """The symbols a timeline symbol places, on `frame` only when given."""
    out = []
    for layer in sym.get("layers", []):
        span = layer.get("frames")
        if frame is not None and span and not (span[0] <= frame <= span[1]):
            continue
        out += [p["symbol"] for p in layer.get("place", []) if "symbol" in p]
    return out


def first_frame_pictures(symbols):
    """The pictures of the shell clip's first frame (the loading screen), with everything its
    clips can show while they play."""
    pictures = leaf_pictures(symbols)
    seen, todo, out = set(), placed(symbols.get("GameClass", {}), 1), set()
    while todo:
        name = todo.pop()
        if name in seen or name not in symbols:
            continue
        seen.add(name)
        if name in pictures:
            out.add(pictures[name])
        todo += placed(symbols[name])
    return sorted(out)


def picture_url(stage, path):
    """A picture of the art as a data: address, stretched over its box as the game draws it."""
    try:
        with open(os.path.join(stage, path), encoding="utf-8") as f:
            svg = f.read()
    except OSError as e:
        fail(f"the page shows {path} before the game starts: {e}")
    svg = svg.replace("<svg ", '<svg preserveAspectRatio="none" ', 1)
    return "data:image/svg+xml;base64," + base64.b64encode(svg.encode()).decode()


class Writer:
    def __init__(self, out):
        self.out = out
        self.names = set()

    def write(self, stem, ext, data, sub=""):
        name = f"{sub}{stem}.{digest(data)}{ext}"
        path = os.path.join(self.out, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if not os.path.isfile(path):
            with open(path, "wb") as f:
                f.write(data)
        self.names.add(name)
        if ext in COMPRESSED:
            self.gzip(name, data)
        return name

    def gzip(self, name, data):
        gz = os.path.join(self.out, name + ".gz")
        if not os.path.isfile(gz) or os.path.getmtime(gz) < os.path.getmtime(os.path.join(self.out, name)):
            with open(gz, "wb") as f:
                f.write(gzip.compress(data, 9, mtime=0))
        self.names.add(name + ".gz")
        return os.path.getsize(gz)


def main():
    ap = argparse.ArgumentParser(description="Packs the web build under content-hashed names.")
    ap.add_argument("--stage", required=True)
    ap.add_argument("--build", required=True)
    ap.add_argument("--shell", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--icons", help="folder of icon-192.png and icon-512.png")
    ap.add_argument("--manifest", help="the web app manifest, naming icon-192.png and icon-512.png")
    ap.add_argument("--worker", help="the service worker, with @VERSION@ and @FILES@ to fill in")
    a = ap.parse_args()
    w = Writer(a.out)
    index = read_json(os.path.join(a.stage, "art.json"))

    # The pictures by group, each in the group of the first manifest that shows it.
    groups, group_of, symbols = {}, {}, {}
    for manifest in index.get("manifests", []):
        syms = read_json(os.path.join(a.stage, manifest)).get("symbols", {})
        symbols.update(syms)
        group = GROUP_OF_MANIFEST.get(manifest, os.path.splitext(manifest)[0])
        for picture in sorted(set(leaf_pictures(syms).values())):
            if picture not in group_of:
                group_of[picture] = group
                groups.setdefault(group, []).append(picture)

    stubs, core, sounds = [], [], {}
    for dirpath, _, files in os.walk(a.stage):
        for f in sorted(files):
            path = os.path.relpath(os.path.join(dirpath, f), a.stage)
            if path == ".stamp":
                continue
            top = path.split(os.sep)[0]
            if top in ("pictures", "sounds", "pages"):
                stubs.append(path)  # the game checks they are there; the page fetches them apart
            else:
                core.append(path)
            if top == "pictures" and path not in group_of:
                print(f"pack_web: {path} is shown by no manifest; not shipped to the page", file=sys.stderr)
    missing = sorted(set(group_of) - set(stubs))
    if missing:
        fail(f"a manifest shows pictures the art lacks: {', '.join(missing[:5])}")

    assets = {"groups": {}, "sounds": {}, "stubs": sorted(stubs), "next": NEXT}
    sizes = {}

    def raw(path):
        with open(os.path.join(a.stage, path), "rb") as f:
            return f.read()

    files = [[p, len(raw(p))] for p in sorted(core)]
    header = json.dumps({"files": files}, separators=(",", ":")).encode()
    pack = struct.pack("<I", len(header)) + header + b"".join(raw(p) for p, _ in files)
    assets["core"] = w.write("core", ".pack", pack)
    sizes["core"] = len(pack)
    for name, ext in (("game", ".js"), ("game", ".wasm")):
        with open(os.path.join(a.build, name + ext), "rb") as f:
            data = f.read()
        assets[ext[1:]] = w.write(name, ext, data)
        sizes[ext[1:]] = len(data)
    for group, pictures in groups.items():
        body = json.dumps({p: raw(p).decode("utf-8") for p in pictures}, separators=(",", ":"),
                          ensure_ascii=False).encode()
        assets["groups"][group] = {"url": w.write(f"pictures-{group}", ".json", body), "bytes": len(body),
                                   "pictures": pictures}
    for path in stubs:
        if path.startswith("sounds" + os.sep):
            stem, ext = os.path.splitext(os.path.basename(path))
            assets["sounds"][path] = w.write(stem, ext, raw(path), sub="sounds/")
    first = first_frame_pictures(symbols)
    boxes = {}
    for s in symbols.values():
        if isinstance(s, dict) and s.get("picture") in first and isinstance(s.get("box"), list) and len(s["box"]) == 4:
            boxes.setdefault(s["picture"], s["box"][2:])
    assets["first"] = {"group": "shell", "pictures": first, "boxes": boxes}
    # What the first frame waits for, in bytes as the page receives them (decoded), for its bar.
    assets["firstBytes"] = {"js": sizes["js"], "wasm": sizes["wasm"], "core": sizes["core"],
                            "shell": assets["groups"]["shell"]["bytes"]}

    # The page installed like an app: its icons under hashed names, the manifest naming them.
    if a.manifest:
        manifest = read_json(a.manifest)
        for icon in manifest.get("icons", []):
            src = icon.get("src", "")
            with open(os.path.join(a.icons or "", src), "rb") as f:
                stem, ext = os.path.splitext(src)
                icon["src"] = w.write(stem, ext, f.read())
        assets["manifest"] = "manifest.webmanifest"
        body = json.dumps(manifest, indent=1).encode()
        with open(os.path.join(a.out, assets["manifest"]), "wb") as f:
            f.write(body)
        w.gzip(assets["manifest"], body)
        w.names.add(assets["manifest"])
        assets["icons"] = [i["src"] for i in manifest.get("icons", [])]

    text = json.dumps(assets, separators=(",", ":"), sort_keys=True)
    with open(os.path.join(a.out, "assets.json"), "w", encoding="utf-8") as f:
        f.write(text)
    w.gzip("assets.json", text.encode())
    with open(a.shell, encoding="utf-8") as f:
        shell = f.read()
    if "@ASSETS@" not in shell:
        fail(f"{a.shell} has no @ASSETS@ to write the list of files into")
    page = re.sub(r"@PICTURE_URL:([^@]+)@", lambda m: picture_url(a.stage, m.group(1)), shell)
    page = page.replace("@ASSETS@", text.replace("</", "<\\/")).encode()
    with open(os.path.join(a.out, "index.html"), "wb") as f:
        f.write(page)
    w.gzip("index.html", page)
    w.names |= {"assets.json", "index.html"}

    # The service worker: every file of this build, the pages beside it, and a version that
    # changes whenever any of them does.
    if a.worker:
        listed = ["index.html", "assets.json", assets["js"], assets["wasm"], assets["core"]]
        listed += [g["url"] for g in assets["groups"].values()] + list(assets["sounds"].values())
        listed += ([assets["manifest"]] + assets["icons"]) if a.manifest else []
        pages = os.path.join(a.out, "art", "pages")
        for dirpath, _, files in os.walk(pages):
            listed += [os.path.relpath(os.path.join(dirpath, f), a.out).replace(os.sep, "/") for f in sorted(files)]
        version = hashlib.sha256()
        for name in listed:
            with open(os.path.join(a.out, name), "rb") as f:
                version.update(name.encode() + b"\0" + f.read())
        with open(a.worker, encoding="utf-8") as f:
            worker = f.read()
        if "@VERSION@" not in worker or "@FILES@" not in worker:
            fail(f"{a.worker} has no @VERSION@ or @FILES@ to write the build's files into")
        worker = worker.replace("@VERSION@", version.hexdigest()[:12]).replace("@FILES@", json.dumps(listed))
        with open(os.path.join(a.out, "sw.js"), "wb") as f:
            f.write(worker.encode())
        w.gzip("sw.js", worker.encode())
        w.names.add("sw.js")

    # Files of earlier builds, at the top and in sounds/.
    for sub in ("", "sounds/"):
        folder = os.path.join(a.out, sub)
        if not os.path.isdir(folder):
            continue
        for f in os.listdir(folder):
            name = sub + f
            if os.path.isfile(os.path.join(folder, f)) and name not in w.names and (
                    sub or f.startswith(("game.", "core.", "pictures-", "icon-")) or f.endswith(".gz")):
                os.remove(os.path.join(folder, f))

    first = sum(os.path.getsize(os.path.join(a.out, n + ".gz")) for n in
                ("index.html", assets["js"], assets["wasm"], assets["core"], assets["groups"]["shell"]["url"]))
    print(f"pack_web: {len(group_of)} pictures in {len(groups)} groups; before the first frame the page "
          f"fetches {first // 1024} KB (gzip)", file=sys.stderr)


if __name__ == "__main__":
    main()
