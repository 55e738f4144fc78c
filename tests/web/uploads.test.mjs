// What the page says after an upload: the name the file got on C: and why,
// the keys as KEYMACRO lists them, a warning for bytes that are no recorded
// macro, and nothing left over from another file; where the listing went
// (on the screen for a recorded macro, else only into D:\LISTING.TXT), and
// that DOS takes keys soon after even a long listing.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import {
  close_bench, close_page, keys_for, learn_font_from_page, open_page, press_keys, restart_by, start_bench,
  text_region_lines, wait_for_status,
} from "./page_bench.mjs";
import { lines_after, screen_dump, shown_lines, wait_for_screen } from "./text_screen.mjs";

const kVer = Buffer.from("V`E`R`\r`", "latin1");
// The start of a PNG file: its signature and the header of a 1x1 picture.
const kPng = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000" +
  "1f15c4890000000d49444154789c6360000002000154a24f5d0000000049454e44ae426082", "hex");
// Noise: bytes of a fixed linear congruential sequence.
const kNoise = Buffer.from(Array.from({ length: 40 }, (_, i) => (i * 1103515245 + 12345) >>> 16 & 0xff));
// 4,096 bytes of a fixed xorshift sequence: noise whose listing runs to
// 1,890 lines, nearly all of them the keys KEYSPOOL would play.
function xorshift_noise(seed, length) {
  let x = seed;
  return Buffer.from(Array.from({ length }, () => {
    x ^= x << 13; x >>>= 0; x ^= x >>> 17; x ^= x << 5; x >>>= 0;
    return x & 0xff;
  }));
}
const kNoise4K = xorshift_noise(162, 4096);
// What KEYMACRO SPOOL.DAT /S "echo first line" Enter Wait:9 "echo second
// line" Enter writes: 33 keys, more than KEYFEED loads, and KEYSPOOL's
// trailer with the wait.
const as_keys = (text) => [...text].map((char) => `${char}\``).join("");
const kSpoolMacro = Buffer.from(`${as_keys("echo first line\r")}${as_keys("echo second line\r")}\`SPOOL W17,9\``, "latin1");
// Text an old status said whatever the file held.
const kNeverSaid = [/the keys it holds/, /D, I, R, Enter/];
const kListingFile = /KEYMACRO's listing is in D:\\LISTING\.TXT/;
// A line of KEYMACRO's listing that names a key.
const kKeyLine = /^\s*\d+ {2}.+ [0-9A-F]{4}h$/;

const kDevice = (file, device, what) => ({
  what: `${file}: a DOS device name`, file, bytes: kVer, on_drive: "UPLOAD.DAT",
  shows: [new RegExp(`as UPLOAD\\.DAT, not as "${file.replace(".", "\\.")}": ${device} is the name of a DOS device \\(${what}\\)`),
    /lists the 4 keys KEYFEED loads from it: V, E, R, Enter\./],
});

