// The page for a screen reader: the screen is a named region, the status is
// announced, the DOS text is there as text (the same lines the screen
// shows), and axe-core finds no serious or critical violation, on a desktop
// window and on a phone, at boot and while KEYTAPER records.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import {
  close_bench, close_page, kBuild, keys_for, kPhone, learn_font_from_page, open_page, press_keys, start_bench,
  text_region_lines, wait_for_status,
} from "./page_bench.mjs";
import { lines_after, screen_dump, shown_lines, wait_for_screen } from "./text_screen.mjs";

const kAxe = readFileSync(createRequire(join(kBuild, "web-npm", "package.json")).resolve("axe-core/axe.min.js"), "utf8");

let bench;
let font;

// axe-core's serious and critical violations on the page as it is now, one
// line each with the elements they concern.
async function serious_violations(page) {
  // Evaluated by the test's browser connection, not loaded by the page: the
  // page's security policy lets no script in that its server did not send.
  await page.evaluate(`${kAxe}\n;0`);
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations
    .map(({ id, impact, help, nodes }) => ({ id, impact, help, targets: nodes.map((node) => node.target.join(" ")) })));
  return violations.filter(({ impact }) => impact === "serious" || impact === "critical")
    .map(({ id, impact, help, targets }) => `${impact} ${id}: ${help} (${targets.join(", ")})`);
}

describe("the page for a screen reader", () => {
  before(async () => {
    bench = await start_bench();
    font = await learn_font_from_page(bench);
  });
  after(async () => {
    if (bench) await close_bench(bench);
  });

  it("names the screen, announces the status and has the screen's text as text", async () => {
    const opened = await open_page(bench);
    const { page } = opened;
    const status = await wait_for_status(page);
    const lines = await wait_for_screen(page, font, (screen) => lines_after(screen, "C:\\>DIR")?.at(-1) === "C:\\>",
      { what: "the sample macro's DIR" });
    assert.equal(await page.getByRole("application", { name: "DOS screen" }).count(), 1);
    const announced = page.getByRole("status");
    assert.equal(await announced.count(), 1);
    assert.equal(await announced.textContent(), status);
    assert.match(status, /KEYMACRO SAMPLE\.DAT lists the 4 keys/);
    const log = page.getByRole("log", { name: "Text on the DOS screen" });
    assert.equal(await log.count(), 1);
    // Every line on the screen but the waiting prompt, in order, as text.
    assert.deepEqual(await text_region_lines(page), shown_lines(lines).slice(0, -1).map((line) => line.trimEnd()),
      screen_dump(lines));
    await close_page(bench, opened);
  });

  it("has no serious or critical violation on a desktop window and on a phone", async () => {
    for (const device of [undefined, kPhone]) {
      const opened = await open_page(bench, "", device);
      const { page } = opened;
      await wait_for_status(page);
      assert.deepEqual(await serious_violations(page), [], `at boot on ${device ? "a phone" : "a desktop"}`);
      if (!device) {
        await page.focus("#screen");
        await press_keys(page, keys_for("keytaper\n"));
        await wait_for_screen(page, font, (screen) => screen.some((line) => line.includes("File Name to Create")),
          { what: "KEYTAPER's file name prompt" });
        assert.deepEqual(await serious_violations(page), [], "with the screen's keyboard on and KEYTAPER running");
      }
      await close_page(bench, opened);
    }
  });
});
