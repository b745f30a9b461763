#!/usr/bin/env node
// End-to-end tests of the web build in Debian's headless Chromium, played by touch as a
// player would: the real buttons are tapped where they are drawn, the shot control is
// swiped with CDP touch events, and the game is watched through the page's read-only
// state hook (window.velmoraState, the headless runner's state dump). Screenshots of the
// screens are kept and their pixels checked. Progress written by the game must come back
// after a reload and after a browser restart.
//
//   node web/e2e/run.mjs [--site build/web/site] [--shots build/web/e2e-shots]
//
// Prints one line per check and "N passed, N failed". Exit 0 when all pass, 1 when one
// fails, 77 (skipped, with the reason) when there is no Chromium on PATH.
import { existsSync, mkdirSync, readFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import * as lib from './lib.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 && at + 1 < args.length ? args[at + 1] : fallback;
};
const site = resolve(option('--site', process.env.VELMORA_WEB_SITE || join(lib.repoRoot, 'build', 'web', 'site')));
const shots = resolve(option('--shots', join(site, '..', 'e2e-shots')));
// A landscape phone's window a little taller than 16:9: the canvas still fills it.
const kWindow = { width: 640, height: 400 };
// A 19.5:9 phone held sideways, in CSS pixels.
const kPhone = { width: 844, height: 390 };
const kMinimumTextCss = 14;
const kSkip = 77;

const chromium = lib.findChromium();
if (!chromium) {
  console.log('SKIPPED: no chromium on PATH (scripts/bootstrap installs Debian\'s chromium)');
  process.exit(kSkip);
}
const playwright = lib.loadPlaywright();
if (!playwright) {
  console.log('web e2e: playwright-core is missing: run `cd web && npm ci` (make test does it)');
  process.exit(1);
}
const built = lib.siteFiles(site) || {};
for (const file of ['index.html', ...['velmora.js', 'velmora.wasm', 'velmora.data'].map((f) => built[f] || f)]) {
  if (!existsSync(join(site, file))) {
    console.log(`web e2e: no web build in ${site} (${file} is missing): run make web`);
    process.exit(1);
  }
}
mkdirSync(shots, { recursive: true });