const kUploads = [
  { what: "an empty file", file: "empty.dat", bytes: Buffer.alloc(0), on_drive: "EMPTY.DAT",
    shows: [/as EMPTY\.DAT\. /, /EMPTY\.DAT holds no keys: the file is empty\./,
      /KEYFEED EMPTY\.DAT put nothing into the keyboard buffer, so the prompt waits for you\./],
    never: [/read them as if/, /Warning/] },
  { ...kDevice("con.dat", "CON", "the console"), plays: "C:\\>VER" },
  kDevice("nul.dat", "NUL", "the null device"),
  kDevice("aux.dat", "AUX", "the serial port"),
  kDevice("com1.dat", "COM1", "serial port 1"),
  kDevice("prn.dat", "PRN", "the printer"),
  { what: "a file named like the sample", file: "sample.dat", bytes: kVer, on_drive: "SAMPLE.DAT", listing: "screen",
    shows: [/as SAMPLE\.DAT\. .*KEYMACRO SAMPLE\.DAT lists the 4 keys KEYFEED loads from it: V, E, R, Enter\./],
    plays: "C:\\>VER", restart: /restarted with the files on C:.*SAMPLE\.DAT lists the 4 keys KEYFEED loads from it: V, E, R, Enter\./ },
  { what: "a PNG picture", file: "picture.png", bytes: kPng, on_drive: "PICTURE.PNG", listing: "file",
    shows: [/KEYMACRO PICTURE\.PNG lists the 15 keys/, /KEYMACRO adds: ignored from byte \d+ on: keys past the 15th\./,
      new RegExp(`Warning: its ${kPng.length} bytes do not look like a recorded macro`), kListingFile] },
  { what: "random bytes", file: "noise.bin", bytes: kNoise, on_drive: "NOISE.BIN", listing: "file",
    shows: [/KEYMACRO NOISE\.BIN lists/, /Warning: its 40 bytes do not look like a recorded macro/, kListingFile] },
  { what: "15 recorded keys, the most KEYFEED loads", file: "keys15.dat", bytes: Buffer.from("a`".repeat(15)),
    on_drive: "KEYS15.DAT", listing: "screen", shows: [/lists the 15 keys KEYFEED loads from it: a, a, /],
    never: [/Warning/, kListingFile, /KEYSPOOL/] },
  { what: "16 recorded keys, one past them", file: "keys16.dat", bytes: Buffer.from("a`".repeat(16)),
    on_drive: "KEYS16.DAT", listing: "file",
    shows: [/lists the 15 keys/, /KEYMACRO adds: ignored from byte 31 on: keys past the 15th\./,
      /KEYMACRO adds: KEYSPOOL KEYS16\.DAT would play 16 keys; from key 16 on, they are not the keys KEYFEED loads\./,
      /Warning: its 32 bytes/, kListingFile] },
  { what: "a name with a folder part", file: "../x.dat", bytes: kVer, on_drive: "UPLOAD.DAT",
    shows: [/as UPLOAD\.DAT, not as "\.\.\/x\.dat": it holds a folder part/] },
  { what: "a name with a blank", file: "a b.dat", bytes: kVer, on_drive: "UPLOAD.DAT",
    shows: [/as UPLOAD\.DAT, not as "a b\.dat": it holds a blank, and KEYFEED's command line would end the name there\./] },
  { what: "a long name", file: "averyverylongname.dat", bytes: kVer, on_drive: "UPLOAD.DAT",
    shows: [/as UPLOAD\.DAT, not as "averyverylongname\.dat": a DOS file name is at most 8 characters, then a dot and at most 3 more\./] },
  { what: "a KEYSPOOL macro (/S)", file: "spool.dat", bytes: kSpoolMacro, on_drive: "SPOOL.DAT", listing: "file",
    player: "KEYSPOOL", plays: "second line",
    shows: [/^DOS restarted with your file on C: as SPOOL\.DAT\. It ran KEYMACRO SPOOL\.DAT, then KEYSPOOL SPOOL\.DAT\. /,
      /SPOOL\.DAT holds KEYSPOOL's trailer: KEYSPOOL SPOOL\.DAT stays resident and types its 33 keys one at a time/],
    never: [/Warning/, /nonsense/, /KEYFEED SPOOL\.DAT/] },
  { what: "a recorded macro under its own name", file: "hello.dat", bytes: Buffer.from("H`I`\r`\0;`"), on_drive: "HELLO.DAT",
    listing: "screen",
    shows: [/^DOS restarted with your file on C: as HELLO\.DAT\. It ran KEYMACRO HELLO\.DAT, then KEYFEED HELLO\.DAT\. /,
      /lists the 4 keys KEYFEED loads from it: H, I, Enter, F1\. KEYFEED HELLO\.DAT put them into the BIOS keyboard buffer/],
    never: [/not as/, /Warning/, kListingFile] },
];

let bench;
let font;
let opened;

// The lines of KEYMACRO's listing in D:\LISTING.TXT, without empty ones.
async function listing_file(page) {
  const bytes = await page.evaluate(async () => [...await window.keyfeedPage.ci.fsReadFile("drive_d/LISTING.TXT")]);
  return Buffer.from(bytes).toString("latin1").split("\r\n").filter((line) => line !== "");
}

// The screen from the boot's KEYMACRO line to KEYFEED's: the command as it
// ran and the lines shown between the two, once that part reads the same
// twice in a row (a frame taken while DOS scrolls may show a row twice or
// not at all).
async function boot_listing(page, name, player = "KEYFEED") {
  const keyfeed = `C:\\>${player} ${name}`;
  const part = (screen) => {
    const shown = shown_lines(screen);
    const from = shown.findIndex((line) => line.startsWith(`C:\\>KEYMACRO ${name}`));
    const to = shown.indexOf(keyfeed);
    return to < 0 ? null : shown.slice(from, to + 1).join("\n");
  };
  let before = null;
  const lines = await wait_for_screen(page, font, (screen) => {
    const now = part(screen);
    const same = now !== null && now === before;
    before = now;
    return same;
  }, { what: `${keyfeed} on the screen, read the same twice` });
  const shown = shown_lines(lines);
  const at = shown.findIndex((line) => line.startsWith(`C:\\>KEYMACRO ${name}`));
  assert.ok(at >= 0, `KEYMACRO's line is on the screen\n${screen_dump(lines)}`);
  return { command: shown[at], between: shown.slice(at + 1, shown.indexOf(keyfeed)), dump: screen_dump(lines) };
}

async function drive_file(page, dos_name) {
  return page.evaluate(async (wanted) => {
    const ci = window.keyfeedPage.ci;
    const drive = (await ci.fsTree()).nodes.find((node) => node.name === "drive_c");
    const file = drive.nodes.find((node) => node.nodes === null && node.name.toUpperCase() === wanted);
    return file ? [...await ci.fsReadFile(`drive_c/${file.name}`)] : null;
  }, dos_name);
}

describe("the page's words after an upload", () => {
  before(async () => {
    bench = await start_bench();
    font = await learn_font_from_page(bench);
    opened = await open_page(bench);
    await wait_for_status(opened.page);
  });
  after(async () => {
    if (opened) await close_page(bench, opened);
    if (bench) await close_bench(bench);
  });

  for (const row of kUploads) {
    it(`${row.what} (${row.file})`, async () => {
      const { page } = opened;
      await restart_by(page, () => page.setInputFiles("#upload",
        { name: row.file, mimeType: "application/octet-stream", buffer: row.bytes }));
      const status = await wait_for_status(page);
      for (const shown of row.shows) assert.match(status, shown);
      for (const never of [...kNeverSaid, ...(row.never ?? [])]) assert.doesNotMatch(status, never);
      assert.deepEqual(await drive_file(page, row.on_drive), [...row.bytes], `the file is on C: as ${row.on_drive}`);
      if (row.listing) {
        const { command, between, dump } = await boot_listing(page, row.on_drive, row.player);
        const listing = await listing_file(page);
        if (row.listing === "screen") {
          assert.equal(command, `C:\\>KEYMACRO ${row.on_drive}`, dump);
          assert.deepEqual(between, listing, `the screen shows the listing in D:\\LISTING.TXT\n${dump}`);
        } else {
          assert.equal(command, `C:\\>KEYMACRO ${row.on_drive} >D:\\LISTING.TXT`, dump);
          assert.deepEqual(between, [], `no listing between KEYMACRO's line and KEYFEED's\n${dump}`);
        }
        assert.match(listing.find((line) => /^\d+ keys?$/.test(line)) ?? "", /keys?$/, "D:\\LISTING.TXT has the count");
      }
      if (row.plays && row.player === "KEYSPOOL") {
        // KEYSPOOL's keys run both commands, the second after the wait.
        const played = (screen) => lines_after(screen, `C:\\>KEYSPOOL ${row.on_drive}`) ?? [];
        await wait_for_screen(page, font, (screen) => played(screen).includes("first line") &&
          played(screen).indexOf(row.plays) > played(screen).indexOf("first line") && played(screen).at(-1) === "C:\\>",
        { what: `${row.plays} after first line at the prompt` });
      } else if (row.plays) {
        const played = (screen) => lines_after(screen, `C:\\>KEYFEED ${row.on_drive}`);
        await wait_for_screen(page, font, (screen) => played(screen)?.[0] === row.plays && played(screen).at(-1) === "C:\\>",
          { what: `${row.plays} at the prompt` });
      }
      if (row.restart) {
        await restart_by(page, () => page.click("#restart"));
        const again = await wait_for_status(page);
        assert.match(again, row.restart);
        for (const never of kNeverSaid) assert.doesNotMatch(again, never);
      }
    });
  }

  it("4 KB of random bytes: the listing goes only to D:\\LISTING.TXT, and DOS takes keys within seconds", async (t) => {
    const { page } = opened;
    const began = Date.now();
    await restart_by(page, () => page.setInputFiles("#upload",
      { name: "noise4k.bin", mimeType: "application/octet-stream", buffer: kNoise4K }));
    // Generous limits: a long listing takes seconds only on a machine far
    // busier than any test; they catch one that holds DOS for good.
    await page.waitForFunction(() => /KEYFEED NOISE4K\.BIN put/.test(document.getElementById("status").textContent),
      null, { timeout: 120000 });
    const answered = Date.now() - began;
    const status = await page.locator("#status").textContent();
    assert.match(status, /KEYMACRO NOISE4K\.BIN lists the 15 keys/);
    assert.match(status, /KEYSPOOL NOISE4K\.BIN would play \d+ keys/);
    assert.match(status, kListingFile);
    assert.ok(status.length < 1200, `the status is ${status.length} characters, not a listing`);
    const listing = await listing_file(page);
    assert.ok(listing.length > 1000, `D:\\LISTING.TXT has ${listing.length} lines, the long listing this file is for`);

    // Nothing of the listing passed over the screen or into its text.
    const { command, between, dump } = await boot_listing(page, "NOISE4K.BIN");
    assert.equal(command, "C:\\>KEYMACRO NOISE4K.BIN >D:\\LISTING.TXT", dump);
    assert.deepEqual(between, [], dump);
    const text = await text_region_lines(page);
    assert.deepEqual(text.filter((line) => kKeyLine.test(line)), [], "listing lines in the text on the DOS screen");
    assert.equal(text[0], "C:\\>KEYMACRO NOISE4K.BIN >D:\\LISTING.TXT", text.join("\n"));

    // DOS takes keys: Esc drops what KEYFEED's keys typed at the prompt.
    await page.focus("#screen");
    await page.keyboard.press("Escape");
    await press_keys(page, keys_for("echo alive\n"));
    await wait_for_screen(page, font, (screen) => lines_after(screen, "echo alive")?.[0] === "alive",
      { what: "echo alive, run", timeout_ms: 60000 });
    t.diagnostic(`status ${answered} ms after the upload, echo alive run ${Date.now() - began} ms after it`);
  });

  it("no device name is left on C:", async () => {
    for (const device of ["CON.DAT", "NUL.DAT", "AUX.DAT", "COM1.DAT", "PRN.DAT"]) {
      assert.equal(await drive_file(opened.page, device), null, device);
    }
  });
});
