"""The GUI interfaces: one row each, base before derived.

Per row:
  stem       the class name without I/W ("ButtonWidget")
  base       the base interface's stem ("Object" for IObject)
  template   whether the interface is a class template over T (float, double)
  guid       the class GUID constant (vek_class_guids_gui.h)
  count      the number of operations the interface adds
  bytes      {k: [argument places]}: the k-th added operation takes a one-byte
             unsigned value at those places among its integer and pointer
             arguments (1 is the first)
  shorts     the same for a two-byte unsigned value
  accessor   the place of the private-part accessor among the added ones, or
             None (the engines never ask for their part)
  ahead      the private part's operations ahead of init_This
  write      the arguments of writeSerialized_This / _Backwards (4 or 5)
  redeclared the inherited sets the interface declares again (SETS in
             generate_gui_widgets.py)
  named      {k: (ret, name, params, args, qual)} the added operations other
             code calls, with their types; or {k: "raw"} an operation-list
             fragment standing for the operations from k on
  by_value   the added operation that returns an object by value (named)
  kind       "widget" (the life-cycle members), "engine" (constructor and
             initObjectInterface only) or "serializable" (a plain class with
             the life-cycle members)
"""


def first(*places):
    return {place: [1] for place in places}


def merge(*tables):
    result = {}
    for table in tables:
        for place, arguments in table.items():
            result.setdefault(place, []).extend(arguments)
    return result


def row(stem, base, guid, count, accessor, bytes_=None, ahead=0, write=4, redeclared=("object", "widget"),
        named=None, shorts=None, by_value=None, template=True, kind="widget"):
    return {
        "stem": stem, "base": base, "template": template, "guid": guid, "count": count, "bytes": bytes_ or {},
        "shorts": shorts or {}, "accessor": accessor, "ahead": ahead, "write": write,
        "redeclared": list(redeclared), "named": named or {}, "by_value": by_value, "kind": kind,
    }


ITEM = ("object", "item")

