// The body scene's meshes (the glTF files the scene names) drawn by three.js the way the atlas
// draws them: the same orthographic camera, 4x multisampling, one lit material per part, the
// same canvas size. Times frames drawn in full and waited for by a one-pixel read, as the
// atlas's page does for its own frames; the result goes to window.threeFrame.
import * as THREE from "three";
import { GLTFLoader } from "three/addons/loaders/GLTFLoader.js";

const FRAMES = Number(new URLSearchParams(location.search).get("frames") || 120);

async function run() {
  const scene = JSON.parse(await (await fetch("/content/scenes/male.json")).text());
  const files = [...new Set(JSON.stringify(scene).match(/meshes\/male\/[^"]+\.glb/g))];
  const parts = JSON.parse(await (await fetch("/content/parts/male.json")).text());
  const colours = new Map();
  for (const p of parts.parts || parts) if (p.colour || p.color) colours.set(p.id, p.colour || p.color);

  const renderer = new THREE.WebGLRenderer({ antialias: true });
  renderer.setPixelRatio(1);
  renderer.setSize(innerWidth, innerHeight);
  document.body.appendChild(renderer.domElement);
  const world = new THREE.Scene();
  world.background = new THREE.Color(0.07, 0.085, 0.11);
  world.add(new THREE.AmbientLight(0xffffff, 0.35));
  const sun = new THREE.DirectionalLight(0xffffff, 0.9);
  sun.position.set(0.3, 0.6, -1);
  world.add(sun);
  const body = new THREE.Group();
  body.scale.set(10, 10, 10);
  world.add(body);

  const loader = new GLTFLoader();
  let triangles = 0;
  await Promise.all(files.map(async (file) => {
    const gltf = await loader.loadAsync("/meshes/" + file.split("/").pop());
    const id = file.split("/").pop().replace(/\.glb$/, "");
    const c = colours.get(id);
    const material = new THREE.MeshPhongMaterial({
      color: Array.isArray(c) ? new THREE.Color(c[0], c[1], c[2]) : new THREE.Color(0.85, 0.8, 0.7), shininess: 30,
    });
    gltf.scene.traverse((o) => {
      if (o.isMesh) {
        o.material = material;
        triangles += (o.geometry.index ? o.geometry.index.count : o.geometry.attributes.position.count) / 3;
      }
    });
    body.add(gltf.scene);
  }));

  // The atlas's camera: at (0, 8.75, -50) looking along +z, 10.5 units to the top edge.
  const aspect = innerWidth / innerHeight, half = 10.5;
  const camera = new THREE.OrthographicCamera(-half * aspect, half * aspect, half, -half, 32.5, 67.5);
  camera.position.set(0, 8.75, -50);
  camera.lookAt(0, 8.75, 0);

  const gl = renderer.getContext();
  const pixel = new Uint8Array(4);
  const frame = () => {
    renderer.render(world, camera);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
  };
  for (let i = 0; i < 10; ++i) frame();  // shaders compiled, buffers uploaded
  const t0 = performance.now();
  for (let i = 0; i < FRAMES; ++i) frame();
  const ms = (performance.now() - t0) / FRAMES;
  window.threeFrame = { msPerFrame: ms, meshes: files.length, triangles, width: innerWidth, height: innerHeight };
}

run().catch((e) => { window.threeFrame = { error: String(e && e.stack || e) }; });
