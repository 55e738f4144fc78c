// The page from the keyboard alone: Tab and Shift+Tab reach every control
// in order, keys go to DOS only while the screen has the keyboard (Esc and
// Tab too; a Tab right after Esc leaves the screen), and every control does
// its work with Enter or Space.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { after, before, describe, it } from "node:test";
import {
  close_bench, close_page, keys_for, learn_font_from_page, open_page, press_keys, restart_by, start_bench,
  wait_for_boot, wait_for_status,
} from "./page_bench.mjs";
import { lines_after, screen_dump, wait_for_screen } from "./text_screen.mjs";

const kKeyRow = ["Enter", "Esc", "Tab", "Backspace", "Left", "Up", "Right", "Down",
  ...Array.from({ length: 10 }, (_, i) => `F${i + 1}`), "Tilde"];
// Every control after the screen, in the order Tab reaches them.
const kTabOrder = ["dos-text", "type-text", ...kKeyRow, "download-name", "download", "upload",
  "restart", "Start at a plain prompt", "its notice and sources"];

let bench;
let font;

// The focused element, by its id or else its name; "page" when no control
// has the focus.
function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (element === null || element === document.body) return "page";
    return element.id || element.getAttribute("aria-label") || element.textContent.trim();
  });
}

async function screen_hint(page) {
  return page.locator("#screen-hint").textContent();
}

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// Esc and Tab on the screen while KEYTAPER records, one row after the
// other: the keys pressed, the codes KEYTAPER records of them, and where
// the focus is then. A Tab right after Esc leaves the screen (Shift+Tab for
// the start of the page: nothing comes before the screen) and is recorded
// by no one; any other key between them, and Tab is DOS's.
const kEscTab = [
  { what: "Esc reaches DOS", keys: ["Escape"], codes: [27], focus: "screen" },
  { what: "Tab alone reaches DOS", keys: ["Tab"], codes: [9], focus: "screen" },
  { what: "Esc, then Tab, leaves for the next control", keys: ["Escape", "Tab"], codes: [27], focus: "dos-text" },
  { what: "Esc, another key, then Tab stays", keys: ["Escape", "KeyA", "Tab"], codes: [27, 97, 9], focus: "screen" },
  { what: "Esc twice, then Tab, leaves", keys: ["Escape", "Escape", "Tab"], codes: [27, 27], focus: "dos-text" },
  { what: "Esc, then Shift+Tab, leaves backwards", keys: ["Escape", "Shift+Tab"], codes: [27], focus: "page" },
  { what: "a key after leaving with Shift is not shifted", keys: ["KeyA"], codes: [97], focus: "screen" },
  { what: "Shift+Tab alone reaches DOS", keys: ["Shift+Tab"], codes: [-15], focus: "screen" },
  { what: "Tab, then Esc, stays", keys: ["Tab", "Escape"], codes: [9, 27], focus: "screen" },
];

// A key code as KEYTAPER writes it: the character, or 00h and the scan
// code, then the backquote.
const macro_bytes = (code) => (code < 0 ? [0, -code] : [code]).concat([0x60]);
const remaining = (screen) => Number(/KeyStrokes Remaining: +(\d+)/.exec(screen[17])?.[1]);

async function wait_for_prompt_after(page, command) {
  return wait_for_screen(page, font, (screen) => lines_after(screen, command)?.at(-1) === "C:\\>",
    { what: `the prompt after ${command}` });
}

async function drive_bytes(page, name) {
  return page.evaluate(async (path) => [...await window.keyfeedPage.ci.fsReadFile(path)], `drive_c/${name}`);
}

