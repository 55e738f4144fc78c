// The bench of the page tests: build/web/ served on 127.0.0.1 by the page's
// own static server, and Chromium (Debian's package) driven by playwright-core
// from build/web-npm/, both started here and stopped by close_bench().
import assert from "node:assert/strict";
import { accessSync, constants } from "node:fs";
import { createRequire } from "node:module";
import { delimiter, dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { serve_directory } from "../../web/serve.mjs";
import { decode, kColumns, learn_font, read_cells } from "./text_screen.mjs";

const kRepo = resolve(dirname(fileURLToPath(import.meta.url)), "../..");
export const kBuild = resolve(process.env.KEYFEED_BUILD_DIR ?? join(kRepo, "build"));
export const kWebDir = join(kBuild, "web");
const { chromium } = createRequire(join(kBuild, "web-npm", "package.json"))("playwright-core");

// The browser: KEYFEED_CHROMIUM, else chromium on PATH, else Debian's path.
function chromium_path() {
  if (process.env.KEYFEED_CHROMIUM) return process.env.KEYFEED_CHROMIUM;
  for (const dir of (process.env.PATH ?? "").split(delimiter)) {
    try {
      accessSync(join(dir, "chromium"), constants.X_OK);
      return join(dir, "chromium");
    } catch {
      // not in this folder
    }
  }
  return "/usr/bin/chromium";
}

// Chromium reaches out to its own services unless told not to; no host name
// resolves at all but loopback, so a stray request fails instead of leaving.
const kChromiumArgs = [
  "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--disable-default-apps",
  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
];

export async function start_bench() {
  const served = [];
  const { server, origin } = await serve_directory(kWebDir, { port: 0, log: (line) => served.push(line) });
  const browser = await chromium.launch({ executablePath: chromium_path(), args: kChromiumArgs });
  return { server, origin, browser, served };
}

export async function close_bench(bench) {
  await bench.browser?.close();
  await new Promise((done) => bench.server.close(done));
}

// A phone: its screen size, touch and no mouse.
export const kPhone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 };

