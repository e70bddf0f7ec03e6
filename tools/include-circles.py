#!/usr/bin/env python3
"""Finds the include circles of a source folder: classes whose files include one another round.

A class is a header with its source files: Foo.h, Foo.cpp and the task files FooTask.cpp (a
source belongs to the longest header name it starts with). Class A uses class B when a file of A
includes B.h. Classes that reach one another through such uses form one circle (a strongly
connected component); the larger a circle, the more one has to read to change any of it.

    tools/include-circles.py [FOLDER ...] [--max N] [--all]

prints the circles of more than one class in FOLDER (default: app), largest first, with their
files and lines. With --max N it fails (exit status 1) when a circle has more than N classes.
"""
import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def source_files(folders):
    for folder in folders:
        for root, _, names in os.walk(folder):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.join(root, name)


def class_of(path, headers):
    """The class a file belongs to: its own header's name, or the longest header name it starts with."""
    stem = os.path.splitext(os.path.basename(path))[0]
    if stem in headers:
        return stem
    owners = [h for h in headers if stem.startswith(h)]
    return max(owners, key=len) if owners else stem


def read_classes(folders):
    files = list(source_files(folders))
    headers = {os.path.splitext(os.path.basename(f))[0] for f in files if f.endswith(".h")}
    classes = {}
    for path in files:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        entry = classes.setdefault(class_of(path, headers), {"files": [], "lines": 0, "uses": set()})
        entry["files"].append(path)
        entry["lines"] += text.count("\n")
        for included in INCLUDE.findall(text):
            name = os.path.splitext(os.path.basename(included))[0]
            if included.endswith(".h") and name in headers:
                entry["uses"].add(name)
    for name, entry in classes.items():
        entry["uses"] = {u for u in entry["uses"] if u in classes and u != name}
    return classes


def circles(classes):
    """Tarjan's strongly connected components, without recursion."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []
    counter = 0
    for start in sorted(classes):
        if start in index:
            continue
        work = [(start, iter(sorted(classes[start]["uses"])))]
        index[start] = low[start] = counter
        counter += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, uses = work[-1]
            advanced = False
            for used in uses:
                if used not in index:
                    index[used] = low[used] = counter
                    counter += 1
                    stack.append(used)
                    on_stack.add(used)
                    work.append((used, iter(sorted(classes[used]["uses"]))))
                    advanced = True
                    break
                if used in on_stack:
                    low[node] = min(low[node], index[used])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[node])
            if low[node] == index[node]:
                component = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    component.append(member)
                    if member == node:
                        break
                found.append(sorted(component))
    return sorted(found, key=len, reverse=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folders", nargs="*", default=["app"])
    parser.add_argument("--max", type=int, help="fail when a circle has more classes than this")
    parser.add_argument("--all", action="store_true", help="list the files of every circle")
    args = parser.parse_args()

    classes = read_classes(args.folders)
    found = [c for c in circles(classes) if len(c) > 1]
    largest = len(found[0]) if found else 1
    print(f"{len(classes)} classes; largest include circle: {largest} classes")
    for number, component in enumerate(found):
        files = sum(len(classes[c]["files"]) for c in component)
        lines = sum(classes[c]["lines"] for c in component)
        print(f"\n{len(component)} classes, {files} files, {lines} lines: {' '.join(component)}")
        if args.all or number == 0:
            for member in component:
                uses = sorted(u for u in classes[member]["uses"] if u in component)
                print(f"  {member} -> {' '.join(uses)}")
    if args.max is not None and largest > args.max:
        print(f"\nan include circle has {largest} classes, more than {args.max}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