// ---- A small runner: checks run in order; after a failure the ones that need it fail too.
const results = [];
let broken = null;
async function check(name, body, { needs = true } = {}) {
  if (needs && broken) {
    results.push(false);
    console.log(`not ok ${results.length} - ${name} (not run: "${broken}" failed)`);
    return;
  }
  const started = Date.now();
  try {
    await body();
    results.push(true);
    console.log(`ok ${results.length} - ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    results.push(false);
    broken = name;
    console.log(`not ok ${results.length} - ${name}\n    ${String(error && error.stack || error).split('\n').join('\n    ')}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// ---- What the checks share ------------------------------------------------------------
const court = JSON.parse(readFileSync(join(lib.repoRoot, 'assets', 'court.json'), 'utf8'));
const server = await lib.serveSite(site);
const profile = lib.scratchProfile();
const pageErrors = [];
let context = null;
let page = null;

// ?boot=0: the match scene at once, without test advertisements, as these checks expect.
async function open(query = '?boot=0') {
  context = await lib.launchTouchBrowser(playwright, chromium, profile.dir, kWindow);
  page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (e) => pageErrors.push(e.message));
  // The vibration interface counted before the game starts: each call is kept in the page.
  await context.addInitScript(() => {
    window.velmoraVibrations = [];
    Object.defineProperty(navigator, 'vibrate', {
      configurable: true,
      value: (pattern) => { window.velmoraVibrations.push(pattern); return true; },
    });
    // A virtual gamepad in the standard layout, worked through window.velmoraPad.
    window.velmoraPad = null;
    Object.defineProperty(navigator, 'getGamepads', {
      configurable: true,
      value: () => (window.velmoraPad ? [window.velmoraPad] : []),
    });
  });
  await page.goto(server.url + query);
  await lib.waitForRunning(page, 60000);
}

const showing = async (name) => {
  const at = await lib.locate(page, name);
  return at && at.showing ? at : null;
};
async function waitShowing(name, timeoutMs = 15000) {
  const until = Date.now() + timeoutMs;
  while (Date.now() < until) {
    const at = await showing(name);
    if (at) return at;
    await page.waitForTimeout(50);
  }
  throw new Error(`"${name}" never showed`);
}
async function tap(name) {
  const at = await waitShowing(name);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}
const isActive = (s, name) => s.active[name] === true;
async function screenshot(name) {
  const path = join(shots, name);
  const png = await page.screenshot({ path });
  console.log(`    screenshot ${path}`);
  return png;
}
// Where a point of the court floor is on the page, or null when off screen.
const project = (x, y, z) => page.evaluate((p) => window.velmoraProject(p[0], p[1], p[2]), [x, y, z]);
const greenish = (c) => c.g > c.r + 25 && c.g > c.b + 5;

// ---- The checks -----------------------------------------------------------------------
await check('the page loads, fills the window and the game reports it is running', async () => {
  await open();
  const s = await lib.state(page);
  expect(s.scene === 'ZadUdevev', `scene is ${s.scene}`);
  expect(s.device.platform === 'web', `platform is ${s.device.platform}`);
  const box = await page.evaluate(() => {
    const r = document.getElementById('game').getBoundingClientRect();
    const c = document.getElementById('game');
    return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height] };
  });
  expect(box.left === 0 && box.top === 0 && box.width === kWindow.width && box.height === kWindow.height,
    `the canvas does not fill the window: ${JSON.stringify(box)}`);
  expect(s.device.screenWidth === box.pixels[0] && s.device.screenHeight === box.pixels[1],
    `the game sees ${s.device.screenWidth}x${s.device.screenHeight}, the canvas is ${box.pixels}`);
  // The page's early downloads (preload) are the ones the game uses: nothing twice.
  for (const file of ['velmora.js', 'velmora.wasm', 'velmora.data'].map((f) => '/' + (built[f] || f))) {
    const count = server.requests.filter((r) => r === file).length;
    expect(count === 1, `${file} was fetched ${count} times`);
  }
  const firstFrame = await page.evaluate(() => window.velmoraFirstFrameMs);
  console.log(`    first frame ${Math.round(firstFrame)} ms after navigation`);
});

await check('the profile screen comes first, over the court', async () => {
  await waitShowing('enterNameContinue');
  expect(isActive(await lib.state(page), 'EnterName'), 'EnterName is not showing');
  const png = await screenshot('01-profile.png');
  // The card's dark middle, and the court's green at the bottom corners around it.
  const [card] = await lib.pixelsOf(page, png, [{ x: kWindow.width / 2, y: kWindow.height / 2 }]);
  expect(card.r < 60 && card.g < 60 && card.b < 90, `the card is not dark: ${JSON.stringify(card)}`);
});

await check('a tap on CONTINUE counts once, starts the sound and opens the mode choice', async () => {
  // A phone's browser holds the sound back until the player's first gesture. Headless
  // Chromium sometimes lets it start on its own (seen now and then, whatever the autoplay
  // flag says): it is put back to sleep here, so the check always asks whether the first
  // touch wakes it.
  const soundAtLoad = await page.evaluate(() => window.velmoraSoundState());
  if (soundAtLoad === 'running') {
    await page.evaluate(async () => {
      for (const id in AL.contexts) {
        const audio = AL.contexts[id] && AL.contexts[id].audioCtx;
        if (audio) await audio.suspend();
      }
    });
    console.log('    the browser had started the sound on its own; suspended for the check');
  }
  const soundBefore = await page.evaluate(() => window.velmoraSoundState());
  await tap('enterNameContinue');
  await lib.waitForState(page, (s) => isActive(s, 'ModeSelection'), 'the mode choice');
  // SHOP sits where CONTINUE was: a second press from the same tap would open the shop.
  await page.waitForTimeout(1500);
  const s = await lib.state(page);
  expect(isActive(s, 'ModeSelection') && !isActive(s, 'store_panel'), 'the tap was counted twice (the shop opened)');
  const soundAfter = await page.evaluate(() => window.velmoraSoundState());
  console.log(`    sound ${soundBefore} before the first touch, ${soundAfter} after it`);
  expect(soundBefore === 'suspended' && soundAfter === 'running', `sound is ${soundBefore}, then ${soundAfter}`);
});

