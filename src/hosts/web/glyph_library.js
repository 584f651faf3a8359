// The page's glyphs: the game's own faces, cut at build time from the faces the desktop draws with
// to the characters of the game's texts (fonts/faces.json lists them with what each holds), and
// each character drawn alone on a 2D canvas. page.h declares the functions the host calls.
//
// Text is laid out from two things only: each glyph's advance and each size's line metrics. Where
// one of the game's faces holds a character, both are worked out from that face's own units the way
// FreeType works them out on the desktop, hinted to whole pixels, so that a text breaks into the same
// lines at the same size on the phone as on the desktop. A character that none of them holds, or
// one whose face could not be fetched, is drawn and measured in the phone's own fonts.

mergeInto(LibraryManager.library, {
  // The faces are asked for as the page's script starts, beside the game's own code, and the game
  // waits for them.
  $QuorvaneGlyphs__postset: 'QuorvaneGlyphs.start();',
  $QuorvaneGlyphs: {
    // How long the game waits for its first faces on a slow network; ones that arrive later are
    // drawn with from then on.
    START_WAIT_MS: 8000,
    // Each face of faces.json, with `state` 'idle' until text in its language is asked for, then
    // 'loading', 'ready' or 'failed'; `chars` the set it holds, `units` the advances measured so far.
    faces: [],
    lastLanguage: null,  // the language glyphs were last asked in
    asked: false,        // whether the game has asked for any glyph yet
    canvas: null,
    context: null,
    coverage: null,

    phoneLanguage: function() {
      var languages = navigator.languages;
      return (languages && languages.length > 0 ? languages[0] : navigator.language) || 'en';
    },

    // The region whose forms text in `language` takes, as the desktop picks its face: Korean,
    // simplified or traditional Chinese, and Japanese forms for every other language.
    regionOf: function(language) {
      var tag = language.toLowerCase();
      if (tag.startsWith('ko')) return 'KR';
      if (tag.startsWith('zh')) return /hant|-tw|-hk|-mo/.test(tag) ? 'TC' : 'SC';
      return 'JP';
    },

    // The fonts of the phone itself, for what the game's faces do not hold.
    phoneFamilies: function(language) {
      var region = QuorvaneGlyphs.regionOf(language);
      if (region === 'KR') return '"Apple SD Gothic Neo","Noto Sans KR","Noto Sans CJK KR","Malgun Gothic",sans-serif';
      if (region === 'SC') return '"PingFang SC","Noto Sans SC","Noto Sans CJK SC","Microsoft YaHei",sans-serif';
      if (region === 'TC') return '"PingFang TC","Noto Sans TC","Noto Sans CJK TC","Microsoft JhengHei",sans-serif';
      if (language.toLowerCase().startsWith('ja'))
        return '"Hiragino Sans","Hiragino Kaku Gothic ProN","Noto Sans JP","Noto Sans CJK JP","Yu Gothic",sans-serif';
      return 'system-ui,-apple-system,Roboto,"Noto Sans","Segoe UI",sans-serif';
    },

    start: function() {
      addRunDependency('faces');
      var waiting = true;
      var go = function() {
        if (!waiting) return;
        waiting = false;
        removeRunDependency('faces');
      };
      setTimeout(go, QuorvaneGlyphs.START_WAIT_MS);
      fetch('fonts/faces.json').then(function(response) {
        if (!response.ok) throw new Error('status ' + response.status);
        return response.json();
      }).then(function(list) {
        QuorvaneGlyphs.faces = list.faces.map(function(face) {
          face.state = 'idle';
          face.chars = new Set(Array.from(face.chars));
          face.units = new Map();
          return face;
        });
        QuorvaneGlyphs.load(QuorvaneGlyphs.phoneLanguage(), go);
        if (QuorvaneGlyphs.lastLanguage) QuorvaneGlyphs.load(QuorvaneGlyphs.lastLanguage);
      }).catch(function(error) {
        console.warn('[Quorvane] the list of the game\'s faces could not be loaded (' + error +
                     '); the text is drawn with the phone\'s fonts');
        go();
      });
    },

    // Fetches the faces that serve `language` and were not asked for yet: those of every language
    // and those of its own. Once all have arrived or failed, `settled` follows, and the game draws
    // its text anew if any arrived after it had begun.
    load: function(language, settled) {
      var primary = language.toLowerCase().split('-')[0];
      var region = QuorvaneGlyphs.regionOf(language);
      var wanted = QuorvaneGlyphs.faces.filter(function(face) {
        return face.state === 'idle' &&
               (face.language === null || (face.language === primary && face.region === region));
      });
      if (wanted.length === 0) {
        if (settled) settled();
        return;
      }
      Promise.all(wanted.map(function(face) {
        face.state = 'loading';
        var font = new FontFace(face.family, 'url(fonts/' + face.file + ')', {weight: face.weight});
        return font.load().then(function() {
          document.fonts.add(font);
          face.state = 'ready';
        }, function(error) {
          face.state = 'failed';
          console.warn('[Quorvane] the face ' + face.file + ' could not be loaded (' + error +
                       '); its characters are drawn with the phone\'s fonts');
        });
      })).then(function() {
        if (settled) settled();
        var arrived = wanted.some(function(face) { return face.state === 'ready'; });
        if (arrived && QuorvaneGlyphs.asked) _quorvane_on_fonts();
      });
    },

    // Notes the language glyphs are asked in, and fetches its faces when it is a new one.
    want: function(language) {
      QuorvaneGlyphs.asked = true;
      if (language === QuorvaneGlyphs.lastLanguage) return;
      QuorvaneGlyphs.lastLanguage = language;
      QuorvaneGlyphs.load(language);
    },

    // The game's faces that text in `language` is set in, in the desktop's order: the region's text
    // faces at the weight asked for, at the regular weight after them when bold, then the symbols.
    // Only faces that have arrived.
    chain: function(bold, language) {
      var region = QuorvaneGlyphs.regionOf(language);
      var ready = QuorvaneGlyphs.faces.filter(function(face) { return face.state === 'ready'; });
      var text = function(weight) {
        return ready.filter(function(face) { return face.region === region && face.weight === weight; });
      };
      var chain = text(bold ? '700' : '400');
      if (bold) chain = chain.concat(text('400'));
      return chain.concat(ready.filter(function(face) { return face.region === null; }));
    },

    // The CSS font families of a chain, then the phone's own.
    families: function(chain, language) {
      var names = [];
      chain.forEach(function(face) {
        var name = '"' + face.family + '"';
        if (names.indexOf(name) < 0) names.push(name);
      });
      names.push(QuorvaneGlyphs.phoneFamilies(language));
      return names.join(',');
    },

    // The drawing context with a font set.
    contextFor: function(font, language) {
      if (!QuorvaneGlyphs.context) {
        QuorvaneGlyphs.canvas = document.createElement('canvas');
        QuorvaneGlyphs.context = QuorvaneGlyphs.canvas.getContext('2d', {willReadFrequently: true});
      }
      var context = QuorvaneGlyphs.context;
      QuorvaneGlyphs.canvas.lang = language;
      if ('lang' in context) context.lang = language;
      context.font = font;
      return context;
    },

    fontOf: function(pixelSize, bold, language) {
      return (bold ? 'bold ' : '') + pixelSize + 'px ' +
             QuorvaneGlyphs.families(QuorvaneGlyphs.chain(bold, language), language);
    },

    // What is drawn for a code point. Symbols ask for their text form, or the phone's fonts may
    // give some as coloured pictures.
    textOf: function(codePoint) {
      var text = String.fromCodePoint(codePoint);
      var symbol = (codePoint >= 0x2190 && codePoint <= 0x2BFF) || (codePoint >= 0x1F000 && codePoint <= 0x1FAFF);
      return symbol ? text + '\uFE0E' : text;
    },

    // FreeType's 16.16 fixed-point product and quotient, rounded as it rounds them.
    mulFix: function(a, b) {
      var sign = (a < 0) !== (b < 0) ? -1 : 1;
      return sign * Math.floor((Math.abs(a) * Math.abs(b) + 0x8000) / 0x10000);
    },
    divFix: function(a, b) {
      var sign = (a < 0) !== (b < 0) ? -1 : 1;
      return sign * Math.floor((Math.abs(a) * 0x10000 + Math.floor(Math.abs(b) / 2)) / Math.abs(b));
    },
    // Font units to 26.6 pixels at a pixel size, as FreeType scales a face set to that size.
    toPixels64: function(face, units, pixelSize) {
      return QuorvaneGlyphs.mulFix(units, QuorvaneGlyphs.divFix(pixelSize * 64, face.unitsPerEm));
    },

    // The face of the chain that draws a code point, or null when the phone's fonts must.
    holder: function(chain, codePoint) {
      var char = String.fromCodePoint(codePoint);
      for (var i = 0; i < chain.length; i++) {
        if (chain[i].chars.has(char)) return chain[i];
      }
      return null;
    },

    // A glyph's advance in pixels: from the face's units, rounded to whole pixels as hinting does;
    // null when no face of the game's holds it.
    advance: function(codePoint, pixelSize, bold, language) {
      var face = QuorvaneGlyphs.holder(QuorvaneGlyphs.chain(bold, language), codePoint);
      if (!face) return null;
      var text = QuorvaneGlyphs.textOf(codePoint);
      var units = face.units.get(text);
      if (units === undefined) {
        // At one pixel a unit the browser's width is the advance in units, whatever it rounds.
        var weight = face.weight === '700' ? 'bold ' : '';
        var font = weight + face.unitsPerEm + 'px "' + face.family + '"';
        units = Math.round(QuorvaneGlyphs.contextFor(font, language).measureText(text).width);
        face.units.set(text, units);
      }
      return Math.floor((QuorvaneGlyphs.toPixels64(face, units, pixelSize) + 32) / 64);
    },

    // {ascent, descent, lineHeight} in pixels: the first text face's, rounded outwards as FreeType
    // rounds them; where no text face has arrived, what the browser reports of the phone's font.
    lineMetrics: function(pixelSize, bold, language) {
      var face = QuorvaneGlyphs.chain(bold, language)[0];
      if (face && face.region !== null) {
        var at = function(units) { return QuorvaneGlyphs.toPixels64(face, units, pixelSize); };
        return {ascent: Math.ceil(at(face.ascender) / 64), descent: -Math.floor(at(face.descender) / 64),
                lineHeight: Math.floor((at(face.height) + 32) / 64)};
      }
      var metrics = QuorvaneGlyphs.contextFor(QuorvaneGlyphs.fontOf(pixelSize, bold, language), language)
                        .measureText('Hg');
      var ascent = metrics.fontBoundingBoxAscent, descent = metrics.fontBoundingBoxDescent;
      if (!(ascent > 0)) ascent = pixelSize * 0.88;
      if (!(descent >= 0)) descent = pixelSize * 0.12;
      return {ascent: ascent, descent: descent, lineHeight: Math.max(ascent + descent, pixelSize * 1.2)};
    },
  },

  // The coverage is the alpha of the character drawn in white.
  quorvane_glyph_draw__deps: ['$QuorvaneGlyphs'],
  quorvane_glyph_draw: function(codePoint, pixelSize, bold, languagePtr, outBox, outAdvance) {
    var language = UTF8ToString(languagePtr);
    QuorvaneGlyphs.want(language);
    var font = QuorvaneGlyphs.fontOf(pixelSize, bold, language);
    var context = QuorvaneGlyphs.contextFor(font, language);
    var text = QuorvaneGlyphs.textOf(codePoint);
    var metrics = context.measureText(text);
    var left = Math.floor(-metrics.actualBoundingBoxLeft) - 1;
    var right = Math.ceil(metrics.actualBoundingBoxRight) + 1;
    var top = Math.ceil(metrics.actualBoundingBoxAscent) + 1;
    var bottom = Math.ceil(metrics.actualBoundingBoxDescent) + 1;
    var width = right - left, height = top + bottom;
    var advance = QuorvaneGlyphs.advance(codePoint, pixelSize, bold, language);
    HEAPF32[outAdvance >> 2] = advance !== null ? advance : metrics.width;
    var empty = !(width > 2 && height > 2) || !isFinite(width) || !isFinite(height);
    if (empty) {
      width = 0;
      height = 0;
      QuorvaneGlyphs.coverage = new Uint8Array(0);
    } else {
      var canvas = QuorvaneGlyphs.canvas;
      if (canvas.width < width || canvas.height < height) {
        canvas.width = Math.max(canvas.width, width);
        canvas.height = Math.max(canvas.height, height);
      }
      context = QuorvaneGlyphs.contextFor(font, language);  // measuring or resizing changed its state
      context.clearRect(0, 0, width, height);
      context.fillStyle = '#fff';
      context.textBaseline = 'alphabetic';
      context.textAlign = 'left';
      context.fillText(text, -left, top);
      var pixels = context.getImageData(0, 0, width, height).data;
      var coverage = new Uint8Array(width * height);
      for (var i = 0; i < coverage.length; i++) coverage[i] = pixels[i * 4 + 3];
      QuorvaneGlyphs.coverage = coverage;
    }
    HEAP32[(outBox >> 2) + 0] = width;
    HEAP32[(outBox >> 2) + 1] = height;
    HEAP32[(outBox >> 2) + 2] = left;
    HEAP32[(outBox >> 2) + 3] = top;
    return empty && metrics.width <= 0 && codePoint !== 0x20 ? 0 : 1;
  },

  quorvane_glyph_copy__deps: ['$QuorvaneGlyphs'],
  quorvane_glyph_copy: function(out) {
    if (QuorvaneGlyphs.coverage) HEAPU8.set(QuorvaneGlyphs.coverage, out);
  },

  quorvane_glyph_family__deps: ['$QuorvaneGlyphs'],
  quorvane_glyph_family: function(languagePtr, out, capacity) {
    var language = UTF8ToString(languagePtr);
    stringToUTF8(QuorvaneGlyphs.families(QuorvaneGlyphs.chain(false, language), language), out, capacity);
  },

  quorvane_glyph_metrics__deps: ['$QuorvaneGlyphs'],
  quorvane_glyph_metrics: function(pixelSize, bold, languagePtr, out) {
    var language = UTF8ToString(languagePtr);
    QuorvaneGlyphs.want(language);
    var metrics = QuorvaneGlyphs.lineMetrics(pixelSize, bold, language);
    HEAPF32[(out >> 2) + 0] = metrics.ascent;
    HEAPF32[(out >> 2) + 1] = metrics.descent;
    HEAPF32[(out >> 2) + 2] = metrics.lineHeight;
  },
});
