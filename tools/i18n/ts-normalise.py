#!/usr/bin/env python3
"""Folds repeated contexts of a .ts file into their first occurrence and drops repeated messages."""
import importlib.util, sys
import xml.etree.ElementTree as ET
spec = importlib.util.spec_from_file_location("tsmerge", __import__("os").path.join(__import__("os").path.dirname(__file__), "ts-merge.py"))
tsmerge = importlib.util.module_from_spec(spec); spec.loader.exec_module(tsmerge)
path = sys.argv[1]
root = ET.parse(path).getroot()
first = {}
seen = set()
for context in list(root.findall("context")):
    name = context.findtext("name") or ""
    target = first.setdefault(name, context)
    for message in list(context.findall("message")):
        k = (name, tsmerge.key(message))
        if k in seen:
            context.remove(message)
            continue
        seen.add(k)
        if target is not context:
            context.remove(message)
            target.append(message)
    if target is not context:
        root.remove(context)
open(path, "w", encoding="utf-8").write(tsmerge.serialise(root))
