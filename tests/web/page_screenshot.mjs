// Takes the README's picture of the page: node tests/web/page_screenshot.mjs PNG
// (after `cmake --build build --target web`), once the sample macro's DIR
// has run.
import { close_bench, learn_font_from_page, open_page, start_bench, wait_for_boot } from "./page_bench.mjs";
import { lines_after, wait_for_screen } from "./text_screen.mjs";

const [png] = process.argv.slice(2);
if (!png) {
  console.error("usage: node tests/web/page_screenshot.mjs PNG");
  process.exit(2);
}
const bench = await start_bench();
try {
  const font = await learn_font_from_page(bench);
  const { page } = await open_page(bench);
  await page.setViewportSize({ width: 1200, height: 780 });
  await wait_for_boot(page);
  await wait_for_screen(page, font, (screen) => lines_after(screen, "C:\\>DIR")?.at(-1) === "C:\\>",
    { what: "the sample macro's DIR" });
  await page.screenshot({ path: png, fullPage: true });
  console.log(png);
} finally {
  await close_bench(bench);
}
