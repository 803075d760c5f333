#!/usr/bin/env python3
"""The navigator tree's HTML page in a real browser.

Writes `reuso-inspect tree --html` pages with the built inspector (and, for a 100,000-item
tree, the page of a generated report with reuso-tree-page), opens each in headless Chromium
through Debian's chromedriver and checks what a library administrator relies on. One group
of checks a run (--check):

  examples       both examples: the page holds the report's items, reasons and counts;
                 folders start open down to the second level; expand and collapse all;
                 every embedded image decodes; search and the shown/hidden filters narrow
                 the tree; the details pane; nothing is loaded from outside
  keyboard       arrows, Home, End, Enter for details, / to search, Escape to clear, and
                 deep links (#ID opens the folders above the item and selects it)
  large          a 100,000-item tree: only the rows in view are in the document, search
                 and deep links work; the load and a keystroke are timed (printed only)
  all-specs      tree --all-specs: the switcher shows each specification's tree, and the
                 differences view lists what diff-specs lists
  accessibility  axe-core (installed into the build folder by scripts/setup.sh --browser)
                 finds no serious or critical violation on the pages

Screenshots go to --out. Exit status: 0 passed, 1 failed, 77 skipped (no chromium,
chromedriver, or for the accessibility audit axe-core). Standard library only.
"""

import argparse
import json
import os
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated_library import large_report  # noqa: E402
from webdriver import SKIPPED, Failure, run_in_browser  # noqa: E402


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- what the page holds -------------------------------------------------------------

MODEL_SCRIPT = """
const {tree, state, data} = window.reusoTreePage;
const states = data.views[state.view].states;
return Array.from({length: tree.size}, (_, i) => ({
  id: tree.id[i], state: states[i],
  reason: states[i] >= 2 ? data.reasons[states[i] - 2][1] : null}));
"""

FLAT_SCRIPT = """
const {tree, state} = window.reusoTreePage;
return state.flat.rows.map((i) => tree.id[i]);
"""

DOM_ROWS_SCRIPT = """
return Array.from(document.querySelectorAll('#rows > [role=treeitem]')).map((row) => ({
  id: row.title, level: Number(row.getAttribute('aria-level')),
  expanded: row.getAttribute('aria-expanded'), selected: row.getAttribute('aria-selected'),
  active: row.classList.contains('active'), domId: row.id}));
"""

PREVIEWS_SCRIPT = """
const done = arguments[arguments.length - 1];
const uris = window.reusoTreePage.data.previews.map((preview) => preview.uri);
Promise.all(uris.map((uri) => new Promise((resolve) => {
  const image = new Image();
  image.onload = () => resolve(image.naturalWidth);
  image.onerror = () => resolve(0);
  image.src = uri;
}))).then(done);
"""

RESOURCES_SCRIPT = """
return performance.getEntriesByType("resource").map((entry) => entry.name)
  .filter((name) => !name.startsWith("data:"));
"""


def preorder(item, level=0):
    """(item, level) of the report's tree in the navigator's order."""
    yield item, level
    for child in item["children"]:
        yield from preorder(child, level + 1)


def initially_open(tree):
    """The ids a new page shows: folders are open on the first two levels."""
    shown = []

    def walk(item, level):
        shown.append(item["id"])
        if item["kind"] == "folder" and level < 2:
            for child in item["children"]:
                walk(child, level + 1)
    walk(tree, 0)
    return shown


def narrowed(tree, keep):
    """The ids of the items keep(item) accepts and of the folders above them, in order."""
    found = []

    def walk(item):
        below = [i for child in item["children"] for i in walk(child)]
        return [item["id"], *below] if below or keep(item) else []
    found = walk(tree)
    return found


def write_page(arguments, name, profile, options):
    page = os.path.join(arguments.out, f"{name}.html")
    command = [arguments.inspect, "--json", "--profile", profile, "tree", *options, "--html", page]
    run = subprocess.run(command, capture_output=True, text=True, timeout=600)
    check(run.returncode == 0, f"{' '.join(command)} exited {run.returncode}: {run.stderr}")
    report = json.loads(run.stdout)
    check(os.path.abspath(report.get("html", "")) == os.path.abspath(page),
          f"the report names the page {report.get('html')!r}")
    return page, report


def open_page(driver, page, anchor=""):
    driver.open("file://" + urllib.parse.quote(page) + anchor)
    check(driver.script("return Boolean(window.reusoTreePage);"),
          f"{page}: the page's script did not run")