// Opens the page (query: its search part) in a fresh browser context that
// keeps every request, its answer or failure, every uncaught page error and
// every refusal by the page's content security policy. device: the
// context's viewport and touch settings (a desktop window by default).
export async function open_page(bench, query = "", device = { viewport: { width: 1280, height: 800 } }) {
  const context = await bench.browser.newContext({ acceptDownloads: true, ...device });
  const record = { requests: [], failures: [], statuses: [], errors: [] };
  context.on("request", (request) => record.requests.push(request.url()));
  context.on("requestfailed", (request) => record.failures.push(`${request.url()}: ${request.failure()?.errorText}`));
  context.on("response", (response) => record.statuses.push({ url: response.url(), status: response.status() }));
  await context.addInitScript(() => {
    window.__csp_refusals = [];
    document.addEventListener("securitypolicyviolation", (event) =>
      window.__csp_refusals.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  const page = await context.newPage();
  page.on("pageerror", (error) => record.errors.push(error.message));
  const started = Date.now();
  await page.goto(`${bench.origin}/index.html${query}`);
  return { context, page, record, started };
}

// How long a wait for the page may take before it fails: a cap for a page
// that stopped, not a measure of speed (a loaded machine boots DOS slowly).
const kWaitCapMs = 120000;

// Waits until the page's emulator runs DOS.
export async function wait_for_boot(page) {
  await page.waitForFunction(() => window.keyfeedPage?.ci, null, { timeout: kWaitCapMs });
}

// Waits until the page's status says what the boot did, and returns it;
// fails with the status it saw last.
export async function wait_for_status(page) {
  try {
    await page.waitForFunction(() => /KEYFEED \S+ (put|loaded)|KEYSPOOL \S+ stays resident|plain prompt/.test(
      document.getElementById("status").textContent), null, { timeout: kWaitCapMs });
  } catch (error) {
    const shown = await page.locator("#status").textContent().catch(() => "(no page)");
    throw new Error(`${error.message}\nthe status said: ${shown}`);
  }
  return page.locator("#status").textContent();
}

// The lines of the page's text region (the DOS output as text).
export async function text_region_lines(page) {
  return page.locator("#dos-text > div").evaluateAll((lines) => lines.map((line) => line.textContent)
    .filter((line) => line !== ""));
}

// Does what restarts the emulator (which reloads the page) and waits for DOS
// to run in the reloaded page.
export async function restart_by(page, action) {
  await page.evaluate(() => { window.__before_restart = true; });
  await action();
  await page.waitForFunction(() => !window.__before_restart && window.keyfeedPage?.ci, null, { timeout: kWaitCapMs });
}

// Checks what every page test must hold, then closes the page: no uncaught
// error, no refusal by the security policy, every request to the loopback
// server (or a blob: URL the page made) and none of them failed.
export async function close_page(bench, opened) {
  const { context, page, record } = opened;
  const refusals = await page.evaluate(() => window.__csp_refusals);
  await context.close();
  assert.deepEqual(record.errors, [], "uncaught errors in the page");
  assert.deepEqual(refusals, [], "requests the page's security policy refused");
  const foreign = record.requests.filter((url) => !url.startsWith(`${bench.origin}/`) &&
    !url.startsWith(`blob:${bench.origin}/`));
  assert.deepEqual(foreign, [], "requests to anything but the page's server");
  assert.deepEqual(record.failures, [], "failed requests");
  assert.deepEqual(record.statuses.filter(({ status }) => status >= 400), [], "requests answered with an error");
}

// Playwright key names for text typed on a US keyboard. The emulator maps
// physical keys, so capitals and ~ need Shift pressed with them.
export function keys_for(text) {
  const named = { " ": "Space", ".": "Period", "\n": "Enter", "~": "Shift+Backquote", "\\": "Backslash" };
  return [...text].map((char) => {
    if (named[char]) return named[char];
    if (/[a-z]/.test(char)) return `Key${char.toUpperCase()}`;
    if (/[A-Z]/.test(char)) return `Shift+Key${char}`;
    if (/[0-9]/.test(char)) return `Digit${char}`;
    throw new Error(`no key for ${JSON.stringify(char)}`);
  });
}

export async function press_keys(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

const kPrintable = Array.from({ length: 0x7f - 0x20 }, (_, i) => String.fromCharCode(0x20 + i)).join("");
const kBlankCell = "00".repeat(16);

// Learns the emulator's font: at a plain prompt, TYPE shows a file of every
// printable character, 80 on one row and the rest on the next. The file is
// named in capitals so DOSBox opens it although it appeared behind DOS's back.
export async function learn_font_from_page(bench) {
  const opened = await open_page(bench, "?macro=none");
  const { page } = opened;
  await wait_for_boot(page);
  await page.evaluate((text) => window.keyfeedPage.ci.fsWriteFile("drive_c/CHARS.TXT",
    new TextEncoder().encode(text)), kPrintable);
  await page.click("#screen");
  await press_keys(page, keys_for("type chars.txt\n"));
  const deadline = Date.now() + 10000;
  for (;;) {
    const cells = await read_cells(page);
    const row = cells === null ? -1 : [...Array(23).keys()].find((r) => {
      const first = cells.slice((r + 1) * kColumns, (r + 2) * kColumns);
      const second = cells.slice((r + 2) * kColumns, (r + 2) * kColumns + kPrintable.length - kColumns);
      const shown = [...first.slice(1), ...second];
      return first[0] === kBlankCell && !shown.includes(kBlankCell) && new Set(shown).size === shown.length;
    }) ?? -1;
    if (row >= 0) {
      const learned = learn_font(cells, [
        { row: row + 1, text: kPrintable.slice(0, kColumns) },
        { row: row + 2, text: kPrintable.slice(kColumns) },
      ]);
      // The command line above, read with the learned glyphs, proves the cut.
      assert.equal(decode(cells, learned)[row].trimEnd(), "C:\\>type chars.txt");
      await close_page(bench, opened);
      return learned;
    }
    assert.ok(Date.now() < deadline, "TYPE never showed the printable characters");
    await new Promise((resolve) => setTimeout(resolve, 40));
  }
}
