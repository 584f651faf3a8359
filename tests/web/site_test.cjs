// Drives the built site in Chromium with a phone's profile (390 × 844 at 3×, touch, a notch) and real
// touches: it loads and draws, a tap reaches the game and starts the sound, a mouse click counts once,
// a reload keeps what was stored, a lost and restored WebGL context draws again, and the orientation
// lock letterboxes. No console error is allowed. Screenshots go to the folder given second.
//
//   node site_test.cjs SITE_DIR SHOT_DIR
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const {chromium} = require('playwright-core');

const [siteDir, shotDir] = process.argv.slice(2);
if (!siteDir || !shotDir) {
  console.error('usage: node site_test.cjs SITE_DIR SHOT_DIR');
  process.exit(2);
}
fs.mkdirSync(shotDir, {recursive: true});

const PHONE = {width: 390, height: 844, ratio: 3, notch: {top: 47, bottom: 34, left: 0, right: 0}};
const BACKGROUNDS = [[28, 115, 158], [217, 107, 46], [51, 153, 77]];
// The button's panel over the first background.
const BUTTON_PANEL = [49, 63, 83];
const SETTINGS_KEY = 'quorvane.settings';
// The stand-in game's button, in page pixels, as the first screenshot shows it.
const BUTTON = {x: 195, y: 266};

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes++;
    console.log(`ok   ${what}`);
  } else {
    failures++;
    console.log(`FAIL ${what}`);
  }
}

// A static server on the loopback for the site folder, as any web server would serve it.
function serve(folder) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.json': 'application/json', '.wav': 'audio/wav', '.ogg': 'audio/ogg'};
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(path.resolve(folder)) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': types[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The colour at a page point of a PNG screenshot (8-bit RGB or RGBA, not interlaced).
function pixelAt(png, x, y) {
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
  for (let row = 0; row <= y; row++) {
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
  const line = rows[y];
  return [line[x * channels], line[x * channels + 1], line[x * channels + 2]];
}

function near(colour, expected) {
  return colour.every((value, i) => Math.abs(value - expected[i]) <= 6);
}

async function shot(page, name) {
  const file = path.join(shotDir, name + '.png');
  const png = await page.screenshot({path: file});
  console.log(`     screenshot ${file}`);
  return png;
}

// Colours of a screenshot at page points: the background well inside the canvas, away from the
// widgets (near the bottom of the safe area), and the button's panel beside its text.
async function look(page, name) {
  const png = await shot(page, name);
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.left, y: r.top, w: r.width, h: r.height};
  });
  const at = (x, y) => pixelAt(png, Math.round(x * PHONE.ratio), Math.round(y * PHONE.ratio));
  return {background: at(box.x + 8, box.y + box.h - 60), button: at(BUTTON.x - 72, BUTTON.y)};
}

async function ready(page) {
  await page.waitForFunction(() => getComputedStyle(document.getElementById('message')).display === 'none',
                             null, {timeout: 60000});
  await page.waitForTimeout(500);
}

async function stored(page) {
  return page.evaluate((key) => JSON.parse(localStorage.getItem(key) || '{}'), SETTINGS_KEY);
}