INTERFACES = [
    row("GuiEngine", "Object", "VEK_GUI_ENGINE_CLASS_GUID", 48, None, {41: [3], 45: [1]}, template=False,
        kind="engine", redeclared=("engine",)),
    row("ScreenGuiEngine", "GuiEngine", "VEK_SCREEN_GUI_ENGINE_CLASS_GUID", 22, None, first(3, 11, 13, 17),
        template=False, kind="engine", redeclared=("engine",)),
    row("GuiSkin", "Object", "VEK_GUI_SKIN_CLASS_GUID", 12, 12, first(3, 4, 10), template=False,
        kind="serializable", redeclared=("skin",)),

    row("Widget", "InstanceElement2D", "VEK_WIDGET_CLASS_GUID", 38, 36,
        merge(first(5, 18, 20, 22, 35, 38), {18: [2], 31: [3]}), ahead=19,
        redeclared=("object", "path", "enabled", "widget"),
        named={1: ("bool_t", "needsRefresh", "()", "()", "const")}),
    row("ButtonWidget", "Widget", "VEK_BUTTON_WIDGET_CLASS_GUID", 65, 65, first(64),
        named={1: ("bool_t", "isChecked", "()", "()", "const"),
               2: ("bool_t", "isPressed", "()", "()", "const"),
               64: ("void", "setChecked", "(bool_t p_checked)", "(p_checked)", "")}),
    row("ComboBoxWidget", "Widget", "VEK_COMBO_BOX_WIDGET_CLASS_GUID", 40, 40, merge(first(37), {38: [2]}),
        redeclared=("object", "path", "widget"),
        named={1: ("void", "setText", "(const String& p_text)", "(p_text)", "")}),
    row("DockingLayoutWidget", "Widget", "VEK_DOCKING_LAYOUT_WIDGET_CLASS_GUID", 10, 10,
        named={1: "VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Array<ExtPositionY<T>>, HSeparators) \\\n"
                  "    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, Array<ExtPositionX<T>>, VSeparators) \\\n"
                  "    VEK_I_ELEMENT_2D_KIND_VALUE_OPERATIONS(X, T, Thickness)"}),
    row("FormWindowWidget", "Widget", "VEK_FORM_WINDOW_WIDGET_CLASS_GUID", 32, 32, first(19, 21, 23, 25, 27, 29)),
    row("FrameWindowWidget", "Widget", "VEK_FRAME_WINDOW_WIDGET_CLASS_GUID", 24, 24, first(19, 21, 23)),
    row("FrameBoxWidget", "Widget", "VEK_FRAME_BOX_WIDGET_CLASS_GUID", 20, 20),
    row("MdiClientWidget", "Widget", "VEK_MDI_CLIENT_WIDGET_CLASS_GUID", 9, 1, first(2, 4)),
    row("PictureBoxWidget", "Widget", "VEK_PICTURE_BOX_WIDGET_CLASS_GUID", 18, 18, first(13, 15, 17)),
    row("ProgressBarWidget", "Widget", "VEK_PROGRESS_BAR_WIDGET_CLASS_GUID", 19, 1, first(9)),
    row("ScrollBarWidget", "Widget", "VEK_SCROLL_BAR_WIDGET_CLASS_GUID", 20, 20, first(4, 5),
        redeclared=("object", "path", "widget")),
    row("ScrollClientAreaWidget", "Widget", "VEK_SCROLL_CLIENT_AREA_WIDGET_CLASS_GUID", 33, 33,
        merge(first(13, 15, 16, 18, 20, 21, 26), {29: [2], 32: [2]}), ahead=9),
    row("SeparatorWidget", "Widget", "VEK_SEPARATOR_WIDGET_CLASS_GUID", 1, 1),
    row("TextBoxWidget", "Widget", "VEK_TEXT_BOX_WIDGET_CLASS_GUID", 119, 101,
        merge(first(1, 4, 5, 42, 54, 64, 66, 68, 70, 72, 74, 93, 113, 114, 115), {76: [2], 78: [2]}),
        shorts={2: [1]}, ahead=4, redeclared=("object", "path", "widget"),
        named={3: ("const String*", "getText", "()", "()", "const"),
               6: ("void", "setText", "(const String& p_text)", "(p_text)", "")}),
    row("NumberBoxWidget", "TextBoxWidget", "VEK_NUMBER_BOX_WIDGET_CLASS_GUID", 7, 7, first(6),
        redeclared=("object", "path", "widget", "textBox")),
    row("ToolBarWidget", "Widget", "VEK_TOOL_BAR_WIDGET_CLASS_GUID", 12, 12),
    row("ListViewWidget", "Widget", "VEK_LIST_VIEW_WIDGET_CLASS_GUID", 161, 160,
        merge(first(91, 100, 101, 105, 124, 126, 130, 132, 134, 136, 138, 140, 142, 144, 155),
              {102: [2], 106: [2], 147: [2], 150: [2], 161: [2], 109: [3], 158: [3], 110: [4]}), ahead=1,
        named={145: ("const ListViewQuery*", "getViewQuery", "()", "()", "const"),
               146: ("const void*", "getViewQueryState", "()", "()", "const"),
               148: ("ListViewCompareFunction<T>", "getCompareFunction", "()", "()", "const"),
               149: ("ListViewFilterFunction<T>", "getFilterFunction", "()", "()", "const"),
               155: ("void*", "getFunctionContext", "(bool_t p_filter)", "(p_filter)", "const")}),
    row("TreeViewWidget", "ListViewWidget", "VEK_TREE_VIEW_WIDGET_CLASS_GUID", 3, 3),
    row("ExpressionNodeViewWidget", "ListViewWidget", "VEK_EXPRESSION_NODE_VIEW_WIDGET_CLASS_GUID", 13, 13,
        {11: [2]}, by_value=9,
        named={7: ("const GuiExpressionGraph&", "getExpressionGraph", "()", "()", "const"),
               8: ("const GuiExpressionSelection&", "getExpressionSelection", "()", "()", "const"),
               9: ("GuiExpressionViewOffset", "getViewOffset", "()", "()", "const"),
               10: ("float", "getZoom", "()", "()", "const")}),
    row("TableWidget", "ListViewWidget", "VEK_TABLE_WIDGET_CLASS_GUID", 8, 1, merge(first(2, 8), {6: [3]}),
        named={3: ("bool_t", "hasSeparators", "()", "()", "const")}),
    row("TabStripWidget", "ListViewWidget", "VEK_TAB_STRIP_WIDGET_CLASS_GUID", 1, 1),
    row("MenuBoxWidget", "TreeViewWidget", "VEK_MENU_BOX_WIDGET_CLASS_GUID", 3, 3, first(2), ahead=10),
    row("PropertyViewWidget", "TreeViewWidget", "VEK_PROPERTY_VIEW_WIDGET_CLASS_GUID", 1, 1),

    row("WidgetItem", "ViewItem", "VEK_WIDGET_ITEM_CLASS_GUID", 13, 13, first(6, 8), write=5,
        redeclared=("object", "path", "item")),
    row("ListItem", "WidgetItem", "VEK_LIST_ITEM_CLASS_GUID", 58, 58, first(53), ahead=4, write=5,
        redeclared=("object", "item", "viewItemFont"),
        named={1: ("const String&", "getText", "()", "()", "const"),
               2: ("const GuiColor&", "getTextColor", "()", "()", "const"),
               3: ("bool_t", "isCustomFont", "()", "()", "const"),
               4: ("bool_t", "isCustomTextColor", "()", "()", "const"),
               5: ("const RectSize<T>&", "getSize", "()", "()", "const"),
               6: ("const RectSize<T>&", "getIconSize", "()", "()", "const"),
               7: ("const GuiColor&", "getIconColor", "()", "()", "const"),
               8: ("ResourceID", "getIconImage", "(uint32_t p_state)", "(p_state)", "const")}),
    row("TreeItem", "ListItem", "VEK_TREE_ITEM_CLASS_GUID", 1, 1, write=5, redeclared=ITEM),
    row("ExpressionNodeItem", "ListItem", "VEK_EXPRESSION_NODE_ITEM_CLASS_GUID", 13, 11, first(4), write=5,
        redeclared=ITEM),
    row("TabPageItem", "ListItem", "VEK_TAB_PAGE_ITEM_CLASS_GUID", 5, 5, first(4), write=5, redeclared=ITEM),
    row("MenuItem", "TreeItem", "VEK_MENU_ITEM_CLASS_GUID", 3, 3, ahead=2, write=5, redeclared=ITEM),
    row("PropertyItem", "TreeItem", "VEK_PROPERTY_ITEM_CLASS_GUID", 1, 1, write=5, redeclared=ITEM),
    row("BooleanPropertyItem", "PropertyItem", "VEK_BOOLEAN_PROPERTY_ITEM_CLASS_GUID", 3, 3, first(2), write=5,
        redeclared=ITEM),
    row("NumberPropertyItem", "PropertyItem", "VEK_NUMBER_PROPERTY_ITEM_CLASS_GUID", 17, 17, first(14, 16),
        write=5, redeclared=ITEM),
    row("TextPropertyItem", "PropertyItem", "VEK_TEXT_PROPERTY_ITEM_CLASS_GUID", 5, 5, first(4), write=5,
        redeclared=ITEM),
    row("ListPropertyItem", "PropertyItem", "VEK_LIST_PROPERTY_ITEM_CLASS_GUID", 13, 13, first(11), write=5,
        redeclared=ITEM),

    row("WidgetColumn2D", "ViewColumn", "VEK_WIDGET_COLUMN_2D_CLASS_GUID", 13, 13, first(6, 8),
        redeclared=("object", "path", "column")),
    row("ListColumn2D", "WidgetColumn2D", "VEK_LIST_COLUMN_2D_CLASS_GUID", 59, 59, redeclared=("object", "column"),
        named={1: ("const String&", "getText", "()", "()", "const"),
               2: ("const FontDescription&", "getFont", "()", "()", "const"),
               3: ("const GuiColor&", "getTextColor", "()", "()", "const"),
               4: ("const RectSize<T>&", "getIconSize", "()", "()", "const"),
               5: ("const GuiColor&", "getIconColor", "()", "()", "const"),
               6: ("ResourceID", "getIconImage", "(uint32_t p_state)", "(p_state)", "const")}),

    row("GuiPage", "Canvas", "VEK_GUI_PAGE_CLASS_GUID", 1, 1, redeclared=("sceneObject",)),
]

# The landed interfaces the tree starts from: header, wrapper header, the
# wrapper's typed-pointer name.
ROOTS = {
    "Object": ("vek_common/object/vek_i_object.h", "vek_common/object/vek_w_object.h", False),
    "InstanceElement2D": ("vek_common/elements/vek_i_instance_element_2d.h",
                          "vek_common/elements/vek_w_instance_element_2d.h", True),
    "ViewItem": ("vek_common/elements/vek_i_view_item.h", "vek_common/elements/vek_w_view_item.h", True),
    "ViewColumn": ("vek_common/elements/vek_i_view_column.h", "vek_common/elements/vek_w_view_column.h", True),
    "Canvas": ("vek_common/scenes/vek_i_canvas.h", "vek_common/scenes/vek_w_canvas.h", True),
}
