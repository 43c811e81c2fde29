#!/usr/bin/env python3
"""Reruns of the art generator against a scratch copy of the tree: hand-drawn SVGs survive and
are catalogued, only files the generator made itself are ever replaced or deleted.

    python3 tools/artgen/test_artgen.py
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

HAND_WHEEL = ('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">'
              '<circle cx="30" cy="30" r="26" fill="#3a3546"/></svg>')
HAND_SOCK = ("<svg xmlns='http://www.w3.org/2000/svg' width='96px' height='160px' viewBox='0 0 96 160' "
             "data-anchor='0.15 0'><rect width='96' height='160' fill='#f33'/></svg>")
HAND_SIGN = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 48 24" data-anchor="0.5 1">'
             '<rect width="48" height="24" fill="#963"/></svg>')


def snapshot(root):
    out = {}
    for base, _, files in os.walk(os.path.join(root, "assets")):
        for name in files:
            path = os.path.join(base, name)
            with open(path, "rb") as fh:
                out[os.path.relpath(path, root)] = fh.read()
    return out


def catalogue_rows(root, collection):
    with open(os.path.join(root, "docs", "art_catalogue.md"), encoding="utf-8") as fh:
        text = fh.read()
    head = f"## {collection}\n"
    if head not in text:
        return {}
    section = text.split(head, 1)[1].split("\n## ", 1)[0].split("\n# ", 1)[0]
    rows = {}
    for line in section.splitlines():
        cells = [c.strip() for c in line.strip("|").split("|")]
        if len(cells) == 3 and cells[0] not in ("Sprite", "---"):
            rows[cells[0]] = (cells[1], cells[2])
    return rows


class RerunTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="artgen_")
        shutil.copytree(HERE, os.path.join(self.root, "tools", "artgen"),
                        ignore=shutil.ignore_patterns("__pycache__", "generated.txt", "test_*"))
        os.makedirs(os.path.join(self.root, "docs"))

    def tearDown(self):
        shutil.rmtree(self.root)

    def art(self, rel):
        return os.path.join(self.root, "assets", "art", rel)

    def put(self, rel, text):
        os.makedirs(os.path.dirname(self.art(rel)), exist_ok=True)
        with open(self.art(rel), "w", encoding="utf-8") as fh:
            fh.write(text)

    def run_artgen(self, *args):
        script = os.path.join(self.root, "tools", "artgen", "artgen.py")
        done = subprocess.run([sys.executable, script, *args], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done.stdout

    def test_hand_drawn_svgs_survive_reruns_and_are_catalogued(self):
        # A tree whose art came from an earlier run, with hand-drawn files added since: beside
        # generated sprites, with single quotes and px sizes, with only a viewBox, in a folder the
        # generator does not know, and one under the name of a generated sprite.
        self.run_artgen()
        manifest = os.path.join(self.root, "tools", "artgen", "generated.txt")
        if os.path.exists(manifest):
            os.remove(manifest)  # trees from before the list existed have none
        generated = snapshot(self.root)
        self.assertIn(os.path.join("assets", "art", "Level15Collection", "ground_fill.svg"), generated)
        self.put("Level15Collection/truck_wheel.svg", HAND_WHEEL)
        self.put("Level18Collection/windsock.svg", HAND_SOCK)
        self.put("Level18Collection/sign.svg", HAND_SIGN)
        self.put("ExtraCollection/windsock.svg", HAND_SOCK)
        self.put("Level15Collection/ground_fill.svg", HAND_WHEEL)
        hand = {k: v for k, v in snapshot(self.root).items() if k not in generated or v != generated[k]}
        self.assertEqual(len(hand), 5)

        log = self.run_artgen()
        after = snapshot(self.root)
        for rel, data in hand.items():
            self.assertEqual(after.get(rel), data, rel)
        self.assertIn("kept hand-drawn Level15Collection/ground_fill.svg", log)
        # Everything generated is as it was, and a second run changes nothing at all.
        for rel, data in generated.items():
            if rel not in hand:
                self.assertEqual(after.get(rel), data, rel)
        with open(os.path.join(self.root, "docs", "art_catalogue.md"), encoding="utf-8") as fh:
            catalogue = fh.read()
        stamps = {rel: os.stat(os.path.join(self.root, rel)).st_mtime_ns for rel in after}
        self.run_artgen()
        self.assertEqual(snapshot(self.root), after)
        # Nothing is rewritten either, so the build has nothing to rebake.
        self.assertEqual({rel: os.stat(os.path.join(self.root, rel)).st_mtime_ns for rel in after}, stamps)
        with open(os.path.join(self.root, "docs", "art_catalogue.md"), encoding="utf-8") as fh:
            self.assertEqual(fh.read(), catalogue)

        l15 = catalogue_rows(self.root, "Level15Collection")
        l18 = catalogue_rows(self.root, "Level18Collection")
        self.assertEqual(l15["truck_wheel"], ("60×60", ""))
        self.assertEqual(l15["ground_fill"], ("60×60", ""))  # the file that is there, not the generated one
        self.assertEqual(l18["windsock"], ("96×160", "0.15, 0"))
        self.assertEqual(l18["sign"], ("48×24", "0.5, 1"))
        self.assertEqual(catalogue_rows(self.root, "ExtraCollection"), {"windsock": ("96×160", "0.15, 0")})
        self.assertIn("lava_strip", l18)  # generated rows stay

    def test_only_files_it_generated_are_deleted(self):
        self.run_artgen()
        manifest = os.path.join(self.root, "tools", "artgen", "generated.txt")
        # A sprite the generator made once but no longer makes, and a hand-drawn one beside it.
        self.put("Level15Collection/old_crate.svg", HAND_WHEEL)
        self.put("Level15Collection/crate.svg", HAND_WHEEL)
        with open(manifest, "a") as fh:
            fh.write("Level15Collection/old_crate.svg\n")
        self.run_artgen("--only", "Level18Collection")
        self.assertTrue(os.path.exists(self.art("Level15Collection/old_crate.svg")))  # not redone
        self.run_artgen()
        self.assertFalse(os.path.exists(self.art("Level15Collection/old_crate.svg")))
        self.assertTrue(os.path.exists(self.art("Level15Collection/crate.svg")))
        self.assertNotIn("old_crate", catalogue_rows(self.root, "Level15Collection"))
        self.assertIn("crate", catalogue_rows(self.root, "Level15Collection"))

    def test_unreadable_hand_drawn_svg_stops_the_run(self):
        self.put("Level15Collection/broken.svg", '<svg xmlns="http://www.w3.org/2000/svg" data-anchor="1"/>')
        script = os.path.join(self.root, "tools", "artgen", "artgen.py")
        done = subprocess.run([sys.executable, script], capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("broken.svg", done.stderr)


if __name__ == "__main__":
    unittest.main()
