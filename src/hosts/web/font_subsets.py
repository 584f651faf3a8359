"""Cuts the faces the desktop draws with down to the characters the game can show, as WOFF2 files for
the phone page, and writes the list the page loads them by (faces.json).

The characters come from the sources: the string literals of the text tables, of the game's own code
(the emoji filter's table, the languages' own names, the symbols the screens write themselves) and
of the stealth screen, and the digits. Each text set is cut from the Noto Sans CJK face of
its region, as the desktop picks it; what that face lacks goes to one Symbola subset, as on the
desktop, where Symbola follows the text face. A character that neither holds stops the build: the
page would have to draw it with whatever font the phone has.

    font_subsets.py SOURCE_DIR OUT_DIR DEPFILE

The text set loaded with the page goes into OUT_DIR itself, each language's own set into a folder of
its code, so that what the first load fetches is everything outside those folders. DEPFILE names
the sources read, for the build to know when to cut again.
"""
import concurrent.futures
import glob
import json
import os
import re
import subprocess
import sys
import unicodedata

try:
    from fontTools import subset
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit("font_subsets: needs Debian's python3-fonttools and python3-brotli")

# The text sets: the languages they serve, the face family of their region (as the desktop asks
# fontconfig for it), and the sources of their characters, below the source folder. `language` is
# None for the set the page loads at once; the others load when their language is shown. The
# Japanese set holds only what the first set lacks, since both are cut from the same face.
TEXT_SETS = [
    {"name": "text", "language": None, "region": "JP", "family": "Noto Sans CJK JP",
     "sources": ["core/text/lang_en.cpp", "core/text/lang_es.cpp", "core/text/lang_fr.cpp",
                 "core/text/lang_de.cpp", "core/text/lang_pt.cpp", "core/text/lang_ru.cpp",
                 "core/text/lang_it.cpp"]},
    {"name": "ja", "language": "ja", "region": "JP", "family": "Noto Sans CJK JP",
     "sources": ["core/text/lang_ja.cpp"]},
    {"name": "ko", "language": "ko", "region": "KR", "family": "Noto Sans CJK KR",
     # The stealth screen writes in Korean alone.
     "sources": ["core/text/lang_ko.cpp", "core/stealth/*.cpp", "game/stealth/*.cpp",
                 "game/stealth/view3d/*.cpp"]},
    {"name": "zh", "language": "zh", "region": "SC", "family": "Noto Sans CJK SC",
     "sources": ["core/text/lang_zh.cpp"]},
]
# What every set holds besides its own texts: whatever the game's code writes, and digits.
SHARED_SOURCES = ["core/text/loc.h", "game/kit/*.cpp", "game/main/**/*.cpp"]
SHARED_TEXT = "0123456789"
SYMBOL_FAMILY = "Symbola"
# The desktop has no bold Symbola and draws bold symbols in the regular face; the page asks for the
# same face at every weight, so that no browser makes a bold of its own.
WEIGHTS = [("regular", 400), ("bold", 700)]
SYMBOL_WEIGHT = "100 900"


def literals(text):
    """The contents of the string literals of a C++ source, escapes decoded; comments skipped."""
    found = []
    i, n = 0, len(text)
    escapes = {"n": "\n", "t": "\t", "r": "\r", "0": "\0"}
    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif text[i] == "'":
            i += 1
            while i < n and text[i] != "'":
                i += 2 if text[i] == "\\" else 1
            i += 1
        elif text[i] == '"' and i > 0 and text[i - 1] == "R":
            opening = re.match(r'"([^(\s]*)\(', text[i:])
            closing = ")" + opening.group(1) + '"'
            end = text.index(closing, i)
            found.append(text[i + len(opening.group(0)):end])
            i = end + len(closing)
        elif text[i] == '"':
            i += 1
            chars = []
            while text[i] != '"':
                if text[i] != "\\":
                    chars.append(text[i])
                    i += 1
                    continue
                kind = text[i + 1]
                digits = {"u": 4, "U": 8}.get(kind)
                if digits:
                    chars.append(chr(int(text[i + 2:i + 2 + digits], 16)))
                    i += 2 + digits
                elif kind == "x":
                    hexits = re.match(r"[0-9a-fA-F]+", text[i + 2:]).group(0)
                    chars.append(chr(int(hexits, 16)))
                    i += 2 + len(hexits)
                else:
                    chars.append(escapes.get(kind, kind))
                    i += 2
            found.append("".join(chars))
            i += 1
        elif text[i].isdigit():
            i += len(re.match(r"[\w'.]+", text[i:]).group(0))  # a number, digit separators and all
        elif text[i].isalpha() or text[i] == "_":
            i += len(re.match(r"\w+", text[i:]).group(0))  # a name, or the prefix of u8"…"
        else:
            i += 1
    return found


def shown(char):
    """Whether a character of a text reaches the screen: the emoji filter drops everything from
    U+10000 and the variation selector, and line breaks and controls draw nothing."""
    code = ord(char)
    return code >= 0x20 and not 0x7F <= code < 0xA0 and code < 0x10000 and code != 0xFE0F and \
        char not in "\u2028\u2029"


