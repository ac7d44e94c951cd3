#!/usr/bin/env python3
"""Writes the GUI interfaces, their private parts, wrappers and class-name
functions from the one table of gui_widget_table.py.

Usage: generate_gui_widgets.py OUTPUT_DIR      writes the files
       generate_gui_widgets.py --list          prints the file names (relative)

OUTPUT_DIR/vek_common/gui_widgets/ receives, per interface X:
  vek_i_x.h    the operation lists, the private part, the pure interface
  vek_w_x.h    the wrapper
  vek_w_x.cpp  the wrapper's instances (templates) or members (plain classes)
and vek_gui_class_names.h/.cpp, vek_gui_widget_table.h, vek_gui_widgets.h.
"""

import os
import re
import sys

# The table is read from the source tree, which the build leaves untouched.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gui_widget_table import INTERFACES, ROOTS  # noqa: E402

AREA = "vek_common/gui_widgets"

# The inherited operations an interface declares again, by set.
SETS = {
    "object": ["VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)", "VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)",
               "VEK_I_OBJECT_TYPE_OPERATIONS(X)", "VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)",
               "VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)", "@path", "VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)"],
    "sceneObject": ["VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(X)"],
    "engine": ["VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)", "VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)",
               "VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)"],
    "skin": ["VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)", "VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)",
             "VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)", "VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)",
             "VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)"],
    "path": ["VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(X)", "VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(X)"],
    "enabled": ["X(void, setEnabled, (bool_t p_enabled), (p_enabled), )"],
    "widget": ["X(bool_t, isVolatileAspectVariable, (const String& p_name), (p_name), )",
               "X(void, updateUnfoldedAspect, (), (), )"],
    "item": ["X(IElement2D<T>*, createInstanceElementToMatchItem, (), (), )",
             "X(bool_t, prepareInstanceElement, (IElement2D<T>* p_element), (p_element), )"],
    "column": ["X(IElement2D<T>*, createInstanceElementToMatchItem, (), (), )",
               "X(bool_t, prepareInstanceElement, (IElement2D<T>* p_element), (p_element), )"],
    "viewItemFont": ["X(const FontDescription&, getFont, (), (), const)",
                     "X(const FontDescription&, getDefaultFont, (), (), const)",
                     "X(void, setFont, (const FontDescription& p_font), (p_font), )",
                     "X(bool_t, hasOwnFont, (), (), const)",
                     "X(void, setFontOverridden, (bool_t p_overridden), (p_overridden), )"],
    "textBox": ["@TextBoxWidget:56", "@TextBoxWidget:58", "@TextBoxWidget:60"],
}

BY_STEM = {entry["stem"]: entry for entry in INTERFACES}


def snake(stem):
    text = re.sub(r"([0-9]+D)", r"_\1", stem)  # ListColumn2D: list_column_2d
    text = re.sub(r"(?<=[a-z])([A-Z])", r"_\1", text)
    return text.lower()


def upper(stem):
    return snake(stem).upper()


def lower_first(stem):
    return stem[0].lower() + stem[1:]


def iface(entry_or_stem):
    stem = entry_or_stem if isinstance(entry_or_stem, str) else entry_or_stem["stem"]
    template = BY_STEM[stem]["template"] if stem in BY_STEM else ROOTS[stem][2]
    return "I%s<T>" % stem if template else "I%s" % stem


def wrapper(stem):
    template = BY_STEM[stem]["template"] if stem in BY_STEM else ROOTS[stem][2]
    return "W%s<T>" % stem if template else "W%s" % stem


def part_name(entry):
    return "%sReserved<T>" % entry["stem"] if entry["template"] else "%sReserved" % entry["stem"]


def accessor_name(entry):
    return "get%sReserved" % entry["stem"]


def neutral(entry, place):
    """A neutral added operation: full-width arguments but at the table's places."""
    narrow = {}
    for position in entry["bytes"].get(place, []):
        narrow[position] = "uint8_t"
    for position in entry["shorts"].get(place, []):
        narrow[position] = "uint16_t"
    last = max(list(narrow) + [1])
    params = ", ".join("%s p_arg%d" % (narrow.get(i, "uint64_t"), i) for i in range(1, last + 1))
    args = ", ".join("p_arg%d" % i for i in range(1, last + 1))
    return "X(uint64_t, %sOperation%d, (%s), (%s), )" % (lower_first(entry["stem"]), place, params, args)


