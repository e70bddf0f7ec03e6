#!/usr/bin/env python3
"""Merges Qt translation files (.ts) by message: git merge driver.

    ts-merge.py BASE OURS THEIRS   (writes the result into OURS)

Every context and message of either side is kept once, keyed by context name, source text and
comment, except a message that one side removed and the other left as the base had it: it stays
removed. Where both sides translate the same message differently, the side that changed it from
the base wins (ours when both did). Order: ours first, then what only theirs has, each in its
own order. Exit 0; exit 1 leaves OURS untouched when a file cannot be read.
"""
import sys
import xml.etree.ElementTree as ET


def load(path):
    try:
        return ET.parse(path).getroot()
    except (ET.ParseError, FileNotFoundError):
        return None


def key(message):
    return (message.findtext("source") or "", message.findtext("comment") or "")


def translation(message):
    return message.findtext("translation") or ""


def messages(root):
    table = {}
    if root is None:
        return table
    for context in root.findall("context"):
        name = context.findtext("name") or ""
        for message in context.findall("message"):
            table[(name, key(message))] = message
    return table


def main():
    base_path, ours_path, theirs_path = sys.argv[1:4]
    base, ours, theirs = load(base_path), load(ours_path), load(theirs_path)
    if ours is None or theirs is None:
        return 1
    base_table = messages(base)
    ours_contexts = {c.findtext("name") or "": c for c in ours.findall("context")}
    ours_table = messages(ours)
    for context in theirs.findall("context"):
        name = context.findtext("name") or ""
        target = ours_contexts.get(name)
        if target is None:
            target = ET.SubElement(ours, "context")
            ET.SubElement(target, "name").text = name
            ours_contexts[name] = target
        for message in context.findall("message"):
            k = (name, key(message))
            mine = ours_table.get(k)
            old = base_table.get(k)
            if mine is None:
                if old is not None and translation(old) == translation(message):
                    continue  # we removed it; theirs only kept it
                target.append(message)
                ours_table[k] = message
                continue
            theirs_text = translation(message)
            mine_text = translation(mine)
            old_text = old.findtext("translation") if old is not None else None
            if mine_text != theirs_text and mine_text == old_text:
                mine.find("translation").text = theirs_text
    theirs_table = messages(theirs)
    for context in ours.findall("context"):
        name = context.findtext("name") or ""
        for message in list(context.findall("message")):
            k = (name, key(message))
            old = base_table.get(k)
            if k not in theirs_table and old is not None and translation(old) == translation(message):
                context.remove(message)  # they removed it; we only kept it
    with open(ours_path, "w", encoding="utf-8") as out:
        out.write(serialise(ours))
    return 0


def serialise(root):
    """The layout Qt's tools write: contexts at the margin, their parts indented by four."""
    for element in root.iter():
        element.tail = None
        if len(element):
            element.text = None
    for context in root.findall("context"):
        ET.indent(context, space="    ", level=0)
    attributes = "".join(' %s="%s"' % item for item in root.attrib.items())
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>", "<TS%s>" % attributes]
    for child in root:
        lines.append(ET.tostring(child, encoding="unicode").rstrip())
    lines.append("</TS>")
    return "\n".join(lines) + "\n"


if __name__ == "__main__":
    sys.exit(main())
