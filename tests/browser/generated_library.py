"""A large managed library made from the bundled managed example.

The example's folder is copied and its server snapshot given FOLDERS more classes below the
classification root with SYMBOLS classified symbols each. The symbols share the example's
gate valve (a node symbol with a preview) and, every fourth one, its 2 in pipe (a connection
symbol, which the navigator hides), so the page holds one preview however many symbols show
it. Standard library only; used by the browser tests and the browser benchmark.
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