def added_lines(entry):
    """The X lines of the added operations, one per place (a raw fragment may stand for several)."""
    lines = []
    place = 1
    while place <= entry["count"]:
        named = entry["named"].get(place)
        if isinstance(named, str):
            lines.append(named)
            place += 9  # the docking fragment: nine operations
            continue
        if place == entry["accessor"]:
            lines.append("X(%s*, %s, (), (), )" % (part_name(entry), accessor_name(entry)))
        elif named is not None:
            lines.append("X(%s, %s, %s, %s, %s)" % (named[0], named[1], named[2], named[3], named[4]))
        else:
            lines.append(neutral(entry, place))
        place += 1
    return lines


def added_line_at(entry, place):
    named = entry["named"].get(place)
    assert not isinstance(named, str) and place != entry["accessor"]
    if named is not None:
        return "X(%s, %s, %s, %s, %s)" % named
    return neutral(entry, place)


def redeclared_lines(entry):
    lines = []
    sets = entry["redeclared"]
    for name in sets:
        if name == "path":
            continue
        for line in SETS[name]:
            if line == "@path":
                if "path" in sets:
                    lines.extend(SETS["path"])
            elif line.startswith("@"):
                stem, place = line[1:].split(":")
                lines.append(added_line_at(BY_STEM[stem], int(place)))
            else:
                lines.append(line)
    if "path" in sets and "object" not in sets:
        lines.extend(SETS["path"])
    return lines


def list_macro(name, lines):
    if not lines:
        return "#define %s(X)\n" % name
    body = " \\\n".join("    " + line for line in lines)
    return "#define %s(X) \\\n%s\n" % (name, body)


def guard(path):
    return re.sub(r"[^A-Za-z0-9]", "_", path).upper()


def ahead_lines(entry):
    return ["X(uint64_t, %sReservedOperation%d, (uint64_t p_arg%d), (p_arg%d), )"
            % (lower_first(entry["stem"]), k, 1, 1) for k in range(1, entry["ahead"] + 1)]


def header_of_interface(stem):
    if stem in ROOTS:
        return ROOTS[stem][0]
    return "%s/vek_i_%s.h" % (AREA, snake(stem))


def header_of_wrapper(stem):
    if stem in ROOTS:
        return ROOTS[stem][1]
    return "%s/vek_w_%s.h" % (AREA, snake(stem))