def select_option(driver, select, value):
    driver.click(f"{select} option[value='{value}']")


def examples(arguments):
    return [
        ("managed", os.path.join(arguments.examples, "managed", "profile.json"),
         "gATE valve", "PID_VALVES::ICO-0001"),
        ("native", os.path.join(arguments.examples, "native", "profile.json"),
         "centrifugal", None),
    ]


# --- checks --------------------------------------------------------------------------

def check_holds_the_report(driver, name, report):
    model = driver.script(MODEL_SCRIPT)
    expected = [item for item, _ in preorder(report["tree"])]
    check([item["id"] for item in model] == [item["id"] for item in expected],
          f"{name}: the page's items are not the report's, in its order")
    for on_page, item in zip(model, expected):
        if item["shown"]:
            check(on_page["state"] == 1, f"{name}: {item['id']} is shown, the page hides it")
        else:
            check(on_page["reason"] == item["reason"]["text"],
                  f"{name}: {item['id']} carries {on_page['reason']!r}, not its reason")
    counts = driver.script("return ['shown-count', 'hidden-count'].map("
                           "(id) => Number(document.getElementById(id).textContent));")
    check(counts == [report["shownCount"], report["hiddenCount"]],
          f"{name}: the page counts {counts} shown and hidden items")
    facts = driver.script("return document.getElementById('facts').textContent;")
    for fact in ("Profile", "Library", "Mode" + report["mode"], "Made"):
        check(fact in facts, f"{name}: the header does not name {fact!r}: {facts!r}")


def check_opening_and_folding(driver, name, report):
    check(driver.script(FLAT_SCRIPT) == initially_open(report["tree"]),
          f"{name}: the page does not open with the first two levels of folders open")
    rows = driver.script(DOM_ROWS_SCRIPT)
    check(0 < len(rows) <= len(driver.script(FLAT_SCRIPT)), f"{name}: {len(rows)} rows drawn")
    levels = {item["id"]: level + 1 for item, level in preorder(report["tree"])}
    for row in rows:
        check(row["level"] == levels[row["id"]], f"{name}: {row['id']} has aria-level {row['level']}")
    driver.click("#collapse-all")
    check(driver.script(FLAT_SCRIPT) == [report["tree"]["id"]], f"{name}: collapse all")
    driver.click("#expand-all")
    check(driver.script(FLAT_SCRIPT) == [item["id"] for item, _ in preorder(report["tree"])],
          f"{name}: expand all does not show every item")


def check_previews(driver, name):
    widths = driver.async_script(PREVIEWS_SCRIPT)
    check(widths, f"{name}: the page embeds no preview")
    check(all(width > 0 for width in widths), f"{name}: previews that do not decode: {widths}")
    return len(widths)


def check_narrowing(driver, name, report, query):
    driver.type_into("#search", query)
    text = query.strip().lower()
    expected = narrowed(report["tree"], lambda item: text in item["name"].lower()
                        or text in item["id"].lower())
    check(len(expected) > 1, f"{name}: {query!r} matches nothing in the report")
    check(driver.script(FLAT_SCRIPT) == expected,
          f"{name}: for {query!r} the page shows {driver.script(FLAT_SCRIPT)}, not {expected}")
    driver.press("Escape")
    check(driver.script("return document.getElementById('search').value;") == "",
          f"{name}: Escape does not clear the search")
    check(driver.script(FLAT_SCRIPT) == initially_open(report["tree"]),
          f"{name}: clearing the search does not bring the tree back")
    for value, keep in (("hidden", lambda item: not item["shown"]),
                        ("shown", lambda item: item["shown"])):
        select_option(driver, "#state-filter", value)
        check(driver.script(FLAT_SCRIPT) == narrowed(report["tree"], keep),
              f"{name}: the filter {value!r} does not leave the {value} items")
    select_option(driver, "#state-filter", "all")


def check_details(driver, name, report, item_id):
    item = next(item for item, _ in preorder(report["tree"]) if item["id"] == item_id)
    index = driver.script("return window.reusoTreePage.tree.byId.get(arguments[0]);", item_id)
    driver.script("window.location.hash = '#' + encodeURIComponent(arguments[0]);", item_id)
    time.sleep(0.2)
    details = driver.script("return document.getElementById('details-body').innerText;")
    check(item["name"] in details and item_id in details,
          f"{name}: the details of {item_id} do not name it: {details!r}")
    check(driver.script("return window.reusoTreePage.state.selected;") == index,
          f"{name}: the deep link does not select {item_id}")
    return details


