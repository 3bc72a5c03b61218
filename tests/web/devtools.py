"""Debian's headless chromium, driven through its DevTools protocol over a websocket."""

import base64
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import urllib.request

try:
    import websocket
except ImportError:  # missing_prerequisite() names it
    websocket = None

# WebGL 2 without a GPU: ANGLE over SwiftShader, chromium's software renderer.
SOFTWARE_GL = ["--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"]

# A phone held upright: the CSS pixels and pixel ratio of a common Android phone.
PHONE = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}


class DevToolsError(Exception):
    """A browser that does not start, a command the browser refuses, or a wait that times out."""


def missing_prerequisite():
    """What this machine lacks to drive the browser, or None."""
    if websocket is None:
        return "no websocket module in this python (Debian: apt-get install python3-websocket; run /usr/bin/python3)"
    try:
        find_chromium()
    except DevToolsError as error:
        return str(error)
    return None


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise DevToolsError("no chromium in PATH (Debian: apt-get install chromium)")


class Chromium:
    """One headless browser with a profile of its own, so its IndexedDB lives as long as the browser."""

    def __init__(self, start_timeout=30):
        self.profile = tempfile.mkdtemp(prefix="shopraid-chromium-")
        args = [find_chromium(), "--headless=new", "--remote-debugging-port=0", "--user-data-dir=" + self.profile,
                "--no-first-run", "--no-default-browser-check", "--disable-background-timer-throttling",
                "--disable-renderer-backgrounding", "--disable-backgrounding-occluded-windows",
                "--window-size=540,960", *SOFTWARE_GL, "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.log_path = os.path.join(self.profile, "chromium.log")
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
        self.port = self._wait_for_port(start_timeout)

    def _wait_for_port(self, timeout):
        # Chromium writes the port it chose into the profile once DevTools listens.
        active = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise DevToolsError(f"chromium exited with {self.process.returncode} at start:\n{self.log_tail()}")
            if os.path.exists(active):
                with open(active) as f:
                    first = f.readline().strip()
                if first.isdigit():
                    return int(first)
            time.sleep(0.05)
        raise DevToolsError(f"chromium did not open DevTools within {timeout} s:\n{self.log_tail()}")

    def log_tail(self, lines=15):
        try:
            with open(self.log_path, errors="replace") as f:
                return "".join(f.readlines()[-lines:])
        except OSError:
            return ""

    def _endpoint(self, path, method="GET"):
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}{path}", method=method)
        with urllib.request.urlopen(request, timeout=10) as response:
            return json.loads(response.read())

    def open_tab(self):
        """A new page in front: a page behind another gets no animation frames."""
        target = self._endpoint("/json/new?about:blank", method="PUT")
        tab = Tab(target["webSocketDebuggerUrl"], target["id"], self)
        tab.call("Page.bringToFront")
        return tab

    def close_tab(self, tab):
        tab.close()
        urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/close/{tab.target_id}", timeout=10).read()

    def close(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Tab:
    """One page: commands, the console's messages and exceptions, waits with deadlines, screenshots."""

    def __init__(self, ws_url, target_id, browser):
        self.target_id = target_id
        self.browser = browser
        self.socket = websocket.create_connection(ws_url, timeout=30, suppress_origin=True)
        self.next_id = 0
        self.loads = 0
        self.crashed = False
        self.answers = {}
        self.messages = []  # (level, text) of console calls, log entries and uncaught exceptions
        for domain in ("Page", "Runtime", "Log"):
            self.call(domain + ".enable")

    def close(self):
        self.socket.close()

    def _send(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        return self.next_id

    def _receive_until(self, done, timeout, what):
        """Reads messages, keeping answers and noting events, until done() holds."""
        deadline = time.monotonic() + timeout
        while not done():
            left = deadline - time.monotonic()
            if left <= 0:
                raise DevToolsError(f"{what}: not within {timeout} s")
            self.socket.settimeout(left)
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                continue
            if "id" in message:
                self.answers[message["id"]] = message
            else:
                self._event(message)

    def call(self, method, timeout=60, **params):
        wanted = self._send(method, params)
        self._receive_until(lambda: wanted in self.answers, timeout, f"an answer to {method}")
        message = self.answers.pop(wanted)
        if "error" in message:
            raise DevToolsError(f"{method}: {message['error'].get('message')}")
        return message.get("result", {})

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Page.loadEventFired":
            self.loads += 1
        elif method == "Inspector.targetCrashed":
            self.crashed = True
        elif method == "Runtime.consoleAPICalled":
            text = " ".join(str(arg.get("value", arg.get("description", ""))) for arg in params.get("args", []))
            self.messages.append((params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.messages.append(("exception", text))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.messages.append((entry.get("level"), f"{entry.get('text')} {entry.get('url', '')}".strip()))

    def errors(self):
        """The console errors and uncaught exceptions seen so far."""
        return [text for level, text in self.messages if level in ("error", "exception", "assert")]

    def evaluate(self, expression, timeout=60):
        result = self.call("Runtime.evaluate", timeout=timeout, expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise DevToolsError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def navigate(self, url, timeout=60):
        """Opens the URL and returns once the new page's load event fired."""
        self.messages.clear()
        # The load event may come before the answer, so loads are counted as events.
        loads = self.loads
        result = self.call("Page.navigate", url=url)
        if "errorText" in result:
            raise DevToolsError(f"{url}: {result['errorText']}")
        self._receive_until(lambda: self.loads > loads, timeout, f"{url} to load")

    def wait_for(self, expression, timeout, what):
        """Waits until the page's expression is truthy and returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                errors = "\n".join(self.errors()[-5:])
                raise DevToolsError(f"{what}: not within {timeout} s (title '{self.evaluate('document.title')}')"
                                    + (f"; page errors:\n{errors}" if errors else ""))
            time.sleep(0.1)

    def wait_for_message(self, text, timeout):
        """Waits until a console message of the page holds the text."""
        self._receive_until(lambda: any(text in message for _, message in self.messages), timeout,
                            f"a console message with '{text}'")

    def crash(self, timeout=30):
        """Kills the page's renderer, as a phone does with a tab it needs the memory of."""
        # The crash takes the answer with it; the browser tells of the crash instead.
        self._send("Page.crash", {})
        self._receive_until(lambda: self.crashed, timeout, "the page to crash")

    def emulate_phone(self):
        self.call("Emulation.setDeviceMetricsOverride", **PHONE)
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def screenshot(self):
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
