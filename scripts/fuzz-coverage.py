#!/usr/bin/env python3
"""Line and branch coverage of some of the program's sources in a coverage
build (TAMSEL_COVERAGE): reads the counts gcov left beside each object and
prints "<lines %> <branches %>" over the sources named (paths under src/).
With FUZZ_COUNTS_DIR set, the counts are those a run wrote there (GCOV_PREFIX
with the build folder's path stripped): each note is read beside them.
Branches on exception paths (the compiler's own) are not counted.
With FUZZ_UNTAKEN set to a file name, the lines whose branches were not all
taken are listed there ("<source>:<line> <function> <taken>/<branches>"),
to see what the inputs never reach.
  fuzz-coverage.py BUILD_DIR SOURCE...
"""
import glob
import json
import os
import shutil
import subprocess
import sys


def counts(build, source):
    notes = glob.glob(os.path.join(build, "src", "CMakeFiles", "*", source + ".gcno"))
    if not notes:
        sys.exit(f"no coverage notes for {source} under {build}")
    note = notes[0]
    counts_dir = os.environ.get("FUZZ_COUNTS_DIR")
    if counts_dir:
        beside = os.path.join(counts_dir, os.path.relpath(note, build))
        os.makedirs(os.path.dirname(beside), exist_ok=True)
        shutil.copyfile(note, beside)
        note = beside
    out = subprocess.run(["gcov", "--json-format", "--stdout", "--branch-probabilities", "--demangled-names", note],
                         cwd=os.path.dirname(note), capture_output=True, check=True).stdout
    lines = covered = branches = taken = 0
    untaken = []
    for chunk in out.decode().splitlines():
        if not chunk.strip():
            continue
        for f in json.loads(chunk).get("files", []):
            if not f["file"].endswith("src/" + source):
                continue
            for line in f["lines"]:
                lines += 1
                covered += line["count"] > 0
                here = [b for b in line.get("branches", []) if not b.get("throw")]
                branches += len(here)
                hit = sum(b["count"] > 0 for b in here)
                taken += hit
                if hit < len(here):
                    function = line.get("function_name", "?")
                    untaken.append(f"{source}:{line['line_number']} {function} {hit}/{len(here)}")
    listing = os.environ.get("FUZZ_UNTAKEN")
    if listing:
        with open(listing, "a") as out_file:
            out_file.writelines(u + "\n" for u in untaken)
    return lines, covered, branches, taken


def main():
    build, sources = sys.argv[1], sys.argv[2:]
    total = [0, 0, 0, 0]
    for source in sources:
        for i, v in enumerate(counts(build, source)):
            total[i] += v
    lines, covered, branches, taken = total
    pct = lambda a, b: 100.0 * a / b if b else 0.0
    print(f"{pct(covered, lines):.1f} {pct(taken, branches):.1f}")


main()
