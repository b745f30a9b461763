// Shared pieces of the browser tests and the load benchmark: a static server for the
// web build on 127.0.0.1, Debian's Chromium through playwright-core (no browser download),
// real touch input (taps and CDP touch drags), the page's state hook, and pixel reads of
// screenshots.
import { createReadStream, existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { delimiter, extname, join, normalize, resolve, sep } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = fileURLToPath(new URL('.', import.meta.url));
export const repoRoot = resolve(here, '..', '..');
// playwright-core lives in web/node_modules, whoever imports this file.
const require = createRequire(join(repoRoot, 'web', 'package.json'));

export function loadPlaywright() {
  try {
    return require('playwright-core');
  } catch {
    return null;
  }
}

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// The encoding to send a file in: brotli, else gzip, whichever copy exists (`available`) and
// the request's Accept-Encoding allows (a q of 0 refuses; `*` stands for any not named);
// null for the file as it is.
export function chooseEncoding(acceptEncoding, available) {
  const quality = new Map();
  for (const part of String(acceptEncoding || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    if (!name) continue;
    const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    quality.set(name, q ? Number(q.slice(2)) || 0 : 1);
  }
  for (const encoding of ['br', 'gzip']) {
    if (!available.includes(encoding)) continue;
    const q = quality.has(encoding) ? quality.get(encoding) : quality.get('*') || 0;
    if (q > 0) return encoding;
  }
  return null;
}

// How long a browser may keep a file: for good when its name carries its contents' hash
// (velmora.0123456789ab.wasm), otherwise it asks again each time (the page).
export function cacheControl(path) {
  return /\.[0-9a-f]{12}\.[a-z]+$/.test(path) ? 'public, max-age=31536000, immutable' : 'no-cache';
}

const kSuffix = { br: '.br', gzip: '.gz' };

// Serves `dir` on 127.0.0.1 at a free port, sending the brotli or gzip copy beside a file
// (web-pack.py writes them) when the browser accepts it. Resolves to { url, close(),
// requests, sent }: the paths asked for, and per answer { path, encoding, bytes }.
export function serveSite(dir) {
  const root = resolve(dir);
  const requests = [];
  const sent = [];
  const isFile = (file) => existsSync(file) && statSync(file).isFile();
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = normalize(join(root, path === '/' ? 'index.html' : path));
    requests.push(path);
    if (!file.startsWith(root + sep) || !isFile(file)) {
      res.writeHead(404, { 'Content-Type': 'text/plain' });
      res.end('not found');
      return;
    }
    const available = Object.keys(kSuffix).filter((e) => isFile(file + kSuffix[e]));
    const encoding = chooseEncoding(req.headers['accept-encoding'], available);
    const body = encoding ? file + kSuffix[encoding] : file;
    const bytes = statSync(body).size;
    const headers = {
      'Content-Type': kTypes[extname(file)] || 'application/octet-stream',
      'Content-Length': bytes,
      'Cache-Control': cacheControl(file),
    };
    if (available.length) headers.Vary = 'Accept-Encoding';
    if (encoding) headers['Content-Encoding'] = encoding;
    res.writeHead(200, headers);
    sent.push({ path, encoding, bytes });
    if (req.method === 'HEAD') {
      res.end();
      return;
    }
    createReadStream(body).pipe(res);
  });
  return new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      done({
        url: `http://127.0.0.1:${port}/`,
        requests,
        sent,
        close: () => new Promise((closed) => server.close(closed)),
      });
    });
  });
}

// The program's files the page in `site` names (web-pack.py fills in its table): the
// name the build gave each, e.g. { 'velmora.wasm': 'velmora.0123456789ab.wasm' }; null
// when there is no page.
export function siteFiles(site) {
  const index = join(site, 'index.html');
  if (!existsSync(index)) return null;
  const m = /<script id="files" type="application\/json">(.*?)<\/script>/.exec(readFileSync(index, 'utf8'));
  if (!m) return null;
  return Object.fromEntries(Object.entries(JSON.parse(m[1])).map(([k, v]) => [k, v.name]));
}

