// Plays the browser build by touch in headless Chromium, as a phone would:
//   node play.mjs <site folder> <screenshot folder>
// Any page error or console error fails the run. Each step leaves a screenshot.
import fs from 'node:fs';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const [site = 'build/web/site', shots = 'build/web/shots'] = process.argv.slice(2);
const kPhone = {
  viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
  userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
             'Chrome/150.0.0.0 Mobile Safari/537.36',
};
const kLayout = { w: 540, h: 960 };  // the game's own coordinates, letterboxed into the canvas
const problems = [];
let allowed = null;  // a console error the current step expects
const seenAllowed = [];
let step = 0;

function fail(why) { throw new Error(why); }
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

function watch(page, name) {
  page.on('pageerror', (e) => problems.push(`${name}: page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    if (allowed && allowed.test(m.text())) seenAllowed.push(m.text());
    else problems.push(`${name}: console error: ${m.text()}`);
  });
  page.on('requestfailed', (r) => {
    if (!r.url().startsWith('https://')) problems.push(`${name}: request failed: ${r.url()} ${r.failure()?.errorText}`);
  });
}

function check(ok, what) {
  if (!ok) fail(what);
  console.log(`  ok: ${what}`);
}

async function shot(page, name) {
  const file = path.join(shots, `${String(++step).padStart(2, '0')}-${name}.png`);
  await page.screenshot({ path: file });
  console.log(`  screenshot ${file}`);
}

const state = (page) => page.evaluate(() => (window.Module && Module.calledRun ? Module.state() : null));

async function waitFor(page, what, test, ms = 20000, more = () => '') {
  const end = Date.now() + ms;
  let s = null;
  while (Date.now() < end) {
    s = await state(page);
    if (s && test(s)) return s;
    if (problems.length) break;
    await sleep(100);
  }
  fail(`${what} (waited ${ms} ms) ${more()}; last state: ${JSON.stringify(s && { screens: s.screens, paused: s.paused, frame: s.frame })}`);
}

// A point of the game's layout as a point on the page.
async function toPage(page, p) {
  const r = await page.evaluate(() => {
    const b = Module.canvas.getBoundingClientRect();
    return { x: b.x, y: b.y, w: b.width, h: b.height };
  });
  const scale = Math.min(r.w / kLayout.w, r.h / kLayout.h);
  return { x: r.x + (r.w - kLayout.w * scale) / 2 + p[0] * scale, y: r.y + (r.h - kLayout.h * scale) / 2 + p[1] * scale };
}

async function tapButton(page, name) {
  const s = await state(page);
  const rect = s.buttonRects[name];
  if (!rect) fail(`no button ${name} to tap; there are ${Object.keys(s.buttonRects)}`);
  const at = await toPage(page, [rect[0] + rect[2] / 2, rect[1] + rect[3] / 2]);
  await page.touchscreen.tap(at.x, at.y);
}

const distance = (a, b) => Math.hypot(a[0] - b[0], a[2] - b[2]);

async function firstFrame(page, url) {
  const started = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await waitFor(page, 'the game draws its first frame', () => true, 30000);
  const at = await page.waitForFunction(() => Module.firstFrameAt, { timeout: 30000 }).then((h) => h.jsonValue());
  return { sinceNavigation: at, wall: Date.now() - started };
}

// What the page's IndexedDB holds for the profile file.
const storedProfile = (page) => page.evaluate(() => new Promise((resolve) => {
  const open = indexedDB.open('/home/web_user/.local/share/vantor');
  open.onerror = () => resolve(null);
  open.onsuccess = () => {
    const db = open.result;
    if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
    const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/home/web_user/.local/share/vantor/prefs.json');
    get.onsuccess = () => resolve(get.result ? JSON.parse(new TextDecoder().decode(get.result.contents)) : null);
    get.onerror = () => resolve(null);
  };
}));

// Replaces the profile the page's IndexedDB holds, from a page of the same site with no game on it.
// The game is sent to the background first and its save waited for, as a player leaving would.
async function storeProfile(page, url, change) {
  const writes = await page.evaluate(() => Module.vantorStorage.writes);
  await page.evaluate(() => Module._vantor_page_visibility(1));
  await page.waitForFunction((n) => Module.vantorStorage.writes > n && !Module.vantorStorage.writing, { timeout: 5000 }, writes);
  await page.goto(url + 'manifest.webmanifest');
  await page.evaluate((change) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/home/web_user/.local/share/vantor');
    open.onsuccess = () => {
      const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
      const key = '/home/web_user/.local/share/vantor/prefs.json';
      const get = store.get(key);
      get.onsuccess = () => {
        const entry = get.result;
        const text = typeof change === 'string' ? change
          : JSON.stringify(Object.assign(JSON.parse(new TextDecoder().decode(entry.contents)), change));
        entry.contents = new TextEncoder().encode(text);
        entry.timestamp = new Date();
        store.put(entry, key).onsuccess = () => resolve();
      };
      get.onerror = reject;
    };
    open.onerror = reject;
  }), change);
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const server = await serve(site);
  const url = `http://localhost:${server.address().port}/`;
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio',
           '--autoplay-policy=user-gesture-required', '--no-first-run', '--disable-gpu-sandbox'],
  });
  try {
    const page = await browser.newPage();
    watch(page, 'game');
    await page.emulate(kPhone);
    // Links must open in a new tab that cannot reach the game's window: note how they are opened.
    await page.evaluateOnNewDocument(() => {
      window.openedLinks = [];
      window.open = (u, target, features) => { window.openedLinks.push([String(u), target, features]); return null; };
    });

    console.log('first load: the consent screen');
    const load = await firstFrame(page, url);
    let s = await waitFor(page, 'the consent screen shows', (s) => s.screens.includes('ConsentScreen'));
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
                                             Module.canvas.clientWidth, Module.canvas.clientHeight]);
    check(canvas[2] === 390 && canvas[3] === 844, `the canvas fills the phone screen (${canvas[2]}x${canvas[3]} CSS px)`);
    check(canvas[0] === 1170 && canvas[1] === 2532, `the canvas has the device's pixels (${canvas[0]}x${canvas[1]})`);
    const scroll = await page.evaluate(() => [document.documentElement.scrollHeight, window.innerHeight]);
    check(scroll[0] <= scroll[1], 'the page has nothing to scroll');
    await shot(page, 'consent');

    // Phones hold sound back until a gesture; SDL resumes its audio context at the first touch.
    // (Headless Chromium may let it run before: the state is told, the touch's effect checked.)
    const audioBefore = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    console.log(`  sound before the first touch: ${audioBefore}`);
    await tapButton(page, 'PrivacyPolicyButton');
    // One touch is one press: a second (the browser's mouse events made from the touch) would
    // open the link twice.
    await page.waitForFunction(() => window.openedLinks.length > 0, { timeout: 5000 });
    await sleep(700);
    const links = await page.evaluate(() => window.openedLinks);
    check(links.length === 1 && links[0][0].startsWith('https://') && links[0][1] === '_blank' && /noopener/.test(links[0][2]),
          `the privacy link opens once in a new tab without the game's window (${JSON.stringify(links)})`);

    console.log('agreeing by a touch starts level 0');
    await tapButton(page, 'AgreeButton');
    s = await waitFor(page, 'level 0 plays with the Vantor on screen', (s) => s.vantor && s.level && !s.screens.includes('ConsentScreen'));
    check(s.level.Level === 0, `the level is level 0 (${s.level.Level})`);
    check(s.profile.consent_agree === 1, 'the consent is in the profile');
    const audioAfter = await page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none');
    check(audioAfter === 'running', `sound plays after the first touch (${audioAfter})`);
    await sleep(1500);
    await shot(page, 'level0');

    console.log('a tap walks the Vantor');
    s = await state(page);
    let from = s.vantor.position;
    let target = await toPage(page, [s.vantorScreen[0], s.vantorScreen[1] - 160]);
    await page.touchscreen.tap(target.x, target.y);
    s = await waitFor(page, 'the Vantor walks to the tapped point', (t) => distance(t.vantor.position, from) > 1.0, 8000);
    check(true, `the Vantor walked ${distance(s.vantor.position, from).toFixed(2)} m after a tap`);
    await sleep(800);
    await shot(page, 'after-tap');

    console.log('a drag walks the Vantor');
    await sleep(1500);
    s = await state(page);
    from = s.vantor.position;
    const start = await toPage(page, [s.vantorScreen[0], s.vantorScreen[1]]);
    target = await toPage(page, [s.vantorScreen[0] + 120, s.vantorScreen[1] + 140]);
    await page.touchscreen.touchStart(start.x, start.y);
    for (let i = 1; i <= 20; ++i) {
      await page.touchscreen.touchMove(start.x + (target.x - start.x) * i / 20, start.y + (target.y - start.y) * i / 20);
      await sleep(40);
    }
    await sleep(600);
    await page.touchscreen.touchEnd();
    s = await waitFor(page, 'the Vantor follows the drag', (t) => distance(t.vantor.position, from) > 1.0, 8000);
    check(true, `the Vantor walked ${distance(s.vantor.position, from).toFixed(2)} m along a drag`);
    await shot(page, 'after-drag');

    console.log('hiding the page pauses and saves');
    const writesBefore = await page.evaluate(() => Module.vantorStorage.writes);
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { timeout: 5000 });
    s = await waitFor(page, 'the game pauses while hidden', (t) => t.paused, 5000);
    const frame = s.frame;
    await page.waitForFunction((n) => Module.vantorStorage.writes > n && !Module.vantorStorage.writing,
                               { timeout: 5000 }, writesBefore);
    const stored = await storedProfile(page);
    check(stored && JSON.stringify(stored) === JSON.stringify(s.profile), 'the profile was written to IndexedDB');
    await sleep(500);
    check((await state(page)).frame === frame, 'no frame runs while hidden');
    await page.bringToFront();
    await other.close();
    s = await waitFor(page, 'the game resumes when the page is back', (t) => !t.paused && t.frame > frame, 5000);
    await shot(page, 'back');
    const profile = s.profile;

    console.log('a reload remembers the consent and the progress');
    await firstFrame(page, url);
    s = await waitFor(page, 'the game starts again past the consent', (t) => t.screens.length > 0 && t.buttons.length > 0);
    check(!s.screens.includes('ConsentScreen'), `no consent screen after a reload (${s.screens})`);
    for (const [key, value] of Object.entries(profile))
      if (typeof value === 'number' && key !== 'session_count')
        check(JSON.stringify(s.profile[key]) === JSON.stringify(value), `the profile keeps ${key} = ${value}`);
    await sleep(1000);
    await shot(page, 'reload-menu');

    console.log('offline after the first load, the game still starts');
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 15000 });
    await page.setOfflineMode(true);
    await firstFrame(page, url);
    s = await waitFor(page, 'the game starts offline', (t) => t.buttons.length > 0);
    check(!s.screens.includes('ConsentScreen'), 'offline, the saved profile is there too');
    await sleep(1000);
    await shot(page, 'offline');
    await page.setOfflineMode(false);

    console.log('a damaged stored profile gives way to its previous copy, as on the desktop');
    await storeProfile(page, url, '{"Level": 3, "consent_ag');
    allowed = /^error: Prefs: .*prefs\.json/;  // the game says what it found, as an error
    await firstFrame(page, url);
    s = await waitFor(page, 'the game starts from the previous copy', (t) => t.buttons.length > 0);
    allowed = null;
    check(!s.screens.includes('ConsentScreen') && s.profile.consent_agree === 1, 'the previous copy still holds the consent');
    check(seenAllowed.length > 0, `the damage was told (${seenAllowed[0]})`);
    // Moving the damaged file aside is a change to the data folder: it reaches storage at once.
    await page.waitForFunction(() => Module.vantorStorage.writes > 0 && !Module.vantorStorage.writing, { timeout: 5000 });
    const moved = await page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('/home/web_user/.local/share/vantor');
      open.onsuccess = () => {
        const keys = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
        keys.onsuccess = () => resolve(keys.result.filter((k) => k.includes('prefs.json.corrupt-')));
      };
    }));
    check(moved.length === 1, `the damaged file is kept aside in storage (${moved})`);

    console.log('a profile further on opens the menu; its level plays at four times slower CPU');
    await storeProfile(page, url, { Level: 29 });
    await firstFrame(page, url);
    s = await waitFor(page, 'the menu of level 30 shows', (t) => t.screens.includes('MainMenuUi') && t.buttonRects.StartButton);
    check(s.profile.Level === 29, 'the stored progress is read back');
    await sleep(800);
    await shot(page, 'menu-level30');
    await tapButton(page, 'StartButton');
    s = await waitFor(page, 'level 30 plays', (t) => t.vantor && t.level && t.level.Level === 29);
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    await sleep(1000);
    const fps = await page.evaluate(() => new Promise((resolve) => {
      const startFrame = Module.state().frame, start = performance.now();
      setTimeout(() => resolve((Module.state().frame - startFrame) / ((performance.now() - start) / 1000)), 5000);
    }));
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
    console.log(`  measured: ${fps.toFixed(1)} frames per second on level 30 (${s.enemies.length} guards) at 4x CPU throttling`);
    await shot(page, 'level30');

    console.log('turned to landscape, the portrait game stands centred');
    await page.emulate({ ...kPhone, viewport: { ...kPhone.viewport, width: 844, height: 390, isLandscape: true } });
    await page.waitForFunction(() => Module.canvas.width === 219 * 3 && Module.canvas.height === 390 * 3, { timeout: 5000 })
      .catch(() => {});
    const turned = await page.evaluate(() => {
      const b = Module.canvas.getBoundingClientRect();
      return { x: b.x, w: b.width, h: b.height, pw: Module.canvas.width, ph: Module.canvas.height };
    });
    check(turned.w === 219 && turned.h === 390 && Math.abs(turned.x - (844 - 219) / 2) <= 1,
          `the canvas is ${turned.w}x${turned.h} CSS px at x ${turned.x}`);
    check(turned.pw === 657 && turned.ph === 1170, `the canvas follows with the device's pixels (${turned.pw}x${turned.ph})`);
    await sleep(500);
    await shot(page, 'landscape');

    console.log(`measured: first frame ${load.sinceNavigation.toFixed(0)} ms after navigation started`);
    if (problems.length) fail(problems.join('\n'));
  } finally {
    await browser.close();
    server.close();
  }
}

main().then(() => {
  if (problems.length) {
    console.error(problems.join('\n'));
    process.exit(1);
  }
  console.log('web test: passed');
}, (e) => {
  console.error(`web test: FAILED: ${e.message}`);
  if (problems.length) console.error(problems.join('\n'));
  process.exit(1);
});
