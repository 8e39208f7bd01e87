// Serves a built page folder over HTTP, compressed, for a phone on the same network or for
// the browser test:
//   node web/serve.mjs build-web/page [--host 0.0.0.0] [--port 8080]
// Port 0 picks a free one. The first line printed is the address ("serving http://...").
// Only files inside the folder are served; nothing is listed.
import { createServer } from 'node:http';
import { readFile, realpath, stat } from 'node:fs/promises';
import { extname, join, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.json': 'application/json',
};

export async function serve(folder, { host = '127.0.0.1', port = 0 } = {}) {
  const root = await realpath(resolve(folder));
  const packed = new Map(); // file -> {mtime, gzip}
  const server = createServer(async (req, res) => {
    try {
      if (req.method !== 'GET' && req.method !== 'HEAD') return end(res, 405);
      let path = decodeURIComponent(new URL(req.url, 'http://page').pathname);
      if (path.endsWith('/')) path += 'index.html';
      const file = await realpath(join(root, path)).catch(() => null);
      if (!file || !(file === root || file.startsWith(root + sep))) return end(res, 404);
      const info = await stat(file);
      if (!info.isFile()) return end(res, 404);
      const headers = {
        'Content-Type': types[extname(file)] ?? 'application/octet-stream',
        // The service worker keeps the offline copy; the server always hands out the newest.
        'Cache-Control': 'no-cache',
      };
      let body = await readFile(file);
      if (/\bgzip\b/.test(req.headers['accept-encoding'] ?? '') && extname(file) !== '.png') {
        let hit = packed.get(file);
        if (!hit || hit.mtime !== info.mtimeMs) packed.set(file, (hit = { mtime: info.mtimeMs, gzip: gzipSync(body) }));
        body = hit.gzip;
        headers['Content-Encoding'] = 'gzip';
      }
      headers['Content-Length'] = body.length;
      res.writeHead(200, headers);
      res.end(req.method === 'HEAD' ? undefined : body);
    } catch (err) {
      end(res, 500);
    }
  });
  await new Promise((ok, fail) => server.once('error', fail).listen(port, host, ok));
  return server;
}

function end(res, status) {
  res.writeHead(status, { 'Content-Type': 'text/plain' });
  res.end(String(status));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 ? args[i + 1] : fallback;
  };
  const folder = args.find((a, i) => !a.startsWith('--') && !(i > 0 && args[i - 1].startsWith('--')));
  const server = await serve(folder ?? 'build-web/page', { host: option('--host', '127.0.0.1'), port: Number(option('--port', 0)) });
  const { address, port } = server.address();
  console.log(`serving http://${address.includes(':') ? `[${address}]` : address}:${port}/`);
}
