"""The browser build of the game in headless chromium, against the desktop program.

usage: browser_test.py DIST_DIR DESKTOP_PROGRAM CONTENT_DIR [unittest arguments]

Without a browser build in DIST_DIR the test is skipped (exit 77) unless SHOPRAID_WEB_REQUIRED=1,
which CI sets after building it: then a missing build fails.
"""

import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import devtools
import png
import static_site

SKIPPED = 77
# The window tests' virtual screen, with their leak suppressions for the GL drivers.
WITH_XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "engine", "render", "gl", "with-xvfb")
# Seconds of the main scene before both screenshots.
SHOT_SECONDS = 3
DESKTOP_SCREEN = {"width": 540, "height": 960, "deviceScaleFactor": 1, "mobile": False}

dist_dir = desktop_program = content_dir = None


def run_desktop(*args):
    """Runs the desktop program on a fresh store; returns (exit status, report or None, stderr)."""
    with tempfile.TemporaryDirectory(prefix="shopraid-desktop-") as folder:
        report_path = os.path.join(folder, "report.json")
        done = subprocess.run([desktop_program, "--prefs", os.path.join(folder, "prefs.db"), "--report", report_path,
                               *args], capture_output=True, text=True, timeout=300)
        report = None
        if os.path.exists(report_path):
            with open(report_path) as f:
                report = json.load(f)
        return done.returncode, report, done.stderr


class PageRun:
    """What a page load left behind once its title said "done"."""

    def __init__(self, tab):
        self.status = tab.evaluate("Module.exitStatus")
        text = tab.evaluate("document.getElementById('report').textContent")
        self.report = json.loads(text) if text else None
        self.refusal = tab.evaluate("(s => s.className === 'refused' && getComputedStyle(s).display !== 'none' "
                                    "? s.innerText : null)(document.getElementById('status'))")
        self.errors = tab.errors()


def open_page(tab, site, query):
    tab.navigate(site.url + "?" + query)


def wait_done(tab, timeout):
    tab.wait_for("document.title === 'done'", timeout, "the page's run to end (title 'done')")
    return PageRun(tab)


def desktop_screenshot(test):
    """The desktop's main scene a few seconds in, on a fresh store, in a window of the page's size."""
    if not shutil.which("xvfb-run"):
        test.skipTest("no xvfb-run (package xvfb) for the desktop's screenshot")
    with tempfile.TemporaryDirectory(prefix="shopraid-shot-") as folder:
        path = os.path.join(folder, "main.png")
        done = subprocess.run([WITH_XVFB, desktop_program, "--scene", "main", "--seconds", str(SHOT_SECONDS), "--screen",
                               f"{DESKTOP_SCREEN['width']}x{DESKTOP_SCREEN['height']}", "--screenshot", path, "--prefs",
                               os.path.join(folder, "prefs.db")], capture_output=True, text=True, timeout=120)
        test.assertEqual(done.returncode, 0, done.stderr[-2000:])
        with open(path, "rb") as f:
            return png.read_png(f.read())


def cell_gaps(image, other, size):
    """Per square cell of the two images, the largest channel difference of their mean colours."""
    gaps = []
    for top in range(0, min(image.height, other.height) - size + 1, size):
        for left in range(0, min(image.width, other.width) - size + 1, size):
            means = []
            for picture in (image, other):
                pixels = picture.region(left, top, size, size, step=3)
                means.append([sum(p[c] for p in pixels) / len(pixels) for c in range(3)])
            gaps.append(max(abs(a - b) for a, b in zip(*means)))
    return gaps


def positions_gap(report, other):
    """The largest distance between the hero's and the staff's end positions in two reports."""
    if len(report["staff"]) != len(other["staff"]):
        return math.inf
    pairs = [(report["hero"]["position"], other["hero"]["position"])]
    pairs += [(a["position"], b["position"]) for a, b in zip(report["staff"], other["staff"])]
    return max(math.dist(a, b) for a, b in pairs)


