// The phone page's text against the desktop's. The page draws with the game's own faces; and for
// every glyph and size that the desktop's text check laid out (the record the gallery writes: every
// label of the checked screens, in all ten languages), the page's glyph functions, called as the
// game calls them, give the advance and the line metrics that FreeType gives on the desktop. Laying
// text out takes nothing else from the fonts and is the same code on both, so the page breaks each of
// those labels into the same lines at the same size as the desktop. Last, a phone whose language's
// faces cannot be fetched still plays, in its own fonts, and the console says so.
//
//   node faces_test.cjs SITE_DIR GLYPH_RECORD
'use strict';

const fs = require('fs');
const {check, runOnSite, phoneContext, phonePage, ready} = require('./browser.cjs');

const [siteDir, recordFile] = process.argv.slice(2);
if (!siteDir || !recordFile) {
  console.error('usage: node faces_test.cjs SITE_DIR GLYPH_RECORD');
  process.exit(2);
}
const RECORD = JSON.parse(fs.readFileSync(recordFile, 'utf8'));
const LANGUAGES = ['ko', 'en', 'ja', 'zh', 'es', 'fr', 'de', 'pt', 'ru', 'it'];
const LISTED = 6;  // faults shown for each language

// In the page: each line metric and advance of one language's record, asked of the page's glyph
// functions through the game's memory as the host asks them; the ones that differ, in words.
function measure([language, record]) {
  const tag = _malloc(16), box = _malloc(16), out = _malloc(12);
  stringToUTF8(language, tag, 16);
  const faults = [];
  for (const [size, bold, ascent, descent, lineHeight] of record.lines) {
    _quorvane_glyph_metrics(size, bold ? 1 : 0, tag, out);
    const got = [0, 1, 2].map((i) => HEAPF32[(out >> 2) + i]);
    if (got[0] !== ascent || got[1] !== descent || got[2] !== lineHeight) {
      faults.push(`line at ${size} px${bold ? ' bold' : ''}: ascent, descent, height ${got.join(', ')}, ` +
                  `on the desktop ${ascent}, ${descent}, ${lineHeight}`);
    }
  }
  for (const [size, bold, codePoint, advance] of record.advances) {
    const name = `U+${codePoint.toString(16).toUpperCase().padStart(4, '0')} at ${size} px${bold ? ' bold' : ''}`;
    const drawn = _quorvane_glyph_draw(codePoint, size, bold ? 1 : 0, tag, box, out);
    const got = HEAPF32[out >> 2];
    if (QuorvaneGlyphs.holder(QuorvaneGlyphs.chain(bold, language), codePoint) === null) {
      faults.push(`${name}: in none of the game's faces`);
    } else if (!drawn || got !== advance) {
      faults.push(`${name}: advance ${drawn ? got : 'none'}, on the desktop ${advance}`);
    }
  }
  [tag, box, out].forEach((memory) => _free(memory));
  return {count: record.lines.length + record.advances.length, faults};
}

// Asks for a language's faces as a glyph in it does, and waits until they have arrived or failed.
async function facesFor(page, language) {
  await page.evaluate((code) => QuorvaneGlyphs.want(code), language);
  await page.waitForFunction((code) => QuorvaneGlyphs.faces.every(
      (face) => face.language !== code || face.state === 'ready' || face.state === 'failed'), language);
  return page.evaluate((code) => QuorvaneGlyphs.faces.filter((face) => face.language === code)
      .map((face) => `${face.file} ${face.state}`), language);
}

runOnSite(siteDir, async (browser, url) => {
  const errors = [];
  const context = await phoneContext(browser);
  const notes = [];
  const page = await phonePage(context, errors, notes);
  await page.goto(url);
  await ready(page);

  // The faces of the first load are in the page's fonts before the game's first label, and the
  // game's glyph source names them first.
  const loaded = await page.evaluate(() => QuorvaneGlyphs.faces.filter((face) => face.language === null)
      .map((face) => [face.family, face.weight, [...document.fonts].some((font) =>
          font.family.replace(/"/g, '') === face.family && font.weight === face.weight &&
          font.status === 'loaded')]));
  check(loaded.length >= 3 && loaded.every((face) => face[2]),
        `the faces of the first load are in use (${loaded.map((face) => face.slice(0, 2).join(' ')).join(', ')})`);
  const boot = notes.find((line) => line.includes(' font=')) || '';
  check(/ font="Quorvane text","Quorvane symbols",/.test(boot), 'the game sets its text in them');

  for (const language of LANGUAGES) {
    const own = await facesFor(page, language);
    const fetched = own.every((face) => face.endsWith(' ready'));
    const {count, faults} = await page.evaluate(measure, [language, RECORD[language]]);
    const listed = faults.slice(0, LISTED).map((fault) => `\n       ${fault}`).join('');
    check(fetched && count > 0 && faults.length === 0,
          `${language}: ${count} glyph advances and line metrics as on the desktop, ${faults.length} not` +
          (own.length ? ` (${own.join(', ')})` : '') + listed);
  }
  await context.close();

  // A Japanese phone whose Japanese faces cannot be fetched.
  const cut = await phoneContext(browser, 'ja-JP');
  await cut.route('**/fonts/ja/**', (route) => route.abort());
  const cutNotes = [], cutErrors = [];
  const cutPage = await phonePage(cut, cutErrors, cutNotes);
  await cutPage.goto(url);
  await ready(cutPage);
  await cutPage.waitForTimeout(1500);
  const said = cutNotes.filter((line) => /the face ja\/.* could not be loaded/.test(line)).length;
  const kana = await cutPage.evaluate(() => {
    const tag = _malloc(8), box = _malloc(16), out = _malloc(4);
    stringToUTF8('ja', tag, 8);
    const drawn = _quorvane_glyph_draw(0x3042, 20, 0, tag, box, out);
    const inked = HEAP32[box >> 2] > 0;
    [tag, box, out].forEach((memory) => _free(memory));
    return {drawn: drawn === 1 && inked, ours: QuorvaneGlyphs.advance(0x3042, 20, false, 'ja') !== null};
  });
  check(said === 2 && kana.drawn && !kana.ours,
        `without its Japanese faces a Japanese phone plays in its own fonts and says so (${said} notes)`);
  await cut.close();
  // The browser's own line for each file it could not fetch is the only error there.
  errors.push(...cutErrors.filter((line) => !line.startsWith('Failed to load resource')));

  check(errors.length === 0, `no console error${errors.length ? ': ' + errors.join(' | ') : ''}`);
});