def interface_header(entry):
    stem, up = entry["stem"], upper(entry["stem"])
    path = "%s/vek_i_%s.h" % (AREA, snake(stem))
    includes = [
        header_of_interface(entry["base"]),
        "vek_common/base/vek_types.h",
        "vek_common/guids/vek_class_guids_gui.h",
        "vek_common/object/vek_create_registered_object.h",
        "vek_common/object/vek_i_object_operations.h",
        "vek_common/object/vek_operation_lists.h",
        "vek_common/object/vek_private_part_steps.h",
        "vek_common/text/vek_string.h",
    ]
    extra = {
        "DockingLayoutWidget": ["vek_common/shapes/vek_i_docking_layout_element_2d.h"],
        "ListViewWidget": ["%s/vek_list_view_query.h" % AREA],
        "ExpressionNodeViewWidget": ["vek_common/gui/vek_gui_expression_graph.h",
                                     "%s/vek_gui_expression_view_offset.h" % AREA],
        "ListItem": ["vek_common/geometry/vek_rect_size.h", "vek_common/graphics/vek_font_description.h",
                     "vek_common/gui/vek_gui_color.h", "vek_common/values/vek_object_references.h"],
        "ListColumn2D": ["vek_common/geometry/vek_rect_size.h", "vek_common/graphics/vek_font_description.h",
                         "vek_common/gui/vek_gui_color.h", "vek_common/values/vek_object_references.h"],
        "GuiPage": ["vek_common/scenes/vek_scene_operation_groups.h"],
    }
    includes += extra.get(stem, [])
    out = []
    out.append("// Generated by tools/gui_widgets/generate_gui_widgets.py from its table; do not edit.")
    out.append("// The GUI interface %s: its operation lists, private part and pure class." % iface(entry))
    out.append("#ifndef %s" % guard(path))
    out.append("#define %s" % guard(path))
    out.append("")
    for include in includes:
        out.append('#include "%s"' % include)
    out.append("")
    out.append("#include <cstdint>")
    out.append("")
    out.append("// The inherited operations %s declares again." % iface(entry))
    out.append(list_macro("VEK_I_%s_REDECLARED_OPERATIONS" % up, redeclared_lines(entry)))
    out.append("// The operations %s adds, in order (vek_operation_lists.h)." % iface(entry))
    out.append(list_macro("VEK_I_%s_OPERATIONS" % up, added_lines(entry)))
    has_part = entry["accessor"] is not None
    if has_part:
        out.append("// The private part's operations ahead of its life-cycle steps.")
        out.append(list_macro("VEK_%s_RESERVED_AHEAD_OPERATIONS" % up, ahead_lines(entry)))
    out.append("namespace vek {")
    out.append("")
    tmpl = "template <typename T>\n" if entry["template"] else ""
    part = "%sReserved" % stem
    if has_part:
        write_params = "ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers"
        if entry["write"] == 5:
            write_params += ", bool_t p_withoutNodes"
        out.append("// The implementation's private part: the operations ahead, then the five")
        out.append("// life-cycle steps the wrapper's _Backwards members call.")
        out.append("%sclass %s : public PartSteps {" % (tmpl, part))
        out.append("public:")
        out.append("    VEK_%s_RESERVED_AHEAD_OPERATIONS(VEK_DECLARE_PURE_OPERATION)" % up)
        out.append("    virtual void init_This() = 0;")
        out.append("    virtual void release_This() = 0;")
        out.append("    virtual void copy_This(const IObject* p_src) = 0;")
        out.append("    virtual bool_t readSerialized_This(IDeserializer* p_deserializer) = 0;")
        out.append("    virtual bool_t writeSerialized_This(%s) = 0;" % write_params)
        out.append("};")
        out.append("")
    name = "I%s" % stem
    out.append("%sclass %s : public virtual %s {" % (tmpl, name, iface(entry["base"])))
    out.append("public:")
    out.append("    static const GUID_t& getClassGUIDStatic() { return %s; }" % entry["guid"])
    out.append("")
    out.append("    virtual ~%s() = 0;" % name)
    out.append("")
    out.append("    VEK_I_%s_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)" % up)
    out.append("    VEK_I_%s_OPERATIONS(VEK_DECLARE_PURE_OPERATION)" % up)
    out.append("};")
    out.append("")
    if entry["template"]:
        out.append("template <typename T>\ninline %s<T>::~%s()\n{\n}" % (name, name))
    else:
        out.append("inline %s::~%s()\n{\n}" % (name, name))
    out.append("")
    out.append("}  // namespace vek")
    out.append("")
    out.append("// Created by class GUID and the type name (\"float\", \"double\"; empty for a plain class).")
    if entry["template"]:
        out.append("VEK_DEFINE_CREATE_REGISTERED_TEMPLATE_OBJECTS(%s)" % name)
    else:
        out.append("VEK_DEFINE_CREATE_REGISTERED_OBJECT(%s)" % name)
    out.append("")
    out.append("#endif")
    return path, "\n".join(out) + "\n"