def inspect_example(driver, arguments, name, profile, query, detailed):
    page, report = write_page(arguments, f"tree-{name}", profile, [])
    open_page(driver, page)
    check_holds_the_report(driver, name, report)
    check_opening_and_folding(driver, name, report)
    driver.open("file://" + urllib.parse.quote(page))
    check_narrowing(driver, name, report, query)
    previews = check_previews(driver, name)
    outside = driver.script(RESOURCES_SCRIPT)
    check(not outside, f"{name}: the page loaded {outside}")
    driver.screenshot(os.path.join(arguments.out, f"tree-{name}.png"))
    if detailed is None:
        detailed = next(item["id"] for item, _ in preorder(report["tree"])
                        if item["kind"] != "folder" and item.get("imageFile"))
    check_details(driver, name, report, detailed)
    driver.screenshot(os.path.join(arguments.out, f"details-{name}.png"))
    print(f"{name}: {len(list(preorder(report['tree'])))} items as in the report, "
          f"{previews} previews decode, search and filters narrow the tree; screenshots "
          f"tree-{name}.png, details-{name}.png")


def run_examples(driver, arguments):
    for name, profile, query, detailed in examples(arguments):
        inspect_example(driver, arguments, name, profile, query, detailed)


def active_id(driver):
    return driver.script("""
      const {tree, state} = window.reusoTreePage;
      const pane = document.getElementById('tree');
      const row = document.getElementById(pane.getAttribute('aria-activedescendant') || '');
      return {active: state.active < 0 ? null : tree.id[state.active],
              drawn: row ? row.title : null,
              focused: document.activeElement.id};""")


def run_keyboard(driver, arguments):
    name, profile = "managed", os.path.join(arguments.examples, "managed", "profile.json")
    page, report = write_page(arguments, "keys-managed", profile, [])
    open_page(driver, page)
    rows = initially_open(report["tree"])
    driver.script("document.getElementById('tree').focus();")
    expect_at = lambda id_, why: check(active_id(driver) == {"active": id_, "drawn": id_,
                                                              "focused": "tree"},
                                       f"keyboard: {why}: {active_id(driver)}, not {id_}")
    expect_at(rows[0], "focus goes to the first row")
    driver.press("ArrowDown", "ArrowDown")
    expect_at(rows[2], "ArrowDown twice")
    driver.press("End")
    expect_at(rows[-1], "End")
    driver.press("Home")
    expect_at(rows[0], "Home")
    valves = "PID_VALVES"
    while active_id(driver)["active"] != valves:
        driver.press("ArrowDown")
    driver.press("ArrowLeft")
    check(driver.script(FLAT_SCRIPT).count("PID_VALVES::ICO-0001") == 0,
          "keyboard: ArrowLeft on an open folder does not close it")
    driver.press("ArrowRight", "ArrowRight")
    expect_at("PID_VALVES::ICO-0001", "ArrowRight opens the folder, then goes to its first child")
    driver.press("ArrowLeft")
    expect_at(valves, "ArrowLeft on a symbol goes to its folder")
    driver.press("ArrowDown", "Enter")
    details = driver.script("return document.querySelector('#details-body h3').textContent;")
    check(details == "Gate valve", f"keyboard: Enter shows the details of {details!r}")
    check(driver.script("return decodeURIComponent(location.hash);") == "#PID_VALVES::ICO-0001",
          "keyboard: Enter gives the page the item's anchor")
    check([row["id"] for row in driver.script(DOM_ROWS_SCRIPT) if row["selected"] == "true"]
          == ["PID_VALVES::ICO-0001"], "keyboard: the selected row is not marked aria-selected")
    driver.press("/")
    check(active_id(driver)["focused"] == "search", "keyboard: / does not go to the search box")
    driver.press(*"ball")
    check("PID_VALVES::ICO-0004" in driver.script(FLAT_SCRIPT)
          and "PID_VALVES::ICO-0001" not in driver.script(FLAT_SCRIPT),
          "keyboard: typing after / does not search")
    driver.press("Escape")
    check(active_id(driver)["focused"] == "tree"
          and driver.script("return document.getElementById('search').value;") == "",
          "keyboard: Escape does not clear the search and go back to the tree")

    # Deep links into a folder that starts closed, and one that names nothing.
    native_page, native = write_page(arguments, "keys-native",
                                     os.path.join(arguments.examples, "native", "profile.json"), [])
    deep = next(item["id"] for item, level in preorder(native["tree"]) if level >= 3
                and item["kind"] != "folder")
    check(deep not in initially_open(native["tree"]), "keyboard: the deep item starts shown")
    open_page(driver, native_page, "#" + urllib.parse.quote(deep, safe=""))
    selected = [row["id"] for row in driver.script(DOM_ROWS_SCRIPT) if row["selected"] == "true"]
    check(selected == [deep], f"keyboard: page.html#{deep} selects {selected}")
    check(deep in driver.script("return document.getElementById('details-body').innerText;"),
          "keyboard: the deep link does not show the item's details")
    open_page(driver, native_page, "#no-such-item")
    note = driver.script("const note = document.getElementById('anchor-note');"
                         "return note.hidden ? null : note.textContent;")
    check(note == "No item of this page has the id no-such-item.",
          f"keyboard: an anchor that names nothing says {note!r}")
    print("keyboard: arrows, Home, End, Enter, /, Escape and deep links work")