await check('the mouse presses the buttons too', async () => {
  // Past the time in which mouse events count as copies of a touch.
  await page.waitForTimeout(1200);
  const back = await waitShowing('modeBackButton');
  await page.mouse.click(back.x, back.y);
  await lib.waitForState(page, (s) => isActive(s, 'MenuPenelSet') && !isActive(s, 'ModeSelection'), 'the main menu');
  await screenshot('02-main-menu.png');
  await tap('playButton');
  await lib.waitForState(page, (s) => isActive(s, 'ModeSelection'), 'the mode choice again');
});

await check('FRIENDLY MATCH by touch opens the match screen with the court', async () => {
  await tap('friendlyButton');
  // The swipe control is the shot control at first; CONTROLS swaps in the three buttons.
  await waitShowing('shootBtn');
  await page.waitForTimeout(1200);  // past the time in which a mouse event copies a touch
  await tap('changeControlButton');
  await waitShowing('shootStraight');
  await page.waitForTimeout(500);
  const s = await lib.state(page);
  expect(s.texts.playerScoreTxt === '0' && s.texts.opponentScoreTxt === '0', 'the scores do not read 0 : 0');
  const png = await screenshot('03-match.png');
  // Floor points of the player's half, clear of the lines (between the centre line and the
  // side lines, between the short and the long service lines).
  const floor = s.positions.BackLinePlayer.y;
  const x = court.court.width / 4;
  const points = [];
  for (const [px, pz] of [[-x, -3.2], [x, -3.2], [-x, -5.0], [x, -5.0]]) {
    const at = await project(px, floor, pz);
    if (at && at.visible) points.push(at);
  }
  expect(points.length >= 3, `the court's floor is not in view: ${JSON.stringify(points)}`);
  const colours = await lib.pixelsOf(page, png, points);
  const green = colours.filter(greenish).length;
  expect(green >= points.length - 1, `the court is not court-coloured: ${JSON.stringify(colours)}`);
  // The shot button is drawn over the court.
  const button = await showing('shootStraight');
  const [onButton] = await lib.pixelsOf(page, png, [{ x: button.x, y: button.y + 12 }]);
  expect(!greenish(onButton), `no button over the court: ${JSON.stringify(onButton)}`);
});

let servedFrom = null;
await check('the STRAIGHT shot button serves the shuttle', async () => {
  const before = await lib.state(page);
  servedFrom = before.positions.Ball;
  await tap('shootStraight');
  const s = await lib.waitForState(page, (t) => t.positions.Ball.z > servedFrom.z + 1.0, 'the shuttle flying');
  console.log(`    shuttle from z ${servedFrom.z.toFixed(2)} to ${s.positions.Ball.z.toFixed(2)}`);
  await screenshot('04-serve.png');
  // Back to the swipe control for the rally by touch.
  await page.waitForTimeout(1200);
  await tap('changeControlButton');
  await waitShowing('shootBtn');
});

await check('the serve is felt: the page called navigator.vibrate with a hit\'s buzz', async () => {
  const s = await lib.state(page);
  const hit = s.fields['HitHaptics.hitMilliseconds'];
  expect(s.fields['HitHaptics.vibration'] === true, 'the vibration setting is not on');
  expect(typeof hit === 'number' && hit > 0, `no hit length: ${hit}`);
  const calls = await page.evaluate(() => window.velmoraVibrations);
  console.log(`    navigator.vibrate calls: ${JSON.stringify(calls)}`);
  expect(calls.filter((c) => c === hit).length === 1, `the serve did not buzz once for ${hit} ms: ${JSON.stringify(calls)}`);
});

