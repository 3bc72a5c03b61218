"""Screenshots of the browser build on an emulated phone (412 x 915 CSS pixels at 2.625, touch on),
to be looked at beside the desktop's: the game window, and the first level in play.

usage: phone_shots.py DIST_DIR OUT_DIR
"""

import os
import sys

import devtools
import static_site

# (file, URL query, seconds after the first drawn frame)
SHOTS = [
    ("phone-game-window.png", "seconds=20", 3),
    ("phone-level-in-play.png", "autoplay&seconds=20&seed=7", 6),
]


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    dist_dir, out_dir = sys.argv[1:]
    os.makedirs(out_dir, exist_ok=True)
    with static_site.Site(dist_dir) as site, devtools.Chromium() as browser:
        tab = browser.open_tab()
        tab.emulate_phone()
        for name, query, after in SHOTS:
            tab.navigate(site.url + "?" + query)
            tab.wait_for("window.Module && Module.firstFrameMs", 60, f"{name}: the first drawn frame")
            tab.wait_for(f"performance.now() > Module.firstFrameMs + {after * 1000}", after + 10, "time to pass")
            path = os.path.join(out_dir, name)
            with open(path, "wb") as f:
                f.write(tab.screenshot())
            errors = tab.errors()
            print(f"{path}" + (f" (page errors: {errors})" if errors else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
