// The browser page end to end: the real KEYFEED.COM and KEYTAPER.COM in
// js-dos's DOSBox, in headless Chromium, read from the emulator's text screen.
import assert from "node:assert/strict";
import { readdirSync, readFileSync, statSync } from "node:fs";
import { join, relative } from "node:path";
import { after, before, describe, it } from "node:test";
import {
  close_bench, close_page, keys_for, kWebDir, learn_font_from_page, open_page, press_keys, restart_by,
  start_bench, wait_for_boot, wait_for_status,
} from "./page_bench.mjs";
import { decode, lines_after, read_cells, screen_dump, shown_lines, wait_for_screen } from "./text_screen.mjs";

let bench;
let font;

async function page_status(page) {
  return page.locator("#status").textContent();
}

// The name and bytes of a file in the root of the emulator's C:, found the
// way DOS finds it (names know no case), or null.
async function drive_file(page, dos_name) {
  return page.evaluate(async (wanted) => {
    const ci = window.keyfeedPage.ci;
    const tree = await ci.fsTree();
    const drive = tree.nodes.find((node) => node.name === "drive_c");
    const file = drive.nodes.find((node) => node.nodes === null && node.name.toUpperCase() === wanted);
    return file ? { name: file.name, bytes: [...await ci.fsReadFile(`drive_c/${file.name}`)] } : null;
  }, dos_name.toUpperCase());
}

function files_under(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? files_under(path) : [relative(kWebDir, path)];
  });
}

