#!/usr/bin/env python3
"""The `reuso-inspect diff --html` page in a real browser.

Copies the managed example, changes the copy (a preview's image, a symbol's name, a new
specification), writes the page of `diff` between the example and the copy with the built
inspector, opens it in headless Chromium through Debian's chromedriver and checks what a
library administrator relies on: both previews of the changed preview decode and stand side by
side, the summary table counts what the JSON report counts, every reported item is on the page,
and the page loads nothing from outside. A diff of the example against itself says that nothing
differs. Saves a screenshot as <out>/diff-managed.png.

Exit status: 0 passed, 1 failed, 77 skipped (no chromium or chromedriver).
Standard library only; builds nothing. The browser is driven as tree_page_test.py drives it.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tree_page_test import check  # noqa: E402
from webdriver import run_in_browser  # noqa: E402

IMAGES_SCRIPT = """
return Array.from(document.images).map((image) => {
  const box = image.getBoundingClientRect();
  return {complete: image.complete, width: image.naturalWidth, side: image.closest("figure").className,
          item: image.closest("li.item").querySelector(":scope > code.key").textContent,
          left: box.left, top: box.top, right: box.right};
});
"""

SUMMARY_SCRIPT = """
return Array.from(document.querySelectorAll("#summary tbody tr")).map((row) => ({
  kind: row.dataset.kind, counts: Array.from(row.querySelectorAll("td")).map((cell) => Number(cell.textContent))}));
"""

ITEMS_SCRIPT = """
return Array.from(document.querySelectorAll("section.kind")).map((section) => ({
  kind: section.dataset.kind,
  added: section.querySelectorAll("li.added").length,
  removed: section.querySelectorAll("li.removed").length,
  changed: section.querySelectorAll("li.changed").length}));
"""

RESOURCES_SCRIPT = """
return performance.getEntriesByType("resource").map((entry) => entry.name)
  .filter((name) => !name.startsWith("data:"));
"""


def changed_copy(examples, out):
    """A copy of the managed example with a new preview, a renamed symbol and a specification."""
    copy = os.path.join(out, "managed-changed")
    shutil.rmtree(copy, ignore_errors=True)
    shutil.copytree(os.path.join(examples, "managed"), copy)
    shutil.copyfile(os.path.join(copy, "data", "gate_valve.png"),
                    os.path.join(copy, "data", "ball_valve.jpg"))
    server_file = os.path.join(copy, "server.json")
    with open(server_file, encoding="utf-8") as file:
        server = json.load(file)
    for entry in server["objects"]:
        if entry["id"] == "ICO-0001":
            entry["attributes"]["1001"] = "Gate valve, <flanged> & \"welded\""
    with open(server_file, "w", encoding="utf-8") as file:
        json.dump(server, file)
    with open(os.path.join(copy, "app", "library", "specifications", "CS600.xml"), "w") as file:
        file.write('<Specification name="CS600"/>\n')
    return os.path.join(copy, "profile.json")


def write_page(arguments, name, old, new):
    page = os.path.join(arguments.out, f"diff-{name}.html")
    command = [arguments.inspect, "--json", "diff", old, new, "--html", page]
    run = subprocess.run(command, capture_output=True, text=True, timeout=120)
    check(run.returncode in (0, 1), f"{' '.join(command)} exited {run.returncode}: {run.stderr}")
    report = json.loads(run.stdout)
    check(report.get("html") == page, f"the report names the page {report.get('html')!r}")
    return page, report


def kinds_of(report):
    return {kind: lists for kind, lists in report.items()
            if isinstance(lists, dict) and "added" in lists}


def check_previews(driver):
    images = driver.script(IMAGES_SCRIPT)
    broken = [image["item"] for image in images if not image["complete"] or image["width"] <= 0]
    check(not broken, f"previews that do not decode: {broken}")
    by_item = {}
    for image in images:
        by_item.setdefault(image["item"], {})[image["side"]] = image
    pair = by_item.get("PID_VALVES::ICO-0004", {})
    check(set(pair) == {"before", "after"},
          f"the changed preview shows {sorted(pair)}, not both sides: {by_item}")
    before, after = pair["before"], pair["after"]
    check(abs(before["top"] - after["top"]) < 1 and before["right"] <= after["left"],
          f"the two previews do not stand side by side: {before} {after}")
    return len(images)


def check_counts(driver, report):
    kinds = kinds_of(report)
    summary = {row["kind"]: row["counts"] for row in driver.script(SUMMARY_SCRIPT)}
    expected = {kind: [len(lists["added"]), len(lists["removed"]), len(lists["changed"])]
                for kind, lists in kinds.items()}
    check(summary == expected, f"the summary counts {summary}, the report {expected}")
    sections = {section["kind"]: [section["added"], section["removed"], section["changed"]]
                for section in driver.script(ITEMS_SCRIPT)}
    differing = {kind: counts for kind, counts in expected.items() if any(counts)}
    check(sections == differing, f"the sections hold {sections}, the report {differing}")
    return sum(sum(counts) for counts in differing.values())


def check_diff_pages(driver, arguments):
    example = os.path.join(arguments.examples, "managed", "profile.json")
    page, report = write_page(arguments, "managed", example,
                              changed_copy(arguments.examples, arguments.out))
    driver.open("file://" + page)
    previews = check_previews(driver)
    items = check_counts(driver, report)
    outside = driver.script(RESOURCES_SCRIPT)
    check(not outside, f"the page loaded {outside}")
    shot = os.path.join(arguments.out, "diff-managed.png")
    driver.screenshot(shot)

    same, report = write_page(arguments, "same", example, example)
    driver.open("file://" + same)
    check(check_counts(driver, report) == 0, "the same library differs")
    verdict = driver.script(
        "const v = document.querySelector('.verdict'); return v && v.textContent;")
    check(verdict == "The two libraries do not differ.", f"the verdict is {verdict!r}")
    print(f"diff page: {previews} previews decode, the changed one side by side; "
          f"{items} items as the report counts them; screenshot {shot}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--inspect", required=True, help="the built reuso-inspect")
    parser.add_argument("--examples", required=True, help="the examples folder")
    parser.add_argument("--out", required=True, help="where pages and screenshots go")
    arguments = parser.parse_args()
    # The page names the library's files by absolute paths; so must what it is compared with.
    for name in ("inspect", "examples", "out"):
        setattr(arguments, name, os.path.abspath(getattr(arguments, name)))
    os.makedirs(arguments.out, exist_ok=True)
    return run_in_browser(check_diff_pages, arguments,
                          os.path.join(arguments.out, "chromedriver.log"))


if __name__ == "__main__":
    sys.exit(main())
