// Starts Shop Raid on the page. The URL's parameters are the program's command line
// (?autoplay&levels=1&seed=7&scene=shop-sandbox is --autoplay --levels 1 --seed 7 --scene shop-sandbox);
// input-script names a file on the same server, fetched before the game starts. A run that ends (by
// levels, seconds or frames, or at the end of a replayed recording) leaves its report's JSON in
// <pre id="report"> and sets the title to "done"; a refusal (bad arguments or data) shows its message
// instead of the canvas.
// One tab plays at a time, since each keeps its own copy of the store and the last to save would
// undo the other's progress: a second tab says so and waits, and starts from what the first saved
// once that one is closed. Module.saveLock tells which: "held" or "waiting".
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const statusBox = document.getElementById('status');
  const reportBox = document.getElementById('report');
  const reportPath = '/run/report.json';
  const scriptPath = '/run/input-script.json';
  const problems = [];
  let scriptUrl = null;

  const args = [];
  for (const [name, value] of params) {
    if (name === 'input-script') {
      scriptUrl = value;
      args.push('--input-script', scriptPath);
    } else {
      args.push('--' + name);
      if (value !== '') args.push(value);
    }
  }
  // The report is written only when the run ends.
  args.push('--report', reportPath);

  // The log's lines keep their level: errors go to the console as errors, and the last ones explain a refusal.
  function logLine(text) {
    const line = text.replace(/\x1b\[[0-9;]*m/g, '');
    if (/^\[(error|critical)\]/.test(line)) {
      problems.push(line.replace(/^\[\w+\]\s*/, ''));
      console.error(line);
    } else if (/^\[warning\]/.test(line)) {
      console.warn(line);
    } else if (/^\[\w+\]/.test(line)) {
      console.log(line);
    } else {
      // The command line's own messages have no level.
      problems.push(line);
      console.log(line);
    }
  }

  function showRefusal(status) {
    statusBox.className = 'refused';
    statusBox.textContent = '';
    const title = document.createElement('h1');
    title.textContent = status === 2 ? 'Shop Raid cannot start' : 'Shop Raid cannot run here';
    statusBox.appendChild(title);
    statusBox.appendChild(document.createTextNode(problems.slice(-6).join('\n') || 'exit status ' + status));
    statusBox.style.display = 'block';
  }

  window.Module = {
    arguments: args,
    canvas: document.getElementById('canvas'),
    print: logLine,
    printErr: logLine,
    preRun: [function () {
      FS.mkdir('/run');
      if (!scriptUrl) return;
      addRunDependency('input-script');
      fetch(scriptUrl).then((response) => {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.text();
      }).then((text) => {
        FS.writeFile(scriptPath, text);
      }).catch((error) => {
        // The program refuses the missing file with its usual message.
        console.warn('input-script ' + scriptUrl + ': ' + error.message);
      }).finally(() => removeRunDependency('input-script'));
    }],
    onFirstFrame: function () {
      Module.firstFrameMs = performance.now();
      statusBox.style.display = 'none';
    },
    onRunEnded: function (status) {
      Module.exitStatus = status;
      if (status !== 0) showRefusal(status);
      try {
        reportBox.textContent = FS.readFile(reportPath, { encoding: 'utf8' });
      } catch (missing) {
        // No report was asked for, or the run never started.
      }
      whenSaved(() => (document.title = 'done'));
    },
    onAbort: function (what) {
      problems.push(String(what));
      showRefusal(1);
      document.title = 'done';
    },
  };

  // The final commit's write to IndexedDB may still run; "done" waits for it, so a page closed at
  // "done" has kept its progress.
  function whenSaved(then) {
    if (Module.storageState && Module.storageState.busy) {
      setTimeout(() => whenSaved(then), 20);
    } else {
      then();
    }
  }

  function showWaiting() {
    Module.saveLock = 'waiting';
    statusBox.textContent = 'Shop Raid is already open in another tab. This one starts when that one is closed.';
  }

  function loadGame() {
    Module.saveLock = 'held';
    statusBox.textContent = 'Loading…';
    const script = document.createElement('script');
    script.src = 'shopraid.js';
    document.body.appendChild(script);
  }

  // Web Locks exist only on secure pages (https, localhost). A page served over plain http to a phone
  // asks the other tabs over a BroadcastChannel instead: a tab that plays answers, and a tab that
  // hears no answer within a quarter second plays. Two tabs opened within that quarter second can
  // both play; then the last to save wins, whole files, never a torn one.
  function holdTheSave(start) {
    const name = 'shopraid-save';
    if (navigator.locks) {
      navigator.locks.request(name, { ifAvailable: true }, (lock) => {
        if (lock) {
          start();
          return new Promise(() => {});
        }
        showWaiting();
        navigator.locks.request(name, () => {
          start();
          return new Promise(() => {});
        });
        return undefined;
      });
      return;
    }
    if (typeof BroadcastChannel !== 'function') {
      start();
      return;
    }
    const channel = new BroadcastChannel(name);
    let playing = false;
    channel.addEventListener('message', (event) => {
      if (event.data === 'who plays?' && playing) channel.postMessage('playing');
    });
    const ask = () => {
      let answered = false;
      const hear = (event) => {
        if (event.data === 'playing') answered = true;
      };
      channel.addEventListener('message', hear);
      channel.postMessage('who plays?');
      setTimeout(() => {
        channel.removeEventListener('message', hear);
        if (answered) {
          showWaiting();
          setTimeout(ask, 1000);
        } else {
          playing = true;
          start();
        }
      }, 250);
    };
    ask();
  }

  holdTheSave(loadGame);
})();
