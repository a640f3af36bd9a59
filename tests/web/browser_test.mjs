// The web build in headless Chromium, driven by Playwright with touch emulation: the page loads
// the body scene behind a progress bar, a finger taps a part and the page names it, two
// fingers pinch and the body grows, and a scripted run draws the same picture as the headless
// desktop program given the same script.
//
//   node tests/web/browser_test.mjs --site build/web/site --desktop build/debug/fabrica
//                                   [--scene content/scenes/male.json]
//
// Exits 77 (a skip for CTest) with one line saying why when the web build, Chromium or
// Playwright is missing.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { findChromium, launchChromium, requirePackages, skip } from "../support/browser.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const root = resolve(here, "../..");
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 ? args[i + 1] : fallback;
};
const site = resolve(option("--site", join(root, "build/web/site")));
const desktop = option("--desktop", join(root, "build/debug/fabrica"));
const sceneFile = option("--scene", join(root, "content/scenes/male.json"));
const WIDTH = 1280, HEIGHT = 720;

// Every part's name, from the parts files of the content.
const partNames = new Set();
for (const f of readdirSync(join(root, "content/parts")).filter((f) => f.endsWith(".json"))) {
  const data = JSON.parse(readFileSync(join(root, "content/parts", f), "utf8"));
  for (const p of data.parts || (Array.isArray(data) ? data : [])) if (p.name) partNames.add(p.name);
}

if (!existsSync(join(site, "fabrica.wasm"))) skip(`no web build in ${site} (./fabrica.sh web builds it)`);
// What is missing is told before anything starts.
await requirePackages(["playwright-core", "pngjs"]);
if (!findChromium()) skip("no chromium on PATH (Debian package chromium)");
const { comparePictures, cropPicture, decodePng } = await import("../support/pictures.mjs");
const { serve } = await import(join(root, "platform/web/serve.mjs"));

let failures = 0, passes = 0;
function check(ok, what, detail = "") {
  if (ok) {
    ++passes;
    console.log(`ok    ${what}`);
  } else {
    ++failures;
    console.log(`FAIL  ${what}${detail ? ": " + detail : ""}`);
  }
}

const scratch = mkdtempSync(join(tmpdir(), "fabrica-browser-test-"));
const server = await serve({ "/": site });
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await launchChromium();

// The atlas opens on its view menu; `choose` picks the male body from it, as a first visit does.
async function openPage(query, { width = WIDTH, height = HEIGHT, scale = 1, choose = true, before = null } = {}) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true,
  });
  if (before) await before(context);
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(e.message));
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  await page.goto(base + query);
  await page.waitForFunction(() => window.fabricaFirstFrame || document.querySelector("#loading.failed"),
                             null, { timeout: 60000 });
  if (choose && await page.evaluate(() => !!window.fabricaFirstFrame))
    await page.evaluate(() => window.fabrica.run("click MaleChoice\nwait 2"));
  return { page, context, problems };
}

const frames = (page, n) => page.evaluate((n) => new Promise((done) => {
  const step = (k) => (k === 0 ? done() : requestAnimationFrame(() => step(k - 1)));
  step(n);
}), n);