await check('a swipe on the shot control returns the opponent\'s shot: a rally by touch', async () => {
  const control = await waitShowing('shootBtn');
  const score = (t) => `${t.fields['GameManager.playerScore']}:${t.fields['GameManager.opponentScore']}`;
  const ballZ = (t) => t.positions.Ball.z;
  // The finger swipes the control while the shuttle is on the far side, stays down, and
  // lifts when the shuttle comes into reach (the shot window open): the swipe shot goes at
  // the lift. A slow machine may still miss the window; the point is lost, the opponent
  // serves, and the player tries again.
  const failures = [];
  for (let attempt = 1; attempt <= 3; ++attempt) {
    const far = await lib.waitForState(page, (t) => ballZ(t) > 1.0, 'the shuttle on the far side', 20000);
    const finger = await lib.touchDrag(page, control, { x: control.x, y: control.y - 100 }, { steps: 2, ms: 40, hold: true });
    let atRelease = null;
    const until = Date.now() + 15000;
    while (!atRelease && Date.now() < until) {
      const t = await lib.state(page);
      if (score(t) !== score(far)) break;
      if (t.fields['ShotTimeActivator.readyToShot'] === true && t.fields['Player.myTurn'] === true) {
        await finger.up();
        atRelease = t;
      }
    }
    if (!atRelease) {
      await finger.up();
      failures.push(`attempt ${attempt}: the finger was still down when the point ended`);
      continue;
    }
    // The player's hit: the turn passes to the opponent while the shuttle is still on the
    // player's side, then the shuttle crosses the net, all in the same rally.
    let hitAt = null;
    const crossed = await lib.waitForState(page, (t) => {
      if (score(t) !== score(atRelease)) return true;
      if (!hitAt && t.fields['Player.myTurn'] === false && ballZ(t) < 0) hitAt = t;
      return hitAt !== null && ballZ(t) > 0.3;
    }, 'the shuttle going back', 10000);
    if (hitAt && score(crossed) === score(atRelease)) {
      console.log(`    attempt ${attempt}: hit at z ${ballZ(atRelease).toFixed(2)}, over the net at z ${ballZ(crossed).toFixed(2)}, score ${score(crossed)}`);
      if (failures.length) console.log(`    (${failures.join('; ')})`);
      await screenshot('05-rally.png');
      return;
    }
    failures.push(`attempt ${attempt}: the shot did not go (${score(atRelease)} -> ${score(crossed)})`);
  }
  throw new Error(failures.join('; '));
});

await check('two fingers: the second one does not drag the shot control', async () => {
  const control = await waitShowing('shootBtn');
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([id, x, y]) => ({ id, x, y, radiusX: 6, radiusY: 6, force: 1 })),
  });
  const a = [1, control.x, control.y];
  const bFrom = [2, kWindow.width * 0.35, kWindow.height * 0.45];
  try {
    await touch('touchStart', [a]);
    await page.waitForTimeout(200);
    const pressed = await lib.state(page);
    const pressedAt = await lib.locate(page, 'shootBtn');
    await touch('touchStart', [a, bFrom]);
    for (let i = 1; i <= 4; ++i) await touch('touchMove', [a, [2, bFrom[1] + 30 * i, bFrom[2] - 25 * i]]);
    await page.waitForTimeout(200);
    const moved = await lib.state(page);
    // The control follows the finger that pressed it (a one-finger drag moves it).
    const movedAt = await lib.locate(page, 'shootBtn');
    expect(Math.hypot(movedAt.x - pressedAt.x, movedAt.y - pressedAt.y) < 2,
      `the control moved with the second finger: ${JSON.stringify(pressedAt)} -> ${JSON.stringify(movedAt)}`);
    expect(moved.texts.text === pressed.texts.text, `the swipe readout followed the second finger: "${pressed.texts.text}" -> "${moved.texts.text}"`);
  } finally {
    await touch('touchEnd', []);
    await cdp.detach();
  }
});