class BrowserBuild(unittest.TestCase):
    """One browser and one server for the whole class, so the store in IndexedDB carries from run to run."""

    @classmethod
    def setUpClass(cls):
        cls.site = static_site.Site(dist_dir)
        cls.addClassCleanup(cls.site.close)
        cls.browser = devtools.Chromium()
        cls.addClassCleanup(cls.browser.close)
        cls.tab = cls.browser.open_tab()
        cls.tab.call("Emulation.setDeviceMetricsOverride", **DESKTOP_SCREEN)
        # The first level, played by the autoplayer in a drawn page on a fresh store.
        open_page(cls.tab, cls.site, "autoplay&levels=1&seed=7")
        cls.level_run = wait_done(cls.tab, 300)
        cls.desktop_status, cls.desktop, cls.desktop_log = run_desktop("--headless", "--autoplay", "--levels", "1",
                                                                       "--seed", "7")

    def test_first_level_boots_cleanly_and_ends_as_on_the_desktop(self):
        run = self.level_run
        self.assertEqual(run.errors, [], "console errors or exceptions while the first level ran")
        self.assertEqual(run.status, 0, f"exit status of the page's run; refusal: {run.refusal}")
        self.assertIsNotNone(run.report, "no report in <pre id=report>")
        self.assertEqual(self.desktop_status, 0, self.desktop_log[-2000:])
        for key in ("levels_completed", "player_level", "gold", "level_index"):
            self.assertEqual(run.report[key], self.desktop[key], f"report key {key}: browser vs desktop")
        self.assertEqual(run.report["levels_completed"], 1)
        self.assertEqual(run.report["log_errors"], 0)

    def test_game_window_looks_like_the_desktops(self):
        desktop_shot = desktop_screenshot(self)
        open_page(self.tab, self.site, "scene=main&seconds=20&prefs=/save/window.db")
        self.tab.wait_for("window.Module && Module.firstFrameMs", 60, "the first drawn frame")
        self.tab.wait_for(f"performance.now() > Module.firstFrameMs + {SHOT_SECONDS * 1000}", 30, "time to pass")
        shot = png.read_png(self.tab.screenshot())
        self.assertEqual(self.tab.errors(), [])
        canvas = self.tab.evaluate("(r => [r.width, r.height])(document.getElementById('canvas').getBoundingClientRect())")
        self.assertEqual(canvas, [DESKTOP_SCREEN["width"], DESKTOP_SCREEN["height"]], "the canvas does not fill the page")
        # Means over 60-pixel cells: the two renderers agree to a few levels in nine cells of ten (the
        # guard walks and the ring pulses); a scene not drawn, or drawn black, parts by far more.
        gaps = sorted(cell_gaps(shot, desktop_shot, 60))
        self.assertLess(gaps[len(gaps) * 9 // 10], 12, "the page's game window does not look like the desktop's")

    def test_headless_runs_part_from_the_desktop_only_in_the_last_bits(self):
        # A second of play agrees to far below a millimetre; later the ragdolls' contacts let the
        # last bits grow, but the level still ends with the same outcome.
        for query, args, limit in (("frames=60", ("--frames", "60"), 1e-3), ("levels=1", ("--levels", "1"), None)):
            with self.subTest(query):
                name = query.replace("=", "")
                open_page(self.tab, self.site, f"headless&autoplay&{query}&seed=7&prefs=/save/{name}.db")
                run = wait_done(self.tab, 300)
                self.assertEqual(run.errors, [])
                self.assertEqual(run.status, 0, f"refusal: {run.refusal}")
                status, desktop, log = run_desktop("--headless", "--autoplay", *args, "--seed", "7")
                self.assertEqual(status, 0, log[-2000:])
                for key in ("levels_completed", "player_level", "gold", "level_index"):
                    self.assertEqual(run.report[key], desktop[key], f"report key {key}: browser vs desktop")
                gap = positions_gap(run.report, desktop)
                print(f"\n  {query}: wasm and native part by {gap:.2g} m at most (hero and staff); "
                      f"frames {run.report['frames']} vs {desktop['frames']}", end=" ", flush=True)
                if limit is not None:
                    self.assertEqual(run.report["physics_steps"], desktop["physics_steps"])
                    self.assertLess(gap, limit, "positions part after a second of play")

    def test_reload_finds_the_stored_level_and_gold(self):
        # The level run committed its progress; a new page load reads it from IndexedDB.
        open_page(self.tab, self.site, "headless&frames=2")
        run = wait_done(self.tab, 60)
        self.assertEqual(run.status, 0, f"refusal: {run.refusal}")
        self.assertEqual(run.errors, [])
        for key in ("player_level", "gold", "level_index"):
            self.assertEqual(run.report[key], self.level_run.report[key], f"{key} after the reload")
        self.assertGreater(run.report["gold"], 0, "the level run earned no gold to find")

    def test_a_tab_killed_mid_run_leaves_its_progress_to_the_tab_waiting_for_it(self):
        # Only the commits made while playing reach IndexedDB: the killed tab neither finishes nor hides.
        self.tab.navigate("about:blank")
        first = self.browser.open_tab()
        try:
            open_page(first, self.site, "headless&autoplay&seed=7&prefs=/save/killed.db")
            # The first level's progress is committed seconds of game time after it is won, long before
            # the second level is.
            first.wait_for_message("level won: 2", 120)
            open_page(self.tab, self.site, "headless&frames=2&prefs=/save/killed.db")
            self.tab.wait_for("window.Module && Module.saveLock === 'waiting'", 30, "the second tab to wait")
            self.assertIn("already open in another tab", self.tab.evaluate("document.getElementById('status').innerText"))
            self.assertIsNone(self.tab.evaluate("Module.firstFrameMs"), "the second tab plays beside the first")
            self.assertEqual(first.errors(), [])
            first.crash()
        finally:
            self.browser.close_tab(first)
        self.tab.call("Page.bringToFront")
        run = wait_done(self.tab, 60)
        self.assertEqual(run.status, 0, f"refusal: {run.refusal}")
        self.assertEqual(run.errors, [])
        self.assertGreater(run.report["level_index"], 0, "no level stored before the tab died")
        self.assertGreater(run.report["gold"], 0, "no gold stored before the tab died")

    def test_bad_url_parameter_shows_the_desktops_refusal(self):
        status, _, message = run_desktop("--headless", "--levels", "many")
        self.assertEqual(status, 2)
        open_page(self.tab, self.site, "headless&levels=many")
        run = wait_done(self.tab, 60)
        self.assertEqual(run.status, 2)
        self.assertIsNotNone(run.refusal, "no refusal shown on the page")
        first_line = message.strip().splitlines()[0]
        self.assertIn(first_line, run.refusal)

    def test_broken_content_file_shows_the_desktops_refusal(self):
        broken = broken_content_copy()
        try:
            status, _, message = run_desktop("--headless", "--frames", "2", "--content", broken.folder)
            self.assertEqual(status, 2, message)
            self.site.overrides["/shopraid.data"] = broken.package
            open_page(self.tab, self.site, "headless&frames=2")
            run = wait_done(self.tab, 60)
        finally:
            self.site.overrides.clear()
            shutil.rmtree(broken.root, ignore_errors=True)
        self.assertEqual(run.status, 2)
        self.assertIsNotNone(run.refusal, "no refusal shown on the page")
        refusal_line = desktop_refusal_line(message, broken.folder)
        self.assertIn(refusal_line, run.refusal.replace("/content/", "content/"))


# The field broken in both copies of the data: a number where the scene's reader wants one.
BROKEN_FILE = "scenes/main.json"
BROKEN_FROM = b'"_stickRadius": 120'
BROKEN_TO = b'"_stickRadius": "x"'


class BrokenContent:
    def __init__(self, root, folder, package):
        self.root = root
        self.folder = folder
        self.package = package


def broken_content_copy():
    """The same field broken in a copy of the content folder and in the browser's packed data."""
    root = tempfile.mkdtemp(prefix="shopraid-broken-")
    folder = os.path.join(root, "content")
    shutil.copytree(content_dir, folder)
    path = os.path.join(folder, BROKEN_FILE)
    with open(path, "rb") as f:
        text = f.read()
    assert BROKEN_FROM in text, f"{path} no longer holds {BROKEN_FROM!r}"
    with open(path, "wb") as f:
        f.write(text.replace(BROKEN_FROM, BROKEN_TO, 1))
    with open(os.path.join(dist_dir, "shopraid.data"), "rb") as f:
        package = bytearray(f.read())
    start, end = packed_file_range(BROKEN_FILE)
    at = package.find(BROKEN_FROM, start, end)
    assert at >= 0, f"the packed {BROKEN_FILE} does not hold {BROKEN_FROM!r}"
    package[at:at + len(BROKEN_FROM)] = BROKEN_TO
    return BrokenContent(root, folder, bytes(package))


def packed_file_range(name):
    """Where the packed data holds a content file, from the package's table in the page's script."""
    with open(os.path.join(dist_dir, "shopraid.js")) as f:
        script = f.read()
    pattern = r'"filename":\s*"[^"]*/' + re.escape(name) + r'",\s*"start":\s*(\d+),\s*"end":\s*(\d+)'
    found = re.search(pattern, script)
    if not found:
        raise AssertionError(f"shopraid.js lists no packed file {name}")
    return int(found.group(1)), int(found.group(2))


def desktop_refusal_line(stderr, folder):
    """The desktop's error line about the broken file, with the copy's folder written as the page names it."""
    for line in stderr.splitlines():
        if "[error]" in line and "main.json" in line:
            line = re.sub(r"\x1b\[[0-9;]*m", "", line)
            return line.split("[error]", 1)[1].strip().replace(folder + "/", "content/")
    raise AssertionError(f"the desktop logged no error about the broken file:\n{stderr}")


def main():
    global dist_dir, desktop_program, content_dir
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    dist_dir, desktop_program, content_dir = (os.path.abspath(a) for a in sys.argv[1:4])
    required = os.environ.get("SHOPRAID_WEB_REQUIRED") == "1"
    missing = [name for name in ("index.html", "shopraid.js", "shopraid.wasm", "shopraid.data")
               if not os.path.exists(os.path.join(dist_dir, name))]
    if missing:
        print(f"browser_test: no browser build in {dist_dir} (missing {', '.join(missing)}); "
              "scripts/web builds it", file=sys.stderr)
        return 1 if required else SKIPPED
    lacking = devtools.missing_prerequisite()
    if lacking:
        print(f"browser_test: {lacking}", file=sys.stderr)
        return 1 if required else SKIPPED
    program = unittest.main(argv=[sys.argv[0], *sys.argv[4:]], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