def template_wrapper(entry):
    stem, up = entry["stem"], upper(entry["stem"])
    path = "%s/vek_w_%s.h" % (AREA, snake(stem))
    base = wrapper(entry["base"])
    member = "m_interface%s" % stem
    part = "%s->%s()" % (member, accessor_name(entry))
    forward = "VEK_W_%s_FORWARD" % up
    out = []
    out.append("// Generated by tools/gui_widgets/generate_gui_widgets.py from its table; do not edit.")
    out.append("// The wrapper of I%s<T>." % stem)
    out.append("#ifndef %s" % guard(path))
    out.append("#define %s" % guard(path))
    out.append("")
    out.append('#include "%s"' % header_of_wrapper(entry["base"]))
    out.append('#include "vek_common/object/vek_wrapper_members.h"')
    out.append('#include "%s/vek_i_%s.h"' % (AREA, snake(stem)))
    out.append("")
    out.append("namespace vek {")
    out.append("")
    out.append("// Forwards what I%s<T> declares, the redeclared operations included." % stem)
    out.append("template <typename T>")
    out.append("class W%s : public %s, public virtual I%s<T> {" % (stem, base, stem))
    out.append("    VEK_INLINE_WRAPPER_CLASS(W%s, %s, I%s<T>, %s, interface%s)" % (stem, base, stem, stem, stem))
    out.append("")
    out.append("public:")
    out.append("#define %s(p_ret, p_name, p_params, p_args, p_qual) \\" % forward)
    out.append("    VEK_INLINE_WRAPPER_FORWARDER(I%s<T>, %s, p_ret, p_name, p_params, p_args, p_qual)" % (stem, member))
    out.append("    VEK_I_%s_REDECLARED_OPERATIONS(%s)" % (up, forward))
    out.append("    VEK_I_%s_OPERATIONS(%s)" % (up, forward))
    out.append("#undef %s" % forward)
    out.append("")
    out.append("    VEK_INLINE_WRAPPER_STATE_STEPS(%s)" % part)
    out.append("    VEK_INLINE_WRAPPER_COPY_STEP(W%s, %s)" % (stem, part))
    if entry["write"] == 5:
        out.append("    VEK_INLINE_WRAPPER_TREE_NODE_SERIALIZATION_STEPS(%s)" % part)
    else:
        out.append("    VEK_INLINE_WRAPPER_SERIALIZATION_STEPS(%s)" % part)
    out.append("};")
    out.append("")
    out.append("// Compiled once, in the library (vek_w_%s.cpp)." % snake(stem))
    out.append("extern template class W%s<float>;" % stem)
    out.append("extern template class W%s<double>;" % stem)
    out.append("")
    out.append("}  // namespace vek")
    out.append("")
    out.append("#endif")
    source = "%s/vek_w_%s.cpp" % (AREA, snake(stem))
    src = ["// Generated by tools/gui_widgets/generate_gui_widgets.py from its table; do not edit.",
           '#include "%s"' % path, "", "namespace vek {", "",
           "template class W%s<float>;" % stem, "template class W%s<double>;" % stem, "",
           "}  // namespace vek"]
    return [(path, "\n".join(out) + "\n"), (source, "\n".join(src) + "\n")]


