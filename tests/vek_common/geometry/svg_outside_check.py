"""Outside readers of SVG path data for the path tests (run with /usr/bin/python3).

  svg_outside_check.py segments TEXTS
      Reads each text of TEXTS (each one ended by a NUL) with svg.path and
      with svgelements and prints their absolute segments, one a line:
      "<reader> <text index> <kind> <numbers>", reader P (svg.path) or E
      (svgelements); kinds M x y,
      L/Z sx sy ex ey, C sx sy c1x c1y c2x c2y ex ey, Q sx sy cx cy ex ey,
      arcs "A sx sy rx ry rotation large sweep ex ey" (P) and
      "A sx sy ex ey sweep-angle" (E). A text a reader rejects gives
      "<reader> <index> error".
  svg_outside_check.py render FIRST SECOND CELL
      Renders both SVG files with rsvg-convert and prints "cell <n>" for each
      CELL-pixel square of the grid (row by row) whose pixels differ, then
      "done".

Exit status 77 with a line "skip: ..." when a tool cannot start.
"""

import os
import struct
import subprocess
import sys
import tempfile
import zlib

SKIP = 77


def skip(p_reason):
    print("skip: " + p_reason)
    sys.exit(SKIP)


def numbers(p_values):
    return " ".join(repr(float(v)) for v in p_values)


def point(p_value):
    return (p_value.real, p_value.imag)


def svgpath_segments(p_text):
    from svg.path import parse_path, Move, Line, Close, CubicBezier, QuadraticBezier, Arc
    result = []
    for s in parse_path(p_text):
        if isinstance(s, Move):
            result.append("M " + numbers(point(s.end)))
        elif isinstance(s, Close):
            result.append("Z " + numbers(point(s.start) + point(s.end)))
        elif isinstance(s, Line):
            result.append("L " + numbers(point(s.start) + point(s.end)))
        elif isinstance(s, CubicBezier):
            result.append("C " + numbers(point(s.start) + point(s.control1) + point(s.control2) + point(s.end)))
        elif isinstance(s, QuadraticBezier):
            result.append("Q " + numbers(point(s.start) + point(s.control) + point(s.end)))
        elif isinstance(s, Arc):
            result.append("A " + numbers(point(s.start) + point(s.radius) + (s.rotation, int(s.arc), int(s.sweep)) +
                                         point(s.end)))
        else:
            result.append("? " + type(s).__name__)
    return result


def svgelements_segments(p_text):
    import svgelements as se
    result = []

    def xy(p_point):
        return (p_point.x, p_point.y)

    for s in se.Path(p_text):
        if isinstance(s, se.Move):
            result.append("M " + numbers(xy(s.end)))
        elif isinstance(s, se.Close):
            result.append("Z " + numbers(xy(s.start) + xy(s.end)))
        elif isinstance(s, se.Line):
            result.append("L " + numbers(xy(s.start) + xy(s.end)))
        elif isinstance(s, se.CubicBezier):
            result.append("C " + numbers(xy(s.start) + xy(s.control1) + xy(s.control2) + xy(s.end)))
        elif isinstance(s, se.QuadraticBezier):
            result.append("Q " + numbers(xy(s.start) + xy(s.control) + xy(s.end)))
        elif isinstance(s, se.Arc):
            result.append("A " + numbers(xy(s.start) + xy(s.end) + (s.sweep,)))
        else:
            result.append("? " + type(s).__name__)
    return result


def segments(p_file):
    try:
        import svg.path  # noqa: F401
        import svgelements  # noqa: F401
    except ImportError as error:
        skip("cannot import the outside readers (python3-svg.path, python3-svgelements): " + str(error))
    with open(p_file, encoding="utf-8") as texts:
        lines = texts.read().split("\0")
    out = []
    for index, text in enumerate(lines):
        if not text:
            continue
        for reader, function in (("P", svgpath_segments), ("E", svgelements_segments)):
            try:
                for segment in function(text):
                    out.append("%s %d %s" % (reader, index, segment))
            except Exception as error:  # a rejected text is a finding, reported per text
                out.append("%s %d error %s" % (reader, index, str(error).replace("\n", " ")))
    print("\n".join(out))


def paeth(p_a, p_b, p_c):
    p = p_a + p_b - p_c
    pa, pb, pc = abs(p - p_a), abs(p - p_b), abs(p - p_c)
    if pa <= pb and pa <= pc:
        return p_a
    return p_b if pb <= pc else p_c


def png_data(p_file):
    """The IHDR fields and the inflated image data of a PNG file."""
    with open(p_file, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(p_file + " is not a PNG file")
    position, idat, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        chunk = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", chunk)
        elif kind == b"IDAT":
            idat += chunk
        position += 12 + length
    return header, zlib.decompress(idat)


def read_png(p_header, p_raw):
    """Width, height, pixel size and rows of an 8-bit, non-interlaced RGB or RGBA PNG."""
    width, height, depth, colour, _, _, interlace = p_header
    if depth != 8 or interlace != 0 or colour not in (2, 6):
        raise ValueError("unexpected PNG layout")
    pixel = 4 if colour == 6 else 3
    stride = width * pixel
    raw = p_raw
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for x in range(stride):
            left = row[x - pixel] if x >= pixel else 0
            up = previous[x]
            corner = previous[x - pixel] if x >= pixel else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + ((left + up) >> 1)) & 255
            elif kind == 4:
                row[x] = (row[x] + paeth(left, up, corner)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, pixel, rows


def render(p_first, p_second, p_cell):
    directory = tempfile.mkdtemp(prefix="vek_svg_render_")
    images = []
    for index, source in enumerate((p_first, p_second)):
        target = os.path.join(directory, "%d.png" % index)
        try:
            subprocess.run(["rsvg-convert", "-f", "png", "-o", target, source], check=True)
        except FileNotFoundError:
            skip("rsvg-convert (librsvg2-bin) is not installed")
        images.append(png_data(target))
        os.remove(target)
    os.rmdir(directory)
    # Equal pixels give equal filtered data: the encoder's choices depend on
    # the pixels only.
    if images[0] == images[1]:
        print("done")
        return
    images = [read_png(header, raw) for header, raw in images]
    (width, height, pixel, first), (width2, height2, _, second) = images
    if (width, height) != (width2, height2):
        print("size %dx%d %dx%d" % (width, height, width2, height2))
        return
    columns = (width + p_cell - 1) // p_cell
    cells = set()
    for y in range(height):
        if first[y] == second[y]:
            continue
        for x in range(width):
            if first[y][x * pixel:(x + 1) * pixel] != second[y][x * pixel:(x + 1) * pixel]:
                cells.add((y // p_cell) * columns + x // p_cell)
    for cell in sorted(cells):
        print("cell %d" % cell)
    print("done")


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "segments":
        segments(sys.argv[2])
    elif len(sys.argv) == 5 and sys.argv[1] == "render":
        render(sys.argv[2], sys.argv[3], int(sys.argv[4]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