def characters(source_dir, patterns, read):
    chars = set(SHARED_TEXT)
    for pattern in patterns + SHARED_SOURCES:
        files = sorted(glob.glob(os.path.join(source_dir, pattern), recursive=True))
        if not files:
            sys.exit(f"font_subsets: no source matches {pattern}")
        read.update(files)
        for path in files:
            with open(path, encoding="utf-8") as source:
                for literal in literals(source.read()):
                    chars.update(c for c in literal if shown(c))
    return chars


def installed(family, weight):
    """The file and collection index of exactly this family at this weight, through fontconfig."""
    style = "bold" if weight >= 700 else "regular"
    answer = subprocess.run(["fc-match", "--format=%{family}\n%{file}\n%{index}", f"{family}:weight={style}"],
                            check=True, capture_output=True, text=True).stdout.split("\n")
    if family not in answer[0].split(","):
        sys.exit(f"font_subsets: the font {family} is not installed")
    return answer[1], int(answer[2])


def cut(path, index, chars, out_path):
    options = subset.Options()
    options.flavor = "woff2"
    options.font_number = index
    # The page sets text one character at a time, as the desktop does: no shaping features, and
    # nothing for vertical writing.
    options.layout_features = []
    options.drop_tables += ["vhea", "vmtx", "VORG", "BASE"]
    options.name_IDs = ["*"]  # the copyright and the licence stay with the face
    font = subset.load_font(path, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    subset.save_font(font, out_path, options)
    font.close()


def vertical_metrics(path, index):
    """Units per em and the ascender, descender and line height in font units, as FreeType takes
    them from the horizontal header."""
    font = TTFont(path, fontNumber=index, lazy=True)
    hhea = font["hhea"]
    if hhea.ascent == 0 and hhea.descent == 0:
        sys.exit(f"font_subsets: {path} has no line metrics in its horizontal header")
    metrics = {"unitsPerEm": font["head"].unitsPerEm, "ascender": hhea.ascent, "descender": hhea.descent,
               "height": hhea.ascent - hhea.descent + hhea.lineGap}
    font.close()
    return metrics


def cmap(path, index):
    font = TTFont(path, fontNumber=index, lazy=True)
    codes = set(font.getBestCmap())
    font.close()
    return codes


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: font_subsets.py SOURCE_DIR OUT_DIR DEPFILE")
    source_dir, out_dir, depfile = sys.argv[1:]
    faces, cuts, symbols, read = [], [], set(), {os.path.abspath(__file__)}
    held = {}  # region -> what the sets cut from its face already hold
    for text_set in TEXT_SETS:
        chars = characters(source_dir, text_set["sources"], read)
        path, index = installed(text_set["family"], 400)
        codes = cmap(path, index)
        own = {c for c in chars if ord(c) in codes} - held.get(text_set["region"], set())
        held.setdefault(text_set["region"], set()).update(own)
        symbols.update(c for c in chars if ord(c) not in codes)
        folder = text_set["language"] or ""
        for weight_name, weight in WEIGHTS:
            path, index = installed(text_set["family"], weight)
            file = os.path.join(folder, f"{text_set['name']}-{weight_name}.woff2")
            cuts.append((path, index, own, os.path.join(out_dir, file)))
            faces.append({"family": f"Quorvane {text_set['name']}", "weight": str(weight), "file": file,
                          "region": text_set["region"], "language": text_set["language"],
                          "chars": "".join(sorted(own)), **vertical_metrics(path, index)})

    path, index = installed(SYMBOL_FAMILY, 400)
    codes = cmap(path, index)
    # A space no face holds is left out: the emoji filter lists every kind of space only to trim it.
    symbols = {c for c in symbols if ord(c) in codes or unicodedata.category(c) != "Zs"}
    unplaced = {c for c in symbols if ord(c) not in codes}
    if unplaced:
        listed = " ".join(f"U+{ord(c):04X}" for c in sorted(unplaced))
        sys.exit(f"font_subsets: neither the text faces nor {SYMBOL_FAMILY} hold {listed}")
    cuts.append((path, index, symbols, os.path.join(out_dir, "symbols.woff2")))
    with concurrent.futures.ProcessPoolExecutor() as pool:
        for done in [pool.submit(cut, *arguments) for arguments in cuts]:
            done.result()
    faces.append({"family": "Quorvane symbols", "weight": SYMBOL_WEIGHT, "file": "symbols.woff2",
                  "region": None, "language": None, "chars": "".join(sorted(symbols)),
                  **vertical_metrics(path, index)})

    with open(os.path.join(out_dir, "faces.json"), "w", encoding="utf-8") as out:
        json.dump({"faces": faces}, out, ensure_ascii=False, separators=(",", ":"))
        out.write("\n")
    with open(depfile, "w", encoding="utf-8") as out:
        listed = " ".join(os.path.abspath(path).replace(" ", "\\ ") for path in sorted(read))
        out.write(f"{os.path.join(out_dir, 'faces.json')}: {listed}\n")


if __name__ == "__main__":
    main()
