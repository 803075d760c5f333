#!/usr/bin/env python3
"""The navigator tree's HTML page in a real browser.

Writes the `reuso-inspect tree --html` page of both examples with the built
inspector, opens each in headless Chromium through Debian's chromedriver
(WebDriver over HTTP), and checks what a library administrator relies on: every
preview image decodes, the search box narrows the tree as one types (by name or
id, any letter case, folders kept while a descendant matches), every hidden item
carries its reason, and the page loads nothing from outside. Saves a screenshot
of each page as <out>/tree-<example>.png.

Exit status: 0 passed, 1 failed, 77 skipped (no chromium or chromedriver).
Standard library only; builds nothing.
"""

import argparse
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.request

SKIPPED = 77
# Chromium makes its singleton socket in its temporary folder, and a socket's path must fit
# in 107 bytes: the browser gets a short folder of its own here, whatever TMPDIR the caller
# set (a test folder under a deep checkout, say).
SHORT_TEMP_ROOT = "/tmp"
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
CTRL_A, BACKSPACE = "\ue009a\ue009", "\ue003"


class Failure(Exception):
    pass


def find_program(variables, names):
    """A program named by the first set environment variable, else found on PATH.

    A setting that names no program is a mistake to report, not a reason to skip."""
    for variable in variables:
        value = os.environ.get(variable)
        if value:
            found = shutil.which(value)
            if not found:
                raise Failure(f"{variable}={value} names no program")
            return found
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    return None


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebDriver:
    """The few WebDriver commands the checks need, over plain HTTP."""

    def __init__(self, driver, chromium, log_file):
        self.port = free_port()
        self.base = f"http://127.0.0.1:{self.port}"
        self.scratch = tempfile.mkdtemp(prefix="reuso-chromium-", dir=SHORT_TEMP_ROOT)
        self.profile = os.path.join(self.scratch, "profile")
        temporary = os.path.join(self.scratch, "tmp")
        os.mkdir(temporary)
        self.process = subprocess.Popen(
            [driver, f"--port={self.port}"], stdout=log_file, stderr=subprocess.STDOUT,
            env=dict(os.environ, TMPDIR=temporary))
        self.session = None
        self._wait_ready()
        arguments = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--user-data-dir={self.profile}",
                     "--window-size=1280,1700"]
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")  # Chromium refuses to run as root otherwise.
        capabilities = {"browserName": "chrome",
                        "goog:chromeOptions": {"binary": chromium, "args": arguments}}
        answer = self._call("POST", "/session", {"capabilities": {"alwaysMatch": capabilities}})
        self.session = answer["sessionId"]

    def _wait_ready(self):
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failure(f"chromedriver ended with status {self.process.returncode}")
            try:
                if self._call("GET", "/status").get("ready"):
                    return
            except (OSError, Failure):
                pass
            time.sleep(0.1)
        raise Failure("chromedriver did not become ready within 30 s")

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=60) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            detail = json.loads(error.read() or b"{}").get("value", {})
            raise Failure(f"WebDriver {method} {path}: {detail.get('message', error)}") from None

    def command(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def open(self, url):
        self.command("POST", "/url", {"url": url})

    def script(self, source, *arguments):
        return self.command("POST", "/execute/sync", {"script": source, "args": list(arguments)})

    def type_into(self, selector, text):
        found = self.command("POST", "/element", {"using": "css selector", "value": selector})
        self.command("POST", f"/element/{found[ELEMENT]}/value", {"text": text})

    def screenshot(self, path):
        """The whole page: the window is made as tall as the page first."""
        height = max(self.script("return document.body.scrollHeight;"), 600)
        self.command("POST", "/window/rect", {"width": 1280, "height": min(height + 200, 8000)})
        with open(path, "wb") as file:
            file.write(base64.b64decode(self.command("GET", "/screenshot")))

    def close(self):
        try:
            if self.session:
                self.command("DELETE", "")
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.scratch, ignore_errors=True)


# The page's items as the checks see them: id, kind, whether hidden by the filter,
# whether visible now, and the reason text a hidden one carries.
ITEMS_SCRIPT = """
return Array.from(document.querySelectorAll("#tree li.item")).map((item) => {
  const label = item.querySelector(":scope > details > summary") || item;
  const reason = label.querySelector(":scope > .reason");
  return {id: label.querySelector(":scope > .id").textContent,
          folder: item.classList.contains("folder"),
          filteredOut: item.classList.contains("filtered-out"),
          visible: item.checkVisibility(),
          reason: reason ? reason.textContent : null};
});
"""

