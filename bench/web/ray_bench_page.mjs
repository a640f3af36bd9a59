// Times one ray cast of the engine's world in WebAssembly against three-mesh-bvh on the same
// merged geometry and the same rays, in the same page, and compares their answers. The result
// goes to window.rayBench (and the page).
import * as THREE from "three";
import { MeshBVH } from "three-mesh-bvh";

const RAYS = 10000, PASSES = 5;
const out = document.getElementById("out");

async function run() {
  const wasm = await ray_bench();
  const triangleCount = wasm._rb_setup(RAYS);
  const wasmBuildMs = wasm._rb_build_ms();
  const positions = new Float32Array(wasm.HEAPF32.buffer, wasm._rb_triangles(), triangleCount * 9).slice();
  const rayData = new Float32Array(wasm.HEAPF32.buffer, wasm._rb_rays(), RAYS * 6).slice();

  // The engine, best of PASSES over all rays.
  const outPtr = wasm._malloc(RAYS * 4);
  let wasmMs = Infinity;
  for (let p = 0; p < PASSES; ++p) wasmMs = Math.min(wasmMs, wasm._rb_cast_all(outPtr));
  const wasmHits = new Float32Array(wasm.HEAPF32.buffer, outPtr, RAYS).slice();

  // three-mesh-bvh on the merged geometry, as its documentation builds it.
  const geometry = new THREE.BufferGeometry();
  geometry.setAttribute("position", new THREE.BufferAttribute(positions, 3));
  const t0 = performance.now();
  const bvh = new MeshBVH(geometry);
  const bvhBuildMs = performance.now() - t0;
  const rays = [];
  for (let i = 0; i < RAYS; ++i) {
    const o = new THREE.Vector3(rayData[i * 6], rayData[i * 6 + 1], rayData[i * 6 + 2]);
    const d = new THREE.Vector3(rayData[i * 6 + 3], rayData[i * 6 + 4], rayData[i * 6 + 5]);
    rays.push(new THREE.Ray(o, d));
  }
  const bvhHits = new Float32Array(RAYS);
  let bvhMs = Infinity;
  for (let p = 0; p < PASSES; ++p) {
    const t = performance.now();
    for (let i = 0; i < RAYS; ++i) {
      const hit = bvh.raycastFirst(rays[i], THREE.DoubleSide);
      bvhHits[i] = hit ? hit.distance : -1;
    }
    bvhMs = Math.min(bvhMs, performance.now() - t);
  }

  // CGAL's AABB tree, where the build made it (it needs libcgal-dev).
  let cgal = null;
  if ((await fetch("/bench/cgal_ray_bench.js", { method: "HEAD" })).ok) {
    await new Promise((ok, fail) => {
      const tag = document.createElement("script");
      tag.src = "/bench/cgal_ray_bench.js";
      tag.onload = ok;
      tag.onerror = fail;
      document.head.appendChild(tag);
    });
    const c = await cgal_ray_bench();
    c._cg_setup(RAYS);
    const ptr = c._malloc(RAYS * 4);
    let ms = Infinity;
    for (let p = 0; p < PASSES; ++p) ms = Math.min(ms, c._cg_cast_all(ptr));
    const hitsC = new Float32Array(c.HEAPF32.buffer, ptr, RAYS).slice();
    let differC = 0;
    for (let i = 0; i < RAYS; ++i) {
      const a = wasmHits[i], b = hitsC[i];
      if ((a >= 0) !== (b >= 0) || Math.abs(a - b) > 1e-4 * Math.max(1, a)) ++differC;
    }
    cgal = { usPerRay: (1000 * ms) / RAYS, buildMs: c._cg_build_ms(), differ: differC };
  }

  let differ = 0, hits = 0;
  for (let i = 0; i < RAYS; ++i) {
    const a = wasmHits[i], b = bvhHits[i];
    if (a >= 0) ++hits;
    if ((a >= 0) !== (b >= 0) || Math.abs(a - b) > 1e-4 * Math.max(1, a)) ++differ;
  }
  const result = {
    triangles: triangleCount, rays: RAYS, hitFraction: hits / RAYS,
    wasmUsPerRay: (1000 * wasmMs) / RAYS, bvhUsPerRay: (1000 * bvhMs) / RAYS,
    wasmBuildMs, bvhBuildMs, differ, cgal, userAgent: navigator.userAgent,
  };
  out.textContent = JSON.stringify(result, null, 2);
  window.rayBench = result;
}

run().catch((e) => { window.rayBench = { error: String(e && e.stack || e) }; out.textContent = window.rayBench.error; });
