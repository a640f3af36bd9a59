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
      if (!holdReserve) fetchReserve();
    },
    // The scene on screen shows `count` meshes whose files are in the package fetched after the
    // first frame and not in yet: a small notice says they are loading until they are.
    meshesWaiting: function (count) {
      reserve.waiting = count;
      if (count > 0) reserve.noticed = true;
      showReserve();
    },
    // For tests: how the package of the models held in reserve stands ("none" when the build
    // has none, "expected", "loading", "in", "failed"), and the meshes waiting for it.
    reserve: null,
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

  // A package made by the file packager: its script (which holds the package's size and the
  // names of its files) and its bytes, unpacked by running the script, which takes the bytes
  // from Module.getPreloadedPackage.
  var packages = {};
  function packageSize(script) {
    var m = /"remote_package_size":\s*(\d+)/.exec(script);
    return m ? +m[1] : 0;
  }
  function unpack(name, script, bytes, then) {
    packages[name] = bytes;
    Module.getPreloadedPackage = function (wanted) {
      var key = wanted.split("/").pop();
      var got = packages[key] || null;
      packages[key] = null;  // the page keeps no second copy of what the program holds
      return got;
    };
    var tag = document.createElement("script");
    tag.src = URL.createObjectURL(new Blob([script], { type: "text/javascript" }));
    tag.onload = function () {
      URL.revokeObjectURL(tag.src);
      setTimeout(then, 0);
    };
    tag.onerror = function () { then(new Error(name + " could not be unpacked")); };
    document.body.appendChild(tag);
  }
  // Fetches `url` as bytes, telling `progress` what has come of `expected` bytes (a server that
  // compresses the package sends another length than its size).
  function download(url, expected, progress) {
    return new Promise(function (done, fail) {
      var xhr = new XMLHttpRequest();
      xhr.open("GET", url, true);
      xhr.responseType = "arraybuffer";
      xhr.onprogress = function (e) {
        var total = expected() || (e.lengthComputable ? e.total : 0);
        if (total > 0) progress(Math.min(e.loaded, total), total);
      };
      xhr.onload = function () {
        if (xhr.status === 200 && xhr.response) done(xhr.response);
        else fail(new Error(url + ": " + xhr.status + " " + xhr.statusText));
      };
      xhr.onerror = function () { fail(new Error(url + " could not be downloaded")); };
      xhr.send();
    });
  }
  // The same on a thread of its own (platform/web/shell/fabrica_fetch_worker.js), for a
  // download made while the atlas draws: the page's thread hands over each piece that comes
  // only between frames, which on a slow graphics processor come seldom.
  function downloadAside(url, size, progress) {
    if (typeof Worker !== "function") return download(url, function () { return size; }, progress);
    return new Promise(function (done, fail) {
      var worker = new Worker("fabrica_fetch_worker.js");
      worker.onmessage = function (e) {
        if (e.data.loaded) progress(Math.min(e.data.loaded, size || e.data.loaded), size || e.data.loaded);
        if (!e.data.bytes && !e.data.error) return;
        worker.terminate();
        if (e.data.bytes) done(e.data.bytes);
        else fail(new Error(e.data.error));
      };
      worker.onerror = function (e) {
        worker.terminate();
        fail(new Error(url + " could not be downloaded (" + (e.message || "the download's worker failed") + ")"));
      };
      worker.postMessage({ url: url, size: size });
    });
  }

  // The meshes of the models held in reserve (the female body, the organ views) come in a
  // second package, fetched once the first frame is up; "?reserve=hold" keeps it back until
  // fabrica.fetchReserve() (for tests of a model chosen before its meshes are in).
  var holdReserve = new URLSearchParams(window.location.search).get("reserve") === "hold";
  // `started` and `arrived` are when the download began and the models were in (the page's clock).
  var reserve = { state: "none", waiting: 0, noticed: false, loaded: 0, total: 0, started: 0, arrived: 0 };
  window.fabricaPage.reserve = reserve;
  var notice = document.getElementById("reserve");
  var noticeText = document.getElementById("reserve-text");
  var noticeBar = document.getElementById("reserve-bar");
  function showReserve() {
    var failedNow = reserve.state === "failed";
    var on = reserve.waiting > 0 || (failedNow && reserve.noticed);
    notice.classList.toggle("hidden", !on);
    notice.classList.toggle("failed", failedNow);
    if (failedNow) {
      noticeText.textContent = "The model could not be loaded.";
      noticeBar.style.display = "none";
    } else {
      noticeText.textContent = reserve.total > 0
        ? "Loading the model… " + megabytes(reserve.loaded) + " of " + megabytes(reserve.total)
        : "Loading the model…";
      noticeBar.value = reserve.total > 0 ? reserve.loaded / reserve.total : 0;
    }
  }
  var reserveScript = fetch("fabrica_reserve_data.js").then(function (r) {
    return r.ok ? r.text() : null;
  }).catch(function () { return null; });
  // Before the scene loads, the program hears which files are still to come.
  function expectReserve(script) {
    if (!script) return;
    var names = [], re = /"filename":\s*"([^"]+)"/g, m;
    while ((m = re.exec(script))) names.push(m[1]);
    if (names.length === 0) return;
    reserve.state = "expected";
    // Some hundreds of names: through the program's heap rather than its stack.
    var bytes = new TextEncoder().encode(names.join("\n"));
    var p = Module._malloc(bytes.length + 1);
    Module.HEAPU8.set(bytes, p);
    Module.HEAPU8[p + bytes.length] = 0;
    Module.ccall("fabrica_expect_files", null, ["number"], [p]);
    Module._free(p);
  }
  var reserveStarted = false;
  function fetchReserve() {
    if (reserveStarted || reserve.state !== "expected") return;
    reserveStarted = true;
    reserve.state = "loading";
    reserve.started = performance.now();
    reserveScript.then(function (script) {
      reserve.total = packageSize(script);
      return downloadAside("fabrica_reserve.data", reserve.total, function (loaded, total) {
        reserve.loaded = loaded;
        reserve.total = total;
        if (reserve.waiting > 0) showReserve();
      }).then(function (bytes) {
        return new Promise(function (done, fail) {
          unpack("fabrica_reserve.data", script, bytes, function (e) { if (e) fail(e); else done(); });
        });
      });
    }).then(function () {
      reserve.state = "in";
      reserve.arrived = performance.now();
      Module.ccall("fabrica_late_files_in", null, ["number"], [1]);
    }).catch(function (e) {
      console.warn("The models held in reserve could not be loaded: " + (e && e.message ? e.message : e));
      reserve.state = "failed";
      Module.ccall("fabrica_late_files_in", null, ["number"], [0]);
      showReserve();
    });
  }

  // The content package and the file packager's script that unpacks it are fetched at once,
  // while the program starts and sets up its drawing; once all three are in, the script unpacks
  // the package into the program's files and the atlas loads its scene.
  var expectedBytes = 0;
  var packageScript = fetch("fabrica_data.js").then(function (r) {
    if (!r.ok) throw new Error("fabrica_data.js: " + r.status + " " + r.statusText);
    return r.text();
  }).then(function (text) {
    expectedBytes = packageSize(text);
    return text;
  });
  // An XMLHttpRequest, which gathers the bytes itself, is quicker here than reading a fetch's
  // stream piece by piece.
  var packageData = download("fabrica.data", function () { return expectedBytes; }, function (loaded, total) {
    window.fabricaPage.progress(0.9 * loaded / total, "Loading the atlas… " + megabytes(loaded) + " of " + megabytes(total));
  });
  // The steps to the first frame are marked on the page's timeline ("fabrica: ..." in the
  // browser's performance tools, and for the benchmarks).
  function mark(step) { if (performance.mark) performance.mark("fabrica: " + step); }
  packageData.then(function () { mark("data in"); });
  var hostStarted = new Promise(function (done) {
    window.fabricaPage.hostReady = function () { mark("host ready"); done(); };
  });
  Promise.all([packageScript, packageData, hostStarted, reserveScript]).then(function (got) {
    if (failed) return;
    window.fabricaPage.progress(0.95, "Starting…");
    // The package is unpacked while the script runs; the scene loads in the next task, so that
    // the page shows "Starting…" meanwhile.
    unpack("fabrica.data", got[0], got[1], function (e) {
      if (e) return window.fabricaPage.fail("The atlas's content could not be loaded: " + e.message);
      mark("unpacked");
      expectReserve(got[3]);
      Module.ccall("fabrica_content_ready", null, [], []);
      mark("scene loaded");
    });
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
    // Starts the download of the models held in reserve that "?reserve=hold" kept back.
    fetchReserve: function () { fetchReserve(); },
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