try {
  // ---- loading, a finger's tap, a pinch --------------------------------------------------
  {
    const { page, context, problems } = await openPage("");
    const state = await page.evaluate(() => ({
      first: window.fabricaFirstFrame,
      shown: window.fabricaPage.shown,
      hidden: document.getElementById("loading").classList.contains("hidden"),
      failed: !!document.querySelector("#loading.failed"),
      text: document.getElementById("loading-text").textContent,
    }));
    check(!state.failed && state.first > 0, "the body scene's first frame is drawn", state.text);
    check(state.shown.some((v) => v > 0 && v < 1), "a progress bar shows while the data loads",
          JSON.stringify(state.shown.slice(0, 5)));
    check(state.hidden, "the progress bar goes once the atlas is drawn");
    console.log(`first frame after the page opened: ${Math.round(state.first)} ms`);

    await frames(page, 5);
    const shot = decodePng(await page.screenshot({ path: join(scratch, "loaded.png") }));
    // The body stands in the middle of the picture: pale bone on a dark background.
    let bright = 0;
    for (let y = 100; y < 600; y += 2)
      for (let x = 540; x < 740; x += 2) {
        const i = (y * shot.width + x) * 4;
        if (shot.data[i] + shot.data[i + 1] + shot.data[i + 2] > 450) ++bright;
      }
    check(bright > 800, "the screenshot shows the body", `${bright} bright samples`);

    const femur = await page.evaluate(() => window.fabrica.screenPoint("Left femur"));
    check(femur !== null, "the left femur is on screen");
    if (femur) {
      await page.touchscreen.tap(femur.x, femur.y);
      await frames(page, 10);
      const shown = await page.evaluate(() => window.fabrica.run("show Objectname Text.text"));
      const name = /"([^"]*)"/.exec(shown)?.[1];
      check(partNames.has(name), "a finger's tap on the thigh shows the name of the part it hit", shown.trim());
    }

    // Two fingers moving apart about the middle: the body grows on screen.
    const spread = async () => {
      const a = await page.evaluate(() => window.fabrica.screenPoint("Sternum"));
      const b = await page.evaluate(() => window.fabrica.screenPoint("Left femur"));
      return a && b ? Math.hypot(a.x - b.x, a.y - b.y) : NaN;
    };
    const before = await spread();
    const cdp = await context.newCDPSession(page);
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", {
      type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 2, radiusY: 2, force: 1 })),
    });
    const cx = WIDTH / 2 - 200, cy = HEIGHT / 2;  // beside the body, off the interface
    await touch("touchStart", [[cx - 40, cy], [cx + 40, cy]]);
    await frames(page, 2);
    for (let k = 1; k <= 12; ++k) {
      await touch("touchMove", [[cx - 40 - 10 * k, cy], [cx + 40 + 10 * k, cy]]);
      await frames(page, 1);
    }
    await touch("touchEnd", []);
    await frames(page, 40);
    const after = await spread();
    check(after > before * 1.15, "a two-finger pinch outwards zooms in", `sternum to femur ${before.toFixed(0)} px -> ${after.toFixed(0)} px`);
    check(problems.length === 0, "the page reports no errors", problems.join(" | "));
    await context.close();
  }

  // ---- the models held in reserve: a second download after the first frame -----------------
  // The female body's meshes come in a package fetched once the first frame is up. Chosen
  // before they are in, the body shows a notice and then the body; chosen after, at once.
  const reserveState = (page) => page.evaluate(() => ({
    ...window.fabricaPage.reserve,
    notice: !document.getElementById("reserve").classList.contains("hidden"),
    noticeText: document.getElementById("reserve-text").textContent,
  }));
  const tapFemale = async (page) => {
    const at = await page.evaluate(() => window.fabrica.screenPoint("FemaleChoice"));
    check(at !== null, "the female body's choice is on screen");
    if (at) await page.touchscreen.tap(at.x, at.y);
    // The model switches over two seconds of the scene's clock (which slow frames hold back),
    // as the choice from the menu does in every other check.
    await frames(page, 2);
    await page.evaluate(() => window.fabrica.run("wait 2"));
    await frames(page, 5);
  };
  // A tap on the female body's left femur names it: its mesh is drawn and its collider is in.
  const femaleFemurAnswers = async (page, when) => {
    const at = await page.evaluate(() => window.fabrica.screenPoint("Left femur (female)"));
    check(at !== null, `the female body's left femur is on screen (${when})`);
    if (!at) return;
    await page.touchscreen.tap(at.x, at.y);
    await frames(page, 10);
    const shown = await page.evaluate(() => window.fabrica.run("show Objectname Text.text"));
    const name = /"([^"]*)"/.exec(shown)?.[1];
    const ok = partNames.has(name) && name.endsWith("(female)");
    if (!ok) await page.screenshot({ path: join(scratch, `female-${when.replace(/ /g, "-")}.png`) });
    check(ok, `a tap on the female body's thigh names a part of it (${when})`, `${shown.trim()} at ${JSON.stringify(at)}`);
  };
  {
    const { page, context, problems } = await openPage("?reserve=hold", { choose: false });
    const fetched = await page.evaluate(() => performance.getEntriesByType("resource").map((e) => e.name));
    check(fetched.some((n) => n.endsWith("/fabrica.data")) && !fetched.some((n) => n.endsWith("/fabrica_reserve.data")),
          "the first frame needs only the first package", fetched.filter((n) => n.endsWith(".data")).join(" "));
    await tapFemale(page);
    let r = await reserveState(page);
    check(r.state === "expected" && r.waiting > 0, "the female body chosen early waits for its meshes", JSON.stringify(r));
    check(r.notice && r.noticeText.startsWith("Loading the model"), "a notice says the model is loading", r.noticeText);
    await page.evaluate(() => window.fabrica.fetchReserve());
    await page.waitForFunction(() => window.fabricaPage.reserve.state !== "loading" &&
                               window.fabricaPage.reserve.state !== "expected", null, { timeout: 60000 });
    await frames(page, 10);
    r = await reserveState(page);
    check(r.state === "in" && r.waiting === 0 && !r.notice, "once the meshes are in, nothing waits and the notice goes",
          JSON.stringify(r));
    const shot = decodePng(await page.screenshot({ path: join(scratch, "female-early.png") }));
    let skin = 0;  // the female body stands left of the middle: muscle and bone on a dark background
    for (let y = 100; y < 560; y += 2)
      for (let x = 440; x < 700; x += 2) {
        const i = (y * shot.width + x) * 4;
        if (shot.data[i] > 120) ++skin;
      }
    check(skin > 800, "the female body chosen early is drawn once its meshes are in", `${skin} samples`);
    await femaleFemurAnswers(page, "chosen early");
    check(problems.length === 0, "the page with the reserve held back reports no errors", problems.join(" | "));
    await context.close();
  }
  {
    const { page, context, problems } = await openPage("", { choose: false });
    await page.waitForFunction(() => window.fabricaPage.reserve.state === "in" || window.fabricaPage.reserve.state === "failed",
                               null, { timeout: 60000 });
    const timing = await page.evaluate(() => ({ first: window.fabricaFirstFrame, ...window.fabricaPage.reserve }));
    check(timing.started >= timing.first, "the reserve package is fetched after the first frame",
          `${Math.round(timing.started)} ms, first frame ${Math.round(timing.first)} ms`);
    console.log(`models held in reserve in ${Math.round(timing.arrived - timing.first)} ms after the first frame`);
    await tapFemale(page);
    const r = await reserveState(page);
    check(r.state === "in" && r.waiting === 0 && !r.noticed, "the female body chosen late shows without a notice", JSON.stringify(r));
    await femaleFemurAnswers(page, "chosen late");
    check(problems.length === 0, "the page with the reserve in reports no errors", problems.join(" | "));
    await context.close();
  }

  {
    // The download fails: the choice still holds, the notice says so, nothing stops.
    const { page, context, problems } = await openPage("?reserve=hold", {
      choose: false, before: (c) => c.route("**/fabrica_reserve.data", (route) => route.abort()),
    });
    await tapFemale(page);
    await page.evaluate(() => window.fabrica.fetchReserve());
    await page.waitForFunction(() => window.fabricaPage.reserve.state === "failed" || window.fabricaPage.reserve.state === "in",
                               null, { timeout: 60000 });
    await frames(page, 10);
    const r = await reserveState(page);
    check(r.state === "failed" && r.notice && /could not be loaded/.test(r.noticeText) && r.waiting === 0,
          "a reserve download that fails is told, and nothing waits for it", JSON.stringify(r));
    // Back to the male body, whose meshes came first: a tap on its thigh still names it.
    const button = await page.evaluate(() => window.fabrica.screenPoint("MaleButton"));
    if (button) await page.touchscreen.tap(button.x, button.y);
    await frames(page, 30);
    const femur = await page.evaluate(() => window.fabrica.screenPoint("Left femur"));
    if (femur) await page.touchscreen.tap(femur.x, femur.y);
    await frames(page, 10);
    const shown = await page.evaluate(() => window.fabrica.run("show Objectname Text.text"));
    const name = /"([^"]*)"/.exec(shown)?.[1];
    check(button && femur && partNames.has(name) && !name.endsWith("(female)"), "the atlas goes on after the failed download",
          shown.trim());
    const real = problems.filter((p) => !/Failed to load resource/.test(p));
    check(real.length === 0, "the failed download brings no other errors", real.join(" | "));
    await context.close();
  }

  // ---- the search field and a phone's keyboard ---------------------------------------------
  {
    const { page, context, problems } = await openPage("");
    const field = "Canvas/Search/InputField";
    const typed = async () => /"([^"]*)"/.exec(await page.evaluate((f) => window.fabrica.run(`show ${f} InputField.text`),
                                                                     field))?.[1];
    const typingFocused = () => page.evaluate(() => document.activeElement?.id === "typing");
    const button = await page.evaluate(() => window.fabrica.screenPoint("SearchButton"));
    check(button !== null, "the search button is on screen");
    if (button) {
      await page.touchscreen.tap(button.x, button.y);
      await frames(page, 30);
      const at = await page.evaluate((f) => window.fabrica.screenPoint(f), field);
      check(at !== null, "the search field opens");
      check(!(await typingFocused()), "no keyboard before the field is touched");
      if (at) {
        await page.touchscreen.tap(at.x, at.y);
        await frames(page, 3);
        // Focusing a text input is what raises a phone's on-screen keyboard.
        check(await typingFocused(), "a tap on the search field gives the focus to a text input (the keyboard rises)");
        const box = await page.evaluate(() => document.getElementById("typing").getBoundingClientRect().toJSON());
        check(Math.abs(box.x + box.width / 2 - at.x) < 4 && Math.abs(box.y + box.height / 2 - at.y) < 4,
              "the text input lies over the field", JSON.stringify(box));
        await page.keyboard.type("left fem");
        await frames(page, 2);
        check((await typed()) === "left fem", "keys typed reach the field", await typed());
        // A phone keyboard sends text through the input, often with no key events at all.
        await page.keyboard.insertText("urx");
        await frames(page, 2);
        await page.keyboard.press("Backspace");
        await frames(page, 2);
        check((await typed()) === "left femur", "a keyboard's text and its delete reach the field", await typed());
        await page.keyboard.press("Enter");
        await frames(page, 3);
        check(!(await typingFocused()), "Enter ends the typing and the keyboard goes down");
        await page.keyboard.type("z");
        await frames(page, 2);
        check((await typed()) === "left femur", "the field no longer takes typing", await typed());
      }
    }
    check(problems.length === 0, "the search page reports no errors", problems.join(" | "));
    await context.close();
  }

  // ---- the browser's services: storage, speech, sharing ------------------------------------
  {
    const { page, context, problems } = await openPage("");
    const download = page.waitForEvent("download", { timeout: 30000 });
    const name = "2026-01-02-030405.png";
    const back = await page.evaluate((name) => Module.ccall("fabrica_exercise_services", "number",
      ["string", "number", "string", "string"], ["MF", 2, "Left femur", name]), name);
    check(back === 2, "a preference reads back what was kept", String(back));
    const file = await download;
    check(file.suggestedFilename() === name, "a shared picture is downloaded where the browser cannot share files",
          file.suggestedFilename());
    const saved = join(scratch, "shared.png");
    await file.saveAs(saved);
    const picture = decodePng(readFileSync(saved));
    check(picture.width === WIDTH && picture.height === HEIGHT, "the shared picture is the screen's size",
          `${picture.width}x${picture.height}`);
    const shared = await page.evaluate(() => window.fabricaShared);
    check(shared.length === 1 && shared[0].text === "Left femur", "the share carries its text", JSON.stringify(shared));
    // Kept across visits: a new page of the same origin reads it from localStorage.
    await page.reload();
    await page.waitForFunction(() => window.fabricaFirstFrame, null, { timeout: 60000 });
    const stored = await page.evaluate(() => window.localStorage.getItem("fabrica.MF"));
    check(stored === "2", "the preference is still there after the page reloads", String(stored));
    check(problems.length === 0, "the services page reports no errors", problems.join(" | "));
    await context.close();
  }

  // ---- a phone's screen: two pixels to the CSS pixel ----------------------------------------
  {
    const { page, context, problems } = await openPage("", { width: 640, height: 360, scale: 2 });
    const size = await page.evaluate(() => {
      const c = document.getElementById("canvas");
      return { w: c.width, h: c.height };
    });
    check(size.w === 1280 && size.h === 720, "the canvas draws at the device pixel ratio", `${size.w}x${size.h}`);
    const heart = await page.evaluate(() => window.fabrica.screenPoint("Heart"));
    if (heart) {
      await page.touchscreen.tap(heart.x, heart.y);
      await frames(page, 10);
      const shown = await page.evaluate(() => window.fabrica.run("show Objectname Text.text"));
      const name = /"([^"]*)"/.exec(shown)?.[1];
      check(partNames.has(name), "a tap lands on a part under the finger at twice the pixels", shown.trim());
    } else {
      check(false, "the heart is on screen");
    }
    check(problems.length === 0, "the page at twice the pixels reports no errors", problems.join(" | "));
    await context.close();
  }

  // ---- the same script in the browser and on the desktop --------------------------------
  // The script's last picture in the page and from the headless desktop program, and where
  // `object` (when given) shows in the page, in pixels from the top left.
  // With `then`, the page runs the script, then `then(page)`, then the `rest` of it; the desktop
  // runs both parts in one.
  async function bothPictures(name, script, object, { query = "?paused=1", then = null, rest = [] } = {}) {
    const { page, context, problems } = await openPage(query, { choose: false });
    let out = "";
    if (then) {
      out += await page.evaluate((s) => window.fabrica.run(s), script.join("\n"));
      await then(page);
    }
    out += await page.evaluate((s) => window.fabrica.run(s),
                               (then ? rest : script).join("\n") + "\nscreenshot /tmp/shot.png");
    check(!out.includes("error"), `the ${name} script runs in the page`, out.trim());
    script = then ? [...script, ...rest] : script;
    const at = object ? await page.evaluate((o) => window.fabrica.screenPoint(o), object) : null;
    const webPng = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile("/tmp/shot.png"))));
    writeFileSync(join(scratch, `${name}-web.png`), webPng);
    check(problems.length === 0, `the ${name} page reports no errors`, problems.join(" | "));
    await context.close();

    const desktopShot = join(scratch, `${name}-desktop.png`);
    const scriptFile = join(scratch, `${name}.txt`);
    writeFileSync(scriptFile, script.join("\n") + `\nscreenshot ${desktopShot}\n`);
    execFileSync(desktop, ["--headless", "--scene", sceneFile, "--size", `${WIDTH}x${HEIGHT}`, "--script", scriptFile],
                 { stdio: ["ignore", "pipe", "inherit"], timeout: 120000 });
    return { web: decodePng(webPng), native: decodePng(readFileSync(desktopShot)), at };
  }
  const report = (what, c) => console.log(`${what}: mean difference ${c.mean.toFixed(2)} of 255, ` +
    `${(100 * c.differentFraction).toFixed(2)}% of pixels differ by more than ${c.threshold}`);

  {
    const { web, native } = await bothPictures("body", [
      "frames 10",
      "click MaleChoice",
      "wait 2",
      'tap-object "Left femur"',
      "frames 30",
      "pinch 640 360 120 200 0.4",
      "frames 30",
    ]);
    const c = comparePictures(web, native);
    report("browser against desktop", c);
    check(web.width === native.width && web.height === native.height, "both pictures have the same size");
    // Text is rasterised by different libraries (stb_truetype here, FreeType there) and the
    // GPUs round differently at edges; the body, the panels and the selection are the same.
    check(c.mean < 1.5 && c.differentFraction < 0.006, "the browser draws the desktop's picture",
          `pictures in ${scratch}`);
  }

  // The female body chosen before its meshes came: once they are in, the page draws what the
  // desktop, which reads its files at once, draws.
  {
    const { web, native } = await bothPictures("female", [
      "frames 10",
      "click FemaleChoice",
      "wait 2",
    ], null, {
      query: "?paused=1&reserve=hold",
      then: async (page) => {
        await page.evaluate(() => window.fabrica.fetchReserve());
        await page.waitForFunction(() => ["in", "failed"].includes(window.fabricaPage.reserve.state), null,
                                   { timeout: 60000 });
      },
      rest: ['tap-object "Left femur (female)"', "frames 30"],
    });
    const c = comparePictures(web, native);
    report("female body chosen early, browser against desktop", c);
    check(c.mean < 1.5 && c.differentFraction < 0.006, "the female body chosen early is the desktop's picture",
          `pictures in ${scratch}`);
  }

  // An organ view opened before its meshes came (they are in the reserve package too).
  {
    const { web, native } = await bothPictures("heart", [
      "frames 10",
      "click ButtonOP",
      "wait 1",
      'click "View Heart"',
      "wait 2",
    ], null, {
      query: "?paused=1&reserve=hold",
      then: async (page) => {
        const waiting = await page.evaluate(() => window.fabricaPage.reserve.waiting);
        check(waiting > 0, "the heart's organ view opened early waits for its meshes", `${waiting} waiting`);
        await page.evaluate(() => window.fabrica.fetchReserve());
        await page.waitForFunction(() => ["in", "failed"].includes(window.fabricaPage.reserve.state), null,
                                   { timeout: 60000 });
      },
      rest: ["frames 30"],
    });
    const c = comparePictures(web, native);
    report("heart's organ view opened early, browser against desktop", c);
    check(c.mean < 1.5 && c.differentFraction < 0.006, "the heart's organ view opened early is the desktop's picture",
          `pictures in ${scratch}`);
  }

  // Devanagari joins letters into conjuncts and moves its vowel signs: shaped letter by letter,
  // the field's text differs from the desktop's, which HarfBuzz shapes.
  {
    const field = "Canvas/Search/InputField";
    const { web, native, at } = await bothPictures("devanagari", [
      "frames 10",
      "click MaleChoice",
      "wait 2",
      "click SearchButton",
      "frames 30",
      `type ${field} \u0915\u094D\u0937\u093F\u0924\u093F \u0936\u094D\u0930\u094B\u0923\u093F`,
      "frames 2",
    ], field);
    check(at !== null, "the search field is on screen for the Devanagari text");
    if (at) {
      // Letter by letter, some 2.5 % of this box differs; shaped, under 0.5 %.
      const crop = (p) => cropPicture(p, at.x - 220, at.y - 28, 440, 56);
      const c = comparePictures(crop(web), crop(native));
      report("Devanagari in the search field, browser against desktop", c);
      check(c.mean < 2 && c.differentFraction < 0.012, "Devanagari is shaped as on the desktop",
            `pictures in ${scratch}`);
    }
  }
} catch (e) {
  ++failures;
  console.log(`FAIL  ${e.stack || e}`);
} finally {
  await browser.close();
  server.close();
}

console.log(`${passes} passed, ${failures} failed`);
if (failures === 0) rmSync(scratch, { recursive: true, force: true });
else console.log(`pictures kept in ${scratch}`);
process.exit(failures === 0 ? 0 : 1);
