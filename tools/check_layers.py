#!/usr/bin/env python3
"""Holds the area order of the modules (an include only goes to the same area
or one below it) and the module order (a module includes only modules below).
The game (game/) ranks above every module: it has areas of its own and uses
the modules through the common module's interfaces and the module root
headers only (initialisers and what a module exports to programs).

Scans every #include "vek_<module>/..." and "game/..." under src/ and game/
and prints one line per offending include; exits 1 when there is one. --list
prints the order.

Usage: check_layers.py [--list] [ROOT]   (ROOT: the repository, by default
the one holding this script)
"""

import os
import re
import sys

# Start-up order, bottom to top; modules of one rank may not include each other.
MODULES = [
    ["common"], ["core"], ["geometry", "language"], ["picture", "sample"], ["system"], ["project"], ["graphics"],
    # The engine module's start initialises the graphics module.
    ["engine"], ["physics"], ["audio"],
    # The Vulkan module initialises the shader compiler module as a dependency.
    ["lib_shaderc"],
    ["lib_oggVorbis", "lib_openAL", "lib_openGL", "lib_vulkan"],
]

# Areas of each module, bottom to top. The files directly in the module folder
# (the module root) rank above every area and may include anything of their module.
AREAS = {
    "common": [
        ["base"], ["containers"], ["text", "threads"], ["guids", "os", "typeinfo"], ["app", "bytes", "session"],
        ["object"], ["io", "storage"], ["parsing", "serialization"], ["collections"], ["config", "documents", "math"],
        ["geometry"], ["collision"], ["graphics"], ["gui"], ["values"], ["gui_items"], ["editor", "plugins", "resources", "transport", "graphics_values"], ["picture"],
        ["system", "audio", "language", "project"], ["frames"], ["elements"], ["shapes"], ["scenes"], ["gui_widgets"], ["rendering", "physics"],
        ["materials"], ["gui_visuals"], ["engine"], ["graphics_engines"],
    ],
    "core": [["object"], ["io", "storage"], ["parsing"], ["config", "documents"], ["serialization"], ["collections"],
             ["editor", "plugins", "resources", "transport"]],
    "picture": [["yuv", "qoix"], ["palette", "diffmap", "frames"], ["image"], ["formats"]],
    "system": [["fonts"], ["display"], ["x11", "wayland", "pulseaudio"]],
    "sample": [["track"], ["wav", "packed"], ["codecs"]],
    "lib_oggVorbis": [["tracks"], ["codecs"]],
    "geometry": [["shapes"], ["collision"]],
    "project": [["attributes"], ["elements"], ["elements2d"], ["shapes"], ["templates"], ["instances"], ["aspects"],
                ["views"], ["meshes", "animations"], ["scenes"]],
    "engine": [["containers"], ["resources"], ["animation"], ["compositor", "geometry2d", "geometry3d"]],
    "physics": [["attributes"], ["engines"]],
    "graphics": [["textures", "buffers", "paths"], ["materials"], ["attributes"], ["device"], ["shaders"], ["context"], ["engines"], ["registry"]],
    "audio": [["containers"], ["sounds", "devices"], ["context"]],
    "lib_openAL": [["loader"], ["sounds"], ["sources"], ["device"]],
    "lib_shaderc": [["compiler"]],
    "lib_openGL": [["loader"], ["device"], ["buffers", "textures", "drawables", "shaders"],
                   ["materials", "commands", "fonts"], ["resources", "drawing", "text", "filters"], ["frames"]],
    "lib_vulkan": [["loader"], ["device"], ["buffers", "textures", "drawables"], ["fonts", "targets"],
                   ["commands", "materials"], ["resources", "drawing", "filters", "text"], ["frames"]],
    "language": [["object", "syntax"], ["programs", "writers"], ["parsers"], ["compilers", "executors"], ["ansi_c"], ["runtime"]],
}

# Areas of the game, bottom to top; the files directly in game/ rank above them.
GAME = "game"
GAME_AREAS = [["support"], ["persistence"], ["display", "interface", "loaders"], ["level", "screens", "sound"], ["combat"],
              ["enemies"], ["scenery"], ["play"], ["shell"]]