def plain_wrapper(entry):
    stem, up = entry["stem"], upper(entry["stem"])
    path = "%s/vek_w_%s.h" % (AREA, snake(stem))
    base = wrapper(entry["base"])
    member = "m_interface%s" % stem
    serializable = entry["kind"] == "serializable"
    out = []
    out.append("// Generated by tools/gui_widgets/generate_gui_widgets.py from its table; do not edit.")
    out.append("// The wrapper of I%s." % stem)
    out.append("#ifndef %s" % guard(path))
    out.append("#define %s" % guard(path))
    out.append("")
    out.append('#include "%s"' % header_of_wrapper(entry["base"]))
    out.append('#include "vek_common/object/vek_wrapper_members.h"')
    out.append('#include "%s/vek_i_%s.h"' % (AREA, snake(stem)))
    out.append("")
    out.append("namespace vek {")
    out.append("")
    out.append("// Forwards what I%s declares, the redeclared operations included." % stem)
    out.append("class W%s : public %s, public virtual I%s {" % (stem, base, stem))
    out.append("    VEK_WRAPPER_CLASS(W%s, I%s, %s)" % (stem, stem, stem))
    out.append("")
    out.append("public:")
    out.append("    VEK_I_%s_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)" % up)
    out.append("    VEK_I_%s_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)" % up)
    if serializable:
        out.append("")
        out.append("    VEK_WRAPPER_STATE_STEPS")
        out.append("    VEK_WRAPPER_COPY_STEP(W%s)" % stem)
        out.append("    VEK_WRAPPER_SERIALIZATION_STEPS")
    out.append("};")
    out.append("")
    out.append("}  // namespace vek")
    out.append("")
    out.append("#endif")
    source = "%s/vek_w_%s.cpp" % (AREA, snake(stem))
    forward = "VEK_W_%s_FORWARD" % up
    src = ["// Generated by tools/gui_widgets/generate_gui_widgets.py from its table; do not edit.",
           '#include "%s"' % path, "", "namespace vek {", "",
           "VEK_DEFINE_WRAPPER_CLASS(W%s, %s, I%s, %s, interface%s)" % (stem, base, stem, stem, stem), "",
           "#define %s(p_ret, p_name, p_params, p_args, p_qual) \\" % forward,
           "    VEK_DEFINE_WRAPPER_FORWARDER(W%s, I%s, %s, p_ret, p_name, p_params, p_args, p_qual)"
           % (stem, stem, member),
           "VEK_I_%s_REDECLARED_OPERATIONS(%s)" % (up, forward),
           "VEK_I_%s_OPERATIONS(%s)" % (up, forward),
           "#undef %s" % forward]
    if serializable:
        part = "%s->%s()" % (member, accessor_name(entry))
        src += ["", "VEK_DEFINE_WRAPPER_STATE_STEPS(W%s, %s)" % (stem, part),
                "VEK_DEFINE_WRAPPER_COPY_STEP(W%s, %s)" % (stem, part),
                "VEK_DEFINE_WRAPPER_SERIALIZATION_STEPS(W%s, %s)" % (stem, part)]
    src += ["", "}  // namespace vek"]
    return [(path, "\n".join(out) + "\n"), (source, "\n".join(src) + "\n")]


def class_names():
    header = "%s/vek_gui_class_names.h" % AREA
    rows = []
    for entry in INTERFACES:
        if entry["template"]:
            for number in ("float", "double"):
                rows.append(("vek::I%s<%s>" % (entry["stem"], number), "%s{%s}" % (entry["stem"], number)))
        else:
            rows.append(("vek::I%s" % entry["stem"], entry["stem"]))
    out = ["// Generated by tools/gui_widgets/generate_gui_widgets.py from its table; do not edit.",
           "// The class names of the GUI implementation classes, one function per class",
           "// (the implementations' getClassNameStatic): a String built on first use.",
           "#ifndef %s" % guard(header), "#define %s" % guard(header), "",
           '#include "vek_common/text/vek_string.h"', "", "namespace vek {"]
    for entry in INTERFACES:
        if entry["template"]:
            out.append("template <typename T>\nclass I%s;" % entry["stem"])
        else:
            out.append("class I%s;" % entry["stem"])
    out.append("}  // namespace vek")
    out.append("")
    out.append("// Every class: X(interface type, class name).")
    out.append(list_macro("VEK_GUI_CLASS_NAMES", ['X(%s, "%s")' % row_ for row_ in rows]))
    out.append("// The class name of the implementation of the interface pointed to (by static type).")
    out.append("#define VEK_GUI_CLASS_NAME_DECLARATION(p_interface, p_name) "
               "const vek::String& vek_getGuiClassName(const p_interface*);")
    out.append("VEK_GUI_CLASS_NAMES(VEK_GUI_CLASS_NAME_DECLARATION)")
    out.append("#undef VEK_GUI_CLASS_NAME_DECLARATION")
    out.append("")
    out.append("#endif")
    source = "%s/vek_gui_class_names.cpp" % AREA
    src = ["// Generated by tools/gui_widgets/generate_gui_widgets.py from its table; do not edit.",
           '#include "%s"' % header, "",
           "#define VEK_GUI_CLASS_NAME_DEFINITION(p_interface, p_name) \\",
           "    const vek::String& vek_getGuiClassName(const p_interface*) \\",
           "    { \\",
           "        static const vek::String s_name(p_name); \\",
           "        return s_name; \\",
           "    }",
           "VEK_GUI_CLASS_NAMES(VEK_GUI_CLASS_NAME_DEFINITION)",
           "#undef VEK_GUI_CLASS_NAME_DEFINITION"]
    return [(header, "\n".join(out) + "\n"), (source, "\n".join(src) + "\n")]


