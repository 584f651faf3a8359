// Drives the built site in Chromium with a phone's profile (390 × 844 at 3×, touch, a notch) and real
// touches: the title, the first tutorial puzzle solved, a campaign room with a mirror and a shot, a
// language change that fetches the language's faces, a reload that keeps progress and language, a lost and restored WebGL context, the
// sound running after the first touch, a mouse click that counts once, the letterbox of a turned
// phone, damaged, blocked and full storage, and the page's words without WebGL 2 or WebAssembly. No
// console error is allowed. Screenshots of every step go to the folder given second.
//
// The points it touches come from phone_touches.json beside it, which a native test holds to the
// game's layout on the same screen.
//
//   node site_test.cjs SITE_DIR SHOT_DIR
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {PHONE, check, runOnSite, phoneContext, phonePage, ready} = require('./browser.cjs');

const [siteDir, shotDir] = process.argv.slice(2);
if (!siteDir || !shotDir) {
  console.error('usage: node site_test.cjs SITE_DIR SHOT_DIR');
  process.exit(2);
}
fs.mkdirSync(shotDir, {recursive: true});

const SETTINGS_KEY = 'quorvane.settings';
const POINTS = JSON.parse(fs.readFileSync(path.join(__dirname, 'phone_touches.json'), 'utf8'));
const LANGUAGES = ['ko', 'en', 'ja', 'zh', 'es', 'fr', 'de', 'pt', 'ru', 'it'];

// A PNG screenshot (8-bit RGB or RGBA, not interlaced) as rows of RGB, and a colour at a page point.
function decode(png) {
  let at = 8, width = 0, channels = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('ascii', at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = [];
  let previous = Buffer.alloc(stride);
  const height = raw.length / (stride + 1);
  for (let row = 0; row < height; row++) {
    const filter = raw[row * (stride + 1)];
    const line = Buffer.from(raw.subarray(row * (stride + 1) + 1, (row + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i];
      const c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter === 1) add = a;
      else if (filter === 2) add = b;
      else if (filter === 3) add = (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    rows.push(line);
    previous = line;
  }
  return {width, height, channels, rows};
}

function pixelAt(picture, x, y) {
  const row = Math.min(picture.height - 1, Math.round(y * PHONE.ratio));
  const at = Math.min(picture.width - 1, Math.round(x * PHONE.ratio)) * picture.channels;
  const line = picture.rows[row];
  return [line[at], line[at + 1], line[at + 2]];
}

// How much two pictures differ inside a box of page points: the mean difference of a channel, 0 … 255.
function difference(a, b, box) {
  let sum = 0, count = 0;
  for (let y = box[1]; y < box[3]; y += 1 / PHONE.ratio) {
    for (let x = box[0]; x < box[2]; x += 1 / PHONE.ratio) {
      const p = pixelAt(a, x, y), q = pixelAt(b, x, y);
      sum += Math.abs(p[0] - q[0]) + Math.abs(p[1] - q[1]) + Math.abs(p[2] - q[2]);
      count += 3;
    }
  }
  return count ? sum / count : 0;
}

// How many different colours a box holds, coarsely: a blank screen has one or two.
function colours(picture, box) {
  const seen = new Set();
  for (let y = box[1]; y < box[3]; y += 2) {
    for (let x = box[0]; x < box[2]; x += 2) seen.add(pixelAt(picture, x, y).map((v) => v >> 4).join());
  }
  return seen.size;
}

async function shot(page, name) {
  const file = path.join(shotDir, name + '.png');
  const png = await page.screenshot({path: file});
  console.log(`     screenshot ${file}`);
  return decode(png);
}

// A finger down and, two frames later, up again, through the browser's own touch events.
async function touch(page, name, wait = 700) {
  const at = POINTS[name];
  if (!at) throw new Error(`no point for ${name}`);
  const cdp = page.cdp;
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: at[0], y: at[1]}]});
  await page.waitForTimeout(120);
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await page.waitForTimeout(wait);
}

async function stored(page) {
  return page.evaluate((key) => JSON.parse(localStorage.getItem(key) || '{}'), SETTINGS_KEY);
}

const FULL = [0, 0, PHONE.width, PHONE.height];
// The title's language button, which shows the language's own name.
const LANGUAGE_BOX = [POINTS.language[0] - 60, POINTS.language[1] - 14, POINTS.language[0] + 60, POINTS.language[1] + 14];

// Touches the board's cells in turn until one takes a mirror: the room is the browser's own. A
// mirror rises on its cell and leaves the status line as it was; a cell that refuses says why there.
async function placeMirror(page) {
  const status = [...POINTS['status from'], ...POINTS['status to']];
  const order = [];
  for (const r of [4, 3, 5, 2]) for (const c of [3, 4, 2, 5]) order.push([c, r]);
  let before = await shot(page, '07-room-looking-for-a-free-cell');
  for (const [c, r] of order) {
    const name = `cell ${c},${r}`;
    const [x, y] = POINTS[name];
    await touch(page, name, 900);
    const after = await shot(page, '07-room-looking-for-a-free-cell');
    const cell = difference(before, after, [x - 12, y - 24, x + 12, y + 6]);
    const said = difference(before, after, status);
    if (process.env.VERBOSE) console.log(`     ${name}: cell ${cell.toFixed(1)}, status ${said.toFixed(1)}`);
    if (cell > 12 && said < 2) return name;
    before = after;
  }
  return null;
}