def write_report_page(arguments, name, report):
    report_file = os.path.join(arguments.out, f"{name}.json")
    page = os.path.join(arguments.out, f"{name}.html")
    with open(report_file, "w", encoding="utf-8") as file:
        json.dump(report, file)
    run = subprocess.run([arguments.tree_page, report_file, page], capture_output=True, text=True,
                         timeout=600)
    check(run.returncode == 0, f"reuso-tree-page exited {run.returncode}: {run.stderr}")
    return page


def run_large(driver, arguments):
    report = large_report(100, 999)
    total = 1 + 100 + 100 * 999
    page = write_report_page(arguments, "tree-large", report)
    started = time.monotonic()
    open_page(driver, page)
    loaded = driver.script("const [entry] = performance.getEntriesByType('navigation');"
                           "return entry.domContentLoadedEventEnd;")
    check(driver.script("return window.reusoTreePage.tree.size;") == total,
          "large: the page does not hold every item")
    drawn = len(driver.script(DOM_ROWS_SCRIPT))
    check(0 < drawn < 150, f"large: {drawn} rows in the document")
    query = "valve 99 of group 1"
    started_search = time.monotonic()
    driver.type_into("#search", query)
    searched = time.monotonic() - started_search
    matches = sum(1 for item, _ in preorder(report["tree"]) if query in item["name"].lower())
    flat = driver.script(FLAT_SCRIPT)
    check(len(flat) == matches + len(set(item.split("::")[0] for item in flat if "::" in item)) + 1,
          f"large: {len(flat)} rows for {query!r}, {matches} matches")
    check(len(driver.script(DOM_ROWS_SCRIPT)) < 150, "large: the search draws every match")
    last = report["tree"]["children"][-1]["children"][-1]["id"]
    open_page(driver, page, "#" + urllib.parse.quote(last, safe=""))
    selected = [row["id"] for row in driver.script(DOM_ROWS_SCRIPT) if row["selected"] == "true"]
    check(selected == [last], f"large: the deep link to the last item selects {selected}")
    driver.screenshot(os.path.join(arguments.out, "tree-large.png"))
    print(f"large: {total} items, {drawn} rows in the document, DOMContentLoaded "
          f"{loaded:.0f} ms, opened in {time.monotonic() - started:.1f} s, a search typed in "
          f"{searched:.2f} s; screenshot tree-large.png")


def ids_of_table(driver):
    return driver.script("""
      const {tree} = window.reusoTreePage;
      return Array.from(document.querySelectorAll('#diff-table tbody tr')).map((row) => ({
        id: tree.id[Number(row.dataset.item)],
        cells: Array.from(row.querySelectorAll('td')).map((cell) => cell.textContent)}));""")