describe("the page in headless Chromium", () => {
  before(async () => {
    bench = await start_bench();
    font = await learn_font_from_page(bench);
  });
  after(async () => {
    if (bench) await close_bench(bench);
  });

  it("lists SAMPLE.DAT with KEYMACRO and runs KEYFEED SAMPLE.DAT at boot; the prompt's next line is DIR", async (t) => {
    const opened = await open_page(bench);
    const { page } = opened;
    await wait_for_boot(page);
    const lines = await wait_for_screen(page, font, (screen) => {
      const rest = lines_after(screen, "C:\\>KEYFEED SAMPLE.DAT");
      return rest !== null && rest[0] === "C:\\>DIR" && /Dir\(s\)/.test(rest.at(-2)) && rest.at(-1) === "C:\\>";
    }, { what: "KEYFEED's keys to run DIR at the prompt" });
    const shown_ms = await page.evaluate(() => performance.now());
    const rest = lines_after(lines, "C:\\>KEYFEED SAMPLE.DAT");
    assert.equal(rest[0], "C:\\>DIR", screen_dump(lines));
    assert.deepEqual(shown_lines(lines).slice(0, 7), ["C:\\>KEYMACRO SAMPLE.DAT", " 1  D           0044h",
      " 2  I           0049h", " 3  R           0052h", " 4  Enter       000Dh", "4 keys", "C:\\>KEYFEED SAMPLE.DAT"],
    screen_dump(lines));
    for (const entry of [/^KEYFEED +COM +[\d,]+ /, /^KEYTAPER +COM +[\d,]+ /, /^KEYMACRO +COM +[\d,]+ /,
      /^SAMPLE +DAT +8 /]) {
      assert.ok(rest.some((line) => entry.test(line)), `DIR lists ${entry}\n${screen_dump(lines)}`);
    }
    const ready_ms = await page.evaluate(() => window.keyfeedPage.ready_ms);
    t.diagnostic(`emulator ready ${Math.round(ready_ms)} ms, DIR's listing on screen by ` +
      `${Math.round(shown_ms)} ms after the page started`);
    await close_page(bench, opened);
  });

  it("a boot without KEYFEED leaves the prompt empty", async () => {
    const opened = await open_page(bench, "?macro=none");
    const { page } = opened;
    await wait_for_boot(page);
    await wait_for_screen(page, font, (screen) => shown_lines(screen).at(-1) === "C:\\>",
      { what: "the prompt" });
    // Longer than KEYFEED's keys need to show up after a boot with it.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const lines = decode(await read_cells(page), font);
    assert.deepEqual(shown_lines(lines), ["C:\\>"], screen_dump(lines));
    await close_page(bench, opened);
  });

  it("KEYTAPER records real key presses; the file, its download and KEYFEED's playback agree", async () => {
    const opened = await open_page(bench);
    const { page } = opened;
    await wait_for_boot(page);
    await wait_for_screen(page, font, (screen) => lines_after(screen, "C:\\>DIR")?.at(-1) === "C:\\>",
      { what: "the sample macro's DIR" });
    await page.click("#screen");
    await press_keys(page, keys_for("keytaper\n"));
    await wait_for_screen(page, font, (screen) => screen.some((line) => line.includes("File Name to Create")),
      { what: "KEYTAPER's file name prompt" });
    await press_keys(page, keys_for("MY.DAT\n"));

    const remaining = (screen) => Number(/KeyStrokes Remaining: +(\d+)/.exec(screen[17])?.[1]);
    await wait_for_screen(page, font, (screen) => remaining(screen) === 15, { what: "the count of 15 keys" });
    // KEYTAPER drops keys that wait while it updates its screen, as on a real
    // PC: each key goes in once the count shows the one before was taken.
    const recorded = [...keys_for("EchoOK\n").slice(0, 4), "Space", ...keys_for("OK\n"), "F3", "Enter"];
    for (const [index, key] of recorded.entries()) {
      await page.keyboard.press(key);
      await wait_for_screen(page, font, (screen) => remaining(screen) === 14 - index,
        { what: `the count after ${key}` });
    }
    await page.keyboard.press("Shift+Backquote");
    const lines = await wait_for_screen(page, font,
      (screen) => screen[20].includes("KEYFEED MY.DAT"), { what: "KEYTAPER's last lines" });
    assert.match(lines[19], /Keyfeed macro has now been recorded\./);
    assert.deepEqual(lines[7].trim().split(/ +/).map(Number), [69, 99, 104, 111, 32, 79, 75, 13, -61, 13],
      screen_dump(lines));

    const expected = [...Buffer.from("E`c`h`o` `O`K`\r`\0=`\r`", "latin1")];
    const file = await drive_file(page, "MY.DAT");
    assert.ok(file, "KEYTAPER wrote MY.DAT on C:");
    assert.deepEqual(file.bytes, expected);

    await page.fill("#download-name", "my.dat");
    const [download] = await Promise.all([page.waitForEvent("download"), page.click("#download")]);
    assert.equal(download.suggestedFilename(), file.name);
    assert.deepEqual([...readFileSync(await download.path())], expected);

    await page.click("#screen");
    await press_keys(page, keys_for("keyfeed my.dat\n"));
    const played = await wait_for_screen(page, font,
      (screen) => lines_after(screen, "C:\\>keyfeed my.dat")?.length >= 5, { what: "MY.DAT's keys" });
    assert.deepEqual(lines_after(played, "C:\\>keyfeed my.dat"),
      ["C:\\>Echo OK", "OK", "C:\\>Echo OK", "OK", "C:\\>"], screen_dump(played));
    await close_page(bench, opened);
  });

  it("KEYSPOOL LONG.DAT types its four lines at the prompt, one key each time DOS asks, the last once a new prompt shows", async () => {
    const opened = await open_page(bench, "?macro=none");
    const { page } = opened;
    await wait_for_boot(page);
    await wait_for_screen(page, font, (screen) => shown_lines(screen).at(-1) === "C:\\>", { what: "the prompt" });
    await page.click("#screen");
    await press_keys(page, keys_for("keyspool long.dat\n"));
    const lines = await wait_for_screen(page, font,
      (screen) => lines_after(screen, "C:\\>KEYSPOOL /U")?.length >= 2, { what: "LONG.DAT's last line run" });
    assert.deepEqual(lines_after(lines, "C:\\>keyspool long.dat"), [
      "KEYSPOOL is resident, 142 keys left.",
      "C:\\>echo KEYSPOOL hands DOS one key each time it asks for one,",
      "KEYSPOOL hands DOS one key each time it asks for one,",
      "C:\\>echo so a macro may be longer than the 15 keys of the buffer.",
      "so a macro may be longer than the 15 keys of the buffer.",
      "C:\\>KEYSPOOL", "KEYSPOOL is resident, waiting for \"C:\\>\" before key 131, 12 keys left.",
      "C:\\>KEYSPOOL /U", "KEYSPOOL removed from memory.", "C:\\>"], screen_dump(lines));
    await close_page(bench, opened);
  });

  it("an uploaded macro file is put on C: and played at the restart", async () => {
    const opened = await open_page(bench);
    const { page } = opened;
    await wait_for_boot(page);
    await page.evaluate(() => window.keyfeedPage.ci.fsWriteFile("drive_c/KEEP.TXT",
      new TextEncoder().encode("kept")));
    const macro = Buffer.from("E`C`H`O` `U`P`L`O`A`D`E`D`\r`", "latin1");
    await restart_by(page, () => page.setInputFiles("#upload",
      { name: "hello.dat", mimeType: "application/octet-stream", buffer: macro }));
    const lines = await wait_for_screen(page, font,
      (screen) => lines_after(screen, "C:\\>KEYFEED HELLO.DAT")?.length >= 3, { what: "the uploaded keys" });
    assert.deepEqual(lines_after(lines, "C:\\>KEYFEED HELLO.DAT"), ["C:\\>ECHO UPLOADED", "UPLOADED", "C:\\>"],
      screen_dump(lines));
    assert.deepEqual((await drive_file(page, "HELLO.DAT")).bytes, [...macro]);
    assert.deepEqual((await drive_file(page, "KEEP.TXT")).bytes, [...Buffer.from("kept")],
      "the files on C: went along");
    assert.match(await wait_for_status(page),
      /as HELLO\.DAT\. .*KEYMACRO HELLO\.DAT lists the 14 keys KEYFEED loads from it: E, C, H, O, Space, U, P, L, O, A, D, E, D, Enter\./);
    await close_page(bench, opened);
  });

  it("an upload still restarts and plays when the files on C: are too large to go along", async () => {
    const opened = await open_page(bench);
    const { page } = opened;
    await wait_for_boot(page);
    // More than the browser keeps in one tab's session storage.
    await page.evaluate(() => window.keyfeedPage.ci.fsWriteFile("drive_c/HUGE.BIN", new Uint8Array(12 << 20)));
    await restart_by(page, () => page.setInputFiles("#upload",
      { name: "VER.DAT", mimeType: "application/octet-stream", buffer: Buffer.from("V`E`R`\r`", "latin1") }));
    // The prompt shows before DOS echoes the loaded keys: wait for VER's
    // own line and the prompt after it.
    const lines = await wait_for_screen(page, font, (screen) => {
      const after = lines_after(screen, "C:\\>KEYFEED VER.DAT");
      const at = after ? after.indexOf("C:\\>VER") : -1;
      return at >= 0 && after.length > at + 1 && after.at(-1) === "C:\\>";
    }, { what: "VER" });
    assert.equal(lines_after(lines, "C:\\>KEYFEED VER.DAT")[0], "C:\\>VER", screen_dump(lines));
    assert.equal(await drive_file(page, "HUGE.BIN"), null);
    assert.ok(await drive_file(page, "KEYTAPER.COM"), "the programs went along");
    assert.match(await page_status(page), /too large to keep/);
    await close_page(bench, opened);
  });

  it("says so when a macro file is missing or too large, and DOS keeps running", async () => {
    const opened = await open_page(bench);
    const { page } = opened;
    await wait_for_boot(page);
    await page.evaluate(() => { window.__restart_marker = true; });
    const downloads = [];
    page.on("download", (download) => downloads.push(download.suggestedFilename()));

    await page.fill("#download-name", "NOPE.DAT");
    await page.click("#download");
    await page.waitForFunction(() => /NOPE\.DAT/.test(document.getElementById("status").textContent));
    assert.match(await page_status(page), /There is no C:\\NOPE\.DAT yet/);

    await page.setInputFiles("#upload", { name: "BIG.DAT", mimeType: "application/octet-stream",
      buffer: Buffer.alloc(64 * 1024 + 1, 0x60) });
    await page.waitForFunction(() => /BIG\.DAT/.test(document.getElementById("status").textContent));
    assert.match(await page_status(page), /BIG\.DAT is 65537 bytes.*refused/);

    await page.click("#screen");
    await press_keys(page, keys_for("echo alive\n"));
    const lines = await wait_for_screen(page, font, (screen) => lines_after(screen, "C:\\>echo alive")?.length >= 2,
      { what: "the echo" });
    assert.deepEqual(lines_after(lines, "C:\\>echo alive"), ["alive", "C:\\>"]);
    assert.equal(await page.evaluate(() => window.__restart_marker), true, "the page was not restarted");
    assert.deepEqual(downloads, []);
    await close_page(bench, opened);
  });

  it("asks nothing of any host but its own server, which has every file it asks for", async (t) => {
    const opened = await open_page(bench);
    const { page, record } = opened;
    await wait_for_boot(page);
    await wait_for_status(page);
    const first_boot = [...record.requests];
    const twice = first_boot.filter((url, at) => first_boot.indexOf(url) !== at);
    assert.deepEqual(twice, [], "files the first load asked for more than once");
    await restart_by(page, () => page.click("#restart"));
    await wait_for_screen(page, font, (screen) => lines_after(screen, "C:\\>KEYFEED SAMPLE.DAT")?.[0] === "C:\\>DIR",
      { what: "the restart" });
    await close_page(bench, opened);

    const asked = new Set(record.requests.filter((url) => url.startsWith(`${bench.origin}/`))
      .map((url) => new URL(url).pathname.slice(1)));
    // build/web holds what the page loads and the licence notice, no more.
    assert.deepEqual([...asked].sort(), files_under(kWebDir).filter((file) => file !== "js-dos/NOTICE.txt").sort());
    // The server answered each of them itself.
    for (const file of asked) {
      assert.ok(bench.served.includes(`200 GET /${file}`), `the server served ${file}`);
    }
    const bytes = [...new Set(first_boot.filter((url) => url.startsWith(`${bench.origin}/`)))]
      .reduce((sum, url) => sum + statSync(join(kWebDir, new URL(url).pathname)).size, 0);
    t.diagnostic(`first load: ${first_boot.length} requests (${first_boot.filter((url) => url.startsWith("blob:")).length} ` +
      `of them blob: URLs the page made), ${bytes} bytes of files`);
  });
});
