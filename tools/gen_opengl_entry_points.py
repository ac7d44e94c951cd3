#!/usr/bin/python3
"""Makes the list of the OpenGL entry points the OpenGL module resolves: every
function that the Khronos core-profile header declares for OpenGL 1.0 to 4.3,
in the header's order, one X(type, name) line each, grouped by version.

Usage: gen_opengl_entry_points.py [GLCOREARB_H] OUTPUT.h
"""

import re
import sys

HEADER = "/usr/include/GL/glcorearb.h"
VERSIONS = ["1_0", "1_1", "1_2", "1_3", "1_4", "1_5", "2_0", "2_1", "3_0", "3_1", "3_2", "3_3",
            "4_0", "4_1", "4_2", "4_3"]
FUNCTION = re.compile(r"^GLAPI\s.*?\bAPIENTRY\s+(gl\w+)\s*\(")


def blocks(path):
    """(version, [names]) for each version of VERSIONS, in header order."""
    found = {}
    current = None
    with open(path, encoding="utf-8") as stream:
        for line in stream:
            start = re.match(r"^#ifndef GL_VERSION_(\d_\d)\b", line)
            if start is not None:
                current = start.group(1) if start.group(1) in VERSIONS else None
                if current is not None:
                    found[current] = []
                continue
            if re.match(r"^#endif /\* GL_VERSION_", line):
                current = None
                continue
            match = FUNCTION.match(line)
            if match is not None and current is not None:
                found[current].append(match.group(1))
    return [(version, found.get(version, [])) for version in VERSIONS]


def main(arguments):
    header = arguments[0] if len(arguments) == 2 else HEADER
    output = arguments[-1]
    lines = [
        "// The OpenGL entry points of the module's table: the OpenGL 1.0 to 4.3",
        "// functions of the Khronos core-profile header, in its order, version by",
        "// version. Written by tools/gen_opengl_entry_points.py from glcorearb.h.",
        "#ifndef VEK_LIB_OPENGL_LOADER_VEK_OPENGL_ENTRY_POINT_LIST_H",
        "#define VEK_LIB_OPENGL_LOADER_VEK_OPENGL_ENTRY_POINT_LIST_H",
        "",
        "// X(function pointer type, name) per entry point.",
        "#define VEK_OPENGL_ENTRY_POINTS(X) \\",
    ]
    entries = []
    for version, names in blocks(header):
        entries.append("    /* %s: %d */ \\" % (version.replace("_", "."), len(names)))
        for name in names:
            entries.append("    X(PFN%sPROC, %s) \\" % (name.upper(), name))
    entries[-1] = entries[-1][: -len(" \\")]
    lines.extend(entries)
    lines += ["", "#endif", ""]
    with open(output, "w", encoding="utf-8") as stream:
        stream.write("\n".join(lines))


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    main(sys.argv[1:])
