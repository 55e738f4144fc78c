// Reads the emulator's 80x25 text screen as text. The frame DOSBox draws is
// cut into 8x16 cells; each cell's lit pixels are looked up in a font learned
// from a screen that shows every printable character at known places.
import assert from "node:assert/strict";

export const kColumns = 80;
export const kRows = 25;
const kCellWidth = 8;
const kCellHeight = 16;
// The text cursor blinks as two lit pixel rows over its cell.
const kCursorFirstRow = 13;
const kCursorRows = 2;
export const kUnknown = "\uFFFD";

// The cells of the current frame as hex bit patterns, row by row, or null
// while there is no 640x400 frame yet (js-dos's screenshot throws before the
// first frame, and the page has no emulator while it starts).
export async function read_cells(page) {
  return page.evaluate(async ({ columns, rows, width, height }) => {
    const ci = window.keyfeedPage?.ci;
    if (!ci) return null;
    let image;
    try {
      image = await ci.screenshot();
    } catch {
      return null;
    }
    if (image.width !== columns * width || image.height !== rows * height) return null;
    const { data } = image;
    const cells = [];
    for (let row = 0; row < rows; row++) {
      for (let column = 0; column < columns; column++) {
        let bits = "";
        for (let y = 0; y < height; y++) {
          let byte = 0;
          for (let x = 0; x < width; x++) {
            const at = ((row * height + y) * image.width + column * width + x) * 4;
            const luma = 0.299 * data[at] + 0.587 * data[at + 1] + 0.114 * data[at + 2];
            if (luma > 96) byte |= 0x80 >> x;
          }
          bits += byte.toString(16).padStart(2, "0");
        }
        cells.push(bits);
      }
    }
    return cells;
  }, { columns: kColumns, rows: kRows, width: kCellWidth, height: kCellHeight });
}

function with_cursor(bits) {
  return bits.slice(0, kCursorFirstRow * 2) + "ff".repeat(kCursorRows) + bits.slice((kCursorFirstRow + kCursorRows) * 2);
}

// Learns the glyphs of text shown on row from column 0, one character per
// cell. Every character must have a glyph of its own.
export function learn_font(cells, lines) {
  const glyphs = new Map();
  for (const { row, text } of lines) {
    [...text].forEach((char, column) => {
      const bits = cells[row * kColumns + column];
      const known = glyphs.get(bits);
      assert.ok(known === undefined || known === char,
        `the glyphs of ${JSON.stringify(known)} and ${JSON.stringify(char)} look the same`);
      glyphs.set(bits, char);
    });
  }
  // Under the cursor a glyph shows with the cursor's rows lit. Where two
  // glyphs then look the same (a blank and "_"), the cell reads as a blank:
  // the cursor waits after the text typed so far.
  const under_cursor = new Map();
  for (const [bits, char] of glyphs) {
    const key = with_cursor(bits);
    if (!under_cursor.has(key) || char === " ") under_cursor.set(key, char);
  }
  return { glyphs, under_cursor };
}

// The screen as 25 lines of 80 characters; a cell the font does not know
// reads as kUnknown.
export function decode(cells, font) {
  const lines = [];
  for (let row = 0; row < kRows; row++) {
    let line = "";
    for (let column = 0; column < kColumns; column++) {
      const bits = cells[row * kColumns + column];
      line += font.glyphs.get(bits) ?? font.under_cursor.get(bits) ?? kUnknown;
    }
    lines.push(line);
  }
  return lines;
}

// The lines with their trailing blanks removed, and without the empty lines
// DOS leaves between a command's output and the next prompt.
export function shown_lines(lines) {
  return lines.map((line) => line.trimEnd()).filter((line) => line !== "");
}

// The lines shown after the last line equal to command, or null.
export function lines_after(lines, command) {
  const shown = shown_lines(lines);
  const at = shown.lastIndexOf(command);
  return at < 0 ? null : shown.slice(at + 1);
}

export function screen_dump(lines) {
  return lines.map((line, row) => `${String(row).padStart(2)}|${line.trimEnd()}`).join("\n");
}

// Polls the screen until done(lines) holds and returns those lines; fails
// with the last screen it saw after timeout_ms.
export async function wait_for_screen(page, font, done, { timeout_ms = 60000, what = "the screen" } = {}) {
  const deadline = Date.now() + timeout_ms;
  let lines = null;
  for (;;) {
    const cells = await read_cells(page);
    if (cells !== null) {
      lines = decode(cells, font);
      if (done(lines)) return lines;
    }
    if (Date.now() > deadline) {
      assert.fail(`waited ${timeout_ms} ms for ${what}; the screen showed:\n` +
        (lines ? screen_dump(lines) : "(no frame)"));
    }
    await new Promise((resolve) => setTimeout(resolve, 40));
  }
}
