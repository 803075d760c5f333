"""Large trees for the browser tests and the browser benchmark.

large_report writes a tree report (the --json document of `reuso-inspect tree`) of any
size without a library behind it, for pages of large trees made by reuso-tree-page.

write_managed_library writes a large managed library made from the bundled managed example:
the example's folder is copied and its server snapshot given FOLDERS more classes below the
classification root with SYMBOLS classified symbols each. The symbols share the example's
gate valve (a node symbol with a preview) and, every fourth one, its 2 in pipe (a connection
symbol, which the navigator hides), so the page holds one preview however many symbols show
it. Standard library only.
"""

import json
import os
import shutil

ROOT_CLASS = "PID_ROOT"


def class_id(folder):
    return f"PID_GENERATED_{folder:03d}"


def symbol_id(folder, symbol):
    return f"{class_id(folder)}::ICO-{folder:03d}-{symbol:05d}"


def write_managed_library(examples, destination, folders, symbols):
    """Writes the library into destination (made anew) and returns its profile's path."""
    shutil.rmtree(destination, ignore_errors=True)
    shutil.copytree(os.path.join(examples, "managed"), destination)
    snapshot_path = os.path.join(destination, "server.json")
    with open(snapshot_path, encoding="utf-8") as file:
        snapshot = json.load(file)
    for folder in range(folders):
        snapshot["classes"].append({"id": class_id(folder), "parents": [ROOT_CLASS]})
        for symbol in range(symbols):
            pipe = symbol % 4 == 3
            name = f"{'Pipe' if pipe else 'Valve'} {symbol} of group {folder}"
            snapshot["objects"].append({
                "class": class_id(folder), "id": f"ICO-{folder:03d}-{symbol:05d}",
                "name": name, "item": "PIPE-2IN/A" if pipe else "VLV-001/A",
                "attributes": {"1001": name}})
    with open(snapshot_path, "w", encoding="utf-8") as file:
        json.dump(snapshot, file, separators=(",", ":"))
    return os.path.join(destination, "profile.json")




def large_report(folders, symbols):
    """A tree report of 1 + folders + folders * symbols items, every fourth symbol hidden."""
    children = []
    for folder in range(folders):
        items = []
        for symbol in range(symbols):
            hidden = symbol % 4 == 3
            item = {"kind": "object", "name": f"Valve {symbol} of group {folder}",
                    "id": f"PID_GROUP_{folder:03d}::ICO-{symbol:05d}", "shown": not hidden}
            if hidden:
                item["reason"] = {"code": "no-row-for-object",
                                  "text": f"node PID_GROUP_{folder:03d} has no row"}
                item["decidedBy"] = "IsICOFilterOut"
            item.update({"symbolType": 1, "imageFile": "", "children": []})
            items.append(item)
        children.append({"kind": "folder", "name": f"Group {folder}",
                         "id": f"PID_GROUP_{folder:03d}", "shown": True, "children": items})
    hidden = folders * (symbols // 4)
    return {"mode": "managed", "authoringType": -1, "specification": "None", "designer": False,
            "tree": {"kind": "folder", "name": "PID_ROOT", "id": "PID_ROOT", "shown": True,
                     "children": children},
            "shownCount": 1 + folders + folders * symbols - hidden, "hiddenCount": hidden,
            "memberViewItemTitle": ""}
