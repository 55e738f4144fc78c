// The page on a phone (390 x 844, touch, no physical keyboard): one line at
// the top says what it is for, the screen's frame takes the width there is
// and the screen in it keeps DOS's cells 8 CSS pixels wide (the frame
// scrolls sideways), its text follows, readable without zooming, a tap on it opens the phone's
// keyboard in the page's text field, and the on-screen keys give what that
// keyboard lacks, so that a macro of a, F1 and ~ is recorded with KEYTAPER
// and played.
import assert from "node:assert/strict";
import { after, before, describe, it } from "node:test";
import {
  close_bench, close_page, kPhone, learn_font_from_page, open_page, start_bench, wait_for_status,
} from "./page_bench.mjs";
import { lines_after, wait_for_screen } from "./text_screen.mjs";

let bench;
let font;
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

// What a visitor reads on a phone, top down.
const kPhoneOrder = [
  { what: "the line that says what the page is for", selector: "h1" },
  { what: "the DOS screen", selector: "#screen" },
  { what: "who has the keys", selector: "#screen-hint" },
  { what: "the text on the DOS screen", selector: "#dos-text" },
  { what: "the field that types into DOS", selector: "#type-text" },
  { what: "the keys for DOS", selector: "#key-row" },
  { what: "what just happened", selector: "#status" },
];
// Smallest text a phone shows readable without zooming, in CSS pixels.
const kReadablePx = 14;
// Smallest DOS character cell readable there: 8 CSS pixels wide (16 tall,
// as the text screen's cells are twice as tall as wide).
const kCellPx = 8;

// The page on the phone, once the sample macro's DIR has run.
async function open_phone_after_sample() {
  const opened = await open_page(bench, "", kPhone);
  await wait_for_status(opened.page);
  await wait_for_screen(opened.page, font, (screen) => lines_after(screen, "C:\\>DIR")?.at(-1) === "C:\\>",
    { what: "the sample macro's DIR" });
  return opened;
}