def table_header():
    path = "%s/vek_gui_widget_table.h" % AREA
    def line(entry):
        return "X(%s, %s, %s, %d, %d, %d, %d)" % (entry["stem"], entry["base"], upper(entry["stem"]), entry["count"],
                                                 entry["accessor"] or 0, entry["ahead"], entry["write"])
    out = ["// Generated by tools/gui_widgets/generate_gui_widgets.py from its table; do not edit.",
           "// The GUI interfaces, base before derived: X(stem, base stem, list stem, operations added,",
           "// accessor place (0: none), private-part operations ahead of init_This, write arguments).",
           "// The lists are VEK_I_<list stem>_OPERATIONS and VEK_I_<list stem>_REDECLARED_OPERATIONS, the",
           "// private part <stem>Reserved with VEK_<list stem>_RESERVED_AHEAD_OPERATIONS, its accessor",
           "// get<stem>Reserved.",
           "#ifndef %s" % guard(path), "#define %s" % guard(path), "",
           list_macro("VEK_GUI_WIDGET_TEMPLATE_TABLE", [line(e) for e in INTERFACES if e["template"]]),
           list_macro("VEK_GUI_ENGINE_TABLE", [line(e) for e in INTERFACES if not e["template"]]),
           "#endif"]
    return path, "\n".join(out) + "\n"


def umbrella():
    path = "%s/vek_gui_widgets.h" % AREA
    out = ["// Generated by tools/gui_widgets/generate_gui_widgets.py from its table; do not edit.",
           "// Every GUI interface and wrapper, the class names and the table.",
           "#ifndef %s" % guard(path), "#define %s" % guard(path), ""]
    for entry in INTERFACES:
        out.append('#include "%s/vek_w_%s.h"' % (AREA, snake(entry["stem"])))
    out += ['#include "%s/vek_gui_class_names.h"' % AREA, '#include "%s/vek_gui_widget_table.h"' % AREA, "",
            "#endif"]
    return path, "\n".join(out) + "\n"


def check_table():
    for entry in INTERFACES:
        lines = added_lines(entry)
        total = sum(9 if line.startswith("VEK_I_ELEMENT_2D_KIND") else 1 for line in lines)
        if total != entry["count"]:
            raise SystemExit("gui widget table: %s adds %d, not %d" % (entry["stem"], total, entry["count"]))
        for place in list(entry["bytes"]) + list(entry["shorts"]) + list(entry["named"]):
            if not 1 <= place <= entry["count"] or place == entry["accessor"]:
                raise SystemExit("gui widget table: %s has a fact at place %d" % (entry["stem"], place))
        for place, named in entry["named"].items():
            if isinstance(named, str):
                continue
            # The named signature's one-byte arguments stand where the table puts them.
            params = [p.strip() for p in named[2].strip("()").split(",") if p.strip()]
            narrow = [i + 1 for i, p in enumerate(params[:5]) if re.match(r"(bool_t|uint8_t)\s", p)]
            if narrow != sorted(entry["bytes"].get(place, [])) or entry["shorts"].get(place):
                raise SystemExit("gui widget table: %s's %s does not match place %d" % (entry["stem"], named[1], place))


def files():
    check_table()
    result = []
    for entry in INTERFACES:
        result.append(interface_header(entry))
        result += template_wrapper(entry) if entry["template"] else plain_wrapper(entry)
    result += class_names()
    result.append(table_header())
    result.append(umbrella())
    return result


def main(argv):
    if len(argv) == 2 and argv[1] == "--list":
        for path, _ in files():
            print(path)
        return 0
    if len(argv) != 2:
        sys.stderr.write(__doc__)
        return 2
    outputs = files()
    for path, text in outputs:
        target = os.path.join(argv[1], path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as stream:
            stream.write(text)
    # Files of an earlier table would still be found by includes.
    area = os.path.join(argv[1], AREA)
    kept = {os.path.basename(path) for path, _ in outputs}
    for name in os.listdir(area):
        if name not in kept:
            os.remove(os.path.join(area, name))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