PREVIEWS_SCRIPT = """
return Array.from(document.images).map((image) => ({
  complete: image.complete, width: image.naturalWidth,
  item: image.closest("li.item").querySelector(":scope > .id").textContent}));
"""

RESOURCES_SCRIPT = """
return performance.getEntriesByType("resource").map((entry) => entry.name)
  .filter((name) => !name.startsWith("data:"));
"""


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for_previews(driver):
    deadline = time.monotonic() + 10
    while True:
        previews = driver.script(PREVIEWS_SCRIPT)
        if all(preview["complete"] for preview in previews) or time.monotonic() > deadline:
            return previews
        time.sleep(0.05)


def hidden_items(tree):
    """The ids of the report's hidden items with their reason texts."""
    found = {}
    if not tree["shown"]:
        found[tree["id"]] = tree["reason"]["text"]
    for child in tree["children"]:
        found.update(hidden_items(child))
    return found


def write_page(arguments, example, profile, options):
    page = os.path.join(arguments.out, f"tree-{example}.html")
    command = [arguments.inspect, "--json", "--profile", profile, "tree", *options, "--html", page]
    run = subprocess.run(command, capture_output=True, text=True, timeout=120)
    check(run.returncode == 0, f"{' '.join(command)} exited {run.returncode}: {run.stderr}")
    report = json.loads(run.stdout)
    check(report.get("html") == page, f"the report names the page {report.get('html')!r}")
    check(report["tree"] is not None, f"{example}: no tree: {report.get('note')}")
    return page, report


def check_previews(driver, example):
    previews = wait_for_previews(driver)
    check(previews, f"{example}: the page shows no preview image")
    broken = [preview["item"] for preview in previews if preview["width"] <= 0]
    check(not broken, f"{example}: previews that do not decode: {broken}")
    return len(previews)


def check_reasons(driver, example, report):
    items = driver.script(ITEMS_SCRIPT)
    expected = hidden_items(report["tree"])
    on_page = {item["id"]: item["reason"] for item in items if item["filteredOut"]}
    check(len(items) == report["shownCount"] + report["hiddenCount"],
          f"{example}: {len(items)} items on the page, the report counts "
          f"{report['shownCount'] + report['hiddenCount']}")
    check(on_page.keys() == expected.keys(),
          f"{example}: hidden on the page {sorted(on_page)}, in the report {sorted(expected)}")
    for item_id, text in expected.items():
        check(on_page[item_id] == "hidden: " + text,
              f"{example}: {item_id} carries {on_page[item_id]!r}, not its reason {text!r}")
    shown_with_reason = [item["id"] for item in items if not item["filteredOut"] and item["reason"]]
    check(not shown_with_reason, f"{example}: shown items with a reason: {shown_with_reason}")
    check(all(item["visible"] for item in items), f"{example}: items invisible before any search")
    counts = driver.script("return ['shown-count', 'hidden-count'].map("
                           "(id) => Number(document.getElementById(id).textContent));")
    check(counts == [report["shownCount"], report["hiddenCount"]],
          f"{example}: the page counts {counts} shown and hidden items")
    return len(expected)


def expected_visible(item, query):
    """What a search must leave: the items whose name or id holds the query (letter
    case ignored), and the folders above them."""
    below = set()
    for child in item["children"]:
        below |= expected_visible(child, query)
    if below or query in item["name"].lower() or query in item["id"].lower():
        below.add(item["id"])
    return below


def check_search(driver, example, report, query, matching, others):
    """Typing query leaves exactly the matching items and the folders above them."""
    driver.type_into("#search", query)
    visible = {item["id"] for item in driver.script(ITEMS_SCRIPT) if item["visible"]}
    for item_id in matching:
        check(item_id in visible, f"{example}: {item_id!r} is not shown for {query!r}")
    for item_id in others:
        check(item_id not in visible, f"{example}: {item_id!r} is still shown for {query!r}")
    expected = expected_visible(report["tree"], query.strip().lower())
    check(visible == expected,
          f"{example}: for {query!r} the page shows {sorted(visible)}, not {sorted(expected)}")
    driver.type_into("#search", CTRL_A + BACKSPACE)
    check(all(item["visible"] for item in driver.script(ITEMS_SCRIPT)),
          f"{example}: clearing the search does not bring every item back")


