"""Figures of the browser build: what a phone downloads (raw and gzip), the time from opening the page
to its first drawn frame in headless chromium, and one frame of crowd-sandbox (its physics step and
the game's work around it) in the browser against the desktop program on the same machine.

usage: browser_bench.py DIST_DIR DESKTOP_PROGRAM [--loads N] [--seconds S]
"""

import argparse
import gzip
import json
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import devtools  # noqa: E402
import static_site  # noqa: E402

# Two runs of different length: the difference between them is the steps' cost alone, without loading.
SHORT_SECONDS = 2


def download_sizes(dist_dir):
    total_raw = total_gzip = 0
    for name in sorted(os.listdir(dist_dir)):
        with open(os.path.join(dist_dir, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, compresslevel=9))
        total_raw += len(data)
        total_gzip += packed
        print(f"  {name:<16} {len(data) / 1e6:8.3f} MB raw {packed / 1e6:8.3f} MB gzip")
    print(f"  {'all':<16} {total_raw / 1e6:8.3f} MB raw {total_gzip / 1e6:8.3f} MB gzip (goal: under 8 MB gzip)")


def first_frame_ms(site, loads):
    """Opening the page (fresh browser, nothing cached) to the first frame the game drew, per load."""
    times = []
    for _ in range(loads):
        with devtools.Chromium() as browser:
            tab = browser.open_tab()
            tab.navigate(site.url + "?seconds=5")
            times.append(tab.wait_for("window.Module && Module.firstFrameMs", 60, "the first drawn frame"))
    return times


def script_seconds(tab):
    """The time the page's script (the wasm with it) has run since the page was opened."""
    metrics = {m["name"]: m["value"] for m in tab.call("Performance.getMetrics")["metrics"]}
    return metrics["ScriptDuration"]


def browser_run(tab, site, seconds):
    """(busy seconds of the page's script, wall seconds, physics steps) of a headless crowd-sandbox run.
    The page yields between animation frames, so its wall time holds idle gaps the desktop's has not."""
    tab.navigate(site.url + f"?headless&scene=crowd-sandbox&seconds={seconds}")
    tab.wait_for("document.title === 'done'", 600, "the crowd-sandbox run to end")
    busy = script_seconds(tab)
    report = json.loads(tab.evaluate("document.getElementById('report').textContent"))
    return busy, report["wall_seconds"], report["physics_steps"]


def desktop_run(program, seconds):
    """(wall seconds, physics steps) of the same run by the desktop program."""
    with tempfile.TemporaryDirectory(prefix="shopraid-bench-") as folder:
        report_path = os.path.join(folder, "report.json")
        subprocess.run([program, "--headless", "--scene", "crowd-sandbox", "--seconds", str(seconds), "--prefs",
                        os.path.join(folder, "prefs.db"), "--report", report_path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
        with open(report_path) as f:
            report = json.load(f)
    return report["wall_seconds"], report["physics_steps"]


def per_step_ms(short, long, seconds=0):
    """Milliseconds per step from the difference of two runs; `seconds` picks the figure of a run."""
    return (long[seconds] - short[seconds]) / (long[-1] - short[-1]) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("dist_dir")
    parser.add_argument("desktop_program")
    parser.add_argument("--loads", type=int, default=3, help="page loads timed to the first frame")
    parser.add_argument("--seconds", type=float, default=20, help="game seconds of the long crowd-sandbox run")
    args = parser.parse_args()

    print("download:")
    download_sizes(args.dist_dir)
    with static_site.Site(args.dist_dir) as site:
        times = first_frame_ms(site, args.loads)
        print(f"first drawn frame: median {statistics.median(times):.0f} ms after opening the page "
              f"({', '.join(f'{t:.0f}' for t in times)} ms)")
        with devtools.Chromium() as browser:
            tab = browser.open_tab()
            tab.call("Performance.enable")
            short, long = browser_run(tab, site, SHORT_SECONDS), browser_run(tab, site, args.seconds)
    desktop_ms = per_step_ms(desktop_run(args.desktop_program, SHORT_SECONDS),
                             desktop_run(args.desktop_program, args.seconds))
    browser_ms = per_step_ms(short, long)
    print(f"crowd-sandbox, one step with its frame: browser {browser_ms:.3f} ms (wall clock with the idle gaps "
          f"{per_step_ms(short, long, 1):.3f} ms), desktop {desktop_ms:.3f} ms, ratio {browser_ms / desktop_ms:.2f} "
          "(goal: 2 or less)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