def check_all_specs(driver, arguments, example, first, second):
    """The example's --all-specs page: each view as the report's, and the differences of the
    specifications first and second as diff-specs gives them."""
    profile = os.path.join(arguments.examples, example, "profile.json")
    page, report = write_page(arguments, f"all-specs-{example}", profile, ["--all-specs"])
    names = [view["specification"] for view in report["views"]]
    open_page(driver, page)
    options = driver.script("return Array.from(document.querySelectorAll('#view option'))"
                            ".map((option) => option.textContent);")
    check(options == names, f"all-specs: the switcher offers {options}, not {names}")
    for index, view in enumerate(report["views"]):
        select_option(driver, "#view", str(index))
        driver.click("#expand-all")
        expected = [item["id"] for item, _ in preorder(view["tree"])]
        check(sorted(driver.script(FLAT_SCRIPT)) == sorted(expected),
              f"all-specs: under {view['specification']} the page shows another tree")
        shown = driver.script("return document.getElementById('shown-count').textContent;")
        check(shown == str(view["shownCount"]), f"all-specs: {view['specification']} counts {shown}")
    driver.click("#show-differences")
    select_option(driver, "#diff-a", str(names.index(first)))
    select_option(driver, "#diff-b", str(names.index(second)))
    table = ids_of_table(driver)
    run = subprocess.run([arguments.inspect, "--json", "--profile", profile, "diff-specs",
                          first, second], capture_output=True, text=True, timeout=120)
    check(run.returncode == 0, f"diff-specs exited {run.returncode}: {run.stderr}")
    differences = json.loads(run.stdout)["differences"]
    check(sorted(row["id"] for row in table) == sorted(d["id"] for d in differences),
          f"all-specs: the differences view lists {[row['id'] for row in table]}, diff-specs "
          f"{[d['id'] for d in differences]}")
    for difference in differences:
        cells = next(row["cells"] for row in table if row["id"] == difference["id"])
        for cell, side in zip(cells, (difference["a"], difference["b"])):
            reason = "shown" if side["shown"] else side["reason"]["text"]
            check(cell.endswith(reason), f"all-specs: {difference['id']} says {cell!r}, "
                  f"diff-specs {reason!r}")
    summary = driver.script("return document.getElementById('diff-summary').textContent;")
    driver.screenshot(os.path.join(arguments.out, f"differences-{example}.png"))
    print(f"all-specs: {example}: {len(names)} views switch; the differences of {first} and "
          f"{second} are diff-specs' {len(differences)} ({summary}); screenshot "
          f"differences-{example}.png")


def run_all_specs(driver, arguments):
    check_all_specs(driver, arguments, "managed", "CS150", "CS300")
    check_all_specs(driver, arguments, "native", "None", "CS150")


def run_accessibility(driver, arguments, axe):
    with open(axe, encoding="utf-8") as file:
        axe_source = file.read()
    pages = [(name, write_page(arguments, f"audit-{name}", profile, [])[0], "")
             for name, profile, _, detailed in examples(arguments)]
    profile = os.path.join(arguments.examples, "managed", "profile.json")
    all_specs = write_page(arguments, "audit-all-specs", profile, ["--all-specs"])[0]
    pages.append(("all-specs", all_specs, "#PID_VALVES%3A%3AICO-0001"))
    for name, page, anchor in pages + [("differences", all_specs, "")]:
        open_page(driver, page, anchor)
        if name == "differences":
            driver.click("#show-differences")
        driver.script(axe_source + "\nreturn true;")
        result = driver.async_script("""
          const done = arguments[arguments.length - 1];
          axe.run(document, {resultTypes: ['violations']}).then((result) => done(
            result.violations.map((v) => ({id: v.id, impact: v.impact, nodes: v.nodes.length,
                                           help: v.help}))));""")
        serious = [v for v in result if v["impact"] in ("serious", "critical")]
        check(not serious, f"accessibility: {name}: {serious}")
        print(f"accessibility: {name}: no serious or critical violation "
              f"({len(result)} of lesser impact: {[v['id'] for v in result]})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--inspect", required=True, help="the built reuso-inspect")
    parser.add_argument("--tree-page", dest="tree_page", help="the built reuso-tree-page")
    parser.add_argument("--examples", required=True, help="the examples folder")
    parser.add_argument("--out", required=True, help="where pages and screenshots go")
    parser.add_argument("--axe", help="axe-core's axe.min.js")
    parser.add_argument("--check", required=True,
                        choices=["examples", "keyboard", "large", "all-specs", "accessibility"])
    arguments = parser.parse_args()
    for name in ("inspect", "tree_page", "examples", "out", "axe"):
        if getattr(arguments, name):
            setattr(arguments, name, os.path.abspath(getattr(arguments, name)))

    if arguments.check == "accessibility" and not (arguments.axe and os.path.isfile(arguments.axe)):
        print(f"accessibility audit skipped: no axe-core at {arguments.axe} "
              "(scripts/setup.sh --browser installs it with npm)")
        return SKIPPED

    checks = {"examples": run_examples, "keyboard": run_keyboard, "large": run_large,
              "all-specs": run_all_specs,
              "accessibility": lambda driver, args: run_accessibility(driver, args, args.axe)}
    log_name = os.path.join(arguments.out, f"chromedriver-{arguments.check}.log")
    return run_in_browser(checks[arguments.check], arguments, log_name)

if __name__ == "__main__":
    sys.exit(main())