runOnSite(siteDir, async (browser, url) => {
  const errors = [];
  const context = await phoneContext(browser);
  const notes = [];
  const page = await phonePage(context, errors, notes);

  await page.goto(url);
  await ready(page);
  await page.waitForTimeout(1500);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return {width: c.width, height: c.height};
  });
  check(canvas.width === PHONE.width * PHONE.ratio && canvas.height === PHONE.height * PHONE.ratio,
        `the canvas fills the screen in device pixels (${canvas.width} × ${canvas.height})`);
  const safe = await page.evaluate(() => getComputedStyle(document.getElementById('safe-area')).paddingTop);
  check(safe === `${PHONE.notch.top}px`, `the page sees the notch (${safe})`);
  const title = await shot(page, '01-title');
  check(colours(title, FULL) > 40, 'it draws the title');
  check(await page.evaluate(() => document.documentElement.scrollHeight <= window.innerHeight),
        'nothing to scroll');
  const facesOf = (code) => page.evaluate((language) => QuorvaneGlyphs.faces
    .filter((face) => face.language === language).map((face) => face.state), code);
  const idle = await facesOf('ja');
  check(idle.length > 0 && idle.every((state) => state === 'idle'),
        `an English phone does not fetch the Japanese faces at first (${idle.join(', ')})`);

  await touch(page, 'tutorial', 1500);
  check(await page.evaluate(() => Quorvane.audio && Quorvane.audio.state === 'running'),
        'the first touch starts the sound');
  const tutorial = await shot(page, '02-tutorial');
  const opened = difference(title, tutorial, FULL);
  check(opened > 3, `the tutorial button opens the tutorial (${opened.toFixed(1)})`);
  for (const name of ['tutorial cell 1,1', 'tutorial cell 1,3']) {
    await touch(page, name, 500);
    await touch(page, name, 500);
  }
  await shot(page, '03-puzzle-mirrors');
  await touch(page, 'tutorial fire', 2500);
  await shot(page, '04-puzzle-solved');
  await touch(page, 'tutorial fire', 1500);
  await shot(page, '05-next-puzzle');
  check(Number((await stored(page)).duel_tutorial) === 1, 'the first puzzle is solved and kept');

  await touch(page, 'tutorial exit', 2500);
  await shot(page, '06-briefing');
  await touch(page, 'briefing', 2000);
  await shot(page, '07-room');
  const mirror = await placeMirror(page);
  check(mirror !== null, `a mirror stands on a free cell (${mirror})`);
  await shot(page, '08-mirror');
  await touch(page, 'fire', 150);
  await shot(page, '09-shot');
  await page.waitForTimeout(3000);
  await shot(page, '10-after-shot');

  await touch(page, 'exit', 2500);
  const back = await shot(page, '11-title-again');
  await touch(page, 'language', 2500);
  const changed = await shot(page, '12-language');
  const language = (await stored(page)).lang;
  check(language === 'ja', `the language button moves English on to the next language (${language})`);
  const fetched = await facesOf('ja');
  const redrawn = notes.some((line) => line.includes('faces have arrived; the text is drawn anew'));
  check(fetched.length > 0 && fetched.every((state) => state === 'ready') && redrawn,
        `choosing Japanese fetches its faces and draws the text in them (${fetched.join(', ')})`);
  const rewritten = difference(back, changed, LANGUAGE_BOX);
  check(rewritten > 3, `the title is written anew (${rewritten.toFixed(1)})`);

  // The mouse, as on a desktop browser: a click moves the language on once.
  await page.waitForTimeout(1100);  // the mouse events a touch makes up are dropped for a second
  await page.mouse.click(...POINTS.language);
  await page.waitForTimeout(2500);
  const clicked = (await stored(page)).lang;
  check(clicked === 'zh', `a mouse click counts once (${clicked})`);
  const progress = (await stored(page)).duel_tutorial;

  // Hidden and shown again, as when the phone switches to another app and back.
  const turn = (state) => page.evaluate((to) => {
    Object.defineProperty(document, 'visibilityState', {configurable: true, get: () => to});
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => to === 'hidden'});
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await turn('hidden');
  await page.waitForTimeout(400);
  check(await page.evaluate(() => Quorvane.audio.state === 'suspended'), 'a hidden page falls silent');
  await turn('visible');
  await page.waitForTimeout(400);
  check(await page.evaluate(() => Quorvane.audio.state === 'running'), 'the sound comes back with the page');

  const beforeReload = await shot(page, '13-before-reload');
  await page.reload();
  await ready(page);
  await page.waitForTimeout(2500);
  const reloaded = await shot(page, '14-reloaded');
  const kept = await stored(page);
  check(kept.lang === 'zh' && kept.duel_tutorial === progress && Number(progress) >= 1,
        `a reload keeps progress and language (${kept.lang}, tutorial ${kept.duel_tutorial})`);
  const top = [0, 0, PHONE.width, PHONE.height * 0.3];
  const same = difference(beforeReload, reloaded, top);
  check(same < 3, `the reloaded title is the one left (${same.toFixed(1)})`);

  await page.evaluate(() => {
    window.lostContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
    window.lostContext.loseContext();
  });
  await page.waitForTimeout(800);
  await page.evaluate(() => window.lostContext.restoreContext());
  await page.waitForTimeout(2500);
  const restored = await shot(page, '15-context-restored');
  const again = difference(reloaded, restored, top);
  check(colours(restored, FULL) > 40 && again < 3,
        `a lost and restored context draws the title again (${again.toFixed(1)})`);
  await touch(page, 'tutorial', 2000);
  const played = await shot(page, '16-after-restore');
  const moved = difference(restored, played, FULL);
  check(moved > 3, `touches after the context came back reach the game (${moved.toFixed(1)})`);

  // A phone turned sideways: the browser does not turn the page, so the portrait game is letterboxed.
  await page.setViewportSize({width: PHONE.height, height: PHONE.width});
  await page.waitForTimeout(1500);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {w: r.width, h: r.height};
  });
  check(box.h === PHONE.width && box.w === Math.round(PHONE.width * 9 / 16),
        `a portrait lock letterboxes a landscape window (${box.w} × ${box.h})`);
  await shot(page, '17-letterboxed');
  await context.close();

  // Damaged settings are set aside under a new key and the game starts afresh.
  {
    const damaged = await phoneContext(browser);
    const damagedPage = await phonePage(damaged, errors);
    // Written from another page of the site, so that no running game saves over it.
    await damaged.route(url + 'blank.html', (route) => route.fulfill(
        {contentType: 'text/html', body: '<!doctype html><link rel="icon" href="data:,">'}));
    await damagedPage.goto(url + 'blank.html');
    await damagedPage.evaluate((key) => localStorage.setItem(key, '{"lang": "ja",'), SETTINGS_KEY);
    await damagedPage.goto(url);
    await ready(damagedPage);
    const aside = await damagedPage.evaluate((key) => [localStorage.getItem(key), localStorage.getItem(key + '.bad-1')],
                                             SETTINGS_KEY);
    // The fresh game may save at once; what it writes is a whole document of its own.
    const fresh = aside[0] === null || (() => { try { return JSON.parse(aside[0]).lang !== 'ja'; } catch (e) { return false; } })();
    check(fresh && aside[1] === '{"lang": "ja",', 'damaged settings are set aside, not lost');
    await damaged.close();
  }

  // A browser that blocks localStorage, and one whose storage is full: the game still plays (the
  // language button answers, saving each time) and says so once.
  const refusals = [
    ['blocks localStorage', '18-storage-blocked', () => {
      Object.defineProperty(window, 'localStorage', {get: () => { throw new DOMException('no', 'SecurityError'); }});
    }],
    ['localStorage is full', '19-storage-full', () => {
      Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
    }],
  ];
  for (const [saying, name, refuse] of refusals) {
    const refused = await phoneContext(browser);
    await refused.addInitScript(refuse);
    const notes = [];
    const refusedPage = await phonePage(refused, errors, notes);
    await refusedPage.goto(url);
    await ready(refusedPage);
    await refusedPage.waitForTimeout(1500);
    const first = await shot(refusedPage, name);
    await touch(refusedPage, 'language', 2500);
    await touch(refusedPage, 'language', 2500);
    const later = await shot(refusedPage, name);
    const said = notes.filter((line) => line.includes(saying)).length;
    const unsaved = notes.filter((line) => line.includes('could not be saved')).length;
    const answered = difference(first, later, LANGUAGE_BOX);
    check(answered > 3 && said === 1 && unsaved <= 1,
          `where the browser ${saying.replace('localStorage is', 'has localStorage')} the game plays and says so once (${answered.toFixed(1)}, ${said}, ${unsaved})`);
    await refused.close();
  }

  // Without WebGL 2 or WebAssembly the page says so in plain words.
  const missing = [
    ['WebGL 2', () => {
      const original = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function(kind, ...rest) {
        return kind === 'webgl2' ? null : original.call(this, kind, ...rest);
      };
    }],
    ['WebAssembly', () => { delete window.WebAssembly; }],
  ];
  for (const [what, remove] of missing) {
    const bare = await browser.newContext({viewport: {width: PHONE.width, height: PHONE.height}});
    await bare.addInitScript(remove);
    const barePage = await bare.newPage();
    await barePage.goto(url);
    await barePage.waitForTimeout(500);
    const said = await barePage.evaluate(() => document.getElementById('message').textContent);
    check(said.includes(`needs ${what}`), `without ${what} the page says so: "${said}"`);
    await bare.close();
  }

  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
});