def inspect_page(driver, arguments, example, profile, options, searches):
    page, report = write_page(arguments, example, profile, options)
    driver.open("file://" + page)
    previews = check_previews(driver, example)
    hidden = check_reasons(driver, example, report)
    for search in searches:
        check_search(driver, example, report, *search)
    outside = driver.script(RESOURCES_SCRIPT)
    check(not outside, f"{example}: the page loaded {outside}")
    shot = os.path.join(arguments.out, f"tree-{example}.png")
    driver.screenshot(shot)
    print(f"{example}: {previews} previews decode, {hidden} hidden items carry their reasons, "
          f"{len(searches)} searches narrow the tree; screenshot {shot}")


def pages(examples):
    native = os.path.join(examples, "native")
    library = os.path.join(native, "app", "library")
    managed = os.path.join(examples, "managed")
    return [
        ("managed", os.path.join(managed, "profile.json"), [], [
            # Letter case ignored; the folders above the match stay.
            ("GATE valve", ["PID_VALVES::ICO-0001", "PID_VALVES", "PID_ROOT"],
             ["PID_VALVES::ICO-0004", "PID_NOZZLES", "PID_ARCHIVE"]),
            # Part of an id, found on a hidden item like on any other.
            ("ico-0300", ["PID_OVER_STOCK::ICO-0300", "PID_OVER_STOCK"],
             ["PID_OVER_STOCK::ICO-0301", "PID_VALVES"]),
        ]),
        ("native", os.path.join(native, "profile.json"), [], [
            ("Centrifugal", [f"{library}/symbols/pumps/centrifugal_pump.xml",
                             f"{library}/symbols/pumps", f"{library}/symbols", library],
             [f"{library}/symbols/valves", f"{library}/tees_old/reducing_tee.xml"]),
            ("VESSEL_noz", [f"{library}/nozzles/vessel_nozzles.xml|DRAIN", f"{library}/nozzles"],
             [f"{library}/nozzles/generic_nozzle.xml", f"{library}/tees_old"]),
        ]),
    ]


def page_test_arguments(description):
    """A page test's command line: the built inspector, the examples, where pages go."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--inspect", required=True, help="the built reuso-inspect")
    parser.add_argument("--examples", required=True, help="the examples folder")
    parser.add_argument("--out", required=True, help="where pages and screenshots go")
    arguments = parser.parse_args()
    # The page names the library's files by absolute paths; so must what it is compared with.
    for name in ("inspect", "examples", "out"):
        setattr(arguments, name, os.path.abspath(getattr(arguments, name)))
    return arguments


def browser_programs():
    """chromium and chromedriver, or the exit status when the test cannot run (one missing:
    skipped; a setting that names no program: failed) after a line saying why."""
    try:
        chromium = find_program(["REUSO_CHROMIUM", "CHROMIUM"], ["chromium", "chromium-browser"])
        driver_program = find_program(["REUSO_CHROMEDRIVER", "CHROMEDRIVER"], ["chromedriver"])
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    if not chromium or not driver_program:
        missing = " and ".join(name for name, found in
                               (("chromium", chromium), ("chromedriver", driver_program))
                               if not found)
        print(f"browser test skipped: {missing} not found "
              "(scripts/setup.sh --browser installs chromium and chromium-driver)")
        return SKIPPED
    return chromium, driver_program


def run_in_browser(description, checks):
    """A page test from its command line to its exit status: checks(driver, arguments) in one
    browser session; 0 passed, 1 failed (a Failure), 77 skipped (no browser)."""
    arguments = page_test_arguments(description)
    programs = browser_programs()
    if not isinstance(programs, tuple):
        return programs
    chromium, driver_program = programs
    os.makedirs(arguments.out, exist_ok=True)
    with open(os.path.join(arguments.out, "chromedriver.log"), "wb") as log:
        driver = None
        try:
            driver = WebDriver(driver_program, chromium, log)
            checks(driver, arguments)
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
        finally:
            if driver:
                driver.close()
    return 0


def check_tree_pages(driver, arguments):
    for example, profile, options, searches in pages(arguments.examples):
        inspect_page(driver, arguments, example, profile, options, searches)


def main():
    return run_in_browser(__doc__.splitlines()[0], check_tree_pages)


if __name__ == "__main__":
    sys.exit(main())
