// What the page says after an upload: the name the file got on C: and why,
// the keys as KEYMACRO lists them, a warning for bytes that are no recorded
// macro, and nothing left over from another file.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import {
  close_bench, close_page, learn_font_from_page, open_page, restart_by, start_bench, wait_for_status,
} from "./page_bench.mjs";
import { lines_after, wait_for_screen } from "./text_screen.mjs";

const kVer = Buffer.from("V`E`R`\r`", "latin1");
// The start of a PNG file: its signature and the header of a 1x1 picture.
const kPng = Buffer.from("89504e470d0a1a0a0000000d4948445200000001000000010806000000" +
  "1f15c4890000000d49444154789c6360000002000154a24f5d0000000049454e44ae426082", "hex");
// Noise: bytes of a fixed linear congruential sequence.
const kNoise = Buffer.from(Array.from({ length: 40 }, (_, i) => (i * 1103515245 + 12345) >>> 16 & 0xff));
// Text an old status said whatever the file held.
const kNeverSaid = [/the keys it holds/, /D, I, R, Enter/];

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
  { what: "a file named like the sample", file: "sample.dat", bytes: kVer, on_drive: "SAMPLE.DAT",
    shows: [/as SAMPLE\.DAT\. .*KEYMACRO SAMPLE\.DAT lists the 4 keys KEYFEED loads from it: V, E, R, Enter\./],
    plays: "C:\\>VER", restart: /restarted with the files on C:.*SAMPLE\.DAT lists the 4 keys KEYFEED loads from it: V, E, R, Enter\./ },
  { what: "a PNG picture", file: "picture.png", bytes: kPng, on_drive: "PICTURE.PNG",
    shows: [/KEYMACRO PICTURE\.PNG lists the 15 keys/, /KEYMACRO adds: ignored from byte \d+ on: keys past the 15th\./,
      new RegExp(`Warning: its ${kPng.length} bytes do not look like a recorded macro`)] },
  { what: "random bytes", file: "noise.bin", bytes: kNoise, on_drive: "NOISE.BIN",
    shows: [/KEYMACRO NOISE\.BIN lists/, /Warning: its 40 bytes do not look like a recorded macro/] },
  { what: "a name with a folder part", file: "../x.dat", bytes: kVer, on_drive: "UPLOAD.DAT",
    shows: [/as UPLOAD\.DAT, not as "\.\.\/x\.dat": it holds a folder part/] },
  { what: "a name with a blank", file: "a b.dat", bytes: kVer, on_drive: "UPLOAD.DAT",
    shows: [/as UPLOAD\.DAT, not as "a b\.dat": it holds a blank, and KEYFEED's command line would end the name there\./] },
  { what: "a long name", file: "averyverylongname.dat", bytes: kVer, on_drive: "UPLOAD.DAT",
    shows: [/as UPLOAD\.DAT, not as "averyverylongname\.dat": a DOS file name is at most 8 characters, then a dot and at most 3 more\./] },
  { what: "a recorded macro under its own name", file: "hello.dat", bytes: Buffer.from("H`I`\r`\0;`"), on_drive: "HELLO.DAT",
    shows: [/^DOS restarted with your file on C: as HELLO\.DAT\. It ran KEYMACRO HELLO\.DAT, then KEYFEED HELLO\.DAT\. /,
      /lists the 4 keys KEYFEED loads from it: H, I, Enter, F1\. KEYFEED HELLO\.DAT put them into the BIOS keyboard buffer/],
    never: [/not as/, /Warning/] },
];

let bench;
let font;
let opened;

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
      if (row.plays) {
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

  it("no device name is left on C:", async () => {
    for (const device of ["CON.DAT", "NUL.DAT", "AUX.DAT", "COM1.DAT", "PRN.DAT"]) {
      assert.equal(await drive_file(opened.page, device), null, device);
    }
  });
});
