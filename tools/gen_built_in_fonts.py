#!/usr/bin/python3
"""Makes the table of the fonts the system module carries inside itself.

Reads installed Debian font files (fonts-liberation, fonts-dejavu-core,
fonts-symbola, fonts-wqy-microhei, unicode-data), subsets the large ones with
fontTools, compresses each font as one zlib stream and writes a C++ source
that defines vek::g_builtInFonts (13 entries, families in table order).
"Cascadia" is DejaVu Sans Mono under that name; the colour emoji font is
Symbola's emoji outlines with a colour layer table (COLR/CPAL), which
FreeType renders in colour at any size; the CJK font keeps kana, CJK
punctuation, fullwidth forms and the most frequent ideographs.

Usage: gen_built_in_fonts.py OUTPUT.cpp
"""

import bz2
import io
import logging
import multiprocessing
import sys
import zlib

from fontTools import subset
from fontTools.colorLib.builder import buildCOLR, buildCPAL
from fontTools.ttLib import TTCollection, TTFont

LIBERATION = "/usr/share/fonts/truetype/liberation/"
DEJAVU_MONO = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"
SYMBOLA = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"
WQY = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
UNIHAN = "/usr/share/unicode/Unihan_DictionaryLikeData.txt.bz2"


def ranges(*pairs):
    codes = set()
    for first, last in pairs:
        codes.update(range(first, last + 1))
    return codes


def subset_font(font, codes, keep_layout=False):
    options = subset.Options()
    options.hinting = False
    options.desubroutinize = True
    options.notdef_outline = True
    options.name_IDs = [1, 2, 4, 6]
    options.name_languages = [0x409]
    if not keep_layout:
        options.layout_features = []
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=sorted(codes))
    subsetter.subset(font)
    return font


def font_bytes(font):
    # The source's time stamp is kept: the same packages give the same bytes.
    font.recalcTimestamp = False
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def frequent_ideographs(max_level):
    """CJK ideographs of Unihan frequency level 1 .. max_level."""
    codes = set()
    with bz2.open(UNIHAN, "rt", encoding="utf-8") as lines:
        for line in lines:
            parts = line.split("\t")
            if len(parts) == 3 and parts[1] == "kFrequency" and int(parts[2]) <= max_level:
                codes.add(int(parts[0][2:], 16))
    return codes


# Latin, punctuation, currency, letterlike, arrows, box drawing, blocks.
MONO_CODES = ranges((0x20, 0x24F), (0x2000, 0x206F), (0x20A0, 0x20CF), (0x2100, 0x21FF), (0x2500, 0x259F),
                    (0xFFFD, 0xFFFD))
# Technical, geometric and miscellaneous symbols, dingbats and arrows.
SYMBOL_CODES = ranges((0x2190, 0x23FF), (0x25A0, 0x27BF), (0x2900, 0x2BFF), (0xFFFD, 0xFFFD))
# Pictographs, emoticons, transport and supplemental symbols.
SYMBOL2_CODES = ranges((0x1F000, 0x1F0FF), (0x1F300, 0x1F6FF), (0x1F900, 0x1F9FF), (0xFFFD, 0xFFFD))
# Emoji painted through a colour layer table.
EMOJI_CODES = ranges((0x1F600, 0x1F64F), (0x1F440, 0x1F450), (0x2600, 0x2604), (0x2614, 0x2615), (0x2639, 0x263A),
                     (0x2705, 0x2705), (0x2728, 0x2728), (0x2764, 0x2764), (0x2B50, 0x2B50))
EMOJI_PALETTE = [(0.95, 0.73, 0.10, 1.0), (0.86, 0.16, 0.20, 1.0), (0.16, 0.45, 0.86, 1.0), (0.20, 0.66, 0.30, 1.0)]