await check('F3 shows the developer overlay: the frame rate counts, "b" launches a test shuttle', async () => {
  await page.keyboard.press('F3');
  const fps = (t) => /^\d+ FPS$/.test(t.texts.fpshower || '');
  const first = await lib.waitForState(page, (t) => t.fields['DeveloperOverlay.shown'] === true && fps(t), 'the frame rate showing');
  // Twice a second a new reading: the counter's period end moves on.
  const periodEnd = (t) => [].concat(t.fields['fpshower.fpsNextPeriod'])[0];
  await lib.waitForState(page, (t) => periodEnd(t) > periodEnd(first), 'the next reading', 5000);
  const copies = (t) => [].concat(t.positions.cannonball || []).length;
  const before = copies(first);
  await page.keyboard.press('b');
  await lib.waitForState(page, (t) => copies(t) > before, 'a test shuttle', 5000);
  console.log(`    ${first.texts.fpshower}, aim line's first contact ${JSON.stringify(first.fields['trajectorySimulationScript.hitPosition'])}`);
  await page.waitForTimeout(300);
  await screenshot('05b-overlay.png');
  await page.keyboard.press('F3');
  await lib.waitForState(page, (t) => t.fields['DeveloperOverlay.shown'] === false && t.active.fpshower === false, 'the overlay hidden');
});

// The virtual pad: connected, with the given standard buttons down (0 A, 9 start, 13 down).
const padHolding = (buttons) => page.evaluate((down) => {
  window.velmoraPad = {
    connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
    buttons: Array.from({ length: 17 }, (_, i) => ({ pressed: down.includes(i), value: down.includes(i) ? 1 : 0 })),
  };
}, buttons);
async function padTap(button) {
  await padHolding([button]);
  await page.waitForTimeout(150);
  await padHolding([]);
  await page.waitForTimeout(150);
}

await check('a gamepad: start pauses, the d-pad focuses RESUME and A presses it', async () => {
  await padHolding([]);
  await page.waitForTimeout(150);
  await padTap(9);
  await lib.waitForState(page, (t) => t.active.pauseDialog === true, 'the pause dialog');
  await padTap(13);
  await page.waitForTimeout(200);
  await screenshot('05c-pad-focus.png');
  await padTap(0);
  await lib.waitForState(page, (t) => t.active.pauseDialog === false, 'the match again');
  await page.evaluate(() => { window.velmoraPad = null; });
});

let progress = null;
await check('the game stored its progress in localStorage as typed values', async () => {
  const s = await lib.state(page);
  progress = s.prefs;
  // The first swipe ends the swipe tutorial (2 pending, 3 done).
  expect(s.prefs.forTutorial === 3, `forTutorial is ${s.prefs.forTutorial}`);
  const stored = await page.evaluate(() => ({
    tutorial: localStorage.getItem('velmora:forTutorial'),
    name: localStorage.getItem('velmora:saveName'),
  }));
  expect(stored.tutorial === 'i:3', `localStorage holds ${stored.tutorial} for forTutorial`);
  expect(stored.name === 's:' + s.prefs.saveName, `localStorage holds ${stored.name} for saveName`);
});

await check('a reload finds the stored progress', async () => {
  await page.reload();
  await lib.waitForRunning(page, 60000);
  const s = await lib.state(page);
  expect(JSON.stringify(s.prefs) === JSON.stringify(progress),
    `after the reload ${JSON.stringify(s.prefs)}\n    before it       ${JSON.stringify(progress)}`);
  await screenshot('06-after-reload.png');
});

await check('a hidden page stops drawing and comes back without a jump in time', async () => {
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  await setHidden(true);
  await page.waitForTimeout(300);
  const hiddenAt = await lib.state(page);
  await page.waitForTimeout(2500);
  const stillHidden = await lib.state(page);
  expect(stillHidden.frame === hiddenAt.frame, `frames went on while hidden: ${hiddenAt.frame} -> ${stillHidden.frame}`);
  await setHidden(false);
  const back = await lib.waitForState(page, (t) => t.frame > stillHidden.frame, 'frames again');
  // The 2.5 s away are not played as one long frame.
  expect(back.realTime - stillHidden.realTime < 1.5, `the game clock jumped by ${back.realTime - stillHidden.realTime} s`);
});

