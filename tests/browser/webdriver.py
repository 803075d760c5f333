"""Debian's chromium, headless, driven through chromedriver (WebDriver over HTTP).

Standard library only. Chromium keeps a singleton socket in its profile folder, whose path
must fit in 107 bytes, so its profile and temporary folder are short folders of their own
under /tmp (made with mkdtemp, removed at close) whatever TMPDIR the caller has.
"""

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

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
KEYS = {"ArrowDown": "\ue015", "ArrowUp": "\ue013", "ArrowRight": "\ue014",
        "ArrowLeft": "\ue012", "Home": "\ue011", "End": "\ue010", "Enter": "\ue007",
        "Escape": "\ue00c", "Backspace": "\ue003", "Control": "\ue009"}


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


def browser_programs():
    """(chromium, chromedriver, why not): the programs, or None and why they cannot be had.

    Raises Failure for a setting that names no program."""
    chromium = find_program(["REUSO_CHROMIUM", "CHROMIUM"], ["chromium", "chromium-browser"])
    driver = find_program(["REUSO_CHROMEDRIVER", "CHROMEDRIVER"], ["chromedriver"])
    if chromium and driver:
        return chromium, driver, None
    missing = " and ".join(name for name, found in
                           (("chromium", chromium), ("chromedriver", driver)) if not found)
    return None, None, (f"{missing} not found (scripts/setup.sh --browser installs chromium "
                        "and chromium-driver)")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebDriver:
    """The few WebDriver commands the tests and benchmarks need."""

    def __init__(self, driver, chromium, log_file, window=(1280, 900), extra_arguments=()):
        self.port = free_port()
        self.base = f"http://127.0.0.1:{self.port}"
        self.scratch = tempfile.mkdtemp(prefix="reuso-chr-", dir="/tmp")
        self.profile = os.path.join(self.scratch, "p")
        tmp = os.path.join(self.scratch, "t")
        os.makedirs(tmp)
        environment = dict(os.environ, TMPDIR=tmp)
        self.process = subprocess.Popen([driver, f"--port={self.port}"], stdout=log_file,
                                        stderr=subprocess.STDOUT, env=environment)
        self.session = None
        try:
            self._wait_ready()
            arguments = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", f"--user-data-dir={self.profile}",
                         f"--window-size={window[0]},{window[1]}", *extra_arguments]
            if os.geteuid() == 0:
                arguments.append("--no-sandbox")  # Chromium refuses to run as root otherwise.
            capabilities = {"browserName": "chrome",
                            "goog:chromeOptions": {"binary": chromium, "args": arguments}}
            answer = self._call("POST", "/session",
                                {"capabilities": {"alwaysMatch": capabilities}})
            self.session = answer["sessionId"]
        except BaseException:
            self.close()
            raise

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

    def _call(self, method, path, body=None, timeout=300):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            detail = json.loads(error.read() or b"{}").get("value", {})
            raise Failure(f"WebDriver {method} {path}: {detail.get('message', error)}") from None

    def command(self, method, path, body=None):
        return self._call(method, f"/session/{self.session}{path}", body)

    def open(self, url):
        self.command("POST", "/timeouts", {"pageLoad": 300000, "script": 300000})
        self.command("POST", "/url", {"url": url})

    def script(self, source, *arguments):
        return self.command("POST", "/execute/sync", {"script": source, "args": list(arguments)})

    def async_script(self, source, *arguments):
        """source calls arguments[arguments.length - 1] with its answer."""
        return self.command("POST", "/execute/async", {"script": source, "args": list(arguments)})

    def find(self, selector):
        found = self.command("POST", "/element", {"using": "css selector", "value": selector})
        return found[ELEMENT]

    def click(self, selector):
        self.command("POST", f"/element/{self.find(selector)}/click", {})

    def type_into(self, selector, text):
        self.command("POST", f"/element/{self.find(selector)}/value", {"text": text})

    def press(self, *keys):
        """Presses and releases each key (a name of KEYS or a character) on the focused element."""
        actions = []
        for key in keys:
            value = KEYS.get(key, key)
            actions += [{"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]
        self.command("POST", "/actions",
                     {"actions": [{"type": "key", "id": "keyboard", "actions": actions}]})

    def resize(self, width, height):
        self.command("POST", "/window/rect", {"width": width, "height": height})

    def screenshot(self, path):
        with open(path, "wb") as file:
            file.write(base64.b64decode(self.command("GET", "/screenshot")))

    def close(self):
        try:
            if self.session:
                self.command("DELETE", "")
        except (OSError, Failure):
            pass
        finally:
            self.session = None
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
            shutil.rmtree(self.scratch, ignore_errors=True)


SKIPPED = 77


def run_in_browser(checks, arguments, log_name):
    """Runs checks(driver, arguments) in one browser session, the driver's log in log_name.

    Returns the test's exit status: 0 passed, 1 failed (the Failure said on standard error),
    77 skipped (no browser, said on standard output)."""
    try:
        chromium, chromedriver, missing = browser_programs()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        return 1
    if missing:
        print(f"browser test skipped: {missing}")
        return SKIPPED
    os.makedirs(os.path.dirname(log_name), exist_ok=True)
    with open(log_name, "wb") as log:
        driver = None
        try:
            driver = WebDriver(chromedriver, chromium, log)
            checks(driver, arguments)
        except Failure as failure:
            print(f"FAILED: {failure}", file=sys.stderr)
            return 1
        finally:
            if driver:
                driver.close()
    return 0

