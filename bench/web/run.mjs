// Benchmarks of the web build in headless Chromium (the same browser and run for each side):
//   - one ray cast of the engine's world in WebAssembly against three-mesh-bvh on the ray
//     harness's million-triangle scene, with the same answers;
//   - a frame of the body scene against three.js drawing the same glTF meshes, same size;
//   - the first frame after the page opens.
//
//   node bench/web/run.mjs [--site build/web/site] [--meshes build/release/content/meshes/male]
//                          [--only rays|frame|first]
import { existsSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { serve } from "../../platform/web/serve.mjs";
import { launchChromium, skip } from "../../tests/support/browser.mjs";

const root = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const site = resolve(option("--site", join(root, "build/web/site")));
// --only rays|frame|first runs one of the three.
const only = option("--only", "");
const wanted = (name) => !only || only === name;
const benchBuild = join(dirname(site), "bench");
let meshes = option("--meshes", "");
if (!meshes)
  meshes = ["release", "debug"].map((p) => join(root, "build", p, "content/meshes/male")).find((m) => existsSync(m)) || "";
if (!existsSync(join(benchBuild, "ray_bench.wasm"))) skip(`no web build in ${dirname(site)} (./fabrica.sh web builds it)`);

const server = await serve({
  "/bench/": benchBuild, "/node_modules/": join(root, "node_modules"), "/site/": site,
  "/meshes/": meshes, "/content/": join(root, "content"), "/": join(root, "bench/web"),
});
const base = `http://127.0.0.1:${server.address().port}/`;
// A browser of its own for every page: SwiftShader keeps a lot of memory per page, and a page of
// a million-triangle scene after another has been seen to crash the renderer.
const page = async () => {
  const browser = await launchChromium();
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 });
  context.on("close", () => browser.close());
  const p = await context.newPage();
  p.on("pageerror", (e) => console.log("page error:", e.message));
  return { context, page: p };
};
const figures = {};

try {
  // ---- ray casts ---------------------------------------------------------------------------
  if (wanted("rays")) {
    const { context, page: p } = await page();
    await p.goto(base + "ray_bench.html");
    await p.waitForFunction(() => window.rayBench, null, { timeout: 240000 });
    const r = await p.evaluate(() => window.rayBench);
    if (r.error) throw new Error(r.error);
    figures.rays = r;
    console.log("== ray casts in headless Chromium ==");
    console.log(`scene: ${r.triangles} triangles, ${r.rays} rays, ${(100 * r.hitFraction).toFixed(1)}% hitting`);
    console.log(`engine world in WebAssembly   ${r.wasmUsPerRay.toFixed(2)} µs a ray (tree built in ${r.wasmBuildMs.toFixed(0)} ms)`);
    console.log(`three-mesh-bvh, merged mesh   ${r.bvhUsPerRay.toFixed(2)} µs a ray (tree built in ${r.bvhBuildMs.toFixed(0)} ms)`);
    console.log(`ratio three-mesh-bvh / engine ${(r.bvhUsPerRay / r.wasmUsPerRay).toFixed(2)} (goal >= 2); ` +
                `answers that differ: ${r.differ} of ${r.rays}`);
    if (r.cgal)
      console.log(`CGAL AABB tree in WebAssembly ${r.cgal.usPerRay.toFixed(2)} µs a ray (tree built in ` +
                  `${r.cgal.buildMs.toFixed(0)} ms; ${r.cgal.differ} answers differ from the engine's)`);
    await context.close();
  }

  // ---- a frame of the body scene ---------------------------------------------------------
  if (wanted("frame")) {
    const FRAMES = 120;
    const atlas = await page();
    await atlas.page.goto(base + "site/index.html?paused=1");
    // Timed once the models held in reserve are in, so that their download does not share the time.
    await atlas.page.waitForFunction(() => window.fabricaFirstFrame &&
      ["none", "in", "failed"].includes(window.fabricaPage.reserve.state), null, { timeout: 60000 });
    await atlas.page.evaluate(() => Module.ccall("fabrica_time_frames", "number", ["number"], [10]));
    const atlasMs = (await atlas.page.evaluate((n) => Module.ccall("fabrica_time_frames", "number", ["number"], [n]), FRAMES)) / FRAMES;
    await atlas.context.close();

    const three = await page();
    await three.page.goto(base + `three_frame.html?frames=${FRAMES}`);
    await three.page.waitForFunction(() => window.threeFrame, null, { timeout: 120000 });
    const t = await three.page.evaluate(() => window.threeFrame);
    if (t.error) throw new Error(t.error);
    await three.context.close();
    figures.frame = { atlasMs, threeMs: t.msPerFrame, meshes: t.meshes, triangles: t.triangles };
    console.log("== a frame of the body scene, 1280x720, 4x multisampling, SwiftShader ==");
    console.log(`atlas (WebAssembly, WebGL 2)  ${atlasMs.toFixed(2)} ms a frame (scene, interface and all)`);
    console.log(`three.js, same meshes         ${t.msPerFrame.toFixed(2)} ms a frame (${t.meshes} meshes, ${t.triangles} triangles)`);
    console.log(`ratio atlas / three.js        ${(atlasMs / t.msPerFrame).toFixed(2)} (goal <= 1.2)`);
  }

  // ---- the first frame after the page opens -----------------------------------------------
  if (wanted("first")) {
    const times = [], steps = {};
    for (let i = 0; i < 5; ++i) {
      const { context, page: p } = await page();
      await p.goto(base + "site/index.html");
      await p.waitForFunction(() => window.fabricaFirstFrame, null, { timeout: 60000 });
      // The page marks its steps on the timeline: when each ended, in ms after the page opened.
      const r = await p.evaluate(() => ({
        first: window.fabricaFirstFrame,
        marks: performance.getEntriesByType("mark").filter((e) => e.name.startsWith("fabrica: "))
          .map((e) => [e.name.slice(9), e.startTime]),
      }));
      times.push(r.first);
      for (const [name, at] of r.marks) (steps[name] ||= []).push(at);
      await context.close();
    }
    const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
    times.sort((a, b) => a - b);
    figures.firstFrameMs = times;
    figures.firstFrameSteps = Object.fromEntries(Object.entries(steps).map(([k, v]) => [k, median(v)]));
    console.log("== first frame after the page opens (served from localhost) ==");
    console.log(`median ${times[2].toFixed(0)} ms, best ${times[0].toFixed(0)} ms, worst ${times[4].toFixed(0)} ms of 5 (goal < 1500)`);
    console.log("steps, median ms after the page opened: " +
      Object.entries(figures.firstFrameSteps).map(([k, v]) => `${k} ${v.toFixed(0)}`).join(", ") +
      `, first frame ${times[2].toFixed(0)}`);
  }
} finally {
  server.close();
}
