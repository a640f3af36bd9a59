// The page around the atlas: the content's download with a progress bar, the browser's back
// turned into the back key, and a small hook for tests and scripts:
//   fabrica.run("tap-object Heart\nshow Objectname")  -> what the commands printed
//   fabrica.screenshot()                               -> the last frame as PNG bytes
"use strict";

(function () {
  var text = document.getElementById("loading-text");
  var bar = document.getElementById("loading-bar");
  var box = document.getElementById("loading");
  var failed = false;

  var typing = document.getElementById("typing");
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
    // The atlas's field takes typing (at x, y, w, h in CSS pixels from the canvas's top left,
    // when known) or no longer does.
    typing: function (on, x, y, w, h) {
      if (!on) {
        if (document.activeElement === typing) typing.blur();
        return;
      }
      if (w > 0 && h > 0) {
        var box = document.getElementById("canvas").getBoundingClientRect();
        typing.style.left = (box.left + x) + "px";
        typing.style.top = (box.top + y) + "px";
        typing.style.width = w + "px";
        typing.style.height = h + "px";
      }
      if (document.activeElement !== typing) typing.focus({ preventScroll: true });
    },
    typingFocused: function () { return document.activeElement === typing; },
    fail: function (message) {
      failed = true;
      box.classList.remove("hidden");
      box.classList.add("failed");
      bar.style.display = "none";
      text.textContent = message || "The atlas could not start.";
    },
  };

  function megabytes(bytes) { return (bytes / 1048576).toFixed(1) + " MB"; }

  // The content package and the file packager's script that unpacks it are fetched at once,
  // while the program starts and sets up its drawing; once all three are in, the script unpacks
  // the package into the program's files and the atlas loads its scene. The package's size is in
  // that script, since a server that compresses the package sends another length.
  var expectedBytes = 0;
  var packageScript = fetch("fabrica_data.js").then(function (r) {
    if (!r.ok) throw new Error("fabrica_data.js: " + r.status + " " + r.statusText);
    return r.text();
  }).then(function (text) {
    var m = /"remote_package_size":\s*(\d+)/.exec(text);
    if (m) expectedBytes = +m[1];
    return text;
  });
  // An XMLHttpRequest, which gathers the bytes itself, is quicker here than reading a fetch's
  // stream piece by piece.
  var packageData = new Promise(function (done, fail) {
    var xhr = new XMLHttpRequest();
    xhr.open("GET", "fabrica.data", true);
    xhr.responseType = "arraybuffer";
    xhr.onprogress = function (e) {
      var total = expectedBytes || (e.lengthComputable ? e.total : 0);
      if (total > 0)
        window.fabricaPage.progress(0.9 * Math.min(1, e.loaded / total),
          "Loading the atlas… " + megabytes(Math.min(e.loaded, total)) + " of " + megabytes(total));
    };
    xhr.onload = function () {
      if (xhr.status === 200 && xhr.response) done(xhr.response);
      else fail(new Error("fabrica.data: " + xhr.status + " " + xhr.statusText));
    };
    xhr.onerror = function () { fail(new Error("fabrica.data could not be downloaded")); };
    xhr.send();
  });
  var hostStarted = new Promise(function (done) { window.fabricaPage.hostReady = done; });
  Promise.all([packageScript, packageData, hostStarted]).then(function (got) {
    if (failed) return;
    window.fabricaPage.progress(0.95, "Starting…");
    Module.getPreloadedPackage = function () { return got[1]; };
    var script = document.createElement("script");
    script.src = URL.createObjectURL(new Blob([got[0]], { type: "text/javascript" }));
    // The package is unpacked while the script runs; the scene loads in the next task, so that
    // the page shows "Starting…" meanwhile.
    script.onload = function () {
      URL.revokeObjectURL(script.src);
      setTimeout(function () { Module.ccall("fabrica_content_ready", null, [], []); }, 0);
    };
    document.body.appendChild(script);
  }).catch(function (e) {
    window.fabricaPage.fail("The atlas's content could not be loaded: " + (e && e.message ? e.message : e));
  });

  window.Module = {
    canvas: document.getElementById("canvas"),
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

  // What the typing element receives goes to the atlas's field, and the element is emptied
  // again: kind 0 is committed text, 1 an input method's text in the making, 2 an editing key.
  function typed(kind, text) {
    if (Module._fabrica_typed) Module.ccall("fabrica_typed", null, ["number", "string"], [kind, text]);
  }
  var composing = false;
  typing.addEventListener("compositionstart", function () { composing = true; });
  typing.addEventListener("compositionupdate", function (e) { typed(1, e.data || ""); });
  typing.addEventListener("compositionend", function (e) {
    composing = false;
    typed(1, "");
    if (e.data) typed(0, e.data);
    typing.value = "";
  });
  typing.addEventListener("input", function (e) {
    if (composing || e.isComposing) return;
    var kind = e.inputType || "insertText";
    if (kind === "deleteContentBackward") typed(2, "Backspace");
    else if (kind === "deleteContentForward") typed(2, "Delete");
    else if (kind.indexOf("insert") === 0 && kind !== "insertCompositionText") {
      var text = kind === "insertLineBreak" || kind === "insertParagraph" ? "" : (e.data || typing.value);
      if (text) typed(0, text);
      else if (kind === "insertLineBreak" || kind === "insertParagraph") typed(2, "Enter");
    }
    typing.value = "";
  });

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
