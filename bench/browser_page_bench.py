#!/usr/bin/env python3
"""The tree page in headless Chromium against a plain page of the same names.

For each size (items of a generated tree report, tests/browser/generated_library.py) it
writes the tree page (reuso-tree-page) and a plain page that lists the same names as static
rows with a search box that hides the rows that do not match (the floor of showing them),
and measures in the same browser:
  - page bytes per item, previews excluded;
  - DOMContentLoaded (the median of --loads fresh loads, the two pages in turns);
  - a keystroke in the search box to the painted filtered view: performance.now() around
    the input event to a task queued by the next animation frame's callback, which runs
    once that frame's style, layout and paint are done; the median of --rounds times 20
    keystrokes, the two pages taking turns, each turn on a fresh load. Frames are drawn as
    soon as they are ready (UNTHROTTLED_FRAMES), so the time is the page's work, not the
    wait for the display's next frame.
With --library-items it also times `reuso-inspect tree --html` of a generated managed
library of that many items against `tree --json` of the same library, with the peak memory
(maximum resident set) of each.

Prints one JSON document. Exit status 0, 1 on a failure, 77 when chromium or chromedriver is
missing. Standard library only.
"""

import argparse
import html
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "browser"))
from generated_library import large_report, write_managed_library  # noqa: E402
from webdriver import Failure, WebDriver, browser_programs  # noqa: E402

SKIPPED = 77
# Frames drawn as soon as they are ready, not at the display's rate: otherwise a keystroke's
# time to the painted view is rounded up to the next frame (a sixtieth of a second), and two
# pages that both finish within one frame read alike whatever their work.
UNTHROTTLED_FRAMES = ("--disable-frame-rate-limit", "--disable-gpu-vsync")
KEYSTROKES = list("valve 9 of gro") + ["Backspace"] * 6

PLAIN_SCRIPT = """
const box = document.getElementById("search");
const rows = Array.from(document.querySelectorAll("#rows > div"));
const keys = rows.map((row) => row.textContent.toLowerCase());
box.addEventListener("input", () => {
  const query = box.value.trim().toLowerCase();
  rows.forEach((row, i) => { row.hidden = query !== "" && !keys[i].includes(query); });
});
"""

# Types the keystrokes into the search box one at a time and answers each one's time.
KEYSTROKE_SCRIPT = """
const [keys, done] = [arguments[0], arguments[arguments.length - 1]];
const box = document.getElementById("search");
const times = [];
const painted = () => new Promise((resolve) => requestAnimationFrame(() => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => resolve(performance.now());
  channel.port2.postMessage(null);
}));
(async () => {
  box.value = "";
  await painted();
  for (const key of keys) {
    box.value = key === "Backspace" ? box.value.slice(0, -1) : box.value + key;
    const start = performance.now();
    box.dispatchEvent(new Event("input", {bubbles: true}));
    times.push(await painted() - start);
  }
  done(times);
})();
"""


def plain_page(report):
    """The names of the report's items as static rows, with a search that hides rows."""
    names = []

    def walk(item):
        names.append(item["name"])
        for child in item["children"]:
            walk(child)
    walk(report["tree"])
    rows = "\n".join(f"<div>{html.escape(name)}</div>" for name in names)
    return ("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>names</title>"
            "</head><body><input type=\"search\" id=\"search\" aria-label=\"Search\">"
            f"<div id=\"rows\">\n{rows}\n</div><script>{PLAIN_SCRIPT}</script></body></html>\n")


def loaded_ms(driver, page):
    driver.open("file://" + urllib.parse.quote(page))
    return driver.script("const [entry] = performance.getEntriesByType('navigation');"
                         "return entry.domContentLoadedEventEnd;")


def page_bytes_without_previews(page):
    with open(page, encoding="utf-8") as file:
        text = file.read()
    previews = sum(len(part.split('"', 1)[0]) for part in text.split('"uri":"')[1:])
    return len(text.encode()) - previews