def emoji_font():
    font = subset_font(TTFont(SYMBOLA), EMOJI_CODES)
    cmap = font.getBestCmap()
    layers = {}
    for code, glyph in cmap.items():
        if code >= 0x1F600 and code <= 0x1F64F:
            color = 0
        else:
            color = 1 + code % (len(EMOJI_PALETTE) - 1)
        layers[glyph] = [(glyph, color)]
    font["COLR"] = buildCOLR(layers, version=0)
    font["CPAL"] = buildCPAL([EMOJI_PALETTE])
    return font


def cjk_font():
    codes = ranges((0x3000, 0x30FF), (0xFF00, 0xFFEF), (0xFFFD, 0xFFFD)) | frequent_ideographs(3)
    return subset_font(TTCollection(WQY).fonts[0], codes)


# The subset fonts, each made in a worker process of its own.
SUBSET_JOBS = {
    "mono": lambda: subset_font(TTFont(DEJAVU_MONO), MONO_CODES),
    "emoji": emoji_font,
    "cjk": cjk_font,
    "symbols": lambda: subset_font(TTFont(SYMBOLA), SYMBOL_CODES),
    "symbols2": lambda: subset_font(TTFont(SYMBOLA), SYMBOL2_CODES),
}


def run_job(name):
    logging.disable(logging.WARNING)
    return name, font_bytes(SUBSET_JOBS[name]())


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_built_in_fonts.py OUTPUT.cpp")
    with multiprocessing.get_context("fork").Pool(3) as pool:
        made = dict(pool.map(run_job, ["symbols2", "cjk", "symbols", "mono", "emoji"]))
    fonts = [
        ("Cascadia", 0, made["mono"]),
        ("Liberation Sans", 0, open(LIBERATION + "LiberationSans-Regular.ttf", "rb").read()),
        ("Liberation Sans", 1, open(LIBERATION + "LiberationSans-Bold.ttf", "rb").read()),
        ("Liberation Sans", 2, open(LIBERATION + "LiberationSans-Italic.ttf", "rb").read()),
        ("Liberation Sans", 3, open(LIBERATION + "LiberationSans-BoldItalic.ttf", "rb").read()),
        ("Liberation Serif", 0, open(LIBERATION + "LiberationSerif-Regular.ttf", "rb").read()),
        ("Liberation Serif", 1, open(LIBERATION + "LiberationSerif-Bold.ttf", "rb").read()),
        ("Liberation Serif", 2, open(LIBERATION + "LiberationSerif-Italic.ttf", "rb").read()),
        ("Liberation Serif", 3, open(LIBERATION + "LiberationSerif-BoldItalic.ttf", "rb").read()),
        ("VEK Color Emoji", 0, made["emoji"]),
        ("VEK Unicode CJK", 0, made["cjk"]),
        ("VEK Unicode Symbols", 0, made["symbols"]),
        ("VEK Unicode Symbols2", 0, made["symbols2"]),
    ]
    out = ["// Generated by tools/gen_built_in_fonts.py from installed font packages.",
           '#include "vek_system/fonts/vek_built_in_fonts.h"', "", "namespace vek {", "", "namespace {", ""]
    entries = []
    for index, (family, style, data) in enumerate(fonts):
        packed = zlib.compress(data, 9)
        out.append("const char s_font%d[] =" % index)
        for start in range(0, len(packed), 64):
            chunk = packed[start:start + 64]
            out.append('    "' + "".join("\\%03o" % byte for byte in chunk) + '"')
        out.append(";")
        entries.append('    {"%s", %d, reinterpret_cast<const unsigned char*>(s_font%d), %du, %du},'
                       % (family, style, index, len(packed), len(data)))
    out += ["", "}  // namespace", "", "const BuiltInFont g_builtInFonts[VEK_BUILT_IN_FONT_COUNT] = {"]
    out += entries
    out += ["};", "", "}  // namespace vek", ""]
    with open(sys.argv[1], "w", encoding="ascii") as target:
        target.write("\n".join(out))


if __name__ == "__main__":
    main()
