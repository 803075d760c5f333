#!/usr/bin/env python3
"""Generates a large library with its host profile, for the benchmarks and for timing
reuso-inspect by hand.

  bench/make-library.py managed 1000000 [FOLDER]   a managed-server snapshot of that many
                                                    classified objects
  bench/make-library.py native 100000 [FOLDER]     a native library of that many symbol files

FOLDER defaults to build/default/libraries/<kind>-<count> below the repository, where the
benchmarks keep theirs; an existing library of the same kind, size and generator version
there is kept. Then, for example:

  reuso-inspect --profile build/default/libraries/managed-1000000/profile.json line-types

Managed: every object has an item revision with a "Text" definition and an "Image" preview
dataset (a few shared files); 1 % are line types (the items of folder FLD-LINES), 20 % pipe
stocks in material classes of 1,000, the rest valves in classes of 1,000, every tenth valve
naming the first of its ten as its proxy. The specification CS150 holds the pipe stocks of
the first material class. Native: folders of 100 symbol files (six in ten definition files,
three parts with a PNG preview beside them, one single-variant archive) with nozzle, tee and
line-type folders.
"""

import json
import os
import pathlib
import shutil
import sys

VERSION = "2"
PER_CLASS = 1000
PER_FOLDER = 100
NAME, PROXY, STOCK_NAME, DISCIPLINE = 1001, 1002, 1003, 1004

# A 1x1 PNG, as a file and as an archive's base64 preview.
PNG = bytes.fromhex(
    "89504e470d0a1a0a0000000d4948445200000001000000010806000000"
    "1f15c4890000000d49444154789c63f80f000101010018dd8db00000000049454e44ae426082")
PNG_BASE64 = ("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4DwABAQEAGN2NsAAAAAB"
              "JRU5ErkJggg==")


def write(folder, relative, content):
    path = folder / relative
    path.parent.mkdir(parents=True, exist_ok=True)
    if isinstance(content, str):
        content = content.encode()
    path.write_bytes(content)


def symbol(name, kind, objects=()):
    inner = "".join(f'<Object name="{o}"/>' for o in objects)
    return f'<?xml version="1.0" encoding="UTF-8"?>\n<Symbol name="{name}" type="{kind}">{inner}</Symbol>\n'


MANAGED_CONFIGURATION = """<?xml version="1.0" encoding="UTF-8"?>
<PIDQuarnLibraryConfiguration>
  <Classification_Root_ID>PID_ROOT</Classification_Root_ID>
  <Symbol_Name_Attribute_ID>1001</Symbol_Name_Attribute_ID>
  <Proxy_Attribute_ID>1002</Proxy_Attribute_ID>
  <Line_Type_Folder_List><Folder ID="FLD-LINES"/></Line_Type_Folder_List>
  <Pipe_Stock_Class_List>{stock_classes}</Pipe_Stock_Class_List>
  <Over_Stock_Class_List><Class ID="PID_OVER_STOCK"/></Over_Stock_Class_List>
  <Pipe_Stock_Name_Attribute_ID>1003</Pipe_Stock_Name_Attribute_ID>
  <Tee_Class_List><Class ID="PID_TEES"/></Tee_Class_List>
  <Generic_Tee_Instance_ID>ICO-TEE-GENERIC</Generic_Tee_Instance_ID>
  <Generic_Instrument_Tee_Instance_ID>ICO-TEE-GENERIC</Generic_Instrument_Tee_Instance_ID>
  <Generic_Instrument_Piping_Tee_Instance_ID>ICO-TEE-GENERIC</Generic_Instrument_Piping_Tee_Instance_ID>
  <Nozzle_Class_List><Class ID="PID_NOZZLES"/></Nozzle_Class_List>
  <Generic_Nozzle_Instance_ID>ICO-NOZZLE-GENERIC</Generic_Nozzle_Instance_ID>
  <Generic_Instrument_Nozzle_Instance_ID>ICO-NOZZLE-GENERIC</Generic_Instrument_Nozzle_Instance_ID>
  <Instrumentation_Class_List><Class ID="PID_INSTRUMENTATION"/></Instrumentation_Class_List>
  <Generic_Instrumentation_Instance_ID>ICO-INSTRUMENT-GENERIC</Generic_Instrumentation_Instance_ID>
  <Specification_Folder>FLD-SPECS</Specification_Folder>
  <Hidden_Class_List><Class ID="PID_TEES"/></Hidden_Class_List>
</PIDQuarnLibraryConfiguration>
"""

SCHEMATIC_CONFIGURATION = """<?xml version="1.0" encoding="UTF-8"?>
<DiagrammingConfiguration>
  <Disciplines>
    <Discipline>
      <Name>Piping</Name>
      <Fittings>
        <Fitting name="Nozzle"><Generic>ICO-NOZZLE-GENERIC</Generic><Path></Path></Fitting>
        <Fitting name="Tee"><Generic>ICO-TEE-GENERIC</Generic><Path></Path></Fitting>
      </Fittings>
      <Connection><LineTypePath></LineTypePath></Connection>
    </Discipline>
  </Disciplines>
</DiagrammingConfiguration>
"""

