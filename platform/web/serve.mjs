// A small static server for the web build: the site folder only, with the types browsers need
// for WebAssembly. Used by `./fabrica.sh web` and by the browser test. A file with a gzip copy
// beside it (the build makes them for the content package and the program) goes out as that
// copy to a browser that accepts gzip; other servers can do the same, or compress as they send.
//
//   node platform/web/serve.mjs SITE_FOLDER [--port N] [--lan]
//
// It listens on 127.0.0.1 unless --lan is given, which listens on every interface so that a
// phone on the same network can open the page.
import { createServer } from "node:http";
import { createReadStream, statSync } from "node:fs";
import { networkInterfaces } from "node:os";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".png": "image/png",
  ".glb": "model/gltf-binary",
  ".css": "text/css; charset=utf-8",
};

// The gzip copy of `file`, when there is one at least as new as the file.
function compressedCopy(file, mtime) {
  try {
    const st = statSync(file + ".gz");
    return st.isFile() && st.mtimeMs >= mtime ? { path: file + ".gz", size: st.size } : null;
  } catch {
    return null;
  }
}

// Serves `roots` (URL prefix -> folder); resolves to the listening server. `gzip: false` sends
// every file as it is.
export function serve(roots, { port = 0, host = "127.0.0.1", gzip = true } = {}) {
  const mounts = Object.entries(roots).map(([prefix, folder]) => [prefix, resolve(folder)]);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://x").pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    if (req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(405).end();
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const mount = mounts.find(([prefix]) => path.startsWith(prefix));
    if (!mount) {
      res.writeHead(404).end();
      return;
    }
    const [prefix, folder] = mount;
    // The file must stay inside its folder whatever the address says ("..", encoded slashes).
    const file = normalize(join(folder, path.slice(prefix.length)));
    if (file !== folder && !file.startsWith(folder + sep)) {
      res.writeHead(403).end();
      return;
    }
    let size, mtime;
    try {
      const st = statSync(file);
      if (!st.isFile()) throw new Error("not a file");
      size = st.size;
      mtime = st.mtimeMs;
    } catch {
      res.writeHead(404).end();
      return;
    }
    const headers = {
      "Content-Type": TYPES[extname(file)] || "application/octet-stream",
      "Cache-Control": "no-cache",
      "X-Content-Type-Options": "nosniff",
    };
    let sent = file;
    const gzipped = compressedCopy(file, mtime);
    if (gzipped) {
      headers["Vary"] = "Accept-Encoding";
      if (gzip && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        sent = gzipped.path;
        size = gzipped.size;
        headers["Content-Encoding"] = "gzip";
      }
    }
    headers["Content-Length"] = size;
    res.writeHead(200, headers);
    if (req.method === "HEAD") res.end();
    else createReadStream(sent).pipe(res);
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => ok(server));
  });
}

function lanAddresses() {
  const out = [];
  for (const list of Object.values(networkInterfaces()))
    for (const a of list || []) if (a.family === "IPv4" && !a.internal) out.push(a.address);
  return out;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const site = args.find((a) => !a.startsWith("--")) || "build/web/site";
  const portAt = args.indexOf("--port");
  const port = portAt >= 0 ? Number(args[portAt + 1]) : 8017;
  const lan = args.includes("--lan");
  const server = await serve({ "/": site }, { port, host: lan ? "0.0.0.0" : "127.0.0.1" });
  const p = server.address().port;
  console.log(`Fabrica is served at http://localhost:${p}/`);
  if (lan) for (const a of lanAddresses()) console.log(`  on this network: http://${a}:${p}/`);
  else console.log("  (add --lan to open it from a phone on the same network)");
  console.log("Stop with Ctrl-C.");
}