async function main() {
  const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'])
                                                     .toString().trim();
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-quic',
                '--use-angle=gl-egl', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const server = await serve(path.resolve(siteDir));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const browser = await chromium.launch({executablePath, args, headless: true});
  try {
    const context = await browser.newContext({
      viewport: {width: PHONE.width, height: PHONE.height}, deviceScaleFactor: PHONE.ratio,
      isMobile: true, hasTouch: true, locale: 'en-US'});
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => {
      if (message.type() === 'error') errors.push(message.text());
      else if (process.env.VERBOSE) console.log(`     console: ${message.text()}`);
    });
    page.on('pageerror', (error) => errors.push(String(error)));
    const cdp = await context.newCDPSession(page);
    await cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: PHONE.notch});

    await page.goto(url);
    await ready(page);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {width: c.width, height: c.height};
    });
    check(canvas.width === PHONE.width * PHONE.ratio && canvas.height === PHONE.height * PHONE.ratio,
          `the canvas fills the screen in device pixels (${canvas.width} × ${canvas.height})`);
    const safe = await page.evaluate(() => getComputedStyle(document.getElementById('safe-area')).paddingTop);
    check(safe === `${PHONE.notch.top}px`, `the page sees the notch (${safe})`);
    const loaded = await look(page, '1-loaded');
    check(near(loaded.background, BACKGROUNDS[0]), 'it draws the first background');
    check(near(loaded.button, BUTTON_PANEL), `it draws the button (${loaded.button})`);
    check(await page.evaluate(() => document.documentElement.scrollHeight <= window.innerHeight),
          'nothing to scroll');

    await page.touchscreen.tap(BUTTON.x, BUTTON.y);
    await page.waitForTimeout(600);
    check(near((await look(page, '2-tapped')).background, BACKGROUNDS[1]), 'a tap reaches the game');
    check((await stored(page)).taps === 1, 'one tap counts once');
    check(await page.evaluate(() => Quorvane.audio && Quorvane.audio.state === 'running'),
          'the tap starts the sound');

    await page.waitForTimeout(1100);  // the mouse events a touch makes up are dropped for a second
    await page.mouse.click(BUTTON.x, BUTTON.y);
    await page.waitForTimeout(600);
    check((await stored(page)).taps === 2, 'a mouse click counts once');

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

    await page.reload();
    await ready(page);
    check((await stored(page)).taps === 2, 'a reload keeps localStorage');
    await shot(page, '3-reloaded');

    await page.evaluate(() => {
      window.lostContext = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context');
      window.lostContext.loseContext();
    });
    await page.waitForTimeout(500);
    await page.evaluate(() => window.lostContext.restoreContext());
    await page.waitForTimeout(1500);
    const restored = await look(page, '4-context-restored');
    check(near(restored.background, BACKGROUNDS[0]) && near(restored.button, BUTTON_PANEL),
          'a lost and restored context draws the background and the widgets again');

    await page.touchscreen.tap(BUTTON.x, BUTTON.y);
    await page.waitForTimeout(1100);
    await page.touchscreen.tap(BUTTON.x, BUTTON.y);
    await page.waitForTimeout(800);
    const box = await page.evaluate(() => {
      const r = document.getElementById('canvas').getBoundingClientRect();
      return {w: r.width, h: r.height};
    });
    check(box.w === PHONE.width && box.h === Math.round(PHONE.width * 9 / 16),
          `a landscape lock letterboxes (${box.w} × ${box.h})`);
    await shot(page, '5-letterboxed');
    check((await stored(page)).taps === 4, 'taps after the context came back reach the game');

    // Damaged settings are set aside under a new key and the game starts afresh.
    await page.evaluate((key) => localStorage.setItem(key, '{"taps": 4,'), SETTINGS_KEY);
    await page.reload();
    await ready(page);
    const aside = await page.evaluate((key) => [localStorage.getItem(key), localStorage.getItem(key + '.bad-1')],
                                      SETTINGS_KEY);
    check(aside[0] === null && aside[1] === '{"taps": 4,', 'damaged settings are set aside, not lost');

    // A browser that blocks localStorage, and one whose storage is full: the game still plays and
    // says so once.
    const refusals = [
      ['blocks localStorage', () => {
        Object.defineProperty(window, 'localStorage', {get: () => { throw new DOMException('no', 'SecurityError'); }});
      }],
      ['localStorage is full', () => {
        Storage.prototype.setItem = () => { throw new DOMException('full', 'QuotaExceededError'); };
      }],
    ];
    for (const [saying, refuse] of refusals) {
      const refused = await browser.newContext({
        viewport: {width: PHONE.width, height: PHONE.height}, deviceScaleFactor: PHONE.ratio,
        isMobile: true, hasTouch: true, locale: 'en-US'});
      await refused.addInitScript(refuse);
      const refusedPage = await refused.newPage();
      const notes = [];
      refusedPage.on('console', (message) => {
        if (message.type() === 'error') errors.push(message.text());
        else notes.push(message.text());
      });
      refusedPage.on('pageerror', (error) => errors.push(String(error)));
      await refusedPage.goto(url);
      await ready(refusedPage);
      await refusedPage.touchscreen.tap(BUTTON.x, BUTTON.y);
      await refusedPage.waitForTimeout(1100);
      await refusedPage.touchscreen.tap(BUTTON.x, BUTTON.y);
      await refusedPage.waitForTimeout(600);
      const name = saying.includes('full') ? '7-storage-full' : '6-storage-blocked';
      const said = notes.filter((line) => line.includes(saying)).length;
      check(near((await look(refusedPage, name)).background, BACKGROUNDS[2]) && said === 1,
            `where the browser ${saying.replace('localStorage is', 'has localStorage')} the game plays and says so once (${said})`);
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
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
