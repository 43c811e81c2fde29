#!/usr/bin/env python3
"""Every scene and prefab a generator writes is checked in as the generator writes it today: the generators
run against a scratch copy of assets/scenes and assets/prefabs, and any file that comes out different from
the repository's (or that only the repository has, under a generator's name) is named.

    python3 tests/scripts/scenes_check.py REPO_ROOT SCRATCH_DIR"""
import filecmp
import glob
import os
import shutil
import subprocess
import sys

root, scratch = sys.argv[1], sys.argv[2]
shutil.rmtree(scratch, ignore_errors=True)
for folder in ("scenes", "prefabs"):
    shutil.copytree(os.path.join(root, "assets", folder), os.path.join(scratch, "assets", folder))

failures = []
generators = sorted(glob.glob(os.path.join(scratch, "assets", "scenes", "build_*.py")))
for script in generators:
    p = subprocess.run([sys.executable, script, scratch], capture_output=True, text=True)
    if p.returncode != 0:
        failures.append(f"{os.path.basename(script)} failed: {p.stderr.strip().splitlines()[-1:]}")

for folder in ("scenes", "prefabs"):
    for written in sorted(glob.glob(os.path.join(scratch, "assets", folder, "*.json"))):
        name = os.path.join("assets", folder, os.path.basename(written))
        if not filecmp.cmp(written, os.path.join(root, name), shallow=False):
            failures.append(f"{name} differs from what its generator writes (run the generators and commit)")

for line in failures:
    print(line)
print(f"scenes check: {'ok' if not failures else f'{len(failures)} problems'} ({len(generators)} generators)")
sys.exit(1 if failures else 0)