MANAGED_PROFILE = {
    "mode": "managed",
    "application": "SCHEMATIC",
    "environment": {"SCHEMATIC_APP_DIR": "${PROFILE_DIR}/app"},
    "preferences": {
        "Schematic_Library_ConfigurationFile_Rules": 0,
        "Schematic_Library_ConfigurationFile_Quarn": "@DB/CFG-PID/A",
        "Schematic_DefaultDiscipline": "Piping",
        "PID_DefaultSpecification": "CS150",
        "Schematic_SpecificationsFolder_WIN": "$SCHEMATIC_APP_DIR/library/specifications",
    },
    "server": "server.json",
}


class Snapshot:
    """Writes the snapshot's text section by section, one entry a line."""

    def __init__(self, stream):
        self.stream = stream
        self.first = True

    def section(self, key, entries, last=False):
        self.stream.write(f'"{key}": [\n')
        separator = ""
        for entry in entries:
            self.stream.write(separator + json.dumps(entry, separators=(",", ":")))
            separator = ",\n"
        self.stream.write("\n]" + ("\n" if last else ",\n"))


def managed_plan(count):
    """(class id, object id, item id, attributes, kind) of every object, in class order."""
    line_types = max(count // 100, 1)
    stocks = count // 5
    valves = count - line_types - stocks
    plan = []
    for i in range(line_types):
        plan.append(("PID_LINE_TYPES", f"LT-{i:07d}", f"LTI-{i:07d}", {NAME: f"Line type {i}"}, "line"))
    for i in range(stocks):
        name = f"Pipe {1 + i % 48} in, material {i // PER_CLASS}"
        attributes = {STOCK_NAME: name, NAME: name, DISCIPLINE: "Piping"}
        plan.append((f"PID_STOCK_{i // PER_CLASS:04d}", f"PS-{i:07d}", f"PSI-{i:07d}", attributes, "stock"))
    for i in range(valves):
        attributes = {NAME: f"Valve {i}"}
        if i % 10 == 9:
            attributes[PROXY] = f"PID_VALVE_{i // PER_CLASS:04d}::VL-{i - 9:07d}"
        plan.append((f"PID_VALVE_{i // PER_CLASS:04d}", f"VL-{i:07d}", f"VLI-{i:07d}", attributes, "valve"))
    return plan


def write_managed(folder, count):
    for name, kind, objects in (("valve", 1, ["BODY"]), ("line", 2, []), ("stock", 2, []),
                                ("tee", 1, ["RUN", "BRANCH"]), ("nozzle", 4, ["FLANGE"]),
                                ("instrument", 1, ["BUBBLE"])):
        write(folder, f"data/{name}.xml", symbol(name.capitalize(), kind, objects))
        write(folder, f"data/{name}.png", PNG)
    write(folder, "data/spec_cs150.xml", '<Specification name="CS150" description="Carbon steel"/>\n')
    write(folder, "app/library/specifications/CS150.xml",
          '<?xml version="1.0" encoding="UTF-8"?>\n<Specification name="CS150" description="Carbon steel"/>\n')
    write(folder, "app/library/configure/SchematicLibraryConfiguration.xml", SCHEMATIC_CONFIGURATION)
    write(folder, "profile.json", json.dumps(MANAGED_PROFILE, indent=2) + "\n")

    plan = managed_plan(count)
    generic = [("PID_TEES", "ICO-TEE-GENERIC", "TEE-GEN", {NAME: "Generic tee"}, "tee"),
               ("PID_NOZZLES", "ICO-NOZZLE-GENERIC", "NOZ-GEN", {NAME: "Generic nozzle"}, "nozzle"),
               ("PID_INSTRUMENTATION", "ICO-INSTRUMENT-GENERIC", "INS-GEN",
                {NAME: "Generic instrument"}, "instrument")]
    classes = [{"id": "PID_ROOT"}]
    for parent in ("PID_PIPE_STOCK", "PID_OVER_STOCK", "PID_TEES", "PID_NOZZLES",
                   "PID_INSTRUMENTATION", "PID_VALVES", "PID_LINE_TYPES"):
        classes.append({"id": parent, "parents": ["PID_ROOT"]})
    seen = {c["id"] for c in classes}
    for class_id, *_ in plan:
        if class_id not in seen:
            seen.add(class_id)
            parent = "PID_PIPE_STOCK" if class_id.startswith("PID_STOCK_") else "PID_VALVES"
            classes.append({"id": class_id, "parents": [parent]})

    def item(item_id, name, kind):
        return {"id": item_id, "revision": "A", "name": name,
                "datasets": [{"kind": "Text", "file": f"data/{kind}.xml"},
                             {"kind": "Image", "file": f"data/{kind}.png"}]}

    def items():
        yield {"id": "CFG-PID", "revision": "A", "name": "Library configuration",
               "datasets": [{"kind": "Text", "file": "data/pid_library_configuration.xml",
                             "modified": "2026-03-01T10:00:00Z"}]}
        yield {"id": "SPEC-CS150", "revision": "A", "name": "CS150",
               "datasets": [{"kind": "Text", "file": "data/spec_cs150.xml"}]}
        for _, object_id, item_id, attributes, kind in generic + plan:
            yield item(item_id, attributes[NAME], kind)

    def objects():
        for class_id, object_id, item_id, attributes, _ in generic + plan:
            yield {"class": class_id, "id": object_id, "name": attributes[NAME],
                   "item": item_id + "/A", "attributes": {str(k): v for k, v in attributes.items()}}

    stock_classes = sorted({p[0] for p in plan if p[4] == "stock"})
    write(folder, "data/pid_library_configuration.xml", MANAGED_CONFIGURATION.format(
        stock_classes="".join(f'<Class ID="{c}"/>' for c in stock_classes)))
    stocks = [p for p in plan if p[0] == stock_classes[0]]
    routing = {
        "currentSpecification": "None", "currentDiscipline": 1, "libraryRootClassId": "PID_ROOT",
        "specifications": [{
            "name": "CS150", "part": "SPEC-CS150/A", "disciplines": [1], "marked": True,
            "relationships": ["ROUTING_PART_LIBRARY_ROOT_ID", stock_classes[0]],
            "tree": {"id": "PID_ROOT", "members": [], "children": [{
                "id": "PID_PIPE_STOCK", "members": [], "children": [{
                    "id": stock_classes[0],
                    "members": [f"{c}::{o}" for c, o, *_ in stocks],
                    "rows": {o: {"NPS": str(1 + n % 48)} for n, (_, o, *_) in enumerate(stocks)}}]}]}}]}

    with open(folder / "server.json", "w", encoding="utf-8") as stream:
        stream.write('{\n"serverVersion": [5, 3, 0],\n')
        snapshot = Snapshot(stream)
        snapshot.section("classes", classes)
        snapshot.section("items", items())
        snapshot.section("attributeDefinitions", [
            {"id": NAME, "name": "Symbol name"}, {"id": PROXY, "name": "Proxy symbol"},
            {"id": STOCK_NAME, "name": "Pipe stock name"}, {"id": DISCIPLINE, "name": "Discipline"}])
        snapshot.section("objects", objects())
        snapshot.section("folders", [
            {"id": "FLD-LINES", "items": [p[2] + "/A" for p in plan if p[4] == "line"]},
            {"id": "FLD-SPECS", "items": ["SPEC-CS150/A"]}])
        stream.write('"routing": ' + json.dumps(routing, separators=(",", ":")) + "\n}\n")


# The native library's profile, configuration and class definition, which the library check's
# benchmark (LibraryCheckBenchmark.cpp) starts its own library from too.
NATIVE_TEMPLATE = pathlib.Path(__file__).resolve().parent / "native-library"


def write_native(folder, count):
    library = pathlib.Path("app/library")
    shutil.copytree(NATIVE_TEMPLATE, folder, dirs_exist_ok=True)
    fittings = max(count // 25, 3)  # nozzles, tees and line types, a third each
    for prefix, kind in (("nozzles/nozzle-", 4), ("tees/tee-", 1), ("linetypes/line-", 2)):
        for i in range(fittings // 3):
            write(folder, library / f"{prefix}{i}.xml", f'<Symbol name="S{i}" type="{kind}"/>\n')
    for n in range(count - 3 * (fittings // 3)):
        base = library / f"symbols/group-{n // PER_FOLDER}/symbol-{n % PER_FOLDER}"
        name = f"Symbol {n}"
        definition = (f'<Symbol name="{name}" type="1"><Object name="BODY"/>'
                      '<Object name="STEM"/></Symbol>')
        if n % 10 in (6, 7, 8):
            write(folder, base.with_suffix(".xml"), f'<Part name="P{n}">{definition}</Part>\n')
            write(folder, base.with_suffix(".png"), PNG)
        elif n % 10 == 9:
            write(folder, base.with_suffix(".qaf"),
                  f'<SymbolArchive><Variant name="{name}">{definition}<Preview format="png">'
                  f"{PNG_BASE64}</Preview></Variant></SymbolArchive>\n")
        else:
            write(folder, base.with_suffix(".xml"), definition + "\n")


def main(arguments):
    if len(arguments) not in (2, 3) or arguments[0] not in ("managed", "native"):
        sys.exit(__doc__)
    kind, count = arguments[0], int(arguments[1])
    repository = pathlib.Path(__file__).resolve().parent.parent
    folder = pathlib.Path(arguments[2]) if len(arguments) == 3 else (
        repository / "build" / "default" / "libraries" / f"{kind}-{count}")
    stamp = folder / ".generated"
    if stamp.is_file() and stamp.read_text() == f"{kind} {count} {VERSION}\n":
        print(folder / "profile.json")
        return
    if folder.exists():
        shutil.rmtree(folder)
    folder.mkdir(parents=True)
    (write_managed if kind == "managed" else write_native)(folder, count)
    stamp.write_text(f"{kind} {count} {VERSION}\n")
    print(folder / "profile.json")


if __name__ == "__main__":
    main(sys.argv[1:])
