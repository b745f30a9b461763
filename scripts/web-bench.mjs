#!/usr/bin/env node
// What the web build costs a player: the bytes the browser actually receives on a first
// visit (headless Chromium on 127.0.0.1 against the browser tests' server, which sends the
// brotli or gzip copies web-pack.py writes), the size of each served file as it is and
// compressed, and the time from navigation to the first drawn frame, on a first visit
// (fresh profile, nothing cached) and on reloads (the hashed files come from the cache).
// The aims: at most 450 KB transferred, a first frame within 500 ms (medians of --runs).
//
//   node scripts/web-bench.mjs [--site build/web/site] [--runs 5]
//
// Needs the web build (make web) and, for the loads, Chromium and web/node_modules.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import * as lib from '../web/e2e/lib.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const site = resolve(option('--site', join(lib.repoRoot, 'build', 'web', 'site')));
const runs = Math.max(1, Number(option('--runs', '5')));
const kKB = 1000;
const kAimBytes = 450 * kKB;
const kAimMs = 500;

// ---- Sizes on disk: each served file and its compressed copies ------------------------
let files;
try {
  files = readdirSync(site)
    .filter((f) => statSync(join(site, f)).isFile() && !/\.(br|gz)$/.test(f))
    .sort();
} catch {
  console.error(`web-bench: no web build in ${site} (make web)`);
  process.exit(1);
}
const pad = (text, width) => String(text).padStart(width);
const sizeOf = (file) => {
  try {
    return statSync(join(site, file)).size;
  } catch {
    return NaN;
  }
};
console.log(`web-bench: ${site}`);
console.log(`${'file'.padEnd(28)}${pad('raw bytes', 12)}${pad('gzip', 10)}${pad('brotli', 10)}`);
for (const file of files)
  console.log(`${file.padEnd(28)}${pad(sizeOf(file), 12)}${pad(sizeOf(file + '.gz'), 10)}${pad(sizeOf(file + '.br'), 10)}`);

// ---- First frame ----------------------------------------------------------------------
const chromium = lib.findChromium();
const playwright = lib.loadPlaywright();
if (!chromium || !playwright) {
  console.log(`web-bench: no first-frame timing (${!chromium ? 'no chromium on PATH' : 'no web/node_modules: cd web && npm ci'})`);
  process.exit(0);
}
const median = (values) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
const server = await lib.serveSite(site);
const firstVisits = [];
const reloads = [];
const transferred = [];
const phases = [];
let frameTimes = [];
let firstSent = [];
for (let i = 0; i < runs; ++i) {
  const profile = lib.scratchProfile('velmora-bench-');
  const context = await lib.launchTouchBrowser(playwright, chromium, profile.dir, { width: 960, height: 540 });
  const page = context.pages()[0] || (await context.newPage());
  const before = server.sent.length;
  await page.goto(server.url);
  await lib.waitForRunning(page, 60000);
  firstVisits.push(await page.evaluate(() => window.velmoraFirstFrameMs));
  // Where the first visit's time went: each download's end, the runtime ready (code
  // compiled, data in), the first frame.
  phases.push(
    await page.evaluate(() => {
      const ends = {};
      for (const r of performance.getEntriesByType('resource')) ends[r.name.replace(/^.*\//, '').replace(/\.[0-9a-f]{12}/, '')] = r.responseEnd;
      return { ...ends, ready: window.velmoraStartMs, frame: window.velmoraFirstFrameMs };
    }),
  );
  const sent = server.sent.slice(before);
  transferred.push(sent.reduce((sum, s) => sum + s.bytes, 0));
  if (i === 0) firstSent = sent;
  if (i === 0) {
    // Frame times after the start, from the browser's own frame callbacks (the game draws
    // in each), over three seconds of the first screen over the court.
    frameTimes = await page.evaluate(
      () =>
        new Promise((done) => {
          const times = [];
          let last = performance.now();
          const until = last + 3000;
          const tick = (now) => {
            times.push(now - last);
            last = now;
            if (now < until) requestAnimationFrame(tick);
            else done(times);
          };
          requestAnimationFrame(tick);
        }),
    );
  }
  await page.reload();
  await lib.waitForRunning(page, 60000);
  reloads.push(await page.evaluate(() => window.velmoraFirstFrameMs));
  await context.close();
  profile.remove();
}
await server.close();
const show = (values) => values.map((v) => Math.round(v)).join(', ');
console.log('sent on the first visit:');
for (const s of firstSent) console.log(`  ${s.path.padEnd(28)}${pad(s.bytes, 10)}  ${s.encoding || 'as it is'}`);
const phase = (key) => Math.round(median(phases.map((p) => p[key] || 0)));
console.log(`first visit, medians (ms after navigation): js ${phase('velmora.js')}, wasm ${phase('velmora.wasm')}, data ${phase('velmora.data')} downloaded; runtime ready ${phase('ready')}; first frame ${phase('frame')}`);
const sortedFrames = [...frameTimes].sort((a, b) => a - b);
const p99 = sortedFrames.length ? sortedFrames[Math.min(sortedFrames.length - 1, Math.floor(sortedFrames.length * 0.99))] : 0;
console.log(`frame time in the page (${frameTimes.length} frames, first screen): median ${median(frameTimes).toFixed(2)} ms, p99 ${p99.toFixed(2)} ms`);
const bytes = median(transferred);
console.log(`transferred, first visit: ${bytes} bytes (${(bytes / kKB).toFixed(0)} KB); aim <= ${kAimBytes / kKB} KB: ${bytes <= kAimBytes ? 'met' : 'missed'}`);
console.log(`first frame, first visit (ms after navigation): ${show(firstVisits)}; median ${Math.round(median(firstVisits))}`);
console.log(`first frame, reload      (ms after navigation): ${show(reloads)}; median ${Math.round(median(reloads))}`);
console.log(`aim <= ${kAimMs} ms: first visit ${median(firstVisits) <= kAimMs ? 'met' : 'missed'}, reload ${median(reloads) <= kAimMs ? 'met' : 'missed'}`);