// The first of the usual Chromium names on PATH, or null.
export function findChromium() {
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome', 'google-chrome-stable']) {
      const candidate = join(dir, name);
      if (dir && existsSync(candidate)) return candidate;
    }
  }
  return null;
}

// Flags that make Debian's Chromium quiet and give it WebGL2 on SwiftShader without a GPU.
// (Forcing --use-angle=swiftshader as well costs over a second at the first context.)
export const kChromiumFlags = [
  '--enable-unsafe-swiftshader',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--disable-features=Translate,MediaRouter',
];

// A fresh profile folder, removed by the returned function.
export function scratchProfile(prefix = 'velmora-e2e-') {
  const dir = mkdtempSync(join(tmpdir(), prefix));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// A touch-screen landscape phone-sized window in headless Chromium on `profileDir`
// (the same folder again keeps localStorage, as a browser restart would).
export async function launchTouchBrowser(playwright, executablePath, profileDir, viewport = { width: 960, height: 540 }) {
  return playwright.chromium.launchPersistentContext(profileDir, {
    executablePath,
    headless: true,
    args: kChromiumFlags,
    viewport,
    deviceScaleFactor: 1,
    hasTouch: true,
    isMobile: false,
  });
}

// Waits until the page says the game draws (or failed), up to `timeoutMs`.
export async function waitForRunning(page, timeoutMs = 30000) {
  await page.waitForFunction(() => window.velmoraRunning === true || !!window.velmoraProblem, null, {
    timeout: timeoutMs,
    polling: 50,
  });
  const problem = await page.evaluate(() => window.velmoraProblem || null);
  if (problem) throw new Error('the page reports: ' + problem);
}

export const state = (page) => page.evaluate(() => window.velmoraState());
export const locate = (page, name) => page.evaluate((n) => window.velmoraLocate(n), name);

// Waits until `predicate(state)` holds; returns that state.
export async function waitForState(page, predicate, what, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < until) {
    last = await state(page);
    if (predicate(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}`);
}

// One finger on the touch screen, driven through CDP touch events (what a phone sends).
export class Finger {
  constructor(cdp, id) {
    this.cdp = cdp;
    this.id = id;
  }
  static async on(page, id = 1) {
    return new Finger(await page.context().newCDPSession(page), id);
  }
  point(x, y) {
    return [{ x, y, id: this.id, radiusX: 6, radiusY: 6, force: 1 }];
  }
  down(x, y) {
    return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.point(x, y) });
  }
  move(x, y) {
    return this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.point(x, y) });
  }
  async up() {
    await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await this.cdp.detach();
  }
}

// A finger put down at `from` and moved to `to` (page pixels) in `steps` moves spread over
// `ms` milliseconds; lifted at the end unless `hold`, in which case the Finger is returned
// for a later up().
export async function touchDrag(page, from, to, { steps = 12, ms = 240, hold = false } = {}) {
  const finger = await Finger.on(page);
  await finger.down(from.x, from.y);
  for (let i = 1; i <= steps; ++i) {
    await page.waitForTimeout(ms / steps);
    await finger.move(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
  }
  if (hold) return finger;
  await finger.up();
  return null;
}

// Colours of `points` ({x, y} in screenshot pixels) of a PNG screenshot, decoded by the
// browser itself: [{r, g, b}] in the same order.
export async function pixelsOf(page, png, points) {
  return page.evaluate(
    async ({ b64, pts }) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + b64;
      await image.decode();
      const c = document.createElement('canvas');
      c.width = image.naturalWidth;
      c.height = image.naturalHeight;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(image, 0, 0);
      return pts.map((p) => {
        const d = g.getImageData(Math.round(p.x), Math.round(p.y), 1, 1).data;
        return { r: d[0], g: d[1], b: d[2] };
      });
    },
    { b64: png.toString('base64'), pts: points },
  );
}