describe("the page from the keyboard", () => {
  before(async () => {
    bench = await start_bench();
    font = await learn_font_from_page(bench);
  });
  after(async () => {
    if (bench) await close_bench(bench);
  });

  it("Tab and Shift+Tab walk every control; keys reach DOS only while the screen has the keyboard", async () => {
    const opened = await open_page(bench);
    const { page } = opened;
    await wait_for_status(page);
    await wait_for_prompt_after(page, "C:\\>DIR");

    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "screen");
    assert.match(await screen_hint(page), /Your keys go to DOS, Esc and Tab too\. To leave the screen, press Esc, then Tab\./);
    assert.equal(await page.locator(".dos-has-keyboard").count(), 1, "the screen shows it has the keyboard");
    await press_keys(page, keys_for("echo one\n"));
    await wait_for_prompt_after(page, "C:\\>echo one");

    // Esc is DOS's: at the prompt it drops the line typed so far, and DOS
    // shows a backslash and goes on on the next line.
    await press_keys(page, keys_for("echo no"));
    await page.keyboard.press("Escape");
    assert.equal(await focused(page), "screen", "Esc leaves the focus on the screen");
    assert.match(await screen_hint(page), /Your keys go to DOS/);
    await press_keys(page, keys_for("echo yes\n"));
    await wait_for_screen(page, font, (screen) => same(lines_after(screen, "C:\\>echo no\\"), ["echo yes", "yes", "C:\\>"]),
      { what: "the line dropped by Esc, then echo yes" });

    // Esc, then Tab, leaves the screen for the next control; x typed there
    // goes nowhere, and Shift+Tab comes back to the screen and its keyboard.
    await page.keyboard.press("Escape");
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), kTabOrder[0]);
    assert.match(await screen_hint(page), /Click or tap the screen, or Tab to it, and your keys go to DOS; Esc, then Tab, leaves it\./);
    assert.equal(await page.locator(".dos-has-keyboard").count(), 0);
    await page.keyboard.press("KeyX");
    await page.keyboard.press("Shift+Tab");
    assert.equal(await focused(page), "screen");
    assert.match(await screen_hint(page), /Your keys go to DOS/);
    // The Esc dropped the empty line. Had x or the Tab reached DOS, the next
    // line would not read "echo two", and the wait would fail with the
    // screen it saw.
    await press_keys(page, keys_for("echo two\n"));
    await wait_for_screen(page, font, (screen) => same(lines_after(screen, "C:\\>\\"), ["echo two", "two", "C:\\>"]),
      { what: "echo two, run as typed" });

    await page.keyboard.press("Escape");
    const forward = [];
    for (const _ of kTabOrder) {
      await page.keyboard.press("Tab");
      forward.push(await focused(page));
    }
    assert.deepEqual(forward, kTabOrder);
    const backward = [];
    for (const _ of kTabOrder) {
      await page.keyboard.press("Shift+Tab");
      backward.push(await focused(page));
    }
    assert.deepEqual(backward, [...kTabOrder.slice(0, -1).reverse(), "screen"]);
    assert.match(await screen_hint(page), /Your keys go to DOS/, "Shift+Tab onto the screen gives it the keyboard");
    await close_page(bench, opened);
  });

  it("Esc reaches DOS, and a Tab right after it leaves the screen", async () => {
    const opened = await open_page(bench, "?macro=none");
    const { page } = opened;
    await wait_for_status(page);
    await page.focus("#screen");
    await press_keys(page, keys_for("keytaper\n"));
    await wait_for_screen(page, font, (screen) => screen.some((line) => line.includes("File Name to Create")),
      { what: "KEYTAPER's file name prompt" });
    await press_keys(page, keys_for("E.DAT\n"));
    let left = 15;
    await wait_for_screen(page, font, (screen) => remaining(screen) === left, { what: "the count of 15 keys" });
    const recorded = [];
    for (const row of kEscTab) {
      // Each row's keys come to the screen afresh, whatever the row before
      // pressed last.
      await page.evaluate(() => document.activeElement?.blur());
      await page.focus("#screen");
      for (const [index, key] of row.keys.entries()) {
        await page.keyboard.press(key);
        // KEYTAPER takes a key once it shows the one before: the count says so.
        if (row.focus !== "screen" && index === row.keys.length - 1) continue;
        left -= 1;
        await wait_for_screen(page, font, (screen) => remaining(screen) === left,
          { what: `the count after ${key} (${row.what})` });
      }
      recorded.push(...row.codes);
      assert.equal(await focused(page), row.focus, row.what);
      assert.match(await screen_hint(page), row.focus === "screen" ? /^Your keys go to DOS/ : /^Click or tap the screen/,
        row.what);
    }
    await page.focus("#screen");
    await page.keyboard.press("Shift+Backquote");
    const lines = await wait_for_screen(page, font, (screen) => screen[20].includes("KEYFEED E.DAT"),
      { what: "KEYTAPER's last lines" });
    assert.deepEqual(lines[7].trim().split(/ +/).map(Number), recorded, screen_dump(lines));
    assert.deepEqual(await drive_bytes(page, "E.DAT"), recorded.flatMap(macro_bytes),
      "the file holds every key but the Tabs that left the screen");
    await close_page(bench, opened);
  });

  it("Enter and Space operate every control, and the screen takes Tab and Esc for DOS", async () => {
    const opened = await open_page(bench);
    const { page } = opened;
    // Playwright catches a file chooser only once it has asked the browser
    // to: asked here, long before the key that opens one.
    const chooser = page.waitForEvent("filechooser", { timeout: 120000 });
    chooser.catch(() => {});
    await wait_for_status(page);
    await wait_for_prompt_after(page, "C:\\>DIR");

    // The text field types into DOS; its Enter ends the line.
    await page.focus("#dos-text");
    await page.keyboard.press("Tab");
    assert.equal(await focused(page), "type-text");
    await page.keyboard.type("echo typed");
    await page.keyboard.press("Enter");
    await wait_for_prompt_after(page, "C:\\>echo typed");

    // Each on-screen key, recorded by KEYTAPER: 15 keys fill one macro,
    // the last three and ~ the next.
    async function record(name, keys, end_early) {
      await page.focus("#type-text");
      await page.keyboard.type(`keytaper`);
      await page.keyboard.press("Enter");
      await wait_for_screen(page, font, (screen) => screen.some((line) => line.includes("File Name to Create")),
        { what: "KEYTAPER's file name prompt" });
      await page.keyboard.type(name);
      await page.keyboard.press("Enter");
      await wait_for_screen(page, font, (screen) => remaining(screen) === 15, { what: "the count of 15 keys" });
      for (const [index, key] of keys.entries()) {
        await page.focus(`#key-row button:nth-child(${kKeyRow.indexOf(key) + 1})`);
        assert.equal(await focused(page), key);
        await page.keyboard.press(index % 2 === 0 ? "Enter" : "Space");
        if (index < 14) {
          await wait_for_screen(page, font, (screen) => remaining(screen) === 14 - index, { what: `the count after ${key}` });
        }
      }
      if (end_early) {
        await page.focus(`#key-row button:nth-child(${kKeyRow.length})`);
        await page.keyboard.press("Enter");
      }
      // The frame is read as the emulator last sent it: wait for all of it.
      const codes = (screen) => screen[7].trim().split(/ +/).filter((code) => code !== "").length;
      return wait_for_screen(page, font,
        (screen) => screen[20].includes(`KEYFEED ${name}`) && codes(screen) === keys.length,
        { what: "KEYTAPER's last lines and every code" });
    }
    const first = await record("K.DAT", kKeyRow.slice(0, 15), false);
    assert.deepEqual(first[7].trim().split(/ +/).map(Number),
      [13, 27, 9, 8, -75, -72, -77, -80, -59, -60, -61, -62, -63, -64, -65], screen_dump(first));
    assert.deepEqual(await drive_bytes(page, "K.DAT"),
      [...Buffer.from("\r`\x1b`\t`\b`\0K`\0H`\0M`\0P`\0;`\0<`\0=`\0>`\0?`\0@`\0A`", "latin1")]);
    const second = await record("L.DAT", ["F8", "F9", "F10"], true);
    assert.deepEqual(second[7].trim().split(/ +/).map(Number), [-66, -67, -68], screen_dump(second));
    assert.deepEqual(await drive_bytes(page, "L.DAT"), [...Buffer.from("\0B`\0C`\0D`", "latin1")]);

    // On the screen, Tab and Shift+Escape are keys for DOS.
    await page.focus("#screen");
    await press_keys(page, keys_for("keytaper\n"));
    await wait_for_screen(page, font, (screen) => screen.some((line) => line.includes("File Name to Create")),
      { what: "KEYTAPER's file name prompt" });
    await press_keys(page, keys_for("T.DAT\n"));
    await wait_for_screen(page, font, (screen) => remaining(screen) === 15, { what: "the count of 15 keys" });
    await page.keyboard.press("Tab");
    await wait_for_screen(page, font, (screen) => remaining(screen) === 14, { what: "the count after Tab" });
    assert.equal(await focused(page), "screen");
    await page.keyboard.press("Shift+Escape");
    await wait_for_screen(page, font, (screen) => remaining(screen) === 13, { what: "the count after Esc" });
    await page.keyboard.press("Shift+Backquote");
    await wait_for_screen(page, font, (screen) => screen.some((line) => line.includes("KEYFEED T.DAT")),
      { what: "KEYTAPER's last lines" });
    assert.deepEqual(await drive_bytes(page, "T.DAT"), [...Buffer.from("\t`\x1b`", "latin1")]);

    // Download: Enter in the name field, then Space on the button.
    await page.focus("#download-name");
    await page.keyboard.press("Control+A");
    await page.keyboard.type("k.dat");
    for (const [control, key] of [["#download-name", "Enter"], ["#download", "Space"]]) {
      await page.focus(control);
      const [download] = await Promise.all([page.waitForEvent("download"), page.keyboard.press(key)]);
      assert.equal(download.suggestedFilename(), "K.DAT");
      assert.deepEqual([...readFileSync(await download.path())], await drive_bytes(page, "K.DAT"));
    }

    // Upload: Space opens the file chooser; the file plays at the restart.
    await page.focus("#upload");
    await restart_by(page, async () => {
      await page.keyboard.press("Space");
      await (await chooser).setFiles({ name: "ver.dat", mimeType: "application/octet-stream", buffer: Buffer.from("V`E`R`\r`") });
    });
    assert.match(await wait_for_status(page), /as VER\.DAT\. .*lists the 4 keys KEYFEED loads from it: V, E, R, Enter\./);

    // Restart with Enter, the plain prompt and the notice with Enter on their links.
    await page.focus("#restart");
    await restart_by(page, () => page.keyboard.press("Enter"));
    assert.match(await wait_for_status(page), /^DOS restarted with the files on C: and ran KEYMACRO SAMPLE\.DAT/);
    assert.ok(await drive_bytes(page, "K.DAT"), "the files on C: went along");
    await page.getByRole("link", { name: "Start at a plain prompt" }).focus();
    await Promise.all([page.waitForURL(/\?macro=none$/), page.keyboard.press("Enter")]);
    await wait_for_boot(page);
    assert.match(await wait_for_status(page), /plain prompt/);
    await page.getByRole("link", { name: "its notice and sources" }).focus();
    await Promise.all([page.waitForURL(/\/js-dos\/NOTICE\.txt$/), page.keyboard.press("Enter")]);
    await close_page(bench, opened);
  });
});