def measure_pages(driver, tree_page, folder, items, loads, rounds):
    symbols = max(1, -(-(items - 101) // 100))  # 100 folders below the root
    report = large_report(100, symbols)
    count = 1 + 100 + 100 * symbols
    report_file = os.path.join(folder, f"report-{items}.json")
    with open(report_file, "w", encoding="utf-8") as file:
        json.dump(report, file)
    page = os.path.join(folder, f"tree-{items}.html")
    run = subprocess.run([tree_page, report_file, page], capture_output=True, text=True)
    if run.returncode != 0:
        raise Failure(f"reuso-tree-page exited {run.returncode}: {run.stderr}")
    plain = os.path.join(folder, f"plain-{items}.html")
    with open(plain, "w", encoding="utf-8") as file:
        file.write(plain_page(report))
    result = {"items": count,
              "pageBytesPerItem": page_bytes_without_previews(page) / count,
              "plainBytesPerItem": os.path.getsize(plain) / count}
    pages = (("page", page), ("plain", plain))
    # Fresh loads of the two pages in turns as well: the first load of a page reads its file
    # from disk, and a load's time swings with the moment.
    load_times = {name: [] for name, _ in pages}
    for _ in range(loads):
        for name, path in pages:
            load_times[name].append(loaded_ms(driver, path))
    for name, _ in pages:
        result[f"{name}DomContentLoadedMs"] = statistics.median(load_times[name])
    # The keystrokes on the two pages in turns, each turn on a fresh load, so that what else
    # the machine does at one moment weighs on both pages alike.
    times = {name: [] for name, _ in pages}
    for _ in range(rounds):
        for name, path in pages:
            loaded_ms(driver, path)
            times[name] += driver.async_script(KEYSTROKE_SCRIPT, KEYSTROKES)
    for name, _ in pages:
        result[f"{name}KeystrokeMs"] = statistics.median(times[name])
    return result


def run_measured(command):
    """(seconds, peak resident kilobytes) of a command run to its end."""
    started = time.monotonic()
    with open(os.devnull, "wb") as null:
        process = subprocess.Popen(command, stdout=null, stderr=null)
        _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise Failure(f"{' '.join(command)} exited {os.waitstatus_to_exitcode(status)}")
    return time.monotonic() - started, usage.ru_maxrss


def measure_inspector(inspect, examples, folder, items):
    symbols = (items - 31) // 120 - 1  # the example's own 31 items, 120 classes
    profile = write_managed_library(examples, os.path.join(folder, "library"), 120, symbols)
    json_seconds, json_peak = run_measured([inspect, "--json", "--profile", profile, "tree"])
    html_seconds, html_peak = run_measured(
        [inspect, "--profile", profile, "tree", "--html", os.path.join(folder, "library.html")])
    return {"items": 31 + 120 * (symbols + 1), "jsonSeconds": json_seconds,
            "htmlSeconds": html_seconds, "jsonPeakKb": json_peak, "htmlPeakKb": html_peak}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tree-page", required=True, help="the built reuso-tree-page")
    parser.add_argument("--inspect", help="the built reuso-inspect (with --library-items)")
    parser.add_argument("--examples", help="the examples folder (with --library-items)")
    parser.add_argument("--sizes", default="10000,100000")
    parser.add_argument("--loads", type=int, default=7)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--library-items", type=int, default=0)
    arguments = parser.parse_args()
    try:
        chromium, chromedriver, missing = browser_programs()
    except Failure as failure:
        print(f"browser benchmark: {failure}", file=sys.stderr)
        return 1
    if missing:
        print(f"browser benchmark skipped: {missing}", file=sys.stderr)
        return SKIPPED
    results = {}
    with tempfile.TemporaryDirectory(prefix="reuso-page-bench-") as folder, \
            open(os.path.join(folder, "chromedriver.log"), "wb") as log:
        driver = None
        try:
            driver = WebDriver(chromedriver, chromium, log, window=(1280, 900),
                               extra_arguments=UNTHROTTLED_FRAMES)
            for size in (int(size) for size in arguments.sizes.split(",")):
                results[str(size)] = measure_pages(driver, arguments.tree_page, folder, size,
                                                   arguments.loads, arguments.rounds)
            driver.close()
            driver = None
            if arguments.library_items:
                results["inspector"] = measure_inspector(arguments.inspect, arguments.examples,
                                                         folder, arguments.library_items)
        except Failure as failure:
            print(f"browser benchmark: {failure}", file=sys.stderr)
            return 1
        finally:
            if driver:
                driver.close()
    print(json.dumps(results, indent=1))
    return 0


if __name__ == "__main__":
    sys.exit(main())
