// A small static server for the browser build, on the loopback address only. Sends the game's files
// compressed (gzip) when the browser accepts it, as a web server would.
//
//   node tools/web/serve.mjs ROOT [PORT]      PORT 0 picks a free one; the address is printed on start
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const root = path.resolve(process.argv[2] || ".");
const port = Number(process.argv[3] ?? 8080);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".mjs": "text/javascript",
  ".json": "application/json", ".wasm": "application/wasm", ".data": "application/octet-stream",
  ".png": "image/png", ".txt": "text/plain; charset=utf-8",
};
const compressed = new Map();  // path -> {mtime, body}

function gzipped(file, stat) {
  const kept = compressed.get(file);
  if (kept && kept.mtime === stat.mtimeMs) return kept.body;
  const body = zlib.gzipSync(fs.readFileSync(file), {level: 9});
  compressed.set(file, {mtime: stat.mtimeMs, body});
  return body;
}

const server = http.createServer((req, res) => {
  let rel;
  try {
    rel = decodeURIComponent(new URL(req.url, "http://x").pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (rel.endsWith("/")) rel += "index.html";
  const file = path.join(root, path.normalize(rel));
  if (!file.startsWith(root + path.sep) || (req.method !== "GET" && req.method !== "HEAD")) {
    res.writeHead(404).end();
    return;
  }
  fs.stat(file, (err, stat) => {
    if (err || !stat.isFile()) {
      res.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
      return;
    }
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      // The service worker keeps the offline copy; the server always answers with the latest build.
      "Cache-Control": "no-cache",
    };
    let body;
    if (/\bgzip\b/.test(req.headers["accept-encoding"] || "") && /\.(js|wasm|data|html|json)$/.test(file)) {
      body = gzipped(file, stat);
      headers["Content-Encoding"] = "gzip";
    } else {
      body = fs.readFileSync(file);
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
});

server.listen(port, "127.0.0.1", () => {
  console.log(`serving ${root} on http://127.0.0.1:${server.address().port}/`);
});