await check('a browser restart finds it too', async () => {
  await context.close();
  await open();
  const s = await lib.state(page);
  expect(JSON.stringify(s.prefs) === JSON.stringify(progress), `after the restart ${JSON.stringify(s.prefs)}`);
}, { needs: false });

await check('the profile\'s name field takes typing from the keyboard (a phone\'s on a phone)', async () => {
  // The profile screen comes first again: the profile has never been saved.
  await tap('input_go');
  // The page's text box (the phone's keyboard) opens with the frame that focuses the field.
  await lib.waitForState(page, (t) => t.fields['input_go.focused'] === true, 'the field focused');
  await page.waitForTimeout(100);
  const typed = "Zoë \"Ace\" O'Neil";
  await page.keyboard.type(typed);
  await page.keyboard.press('Enter');
  let last = null;
  const s = await lib.waitForState(page, (t) => (last = t.prefs.saveName) === typed,
    'the typed name stored').catch((e) => { throw new Error(`${e.message}: saveName is ${JSON.stringify(last)}`); });
  expect(s.fields['input_go.focused'] === false, 'Enter did not end the editing');
  const stored = await page.evaluate(() => localStorage.getItem('velmora:saveName'));
  expect(stored === 's:' + typed, `localStorage holds ${stored} for saveName`);
  await screenshot('07-typed-name.png');
}, { needs: false });

await check('a slow connection shows the loading bar filling up', async () => {
  const browser = await playwright.chromium.launch({ executablePath: chromium, headless: true, args: lib.kChromiumFlags });
  try {
    const slow = await browser.newPage({ viewport: kWindow });
    const cdp = await slow.context().newCDPSession(slow);
    // About 4 Mbit/s: the 1.5 MB arrive in some seconds.
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 40, downloadThroughput: 500 * 1024, uploadThroughput: 500 * 1024,
    });
    await slow.goto(server.url, { waitUntil: 'commit' });
    const widths = [];
    let shot = false;
    while (!(await slow.evaluate(() => window.velmoraRunning === true || !!window.velmoraProblem))) {
      const width = await slow.evaluate(() => parseFloat(document.querySelector('#bar > div').style.width) || 0);
      widths.push(width);
      if (!shot && width > 20 && width < 90) {
        const path = join(shots, '00-loading.png');
        await slow.screenshot({ path });
        console.log(`    screenshot ${path}`);
        shot = true;
      }
      await slow.waitForTimeout(150);
    }
    const between = widths.filter((w) => w > 0 && w < 100);
    console.log(`    bar at ${between.map((w) => Math.round(w)).join(', ')} %`);
    expect(between.length >= 3, `the bar was seen filling only at ${JSON.stringify(widths)}`);
    expect(between.every((w, i) => i === 0 || w >= between[i - 1]), `the bar went back: ${JSON.stringify(between)}`);
    expect(await slow.evaluate(() => window.velmoraRunning === true), 'the game did not start over the slow connection');
  } finally {
    await browser.close();
  }
}, { needs: false });

await check('without WebGL 2 the page says so in plain words', async () => {
  const browser = await playwright.chromium.launch({
    executablePath: chromium, headless: true, args: [...lib.kChromiumFlags, '--disable-3d-apis'],
  });
  try {
    const bare = await browser.newPage();
    await bare.goto(server.url);
    await bare.waitForFunction(() => !!window.velmoraProblem, null, { timeout: 20000 });
    const shown = await bare.evaluate(() => ({
      title: document.getElementById('problem-title').textContent,
      visible: getComputedStyle(document.getElementById('problem')).display !== 'none',
      loading: getComputedStyle(document.getElementById('loading')).display !== 'none',
      running: window.velmoraRunning === true,
    }));
    expect(shown.visible && !shown.loading && !shown.running && /WebGL 2/.test(shown.title),
      `the page shows ${JSON.stringify(shown)}`);
    const path = join(shots, '07-no-webgl2.png');
    await bare.screenshot({ path });
    console.log(`    screenshot ${path}`);
  } finally {
    await browser.close();
  }
}, { needs: false });

