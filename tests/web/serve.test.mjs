// The page's static server: it answers only from its folder, with the types
// the browser needs (WebAssembly is compiled only when served as such).
import assert from "node:assert/strict";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { request } from "node:http";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, it } from "node:test";
import { serve_directory } from "../../web/serve.mjs";

// Sends path exactly as written (no client-side clean-up of "..").
function ask(origin, method, path) {
  return new Promise((resolve, reject) => {
    const { hostname, port } = new URL(origin);
    const req = request({ hostname, port, method, path }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, type: response.headers["content-type"],
        body: Buffer.concat(chunks).toString("latin1") }));
    });
    req.on("error", reject);
    req.end();
  });
}

const kCases = [
  { name: "the folder's index", method: "GET", path: "/", status: 200, type: /^text\/html/, body: "page" },
  { name: "a sub-folder's index", method: "GET", path: "/sub/", status: 200, type: /^text\/html/, body: "inner" },
  { name: "WebAssembly", method: "GET", path: "/sub/run.wasm", status: 200, type: /^application\/wasm$/, body: "\0asm" },
  { name: "a DOS program", method: "GET", path: "/KEYFEED.COM", status: 200, type: /^application\/octet-stream$/, body: "\xb4\x4c" },
  { name: "an encoded name", method: "GET", path: "/sub/a%20b.txt", status: 200, type: /^text\/plain/, body: "space" },
  { name: "HEAD without a body", method: "HEAD", path: "/", status: 200, type: /^text\/html/, body: "" },
  { name: "a missing file", method: "GET", path: "/nothing.js", status: 404 },
  { name: "a folder named without its slash", method: "GET", path: "/sub", status: 404 },
  { name: "a climb out of the folder", method: "GET", path: "/../secret.txt", status: 400 },
  { name: "an encoded climb", method: "GET", path: "/sub/%2e%2e/%2e%2e/secret.txt", status: 400 },
  { name: "an encoded slash climb", method: "GET", path: "/..%2fsecret.txt", status: 400 },
  { name: "a NUL byte", method: "GET", path: "/index.html%00.png", status: 400 },
  { name: "broken percent-encoding", method: "GET", path: "/%ff%zz", status: 400 },
  { name: "a write", method: "POST", path: "/", status: 405 },
  { name: "a delete", method: "DELETE", path: "/KEYFEED.COM", status: 405 },
];

describe("the page's static server", () => {
  let top;
  let served;
  before(async () => {
    top = mkdtempSync(join(tmpdir(), "keyfeed-serve-"));
    const root = join(top, "web");
    mkdirSync(join(root, "sub"), { recursive: true });
    writeFileSync(join(top, "secret.txt"), "outside");
    writeFileSync(join(root, "index.html"), "page");
    writeFileSync(join(root, "KEYFEED.COM"), Buffer.from([0xb4, 0x4c]));
    writeFileSync(join(root, "sub", "index.html"), "inner");
    writeFileSync(join(root, "sub", "run.wasm"), "\0asm");
    writeFileSync(join(root, "sub", "a b.txt"), "space");
    served = await serve_directory(root, { port: 0 });
  });
  after(async () => {
    if (served) await new Promise((done) => served.server.close(done));
    rmSync(top, { recursive: true, force: true });
  });

  it("listens on loopback only", () => {
    assert.match(served.origin, /^http:\/\/127\.0\.0\.1:\d+$/);
  });

  for (const row of kCases) {
    it(`${row.method} ${row.path}: ${row.name}`, async () => {
      const answer = await ask(served.origin, row.method, row.path);
      assert.equal(answer.status, row.status);
      if (row.type) assert.match(answer.type, row.type);
      if (row.body !== undefined) assert.equal(answer.body, row.body);
      assert.ok(!answer.body.includes("outside"), "a file from outside the folder");
    });
  }
});
