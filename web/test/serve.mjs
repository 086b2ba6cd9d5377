// A static file server for the browser build: `node serve.mjs <folder> [port] [host]`.
// Used by the browser test and by `make play-web`. Answers only files inside the folder.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};

export function serve(root, port = 0, host = '127.0.0.1') {
  const base = fs.realpathSync(root);
  const server = http.createServer((req, res) => {
    let file;
    try {
      let wanted = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      if (wanted === '/favicon.ico') wanted = '/icon-192.png';  // asked for by pages other than the game's
      file = path.join(base, wanted.endsWith('/') ? wanted + 'index.html' : wanted);
      file = fs.realpathSync(file);
    } catch {
      file = null;
    }
    if (!file || !(file === base || file.startsWith(base + path.sep)) || !fs.statSync(file).isFile()) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    // The service worker keeps the offline copy; the server always answers the newest build.
    res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                         'Cache-Control': 'no-cache' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root = '.', port = '8080', host = '0.0.0.0'] = process.argv.slice(2);
  serve(root, Number(port), host).then((server) => {
    console.log(`Serving ${root} at http://localhost:${server.address().port}/`);
  });
}
