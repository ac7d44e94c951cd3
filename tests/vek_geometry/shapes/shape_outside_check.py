"""Outside checks of the shape generator (run with /usr/bin/python3).

  shape_outside_check.py arcs FILE
      FILE holds lines "arc sx sy rx ry rotation large sweep ex ey", each
      followed by lines "p x y" (points near the arc). For each arc prints
      "arc cx cy theta delta rx ry" from svg.path (centre, start angle and
      sweep in degrees, the radii after enlarging), then for each point
      "q x y": svg.path's point of the arc at the point's own angle.
  shape_outside_check.py areas FILE
      FILE holds lines "ring n" each followed by n lines "x y", then lines
      "tri ax ay bx by cx cy". Prints through GEOS (shapely) "odd A" (the
      area the rings fill by the odd winding rule), "sum A" (the triangles'
      areas added), "union A" (the area of their union) and "xor A" (the
      area where the union and the odd region differ).

Exit status 77 with a line "skip: ..." when a module cannot be loaded.
"""

import math
import sys

SKIP = 77


def skip(p_reason):
    print("skip: " + p_reason)
    sys.exit(SKIP)


def numbers(p_values):
    return " ".join(repr(float(v)) for v in p_values)


def arcs(p_lines):
    try:
        import svg.path.path as svgpath
    except ImportError as error:
        skip("svg.path: " + str(error))
    arc = None
    for line in p_lines:
        fields = line.split()
        if not fields:
            continue
        if fields[0] == "arc":
            v = [float(f) for f in fields[1:]]
            arc = svgpath.Arc(complex(v[0], v[1]), complex(v[2], v[3]), v[4], v[5] != 0, v[6] != 0,
                              complex(v[7], v[8]))
            rx = arc.radius.real * arc.radius_scale
            ry = arc.radius.imag * arc.radius_scale
            print("arc " + numbers([arc.center.real, arc.center.imag, arc.theta, arc.delta, rx, ry]))
        elif fields[0] == "p":
            x, y = float(fields[1]), float(fields[2])
            print("q " + numbers(nearest_on_arc(arc, x, y)))


# The arc's point at the angle (in the ellipse's own frame) of (x, y).
def nearest_on_arc(p_arc, p_x, p_y):
    rx = p_arc.radius.real * p_arc.radius_scale
    ry = p_arc.radius.imag * p_arc.radius_scale
    angle = math.radians(p_arc.rotation)
    dx = p_x - p_arc.center.real
    dy = p_y - p_arc.center.imag
    xp = math.cos(angle) * dx + math.sin(angle) * dy
    yp = -math.sin(angle) * dx + math.cos(angle) * dy
    at = math.degrees(math.atan2(yp / ry, xp / rx))
    best = None
    for turn in range(-2, 3):
        t = (at - p_arc.theta + 360 * turn) / p_arc.delta
        if t < -0.01 or t > 1.01:
            continue
        point = p_arc.point(t)
        distance = abs(point - complex(p_x, p_y))
        if best is None or distance < best[0]:
            best = (distance, point)
    if best is None:
        return (float("nan"), float("nan"))
    return (best[1].real, best[1].imag)


def crossings_odd(p_x, p_y, p_ring):
    inside = False
    count = len(p_ring)
    for k in range(count):
        ax, ay = p_ring[k]
        bx, by = p_ring[(k + 1) % count]
        if (ay > p_y) != (by > p_y):
            x = ax + (p_y - ay) * (bx - ax) / (by - ay)
            if x > p_x:
                inside = not inside
    return inside


def areas(p_lines):
    try:
        from shapely.geometry import LineString, Polygon
        from shapely.ops import polygonize, unary_union
    except ImportError as error:
        skip("shapely: " + str(error))
    rings = []
    triangles = []
    left = 0
    for line in p_lines:
        fields = line.split()
        if not fields:
            continue
        if fields[0] == "ring":
            rings.append([])
            left = int(fields[1])
        elif fields[0] == "tri":
            v = [float(f) for f in fields[1:]]
            triangles.append(Polygon([(v[0], v[1]), (v[2], v[3]), (v[4], v[5])]))
        elif left > 0:
            rings[-1].append((float(fields[0]), float(fields[1])))
            left -= 1
    noded = unary_union([LineString(ring + [ring[0]]) for ring in rings if len(ring) > 1])
    filled = []
    for face in polygonize(noded):
        point = face.representative_point()
        odd = False
        for ring in rings:
            if crossings_odd(point.x, point.y, ring):
                odd = not odd
        if odd:
            filled.append(face)
    region = unary_union(filled)
    union = unary_union(triangles)
    print("odd " + numbers([region.area]))
    print("sum " + numbers([sum(t.area for t in triangles)]))
    print("union " + numbers([union.area]))
    print("xor " + numbers([union.symmetric_difference(region).area]))


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("arcs", "areas"):
        print(__doc__)
        return 2
    with open(sys.argv[2]) as stream:
        lines = stream.read().splitlines()
    if sys.argv[1] == "arcs":
        arcs(lines)
    else:
        areas(lines)
    return 0


if __name__ == "__main__":
    sys.exit(main())
