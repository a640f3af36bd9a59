// Downloads a package off the page's thread, so that a download made while the atlas draws does
// not wait for the frames: the page posts {url, size} (the package's size, when known), hears
// {loaded} now and then, and at the end {bytes} (handed over, not copied) or {error}.
"use strict";

onmessage = function (e) {
  var url = e.data.url, size = e.data.size || 0;
  fetch(url).then(function (r) {
    if (!r.ok) throw new Error(url + ": " + r.status + " " + r.statusText);
    if (!r.body) return r.arrayBuffer();
    var reader = r.body.getReader();
    var out = new Uint8Array(size || (1 << 20)), at = 0, told = 0;
    function next() {
      return reader.read().then(function (piece) {
        if (piece.done) return at === out.length ? out.buffer : out.slice(0, at).buffer;
        var bytes = piece.value;
        if (at + bytes.length > out.length) {
          var bigger = new Uint8Array(Math.max(out.length * 2, at + bytes.length));
          bigger.set(out.subarray(0, at));
          out = bigger;
        }
        out.set(bytes, at);
        at += bytes.length;
        if (at - told >= (1 << 20)) {
          told = at;
          postMessage({ loaded: at });
        }
        return next();
      });
    }
    return next();
  }).then(function (buffer) {
    postMessage({ bytes: buffer }, [buffer]);
  }, function (error) {
    postMessage({ error: url + " could not be downloaded (" + (error && error.message ? error.message : error) + ")" });
  });
};
