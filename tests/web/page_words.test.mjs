// The page's own rules, without a browser: the name an upload gets on C:,
// what it says about a macro from KEYMACRO's listing, the keys it sends for
// typed text and how it reads the DOS output.
import assert from "node:assert/strict";
import { describe, it } from "node:test";
import { key_for_char, keys_between } from "../../web/dos_keys.js";
import { upload_name } from "../../web/dos_names.js";
import { kStartLine, screen_lines, text_stream } from "../../web/dos_text.js";
import { describe_macro, has_spool_trailer, looks_recorded, parse_listing } from "../../web/macro_words.js";

const bytes = (text) => Uint8Array.from(text, (char) => char.charCodeAt(0));

describe("the name of an upload on C:", () => {
  const kCases = [
    { file: "hello.dat", name: "HELLO.DAT", reason: null },
    { file: "MY_KEY-2.D", name: "MY_KEY-2.D", reason: null },
    { file: "README", name: "README", reason: null },
    { file: "sample.dat", name: "SAMPLE.DAT", reason: null },
    ...["con.dat", "NUL.DAT", "aux.dat", "com1.dat", "prn.dat", "Com4", "lpt3.txt", "clock$.dat", "CON"].map(
      (file) => ({ file, name: "UPLOAD.DAT", reason: new RegExp(`^${file.split(".")[0].toUpperCase().replace("$", "\\$")} is the name of a DOS device`) })),
    { file: "com5.dat", name: "COM5.DAT", reason: null },
    { file: "console.dat", name: "CONSOLE.DAT", reason: null },
    { file: "../x.dat", name: "UPLOAD.DAT", reason: /folder part/ },
    { file: "a\\b.dat", name: "UPLOAD.DAT", reason: /folder part/ },
    { file: "a b.dat", name: "UPLOAD.DAT", reason: /blank, and KEYFEED's command line would end the name there/ },
    { file: "averyverylongname.dat", name: "UPLOAD.DAT", reason: /at most 8 characters, then a dot and at most 3/ },
    { file: "macro.data", name: "UPLOAD.DAT", reason: /at most 8 characters/ },
    { file: "a.b.c", name: "UPLOAD.DAT", reason: /at most 8 characters/ },
    { file: ".dat", name: "UPLOAD.DAT", reason: /at most 8 characters/ },
    { file: "50%.dat", name: "UPLOAD.DAT", reason: /holds "%"/ },
    { file: "k\u00e9y.dat", name: "UPLOAD.DAT", reason: /holds "\u00c9"/ },
    { file: "run.bat", name: "UPLOAD.DAT", reason: /program's name/ },
    { file: "keyfeed.com", name: "UPLOAD.DAT", reason: /program's name/ },
  ];
  for (const row of kCases) {
    it(`${JSON.stringify(row.file)} is ${row.name}`, () => {
      const { name, reason } = upload_name(row.file);
      assert.equal(name, row.name);
      if (row.reason === null) assert.equal(reason, null);
      else assert.match(reason, row.reason);
    });
  }
});

describe("what the page says about a macro", () => {
  const sample = [" 1  D           0044h", " 2  I           0049h", " 3  R           0052h", " 4  Enter       000Dh",
    "4 keys"];

  it("names the keys as KEYMACRO lists them", () => {
    assert.deepEqual(parse_listing(sample), { keys: ["D", "I", "R", "Enter"], count: 4, remarks: [], spool: null });
    const text = describe_macro("SAMPLE.DAT", parse_listing(sample), bytes("D`I`R`\r`"));
    assert.match(text, /^KEYMACRO SAMPLE\.DAT lists the 4 keys KEYFEED loads from it: D, I, R, Enter\. /);
    assert.match(text, /KEYFEED SAMPLE\.DAT put them into the BIOS keyboard buffer/);
    assert.doesNotMatch(text, /Warning/);
  });

  it("keeps KEYMACRO's reason for ignored bytes and names with blanks", () => {
    const listing = parse_listing([" 1  Shift+F1    5400h", "1 key", "ignored from byte 4 on: the macro ends at an empty field"]);
    assert.deepEqual(listing, { keys: ["Shift+F1"], count: 1, remarks: ["ignored from byte 4 on: the macro ends at an empty field"],
      spool: null });
    const text = describe_macro("A.DAT", listing, bytes("\0T```"));
    assert.match(text, /lists the one key KEYFEED loads from it: Shift\+F1\. KEYMACRO adds: ignored from byte 4 on: the macro ends at an empty field\./);
  });

  // What only KEYSPOOL plays comes after KEYFEED's part: its keys (up to
  // 2,000 lines) are counted, never repeated as remarks.
  const kSpoolParts = [
    { what: "keys past the 15th", lines: ["15 keys", "ignored from byte 31 on: keys past the 15th",
      "KEYSPOOL plays, from key 16 on:", "16  a           0061h", "17  F1          3B00h", "17 keys for KEYSPOOL"],
      remarks: ["ignored from byte 31 on: keys past the 15th"], spool: { from: 16, count: 17 } },
    { what: "a pause before a key", lines: ["1 key", "KEYSPOOL plays, from key 1 on:", "    Wait:36",
      " 1  p           0070h", "1 key for KEYSPOOL"], remarks: [], spool: { from: 1, count: 1 } },
    { what: "a refusal", lines: ["15 keys", "KEYSPOOL refuses it: more than 2000 keys"],
      remarks: ["KEYSPOOL refuses it: more than 2000 keys"], spool: null },
  ];
  for (const row of kSpoolParts) {
    it(`reads KEYSPOOL's part of a listing: ${row.what}`, () => {
      const listing = parse_listing(row.lines);
      assert.deepEqual({ remarks: listing.remarks, spool: listing.spool }, { remarks: row.remarks, spool: row.spool });
      const text = describe_macro("M.DAT", listing, bytes("a`"));
      if (row.spool) {
        assert.match(text, new RegExp(`KEYMACRO adds: KEYSPOOL M\\.DAT would play ${row.spool.count} keys; ` +
          `from key ${row.spool.from} on, they are not the keys KEYFEED loads\\.`));
      } else {
        assert.doesNotMatch(text, /would play/);
      }
      assert.doesNotMatch(text, /0061h|Wait:/);
    });
  }

  it("says an empty file holds no keys and nothing was typed", () => {
    const text = describe_macro("EMPTY.DAT", parse_listing(["0 keys"]), new Uint8Array());
    assert.match(text, /^EMPTY\.DAT holds no keys: the file is empty\. KEYFEED EMPTY\.DAT put nothing into the keyboard buffer/);
    assert.doesNotMatch(text, /read them|Warning/);
  });

  it("says when KEYMACRO could not read the file", () => {
    assert.equal(parse_listing([]), null);
    assert.match(describe_macro("GONE.DAT", null, new Uint8Array()), /KEYMACRO GONE\.DAT could not read it/);
  });

  const kShapes = [
    { name: "a recorded macro", text: "D`I`R`\r`", recorded: true },
    { name: "extended keys", text: "\0;`a`\0H`", recorded: true },
    { name: "15 keys", text: "a`".repeat(15), recorded: true },
    { name: "16 keys", text: "a`".repeat(16), recorded: false },
    { name: "no backquotes", text: "dir\r", recorded: false },
    { name: "a missing last backquote", text: "a`b", recorded: false },
    { name: "an empty field", text: "a``", recorded: false },
    { name: "a lone 00h", text: "\0`", recorded: false },
    { name: "a PNG's start", text: "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", recorded: false },
  ];
  for (const row of kShapes) {
    it(`${row.name} ${row.recorded ? "looks" : "does not look"} recorded`, () => {
      assert.equal(looks_recorded(bytes(row.text)), row.recorded);
      const listing = { keys: ["x"], count: 1, remarks: [] };
      assert.equal(/Warning: its \d+ bytes do not look like a recorded macro/.test(
        describe_macro("M.DAT", listing, bytes(row.text))), !row.recorded);
    });
  }
});

describe("a KEYSPOOL macro", () => {
  // KEYSPOOL's trailer opens the field after the first empty one, "SPOOL"
  // alone or before a blank.
  const kTrailers = [
    { name: "KEYMACRO's /S file", text: "a`b``SPOOL W2,37`", trailer: true },
    { name: "a trailer with no directive", text: "a``SPOOL`", trailer: true },
    { name: "a trailer at the start", text: "`SPOOL B1`c`", trailer: true },
    { name: "a trailer at the end of the file", text: "a``SPOOL W1,5", trailer: true },
    { name: "a recorded macro", text: "a`b`", trailer: false },
    { name: "SPOOL as keys, no empty field before", text: "a`SPOOL W1,5`", trailer: false },
    { name: "a longer word", text: "a``SPOOLX W1,5`", trailer: false },
    { name: "in lower case", text: "a``spool W1,5`", trailer: false },
    { name: "an empty field after the empty one", text: "a```SPOOL W1,5`", trailer: false },
    { name: "an empty file", text: "", trailer: false },
    { name: "only the empty field", text: "a``", trailer: false },
  ];
  for (const row of kTrailers) {
    it(`${row.name} ${row.trailer ? "holds" : "holds no"} trailer`, () => {
      assert.equal(has_spool_trailer(bytes(row.text)), row.trailer);
    });
  }

  it("says KEYSPOOL plays it, with KEYSPOOL's count and its waits, and warns of nothing", () => {
    const lines = [" 1  a           0061h", "1 key", "KEYFEED stops at byte 3: KEYSPOOL's part follows",
      "KEYSPOOL plays, from key 2 on:", "    Timeout:547", "    WaitFor:\"x\"", "    Wait:37", " 2  b           0062h",
      "    OnTimeout:", " 3  c           0063h", "3 keys for KEYSPOOL"];
    const text = describe_macro("S.DAT", parse_listing(lines), bytes("a``SPOOL F2,547,1,x W2,37 T3`b`c`"), "KEYSPOOL");
    assert.match(text, /S\.DAT holds KEYSPOOL's trailer: KEYSPOOL S\.DAT stays resident and types its 3 keys/);
    assert.doesNotMatch(text, /Warning|nonsense|KEYFEED S\.DAT|Timeout:|WaitFor:|Wait:|OnTimeout:/);
  });
});

describe("keys for text typed into the page's field", () => {
  it("types shifted characters with Shift, and no key for what a US keyboard lacks", () => {
    assert.deepEqual(key_for_char("a"), { code: 65, shift: false });
    assert.deepEqual(key_for_char("A"), { code: 65, shift: true });
    assert.deepEqual(key_for_char("~"), { code: 96, shift: true });
    assert.deepEqual(key_for_char("\""), { code: 39, shift: true });
    assert.equal(key_for_char("\u00e9"), null);
  });

  it("types a correction as Backspace and the new characters", () => {
    const { keys, typed, skipped } = keys_between("dri", "dir");
    assert.deepEqual(keys, [{ code: 259 }, { code: 259 }, { code: 73, shift: false }, { code: 82, shift: false }]);
    assert.equal(typed, "dir");
    assert.deepEqual(skipped, []);
  });

  it("leaves out what no key types, and says what DOS holds", () => {
    const { keys, typed, skipped } = keys_between("", "a\u00e9b");
    assert.equal(keys.length, 2);
    assert.equal(typed, "ab");
    assert.deepEqual(skipped, ["\u00e9"]);
  });
});

describe("the DOS output as lines", () => {
  function lines_of(chunks) {
    const lines = [];
    const stream = text_stream((line) => lines.push(line));
    for (const chunk of chunks) stream.feed(chunk);
    return lines;
  }

  it("starts after the start line, without the banner's colours", () => {
    const lines = lines_of(["\x1b[44;1m\r\n", " \x1b[32mWelcome\x1b[37m \r\n", `${kStartLine} \r\n`,
      "C:\\>DIR\r\n", "\x1b[0mA\tB\r\n"]);
    assert.deepEqual(lines, ["C:\\>DIR", "A       B"]);
  });

  // Lines a redirected command writes went to a file or NUL, not to the
  // screen: from its command line to the next prompt.
  const kRedirections = [
    { what: "into a file", lines: ["C:\\>KEYMACRO X.DAT >D:\\LISTING.TXT", " 1  a           0061h", "1 key",
      "C:\\>KEYFEED X.DAT"], shown: ["C:\\>KEYMACRO X.DAT >D:\\LISTING.TXT", "C:\\>KEYFEED X.DAT"] },
    { what: "appended, from another folder", lines: ["D:\\WORK>dir>>list.txt", "Directory of D:\\WORK", "D:\\WORK>"],
      shown: ["D:\\WORK>dir>>list.txt", "D:\\WORK>"] },
    { what: "no redirection", lines: ["C:\\>KEYMACRO X.DAT", "1 key", "C:\\>"], shown: ["C:\\>KEYMACRO X.DAT", "1 key", "C:\\>"] },
    { what: "a > in quotes", lines: ["C:\\>KEYMACRO X.DAT \"a>b\"", "1 key", "C:\\>"],
      shown: ["C:\\>KEYMACRO X.DAT \"a>b\"", "1 key", "C:\\>"] },
    { what: "a > after the quotes", lines: ["C:\\>KEYMACRO X.DAT \"a\" >nul", "1 key", "C:\\>"],
      shown: ["C:\\>KEYMACRO X.DAT \"a\" >nul", "C:\\>"] },
    { what: "a line like a prompt but no drive", lines: ["C:\\>echo x >nul", "X:>y", "C:\\>"], shown: ["C:\\>echo x >nul", "C:\\>"] },
  ];
  for (const row of kRedirections) {
    it(`leaves out what a redirected command wrote: ${row.what}`, () => {
      const shown = [];
      const pass = screen_lines((line) => shown.push(line));
      for (const line of row.lines) pass(line);
      assert.deepEqual(shown, row.shown);
    });
  }

  it("follows CR and BS, and ends a line at a piece written without its end", () => {
    const lines = lines_of([`${kStartLine}\r\n`, "name  q.dat\r\r\n", "abc\b\bX\r\n", "a`b`", "Writing now.\r\n"]);
    assert.deepEqual(lines, ["name  q.dat", "aXc", "a`b`", "Writing now."]);
  });
});
