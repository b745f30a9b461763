#!/usr/bin/env node
// What the web build costs a player: the download size of every file the browser fetches
// (raw and gzip, as a server that compresses would send it) and the time from navigation
// to the first drawn frame in headless Chromium on 127.0.0.1, on a first visit (fresh
// profile, nothing cached) and on reloads. The aim: at most 1 MiB gzip in all, and a
// first frame within 1 s.
//
//   node scripts/web-bench.mjs [--site build/web/site] [--runs 5]
//
// Needs the web build (make web) and, for the timing, Chromium and web/node_modules.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';
import * as lib from '../web/e2e/lib.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const site = resolve(option('--site', join(lib.repoRoot, 'build', 'web', 'site')));
const runs = Math.max(1, Number(option('--runs', '5')));
const kMiB = 1024 * 1024;
const kAimBytes = kMiB;
const kAimMs = 1000;

// ---- Sizes ----------------------------------------------------------------------------
let files;
try {
  files = readdirSync(site).filter((f) => statSync(join(site, f)).isFile()).sort();
} catch {
  console.error(`web-bench: no web build in ${site} (make web)`);
  process.exit(1);
}
const pad = (text, width) => String(text).padStart(width);
console.log(`web-bench: ${site}`);
console.log(`${'file'.padEnd(16)}${pad('raw bytes', 12)}${pad('gzip bytes', 12)}`);
let raw = 0;
let zipped = 0;
for (const file of files) {
  const bytes = readFileSync(join(site, file));
  const gz = gzipSync(bytes, { level: 9 }).length;
  raw += bytes.length;
  zipped += gz;
  console.log(`${file.padEnd(16)}${pad(bytes.length, 12)}${pad(gz, 12)}`);
}
console.log(`${'total'.padEnd(16)}${pad(raw, 12)}${pad(zipped, 12)}   (${(zipped / kMiB).toFixed(2)} MiB gzip; aim <= 1 MiB: ${zipped <= kAimBytes ? 'met' : 'missed'})`);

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
for (let i = 0; i < runs; ++i) {
  const profile = lib.scratchProfile('velmora-bench-');
  const context = await lib.launchTouchBrowser(playwright, chromium, profile.dir, { width: 960, height: 540 });
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(server.url);
  await lib.waitForRunning(page, 60000);
  firstVisits.push(await page.evaluate(() => window.velmoraFirstFrameMs));
  await page.reload();
  await lib.waitForRunning(page, 60000);
  reloads.push(await page.evaluate(() => window.velmoraFirstFrameMs));
  await context.close();
  profile.remove();
}
await server.close();
const show = (values) => values.map((v) => Math.round(v)).join(', ');
console.log(`first frame, first visit (ms after navigation): ${show(firstVisits)}; median ${Math.round(median(firstVisits))}`);
console.log(`first frame, reload      (ms after navigation): ${show(reloads)}; median ${Math.round(median(reloads))}`);
console.log(`aim <= ${kAimMs} ms: first visit ${median(firstVisits) <= kAimMs ? 'met' : 'missed'}, reload ${median(reloads) <= kAimMs ? 'met' : 'missed'}`);
