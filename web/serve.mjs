// A small static file server for the page in build/web/, on loopback only.
//   node web/serve.mjs DIR [PORT]     serves DIR on 127.0.0.1:PORT (8000)
// The tests import serve_directory() and start it on a free port.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const kContentTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".json": "application/json",
  ".wasm": "application/wasm",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".txt": "text/plain; charset=utf-8",
  ".md": "text/plain; charset=utf-8",
};

// Maps a request path to a file under root, or null when it would leave root
// (an encoded "..", a NUL byte) or cannot be decoded.
function file_for(root, url_path) {
  let path;
  try {
    path = decodeURIComponent(url_path.split("?")[0]);
  } catch {
    return null;
  }
  if (path.includes("\0")) return null;
  if (path.endsWith("/")) path += "index.html";
  const file = normalize(join(root, path));
  return file === root || file.startsWith(root + sep) ? file : null;
}

// Starts serving root on host:port; resolves to { server, origin } once it
// listens. Port 0 takes a free port. Every answer is sent with no-store, so
// a rebuilt page is never mixed with a cached one.
export function serve_directory(root, { port = 8000, host = "127.0.0.1", log = null } = {}) {
  root = resolve(root);
  const server = createServer(async (request, response) => {
    const send = (status, body, type = "text/plain; charset=utf-8") => {
      response.writeHead(status, { "Content-Type": type, "Cache-Control": "no-store" });
      response.end(request.method === "HEAD" ? undefined : body);
      if (log) log(`${status} ${request.method} ${request.url}`);
    };
    if (request.method !== "GET" && request.method !== "HEAD") return send(405, "Method not allowed\n");
    const file = file_for(root, request.url);
    if (file === null) return send(400, "Bad path\n");
    try {
      if (!(await stat(file)).isFile()) return send(404, "Not found\n");
      const type = kContentTypes[extname(file).toLowerCase()] ?? "application/octet-stream";
      send(200, await readFile(file), type);
    } catch {
      send(404, "Not found\n");
    }
  });
  return new Promise((resolve_listen, reject) => {
    server.once("error", reject);
    server.listen(port, host, () => {
      const { address, port: bound } = server.address();
      resolve_listen({ server, origin: `http://${address}:${bound}` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? "").href) {
  const [dir, port_text = "8000"] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node serve.mjs DIR [PORT]");
    process.exit(2);
  }
  const port = Number(port_text);
  if (!Number.isInteger(port) || port < 0 || port > 65535) {
    console.error(`not a port: ${port_text}`);
    process.exit(2);
  }
  const { origin } = await serve_directory(dir, { port });
  console.log(`Serving ${resolve(dir)} at ${origin}/ (Ctrl+C stops)`);
}
