// What the browser tests share: the site served on the loopback, Chromium started headless, a page
// with a phone's profile (390 × 844 at 3×, touch, a notch), and the tally of checks.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');
const {execFileSync} = require('child_process');
const {chromium} = require('playwright-core');

const PHONE = {width: 390, height: 844, ratio: 3, notch: {top: 47, bottom: 34, left: 0, right: 0}};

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

// Prints the tally; the exit status for it.
function summary() {
  console.log(`${passes} passed, ${failures} failed`);
  return failures === 0 ? 0 : 1;
}

// A static server on the loopback for the site folder, as any web server would serve it.
function serve(folder) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.json': 'application/json', '.wav': 'audio/wav', '.ogg': 'audio/ogg', '.woff2': 'font/woff2'};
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

// Chromium from PATH (or $CHROMIUM), headless, kept off the network.
async function launch() {
  const executablePath = process.env.CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'])
                                                     .toString().trim();
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-quic',
                '--use-angle=gl-egl', '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath, args, headless: true});
}

async function phoneContext(browser, locale = 'en-US') {
  return browser.newContext({
    viewport: {width: PHONE.width, height: PHONE.height}, deviceScaleFactor: PHONE.ratio,
    isMobile: true, hasTouch: true, locale});
}

// A page of the context whose console errors go to `errors` and other lines to `notes`.
async function phonePage(context, errors, notes) {
  const page = await context.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
    else if (notes) notes.push(message.text());
    if (process.env.VERBOSE) console.log(`     console: ${message.text()}`);
  });
  page.on('pageerror', (error) => errors.push(String(error)));
  page.cdp = await context.newCDPSession(page);
  await page.cdp.send('Emulation.setSafeAreaInsetsOverride', {insets: PHONE.notch});
  return page;
}

// Until the game has drawn its first frame, which hides the loading message.
async function ready(page) {
  await page.waitForFunction(() => getComputedStyle(document.getElementById('message')).display === 'none',
                             null, {timeout: 60000});
  await page.waitForTimeout(500);
}

// Serves the site, starts Chromium and runs `body(browser, url)`, then closes both, whatever happened,
// and exits with the tally of checks (1 when the body threw).
function runOnSite(siteDir, body) {
  (async () => {
    const server = await serve(path.resolve(siteDir));
    const browser = await launch();
    try {
      await body(browser, `http://127.0.0.1:${server.address().port}/`);
    } finally {
      await browser.close();
      server.close();
    }
    process.exit(summary());
  })().catch((error) => {
    console.error(error);
    process.exit(1);
  });
}

module.exports = {PHONE, check, summary, serve, launch, phoneContext, phonePage, ready, runOnSite};