ROOT = None  # the module root's area
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]vek_([A-Za-z0-9_]+)/([^">]+)[">]')
GAME_INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]game/([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cpp", ".inl")


def rank_of(table, name):
    for rank, names in enumerate(table):
        if name in names:
            return rank
    return None


def area_of(module, parts):
    """The area of a path below src/vek_<module>/ (split into parts)."""
    if len(parts) == 1:
        return ROOT
    return parts[0]


def area_text(module, area):
    folder = GAME if module == GAME else "vek_" + module
    return "%s module root" % folder if area is ROOT else "%s/%s" % (folder, area)


def areas_of(module):
    return GAME_AREAS if module == GAME else AREAS.get(module, [])


def check_include(module, area, target_module, target_parts):
    """Why the include is not allowed, or None."""
    if target_module == GAME and module != GAME:
        return "the game ranks above every module"
    if module == GAME and target_module != GAME:
        if rank_of(MODULES, target_module) is None:
            return "unknown module vek_%s" % target_module
        if target_module != "common" and len(target_parts) != 1:
            return "the game uses vek_common and module root headers only"
        return None
    if target_module != module:
        own, other = rank_of(MODULES, module), rank_of(MODULES, target_module)
        if other is None:
            return "unknown module vek_%s" % target_module
        if other > own:
            return "vek_%s ranks above vek_%s" % (target_module, module)
        if other == own:
            return "vek_%s and vek_%s have the same rank" % (target_module, module)
        return None
    if area is ROOT:
        return None
    target = area_of(module, target_parts)
    if target is ROOT:
        return "the module root ranks above every area (%s)" % area_text(module, area)
    areas = areas_of(module)
    own, other = rank_of(areas, area), rank_of(areas, target)
    if other is None:
        return "unknown area %s" % area_text(module, target)
    if other > own:
        return "%s ranks above %s" % (area_text(module, target), area_text(module, area))
    if other == own and target != area:
        return "%s and %s have the same rank" % (area_text(module, target), area_text(module, area))
    return None


def source_files(root, folder):
    """(path, parts below the folder) of every source file under root/folder."""
    top = os.path.join(root, folder)
    for directory, folders, files in os.walk(top):
        folders.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(directory, name)
                yield path, os.path.relpath(path, top).split(os.sep)


def check_file(root, path, module, area, problems):
    relative = os.path.relpath(path, root)
    with open(path, encoding="utf-8", errors="replace") as stream:
        for number, line in enumerate(stream, 1):
            match = INCLUDE.match(line)
            if match is not None:
                target_module, target_path = match.group(1), match.group(2)
                target_text = "vek_%s/%s" % (target_module, target_path)
            else:
                match = GAME_INCLUDE.match(line)
                if match is None:
                    continue
                target_module, target_path = GAME, match.group(1)
                target_text = "%s/%s" % (GAME, target_path)
            why = check_include(module, area, target_module, target_path.split("/"))
            if why is not None:
                problems.append("%s:%d -> %s: %s" % (relative, number, target_text, why))


def check_tree(root):
    problems = []
    for path, parts in source_files(root, "src"):
        relative = os.path.relpath(path, root)
        if len(parts) < 2 or not parts[0].startswith("vek_"):
            problems.append("%s: outside a module folder" % relative)
            continue
        module = parts[0][len("vek_"):]
        if rank_of(MODULES, module) is None:
            problems.append("%s: unknown module vek_%s" % (relative, module))
            continue
        area = area_of(module, parts[1:])
        if area is not ROOT and rank_of(AREAS.get(module, []), area) is None:
            problems.append("%s: unknown area %s" % (relative, area_text(module, area)))
            continue
        check_file(root, path, module, area, problems)
    for path, parts in source_files(root, GAME):
        area = area_of(GAME, parts)
        if area is not ROOT and rank_of(GAME_AREAS, area) is None:
            problems.append("%s: unknown area %s" % (os.path.relpath(path, root), area_text(GAME, area)))
            continue
        check_file(root, path, GAME, area, problems)
    return problems


def format_order(table):
    return " < ".join(", ".join(names) for names in table)


def main(arguments):
    listing = "--list" in arguments
    others = [argument for argument in arguments if argument != "--list"]
    if len(others) > 1 or any(argument.startswith("-") for argument in others):
        sys.stderr.write(__doc__)
        return 2
    if listing:
        print("modules: " + format_order([["vek_" + name for name in names] for names in MODULES]))
        for module, areas in AREAS.items():
            print("vek_%s: %s < module root" % (module, format_order(areas)))
        print("%s (above every module): %s < module root" % (GAME, format_order(GAME_AREAS)))
        return 0
    root = others[0] if others else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if not os.path.isdir(os.path.join(root, "src")):
        sys.stderr.write("check_layers: no src/ in %s\n" % root)
        return 2
    problems = check_tree(root)
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