describe("the page on a phone", () => {
  before(async () => {
    bench = await start_bench();
    font = await learn_font_from_page(bench);
  });
  after(async () => {
    if (bench) await close_bench(bench);
  });

  it("puts first what to read: what the page is for, then the screen and its text, readable", async () => {
    const opened = await open_phone_after_sample();
    const { page } = opened;
    const boxes = await page.evaluate((rows) => rows.map(({ what, selector }) => {
      const element = document.querySelector(selector);
      const box = element.getBoundingClientRect();
      const style = getComputedStyle(element);
      return { what, top: box.top, bottom: box.bottom, height: box.height, font_px: parseFloat(style.fontSize),
        line_px: parseFloat(style.lineHeight), wide: element.scrollWidth > element.clientWidth };
    }), kPhoneOrder);
    const listed = boxes.map(({ what, top, bottom }) => `${what}: ${Math.round(top)} to ${Math.round(bottom)}`).join("\n");
    for (let at = 1; at < boxes.length; at++) {
      assert.ok(boxes[at].top >= boxes[at - 1].bottom, `${boxes[at].what} comes after ${boxes[at - 1].what}\n${listed}`);
    }
    const [title, screen, , text] = boxes;
    assert.ok(title.top < 50 && title.height < 1.5 * title.line_px, `one line at the top\n${listed}`);
    assert.ok(screen.top < 844 / 5, `the screen starts in the first fifth of the phone's screen\n${listed}`);
    assert.ok(text.top + 3 * text.line_px < 844, `three lines of the DOS text show without scrolling\n${listed}`);
    assert.ok(text.font_px >= kReadablePx, `the DOS text is ${text.font_px} px, under ${kReadablePx} px`);
    assert.equal(text.wide, false, "the DOS text's lines fit the phone's width");
    // DOS's picture, as js-dos draws it: 80 x 25 cells of at least 8 x 16
    // px, in a frame as wide as the phone that scrolls sideways to the rest.
    const drawn = await page.evaluate(() => {
      const canvas = document.querySelector("#screen canvas");
      const frame = document.querySelector("#screen").parentElement;
      const box = canvas.getBoundingClientRect();
      const frame_box = frame.getBoundingClientRect();
      frame.scrollLeft = frame.scrollWidth;
      const scrolled = frame.scrollLeft;
      frame.scrollLeft = 0;
      return { width: box.width, height: box.height, frame_left: frame_box.left, frame_width: frame_box.width, scrolled };
    });
    assert.ok(drawn.width / 80 >= kCellPx && drawn.height / 25 >= 2 * kCellPx,
      `DOS's cells are ${drawn.width / 80} x ${drawn.height / 25} px, under ${kCellPx} x ${2 * kCellPx}`);
    assert.ok(drawn.frame_left <= 0 && drawn.frame_width >= 386 && drawn.frame_width <= 390,
      `the screen's frame is ${drawn.frame_width} px wide from ${drawn.frame_left}, the phone's width`);
    assert.ok(drawn.scrolled >= drawn.width - drawn.frame_width - 1, `the frame scrolls to the last column (${drawn.scrolled} px)`);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth) <= 390, "the page does not scroll sideways");
    await close_page(bench, opened);
  });

  it("records a, F1 and ~ with the on-screen keys and plays them back", async () => {
    const opened = await open_phone_after_sample();
    const { page } = opened;

    const box = await page.locator("#screen").boundingBox();
    assert.ok(box.width >= 640, `the screen is ${box.width} px wide, under 80 cells of 8 px`);
    assert.ok(Math.abs(box.height - box.width * 5 / 8) < 2, "the screen keeps the text screen's 8:5");
    assert.match(await page.locator("#screen-hint").textContent(), /^Click or tap the screen/);

    // One control types into DOS: the text field. A tap on the screen puts
    // the focus there, where a phone opens its keyboard.
    const focused = () => page.evaluate(() => document.activeElement.id);
    const typing = page.getByLabel(/Type into DOS/);
    assert.equal(await typing.count(), 1, "one control named to type into DOS");
    assert.equal(await typing.getAttribute("id"), "type-text");
    assert.equal(await page.getByRole("button", { name: /Type into DOS/ }).count(), 0, "no button beside the field");
    await page.tap("#screen");
    assert.equal(await focused(), "type-text", "the screen's tap");
    await page.evaluate(() => document.activeElement.blur());
    await typing.tap();
    assert.equal(await focused(), "type-text", "the field's own tap");

    // What a phone's keyboard types arrives as text, without key events.
    const tap_key = (name) => page.getByRole("button", { name, exact: true }).tap();
    const type_line = async (text) => {
      await page.keyboard.insertText(text);
      await tap_key("Enter");
    };
    await type_line("keytaper");
    await wait_for_screen(page, font, (screen) => screen.some((line) => line.includes("File Name to Create")),
      { what: "KEYTAPER's file name prompt" });
    await type_line("t.dat");
    const remaining = (screen) => Number(/KeyStrokes Remaining: +(\d+)/.exec(screen[17])?.[1]);
    await wait_for_screen(page, font, (screen) => remaining(screen) === 15, { what: "the count of 15 keys" });
    await page.keyboard.insertText("a");
    await wait_for_screen(page, font, (screen) => remaining(screen) === 14, { what: "the count after a" });
    await tap_key("F1");
    await wait_for_screen(page, font, (screen) => remaining(screen) === 13, { what: "the count after F1" });
    await tap_key("Tilde");
    const codes = (screen) => screen[7].trim().split(/ +/).map(Number);
    await wait_for_screen(page, font, (screen) => screen[20].includes("KEYFEED t.dat") && same(codes(screen), [97, -59]),
      { what: "KEYTAPER's last lines, with the codes of a and F1" });
    const bytes = await page.evaluate(async () => [...await window.keyfeedPage.ci.fsReadFile("drive_c/T.DAT")]);
    assert.deepEqual(bytes, [...Buffer.from("a`\0;`", "latin1")]);

    // Played: the prompt receives a, then F1 (which DOSBox's prompt
    // ignores), and KEYMACRO lists both.
    await type_line("keyfeed t.dat");
    await wait_for_screen(page, font, (screen) => same(lines_after(screen, "C:\\>keyfeed t.dat"), ["C:\\>a"]),
      { what: "the played keys" });
    await tap_key("Backspace");
    await type_line("keymacro t.dat");
    await wait_for_screen(page, font, (screen) => same(lines_after(screen, "C:\\>keymacro t.dat"),
      [" 1  a           0061h", " 2  F1          3B00h", "2 keys", "C:\\>"]), { what: "KEYMACRO's listing of a and F1" });
    await close_page(bench, opened);
  });
});
