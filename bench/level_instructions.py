#!/usr/bin/env python3
"""Each level's solution frame against the Box2D step inside the same frames, in instructions.

Runs bench_level_frame's BM_SolutionInstructions rows under callgrind, which collects only inside the
counted frames (from the scene's first until the win, none that starts with the game stopped) and writes
one profile per level. A level's figure is every instruction of those frames against the physics step in
them: the inclusive cost of b2World::Step (contact callbacks included) and of the water's buoyancy, the
physics layer's own force applied before each step (most of it Box2D's broad-phase query of the pool;
the game's hooks it calls, a splash and the ball's swim state, stay on the frame's side).
Instruction counts do not depend on the machine or its load, so the figures repeat exactly from run to run.

    bench/level_instructions.py [build/bench/bench/bench_level_frame] [--levels 1,6,7] [--keep DIR]

Exits 1 when a level is above the goal (1.5) or a solution failed, 2 when valgrind is not installed.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

GOAL = 1.5
STEP = re.compile(r"^\s*([\d,]+)\s.*\bb2World::Step\(")
BUOYANCY = re.compile(r"^\s*([\d,]+)\s.*\bengine::BuoyancyController::Step\(b2World&\) \[")
# The game code a water's controller calls back (std::function hooks set with the controller).
HOOKS = re.compile(r"^\s*([\d,]+)\s.*SetHooks\(engine::BuoyancyController&\).*_M_invoke\(")
TOTAL = re.compile(r"^\s*([\d,]+)\s.*PROGRAM TOTALS")


def number(text):
    return int(text.replace(",", ""))


def read_profile(path):
    """(frame instructions, step instructions, of them buoyancy) of one callgrind dump."""
    out = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", path],
                         check=True, capture_output=True, text=True).stdout
    total = step = water = hooks = 0
    for line in out.splitlines():
        if m := TOTAL.match(line):
            total = number(m.group(1))
        elif (m := STEP.match(line)) and not step:
            step = number(m.group(1))
        elif (m := BUOYANCY.match(line)) and not water:
            water = number(m.group(1))
        elif m := HOOKS.match(line):
            hooks += number(m.group(1))
    water = max(0, water - hooks)
    return total, step + water, water


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("bench", nargs="?",
                    default=os.path.join(here, "..", "build", "bench", "bench", "bench_level_frame"))
    ap.add_argument("--levels", default="", help="comma-separated level numbers (default: all twenty)")
    ap.add_argument("--keep", default="", help="keep the profiles in this folder (for callgrind_annotate)")
    args = ap.parse_args()
    if not shutil.which("valgrind") or not shutil.which("callgrind_annotate"):
        print("skipped: valgrind is not installed (Debian: valgrind)")
        return 2
    levels = [int(n) for n in args.levels.split(",") if n] or list(range(1, 21))
    folder = args.keep or tempfile.mkdtemp(prefix="glomper_level_instr_")
    os.makedirs(folder, exist_ok=True)
    rows = "|".join(str(n) for n in levels)
    run = subprocess.run(
        ["valgrind", "--tool=callgrind", "--collect-atstart=no",
         "--callgrind-out-file=" + os.path.join(folder, "callgrind.out"),
         args.bench, f"--benchmark_filter=BM_SolutionInstructions/({rows})/"],
        capture_output=True, text=True)
    failed = [line for line in run.stdout.splitlines() + run.stderr.splitlines() if "ERROR OCCURRED" in line]
    for line in failed:
        print(line.strip())
    # Dumps are callgrind.out.1, .2, ... in the order the levels played; each names its level.
    found = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        if not re.fullmatch(r"callgrind\.out\.\d+", name):
            continue
        with open(path, errors="replace") as f:
            head = f.read(4096)
        if m := re.search(r"^desc: Trigger: Client Request: Level(\d+)$", head, re.M):
            found[int(m.group(1))] = read_profile(path)
    frames = {int(m.group(1)): int(float(m.group(2).rstrip("k")) * (1000 if m.group(2).endswith("k") else 1))
              for m in re.finditer(r"BM_SolutionInstructions/(\d+)/\S+.*?frames=([\d.]+k?)", run.stdout)}
    # Per frame: what the frame does besides the step is near a fixed cost, so a level whose step is small
    # shows a high ratio for the same work.
    print(f"{'level':>5} {'frame Mi':>10} {'step Mi':>10} {'ratio':>6} {'frames':>7} {'step/frame':>11} "
          f"{'rest/frame':>11}")
    ratios = {}
    for level in levels:
        if level not in found:
            print(f"{level:>5}  no profile (the solution did not play)")
            continue
        total, step, water = found[level]
        ratios[level] = total / step if step else float("inf")
        mark = "" if ratios[level] <= GOAL else "  above the goal"
        n = frames.get(level, 0)
        per = f"{step / n:>11,.0f} {(total - step) / n:>11,.0f}" if n else f"{'':>11} {'':>11}"
        if water and n:
            mark += f"  (step includes buoyancy, {water / n:,.0f}/frame)"
        print(f"{level:>5} {total / 1e6:>10.2f} {step / 1e6:>10.2f} {ratios[level]:>6.3f} {n:>7} {per}{mark}")
    if ratios:
        worst = max(ratios, key=ratios.get)
        print(f"median {statistics.median(ratios.values()):.3f}, worst level {worst} "
              f"({ratios[worst]:.3f}); goal {GOAL}")
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)
    ok = not failed and len(ratios) == len(levels) and all(r <= GOAL for r in ratios.values())
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
