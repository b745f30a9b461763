#!/usr/bin/env node
// Checks both servers of the web build, the browser tests' (lib.mjs) and `make serve`'s
// (scripts/web-serve.py), against one table: the compressed copy beside a file goes only
// to a browser that accepts its encoding, brotli before gzip, and what arrives decodes to
// the file itself; files named after their contents may be kept for good, the page not.
//
//   node web/e2e/serve-check.mjs        (ctest web.serve)
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';
import * as lib from './lib.mjs';

const site = mkdtempSync(join(tmpdir(), 'velmora-serve-'));
const code = Buffer.from('console.log("the game");\n'.repeat(200));
const page = Buffer.from('<!doctype html><title>page</title>\n'.repeat(50));
const plain = Buffer.from('no copies of this one\n'.repeat(40));
writeFileSync(join(site, 'velmora.0123456789ab.js'), code);
writeFileSync(join(site, 'velmora.0123456789ab.js.br'), brotliCompressSync(code));
writeFileSync(join(site, 'velmora.0123456789ab.js.gz'), gzipSync(code));
writeFileSync(join(site, 'index.html'), page);
writeFileSync(join(site, 'index.html.gz'), gzipSync(page));  // a gzip copy only
writeFileSync(join(site, 'plain.txt'), plain);

const kImmutable = 'public, max-age=31536000, immutable';
// path, Accept-Encoding (null: none sent), the encoding expected, the body, the cache rule.
const cases = [
  ['/velmora.0123456789ab.js', 'gzip, deflate, br', 'br', code, kImmutable],
  ['/velmora.0123456789ab.js', 'gzip, deflate', 'gzip', code, kImmutable],
  ['/velmora.0123456789ab.js', 'br;q=0, gzip', 'gzip', code, kImmutable],
  ['/velmora.0123456789ab.js', 'BR', 'br', code, kImmutable],
  ['/velmora.0123456789ab.js', 'gzip;q=0, br;q=0', null, code, kImmutable],
  ['/velmora.0123456789ab.js', 'identity', null, code, kImmutable],
  ['/velmora.0123456789ab.js', '*', 'br', code, kImmutable],
  ['/velmora.0123456789ab.js', '*, br;q=0', 'gzip', code, kImmutable],
  ['/velmora.0123456789ab.js', null, null, code, kImmutable],
  ['/', 'gzip, deflate, br', 'gzip', page, 'no-cache'],
  ['/index.html', 'br', null, page, 'no-cache'],
  ['/plain.txt', 'gzip, br', null, plain, 'no-cache'],
];

function get(url, acceptEncoding) {
  return new Promise((done, fail) => {
    const headers = acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding };
    request(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => done({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
      res.on('error', fail);
    })
      .on('error', fail)
      .end();
  });
}

function decode(encoding, body) {
  if (encoding === 'br') return brotliDecompressSync(body);
  if (encoding === 'gzip') return gunzipSync(body);
  return body;
}

// `make serve`'s server on a free port; resolves to { url, close() } once it listens.
function startPythonServer() {
  return new Promise((done, fail) => {
    const child = spawn('python3', [join(lib.repoRoot, 'scripts', 'web-serve.py'), '--dir', site, '--port', '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
    });
    let out = '';
    child.on('error', fail);
    child.on('exit', (status) => fail(new Error(`web-serve.py exited (${status}): ${out}`)));
    child.stdout.on('data', (c) => {
      out += c;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) done({ url: m[0], close: async () => child.kill() });
    });
  });
}

const servers = [
  ['browser tests server', await lib.serveSite(site)],
  ['web-serve.py', await startPythonServer()],
];
let failures = 0;
let n = 0;
for (const [serverName, server] of servers) {
  for (const [path, accept, encoding, expected, cache] of cases) {
    const name = `${serverName}: ${path} with Accept-Encoding ${accept === null ? '(none)' : `"${accept}"`}`;
    const problems = [];
    try {
      const res = await get(new URL(path, server.url), accept);
      const got = res.headers['content-encoding'] || null;
      if (res.status !== 200) problems.push(`status ${res.status}`);
      if (got !== encoding) problems.push(`Content-Encoding ${got}, wanted ${encoding}`);
      if (Number(res.headers['content-length']) !== res.body.length)
        problems.push(`Content-Length ${res.headers['content-length']} for ${res.body.length} bytes`);
      if (!decode(got, res.body).equals(expected)) problems.push('the body is not the file');
      if (res.headers['cache-control'] !== cache) problems.push(`Cache-Control "${res.headers['cache-control']}"`);
      if (path !== '/plain.txt' && !/accept-encoding/i.test(res.headers.vary || ''))
        problems.push('no Vary: Accept-Encoding');
    } catch (error) {
      problems.push(String(error));
    }
    ++n;
    if (problems.length) ++failures;
    console.log(`${problems.length ? 'not ok' : 'ok'} ${n} - ${name}${problems.length ? ': ' + problems.join('; ') : ''}`);
  }
}
for (const [, server] of servers) await server.close();
rmSync(site, { recursive: true, force: true });
console.log(`1..${n}`);
process.exit(failures ? 1 : 0);
