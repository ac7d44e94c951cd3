// What the GUI interfaces must look like, written down once from their
// tables: per interface the operations it adds, the place of its private-part
// accessor, the one-byte and two-byte argument places, the private part's
// operations ahead of init_This, the write step's arguments, the class GUID
// and the class names. The tests compare the generated interfaces, wrappers
// and class-name functions with these rows.
#ifndef VEK_TEST_GUI_WIDGET_EXPECTATIONS_H
#define VEK_TEST_GUI_WIDGET_EXPECTATIONS_H

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace vek_test_gui_widgets {

// The k-th added operation takes a one-byte (or two-byte) unsigned value as
// its p-th integer or pointer argument.
struct ArgumentPlace {
    // Counted from 1 in the order of the added operations, so the highest usable value equals the
    // row's m_added: the list view adds 161 operations and {161, 2} names the last of them.
    uint32_t m_operation;
    // Counted from 1 as well, over integer and pointer arguments alone, so an argument of another
    // kind does not shift the number.
    uint32_t m_argument;
};

// Sets of inherited operations an interface declares again.
enum RedeclaredSet : uint32_t {
    // Each value is a separate power of two, so sets join with | and one is picked out with &. The
    // underlying type is fixed and the enum is unscoped, so the joined value goes into a uint32_t
    // without a cast.
    kObjectSet = 1,         // the fifteen object operations
    kPathPair = 2,          // getVariableReferenceByPath, setVariableValueByPath
    kWidgetPair = 4,        // the 2D instance's operation after setAspectVariableValue, updateUnfoldedAspect
    kItemPair = 8,          // the view item's createInstanceElementToMatchItem and the one after it
    kColumnPair = 16,       // the same of the view column
    // Set in the Widget row alone; the interfaces that take kWidgetSets do not get it from there.
    kEnabledSetter = 32,    // the element's setter of the "enabled" flag
    kItemFont = 64,         // the five view item operations after copyAspectVariablesToInstanceElement
    // The three numbers count the text box's added operations. NumberBoxWidget, the one row with
    // this set, adds just 7 of its own, so they cannot be read as positions in that row.
    kTextBoxThree = 128,    // the 56th, 58th and 60th operations of the text box
    kEngineSeven = 256,     // the seven identity and GUID operations of the engines
    // The set already covers the seven operations of kEngineSeven, so the GuiSkin row carries this
    // bit alone. A further set needs the next free bit, 1024.
    kSkinSet = 512,         // copy, clone, clear, the seven, read and write of the skin
};

// The rows are filled by position through the VEK_TEST_ROW macros, so the order of these fields
// has to match the order in both macros. Swapping two neighbouring uint32_t fields here would
// still compile and would silently exchange their values in the whole table.
struct InterfaceRow {
    std::string_view m_stem;
    bool m_template;
    // The count includes the private-part accessor: SeparatorWidget has 1 here and 1 in
    // m_accessor, so the accessor is all that it adds.
    uint32_t m_added;
    // 0: the interface's part is never asked for (the engines).
    uint32_t m_accessor;
    // Counts operations of the private part and not of the interface, so it is independent of
    // m_added: MenuBoxWidget adds 3 operations but has 10 here.
    uint32_t m_ahead;
    // The table has 5 for the item interfaces, 4 for the skin, widgets, columns and page, and 0
    // for the two engines, whose m_accessor is 0 too.
    uint32_t m_writeArguments;
    std::string_view m_guid;
    // A mask of RedeclaredSet values. ListItem, for example, holds 1 | 8 | 64 = 73: the object
    // operations, the item pair and the item font set.
    uint32_t m_redeclared;
    // Points to one of the constant arrays below, which the row does not own and which live as
    // long as the program. It is null for a row without such arguments.
    const ArgumentPlace* m_bytes;
    // Taken from the array with std::size, so adding a place to a list needs no change in its row.
    // It is 0 whenever m_bytes is null, which keeps loops over the places from reading through the
    // null pointer.
    size_t m_byteCount;
};

// The list has to be variadic because braces do not protect commas from the preprocessor: {41, 3},
// {45, 1} arrives as four arguments, and __VA_ARGS__ puts them back together. An empty list would
// declare an array of no elements, which is not valid C++, so interfaces without places get no
// array and use VEK_TEST_ROW_NO_BYTES.
#define VEK_TEST_PLACES(p_name, ...) constexpr ArgumentPlace p_name[] = {__VA_ARGS__};

// Reads as the third argument of the 41st added operation and the first of the 45th. The order
// within a list carries no meaning for takesByte, which scans all of it, and an operation with
// several such arguments has one entry for each, as {18, 1} and {18, 2} in kWidgetBytes.
VEK_TEST_PLACES(kGuiEngineBytes, {41, 3}, {45, 1})
VEK_TEST_PLACES(kScreenGuiEngineBytes, {3, 1}, {11, 1}, {13, 1}, {17, 1})
VEK_TEST_PLACES(kGuiSkinBytes, {3, 1}, {4, 1}, {10, 1})
VEK_TEST_PLACES(kWidgetBytes, {5, 1}, {18, 1}, {20, 1}, {22, 1}, {35, 1}, {38, 1}, {18, 2}, {31, 3})
VEK_TEST_PLACES(kButtonWidgetBytes, {64, 1})
VEK_TEST_PLACES(kComboBoxWidgetBytes, {37, 1}, {38, 2})
VEK_TEST_PLACES(kExpressionNodeItemBytes, {4, 1})
VEK_TEST_PLACES(kExpressionNodeViewWidgetBytes, {11, 2})
VEK_TEST_PLACES(kFormWindowWidgetBytes, {19, 1}, {21, 1}, {23, 1}, {25, 1}, {27, 1}, {29, 1})
VEK_TEST_PLACES(kFrameWindowWidgetBytes, {19, 1}, {21, 1}, {23, 1})
VEK_TEST_PLACES(kListItemBytes, {53, 1})
VEK_TEST_PLACES(kListViewWidgetBytes, {91, 1}, {100, 1}, {101, 1}, {105, 1}, {124, 1}, {126, 1}, {130, 1}, {132, 1},
                {134, 1}, {136, 1}, {138, 1}, {140, 1}, {142, 1}, {144, 1}, {155, 1}, {102, 2}, {106, 2}, {147, 2},
                {150, 2}, {161, 2}, {109, 3}, {158, 3}, {110, 4})
VEK_TEST_PLACES(kMdiClientWidgetBytes, {2, 1}, {4, 1})
VEK_TEST_PLACES(kMenuBoxWidgetBytes, {2, 1})
VEK_TEST_PLACES(kNumberBoxWidgetBytes, {6, 1})
VEK_TEST_PLACES(kPictureBoxWidgetBytes, {13, 1}, {15, 1}, {17, 1})
VEK_TEST_PLACES(kProgressBarWidgetBytes, {9, 1})
VEK_TEST_PLACES(kScrollBarWidgetBytes, {4, 1}, {5, 1})
VEK_TEST_PLACES(kScrollClientAreaWidgetBytes, {13, 1}, {15, 1}, {16, 1}, {18, 1}, {20, 1}, {21, 1}, {26, 1}, {29, 2},
                {32, 2})
VEK_TEST_PLACES(kTextBoxWidgetBytes, {1, 1}, {4, 1}, {5, 1}, {42, 1}, {54, 1}, {64, 1}, {66, 1}, {68, 1}, {70, 1},
                {72, 1}, {74, 1}, {93, 1}, {113, 1}, {114, 1}, {115, 1}, {76, 2}, {78, 2})
VEK_TEST_PLACES(kTableWidgetBytes, {2, 1}, {8, 1}, {6, 3})
VEK_TEST_PLACES(kWidgetItemBytes, {6, 1}, {8, 1})
VEK_TEST_PLACES(kTabPageItemBytes, {4, 1})
VEK_TEST_PLACES(kBooleanPropertyItemBytes, {2, 1})
VEK_TEST_PLACES(kNumberPropertyItemBytes, {14, 1}, {16, 1})
VEK_TEST_PLACES(kTextPropertyItemBytes, {4, 1})
VEK_TEST_PLACES(kListPropertyItemBytes, {11, 1})
VEK_TEST_PLACES(kWidgetColumn2DBytes, {6, 1}, {8, 1})

#undef VEK_TEST_PLACES

#define VEK_TEST_ROW(p_stem, p_template, p_added, p_accessor, p_ahead, p_write, p_guid, p_sets, p_bytes) \
    InterfaceRow{p_stem, p_template, p_added, p_accessor, p_ahead, p_write, p_guid, p_sets, p_bytes, std::size(p_bytes)}
#define VEK_TEST_ROW_NO_BYTES(p_stem, p_template, p_added, p_accessor, p_ahead, p_write, p_guid, p_sets) \
    InterfaceRow{p_stem, p_template, p_added, p_accessor, p_ahead, p_write, p_guid, p_sets, nullptr, 0}

constexpr uint32_t kWidgetSets = kObjectSet | kWidgetPair;
// The base mask of the item rows, 1 | 8 = 9; a row with more adds it on top, as WidgetItem does
// with kPathPair to reach 11.
constexpr uint32_t kItemSets = kObjectSet | kItemPair;

// The 40 interfaces: the three plain ones, then the 37 templates.
constexpr InterfaceRow kInterfaceRows[] = {
    VEK_TEST_ROW("GuiEngine", false, 48, 0, 0, 0, "78a08ec9-f825-455b-afc9-ec477ae162eb", kEngineSeven,
                 kGuiEngineBytes),
    VEK_TEST_ROW("ScreenGuiEngine", false, 22, 0, 0, 0, "ce556b37-98a6-4fcb-b58a-4048fce884db", kEngineSeven,
                 kScreenGuiEngineBytes),
    VEK_TEST_ROW("GuiSkin", false, 12, 12, 0, 4, "cfbbad9f-826d-4106-bb10-5a8e0b101cd7", kSkinSet, kGuiSkinBytes),
    VEK_TEST_ROW("Widget", true, 38, 36, 19, 4, "2800dc9c-6e00-4831-b5bf-1d2e4e584357",
                 kWidgetSets | kPathPair | kEnabledSetter, kWidgetBytes),
    VEK_TEST_ROW("ButtonWidget", true, 65, 65, 0, 4, "06bc67b9-b576-4d0d-afe5-6a4d87ae20ce", kWidgetSets,
                 kButtonWidgetBytes),
    VEK_TEST_ROW("ComboBoxWidget", true, 40, 40, 0, 4, "890b6d90-8be5-4aa1-95a0-1d5990d6c8db", kWidgetSets | kPathPair,
                 kComboBoxWidgetBytes),
    VEK_TEST_ROW_NO_BYTES("DockingLayoutWidget", true, 10, 10, 0, 4, "ecdc9f1d-f631-49da-ba91-52d8a0ad86a2",
                          kWidgetSets),
    VEK_TEST_ROW("FormWindowWidget", true, 32, 32, 0, 4, "89ab00de-005b-4f10-8156-e084931b8940", kWidgetSets,
                 kFormWindowWidgetBytes),
    VEK_TEST_ROW("FrameWindowWidget", true, 24, 24, 0, 4, "1ebf5d00-4034-4db9-a88e-aa02aad63a2e", kWidgetSets,
                 kFrameWindowWidgetBytes),
    VEK_TEST_ROW_NO_BYTES("FrameBoxWidget", true, 20, 20, 0, 4, "fc87271f-482f-413d-a241-55afc96fa4a7", kWidgetSets),
    VEK_TEST_ROW("MdiClientWidget", true, 9, 1, 0, 4, "035bf6fb-2032-4aae-8a64-340a437d9d40", kWidgetSets,
                 kMdiClientWidgetBytes),
    VEK_TEST_ROW("PictureBoxWidget", true, 18, 18, 0, 4, "5bdb7bd5-3b67-4611-9a12-6083f7dc34e7", kWidgetSets,
                 kPictureBoxWidgetBytes),
    VEK_TEST_ROW("ProgressBarWidget", true, 19, 1, 0, 4, "0b400897-0c9e-4788-8506-8bf1f51c32bc", kWidgetSets,
                 kProgressBarWidgetBytes),
    VEK_TEST_ROW("ScrollBarWidget", true, 20, 20, 0, 4, "c5e5e037-0881-41fd-981a-0ca64fa57d48",
                 kWidgetSets | kPathPair, kScrollBarWidgetBytes),
    VEK_TEST_ROW("ScrollClientAreaWidget", true, 33, 33, 9, 4, "692a8d91-0bf7-48af-adae-1c83ee7dd606", kWidgetSets,
                 kScrollClientAreaWidgetBytes),
    VEK_TEST_ROW_NO_BYTES("SeparatorWidget", true, 1, 1, 0, 4, "bd98aabb-98f1-4c6c-80f6-b2ea57467aef", kWidgetSets),
    VEK_TEST_ROW("TextBoxWidget", true, 119, 101, 4, 4, "95204b50-7c2c-42cd-8f2f-b2a96b1afe4c",
                 kWidgetSets | kPathPair, kTextBoxWidgetBytes),
    VEK_TEST_ROW("NumberBoxWidget", true, 7, 7, 0, 4, "9a979828-638a-41df-840b-25c1f887fdfe",
                 kWidgetSets | kPathPair | kTextBoxThree, kNumberBoxWidgetBytes),
    VEK_TEST_ROW_NO_BYTES("ToolBarWidget", true, 12, 12, 0, 4, "1e9078a3-9178-462f-9a4c-e7174e165cc8", kWidgetSets),
    VEK_TEST_ROW("ListViewWidget", true, 161, 160, 1, 4, "d6cfdd2c-7a98-44ac-85ac-0edba8ec9dee", kWidgetSets,
                 kListViewWidgetBytes),
    VEK_TEST_ROW_NO_BYTES("TreeViewWidget", true, 3, 3, 0, 4, "eb389047-2cdc-445d-a992-3f183990ed30", kWidgetSets),
    VEK_TEST_ROW("ExpressionNodeViewWidget", true, 13, 13, 0, 4, "5430939d-dc9d-408a-bf48-35e18efbcadc", kWidgetSets,
                 kExpressionNodeViewWidgetBytes),
    VEK_TEST_ROW("TableWidget", true, 8, 1, 0, 4, "c2ede656-2405-4198-8f12-bff97ca27553", kWidgetSets,
                 kTableWidgetBytes),
    VEK_TEST_ROW_NO_BYTES("TabStripWidget", true, 1, 1, 0, 4, "1fe78829-85f5-4b7b-bb1d-88d150d38a66", kWidgetSets),
    VEK_TEST_ROW("MenuBoxWidget", true, 3, 3, 10, 4, "ce1ebf52-5fb2-43c2-876b-e894d5eddc87", kWidgetSets,
                 kMenuBoxWidgetBytes),
    VEK_TEST_ROW_NO_BYTES("PropertyViewWidget", true, 1, 1, 0, 4, "24107e24-96cc-4411-acc4-2f64756dd87c",
                          kWidgetSets),
    VEK_TEST_ROW("WidgetItem", true, 13, 13, 0, 5, "fd73408e-2558-4bb5-871e-f2709b062ca4", kItemSets | kPathPair,
                 kWidgetItemBytes),
    VEK_TEST_ROW("ListItem", true, 58, 58, 4, 5, "55b34867-ab57-4761-9a41-f43550fd6f5c", kItemSets | kItemFont,
                 kListItemBytes),
    VEK_TEST_ROW_NO_BYTES("TreeItem", true, 1, 1, 0, 5, "9228a512-40f6-4003-b2a5-42bb8355534f", kItemSets),
    VEK_TEST_ROW("ExpressionNodeItem", true, 13, 11, 0, 5, "b9eb9243-2215-4f76-b0cf-a2a61e3730b8", kItemSets,
                 kExpressionNodeItemBytes),
    VEK_TEST_ROW("TabPageItem", true, 5, 5, 0, 5, "cbe1a018-11f5-413b-ab35-87c20d178fd4", kItemSets,
                 kTabPageItemBytes),
    VEK_TEST_ROW_NO_BYTES("MenuItem", true, 3, 3, 2, 5, "fbfcd125-4856-4df6-b3ef-5401116a7131", kItemSets),
    VEK_TEST_ROW_NO_BYTES("PropertyItem", true, 1, 1, 0, 5, "96283e54-6e55-4bae-a071-5067f07b1e5c", kItemSets),
    VEK_TEST_ROW("BooleanPropertyItem", true, 3, 3, 0, 5, "f44de9e2-5430-4e30-881e-40c0451e5614", kItemSets,
                 kBooleanPropertyItemBytes),
    VEK_TEST_ROW("NumberPropertyItem", true, 17, 17, 0, 5, "96c1d5b0-e1f1-452e-aded-ec4ccbcb738c", kItemSets,
                 kNumberPropertyItemBytes),
    VEK_TEST_ROW("TextPropertyItem", true, 5, 5, 0, 5, "0371d1f4-602c-4ebd-9025-6e6b9b7085b0", kItemSets,
                 kTextPropertyItemBytes),
    VEK_TEST_ROW("ListPropertyItem", true, 13, 13, 0, 5, "1d03daba-4f38-4a55-802b-c7f39762c158", kItemSets,
                 kListPropertyItemBytes),
    VEK_TEST_ROW("WidgetColumn2D", true, 13, 13, 0, 4, "df6e6d8f-ce76-4aa9-92e7-fc36476ef7b9",
                 kObjectSet | kPathPair | kColumnPair, kWidgetColumn2DBytes),
    VEK_TEST_ROW_NO_BYTES("ListColumn2D", true, 59, 59, 0, 4, "db3ee1f2-05cf-43ab-9e80-a401ac8a5fff",
                          kObjectSet | kColumnPair),
    VEK_TEST_ROW_NO_BYTES("GuiPage", true, 1, 1, 0, 4, "660eebc0-0096-48e2-aa5f-93c476485a84", kObjectSet),
};

#undef VEK_TEST_ROW
#undef VEK_TEST_ROW_NO_BYTES

// Compares the whole stem, case included: "ListItem" finds its row, while "WListItem" finds none.
// The result points into the constant table, so it stays valid for the whole program and is never
// to be freed.
constexpr const InterfaceRow* findRow(std::string_view p_stem)
{
    // The reference matters: with a copy of the row, the address returned below would be that of a
    // local variable that is gone after the return.
    for (const InterfaceRow& row : kInterfaceRows) {
        if (row.m_stem == p_stem) {
            return &row;
        }
    }
    // An unknown stem ends here, so a caller has to test the result before dereferencing it to
    // pass the row to takesByte.
    return nullptr;
}

// Whether the p-th integer or pointer argument of the k-th added operation
// of p_row takes a one-byte unsigned value.
constexpr bool takesByte(const InterfaceRow& p_row, uint32_t p_operation, uint32_t p_argument)
{
    // A row without places has a count of 0, so its null m_bytes is not indexed and the answer is
    // false.
    for (size_t i = 0; i < p_row.m_byteCount; ++i) {
        // Both numbers have to match in the same entry. For Widget, operation 31 with argument 3
        // is listed, but 31 with 1 is not, although each number occurs somewhere in the list.
        if (p_row.m_bytes[i].m_operation == p_operation && p_row.m_bytes[i].m_argument == p_argument) {
            return true;
        }
    }
    // False means just that the pair is not listed. The numbers are not checked against m_added,
    // so an operation the interface does not have, or a position counted from 0, gives false as
    // well.
    return false;
}

}  // namespace vek_test_gui_widgets

#endif
