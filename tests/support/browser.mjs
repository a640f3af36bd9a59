// Headless Chromium for the browser tests and benchmarks: the chromium found on PATH (or named
// by FABRICA_CHROMIUM), driven by Playwright, with a fresh profile and no background traffic.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";

// Ends the run as skipped (exit code 77, which CTest counts as a skip), saying why in one line.
export function skip(why) {
  console.log(`SKIP: ${why}`);
  process.exit(77);
}

// The npm packages a run needs, loaded; skips the run, naming what is missing, when any is not
// installed (`npm ci` in the source folder installs them, as ./fabrica.sh test does).
export async function requirePackages(names) {
  const loaded = {}, missing = [];
  for (const name of names) {
    try {
      loaded[name] = await import(name);
    } catch (e) {
      if (e?.code !== "ERR_MODULE_NOT_FOUND") throw e;
      missing.push(name);
    }
  }
  if (missing.length) skip(`npm package${missing.length > 1 ? "s" : ""} ${missing.join(", ")} not installed ` +
                           "(npm ci in the source folder installs them)");
  return loaded;
}

export function findChromium() {
  const named = process.env.FABRICA_CHROMIUM;
  if (named) return existsSync(named) ? named : null;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      const path = execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
      if (path) return path;
    } catch {}
  }
  return null;
}

// A browser; skips the run when Chromium or Playwright is missing. Playwright starts it with a
// new, empty profile folder of its own (--user-data-dir) and removes it on close.
export async function launchChromium() {
  const { chromium } = (await requirePackages(["playwright-core"]))["playwright-core"];
  const executablePath = findChromium();
  if (!executablePath) skip("no chromium on PATH (Debian package chromium)");
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--no-first-run",
  ];
  // Chromium refuses to start as root with its sandbox on; people's own runs keep it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return chromium.launch({ executablePath, headless: true, args });
}