await check('on a 19.5:9 phone the game fills the screen, keeps the court in view and no text is under 14 px', async () => {
  const phoneProfile = lib.scratchProfile();
  const phone = await lib.launchTouchBrowser(playwright, chromium, phoneProfile.dir, kPhone);
  const before = page;
  try {
    page = phone.pages()[0] || (await phone.newPage());
    page.on('pageerror', (e) => pageErrors.push(e.message));
    await page.goto(server.url + '?boot=0');
    await lib.waitForRunning(page, 60000);
    const box = await page.evaluate(() => {
      const c = document.getElementById('game');
      const r = c.getBoundingClientRect();
      return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height] };
    });
    expect(box.left === 0 && box.top === 0 && box.width === kPhone.width && box.height === kPhone.height,
      `black bars: the canvas is ${JSON.stringify(box)} in ${kPhone.width}x${kPhone.height}`);
    const smallestOn = async (screen) => {
      await page.waitForTimeout(300);
      const css = await page.evaluate(() => window.velmoraSmallestTextCss());
      console.log(`    smallest text on the ${screen}: ${css.toFixed(1)} px`);
      expect(css >= kMinimumTextCss - 0.01, `the ${screen} draws text at ${css} px`);
      expect(css > 0, `no text measured on the ${screen}`);
    };
    await waitShowing('enterNameContinue');
    await smallestOn('profile screen');
    await screenshot('08-phone-profile.png');
    await tap('enterNameContinue');
    await lib.waitForState(page, (t) => isActive(t, 'ModeSelection'), 'the mode choice');
    await smallestOn('mode choice');
    await page.waitForTimeout(1200);
    await tap('friendlyButton');
    await waitShowing('shootBtn');
    await page.waitForTimeout(800);
    await smallestOn('match screen');
    await screenshot('08-phone-match.png');
    // The court's four corners are on the screen.
    const s = await lib.state(page);
    const floor = s.positions.BackLinePlayer.y;
    const hw = court.court.width / 2, hl = court.court.length / 2;
    for (const [x, z] of [[-hw, -hl], [hw, -hl], [-hw, hl], [hw, hl]]) {
      const at = await project(x, floor, z);
      expect(at && at.visible && at.x >= 0 && at.x <= kPhone.width && at.y >= 0 && at.y <= kPhone.height,
        `court corner (${x}, ${z}) is off the screen: ${JSON.stringify(at)}`);
    }
  } finally {
    page = before;
    await phone.close().catch(() => {});
    phoneProfile.remove();
  }
}, { needs: false });

await check('a cold start: the splash, a test advertisement the player closes, the banner', async () => {
  await page.goto(server.url + '?ads=fill=1,latency=0.3,countdown=0');
  await lib.waitForRunning(page, 60000);
  await lib.waitForState(page, (s) => isActive(s, 'myInterstitialAd'), 'the splash advertisement');
  await screenshot('08-splash-advertisement.png');
  await tap('adClose');
  await lib.waitForState(page, (s) => s.active.myInterstitialAd === false, 'the advertisement closed');
  await lib.waitForState(page, (s) => s.scene === 'ZadUdevev' && isActive(s, 'myBannerView'),
    'the match scene with the banner', 20000);
  const banner = await waitShowing('myBannerView');
  const box = await page.evaluate(() => document.getElementById('game').getBoundingClientRect().top);
  expect(banner.y - box < 80, `the banner is not at the top: ${JSON.stringify(banner)}`);
  await screenshot('09-banner-at-the-top.png');
});

await check('no script errors in the page', async () => {
  expect(pageErrors.length === 0, pageErrors.join('\n'));
}, { needs: false });

if (context) await context.close().catch(() => {});
profile.remove();
await server.close();

const passed = results.filter(Boolean).length;
const failed = results.length - passed;
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
