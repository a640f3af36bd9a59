// The page around the atlas: a progress bar while the content loads, the browser's back
// turned into the back key, and a small hook for tests and scripts:
//   fabrica.run("tap-object Heart\nshow Objectname")  -> what the commands printed
//   fabrica.screenshot()                               -> the last frame as PNG bytes
"use strict";

(function () {
  var text = document.getElementById("loading-text");
  var bar = document.getElementById("loading-bar");
  var box = document.getElementById("loading");
  var failed = false;

  window.fabricaShared = [];
  window.fabricaSpoken = [];

  window.fabricaPage = {
    // Every progress value shown, for tests.
    shown: [],
    progress: function (fraction, label) {
      if (failed) return;
      window.fabricaPage.shown.push(fraction);
      bar.value = Math.max(0, Math.min(1, fraction));
      if (label) text.textContent = label;
    },
    firstFrame: function () {
      if (!failed) box.classList.add("hidden");
      document.getElementById("canvas").focus();
    },
    fail: function (message) {
      failed = true;
      box.classList.remove("hidden");
      box.classList.add("failed");
      bar.style.display = "none";
      text.textContent = message || "The atlas could not start.";
    },
  };

  function megabytes(bytes) { return (bytes / 1048576).toFixed(1) + " MB"; }

  window.Module = {
    canvas: document.getElementById("canvas"),
    // The file packager reports "Downloading data... (loaded/total)".
    setStatus: function (status) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || "");
      if (m && +m[2] > 0) {
        window.fabricaPage.progress(0.9 * (+m[1] / +m[2]),
          "Loading the atlas… " + megabytes(+m[1]) + " of " + megabytes(+m[2]));
      } else if (status === "Running...") {
        window.fabricaPage.progress(0.95, "Starting…");
      }
    },
    monitorRunDependencies: function (left) {
      if (left === 0) window.fabricaPage.progress(0.95, "Starting…");
    },
    onAbort: function (what) { window.fabricaPage.fail("The atlas stopped: " + what); },
    printErr: function (line) { console.warn(line); },
  };

  window.fabrica = {
    run: function (script) {
      return Module.ccall("fabrica_run_script", "string", ["string"], [script]);
    },
    // Where an object's middle shows, in CSS pixels from the top left of the canvas; null
    // when it is not on screen.
    screenPoint: function (name) {
      var at = Module.ccall("fabrica_screen_point", "string", ["string"], [name]);
      if (!at) return null;
      var xy = at.split(" ").map(Number);
      var canvas = document.getElementById("canvas");
      var box = canvas.getBoundingClientRect();
      var sx = box.width / canvas.width, sy = box.height / canvas.height;
      return { x: xy[0] * sx, y: (canvas.height - xy[1]) * sy };
    },
    screenshot: function () {
      var out = window.fabrica.run("screenshot /tmp/fabrica-hook.png");
      if (out.indexOf("error") >= 0) throw new Error(out);
      return Module.FS.readFile("/tmp/fabrica-hook.png");
    },
  };

  // The browser's back opens the atlas's exit panel, as a phone's back key does; the page
  // keeps one history entry of its own so that back comes here again.
  history.replaceState({ fabrica: "base" }, "");
  history.pushState({ fabrica: "top" }, "");
  window.addEventListener("popstate", function () {
    if (Module._fabrica_back) Module._fabrica_back();
    history.pushState({ fabrica: "top" }, "");
  });

  window.addEventListener("error", function (e) {
    if (!window.fabricaFirstFrame) window.fabricaPage.fail("The atlas could not start: " + e.message);
  });
  if (typeof WebAssembly !== "object") window.fabricaPage.fail("This browser cannot run WebAssembly.");
})();
