#!/usr/bin/env python3
"""Checks android/app/src/main/AndroidManifest.xml: well-formed XML, the one launcher activity
(the game's SDLActivity subclass, landscape, full screen, exported), OpenGL ES 2 and no
permission. Prints what is wrong and exits 1."""
import sys
import xml.etree.ElementTree as ET

A = "{http://schemas.android.com/apk/res/android}"


def main(path):
    problems = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        print(f"manifest: {path}: not well-formed XML: {e}")
        return 1
    if root.tag != "manifest":
        problems.append(f"the root element is <{root.tag}>, not <manifest>")
    if root.get("package") != "org.arena.game":
        problems.append("the package is not org.arena.game")
    for p in root.iter("uses-permission"):
        problems.append(f"asks for the permission {p.get(A + 'name')}, which the game does not use")
    if not any(f.get(A + "glEsVersion") == "0x00020000" for f in root.iter("uses-feature")):
        problems.append("does not declare OpenGL ES 2")
    app = root.find("application")
    if app is None:
        problems.append("no <application>")
        activities = []
    else:
        activities = app.findall("activity")
        if "Fullscreen" not in (app.get(A + "theme") or ""):
            problems.append("the application's theme is not a full-screen one")
    if len(activities) != 1:
        problems.append(f"{len(activities)} activities, not 1")
    for act in activities:
        if act.get(A + "name") != "org.arena.game.ArenaActivity":
            problems.append(f"the activity is {act.get(A + 'name')}, not org.arena.game.ArenaActivity")
        if "landscape" not in (act.get(A + "screenOrientation") or "").lower():
            problems.append("the activity is not landscape")
        if act.get(A + "exported") != "true":
            problems.append("the launcher activity is not exported (required from API 31)")
        actions = {a.get(A + "name") for a in act.iter("action")}
        categories = {c.get(A + "name") for c in act.iter("category")}
        if "android.intent.action.MAIN" not in actions or "android.intent.category.LAUNCHER" not in categories:
            problems.append("the activity is not the launcher's")
    for p in problems:
        print(f"manifest: {p}")
    if not problems:
        print(f"manifest: {path}: one landscape full-screen launcher activity, no permission")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
