// The item element: its style set by path, the state icons as texture
// references and their remapping, copies and clones of the style set and
// its cells, clearing, the changed flag, the wrapper, and what the cells
// and the visual hold.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/gui_items/vek_test_gui_item_style_record.h"
#include "vek_common/shapes/vek_w_item_element_2d.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_project/elements2d/vek_item_element_2d.h"
#include "vek_project/elements2d/vek_test_element_2d_kinds.h"

namespace test_item_element_2d {

using namespace vek;
using namespace vek_test;

namespace {

GUID_t guidOf(uint8_t p_seed)
{
    GUID_t guid{};
    for (uint32_t byte = 0; byte < 16; ++byte) {
        guid.m_bytes[byte] = static_cast<uint8_t>(p_seed + byte);
    }
    return guid;
}

GuiItemCellData cellOf(const char* p_name, const char* p_text)
{
    GuiItemCellData cell;
    cell.name = String(p_name);
    cell.text = String(p_text);
    cell.kind = kGuiCellKindIconStrip;
    cell.images.pushBack(ResourceID(guidOf(0x40), 3));
    cell.images.pushBack(ResourceID(guidOf(0x50), 4));
    cell.icons[2] = ResourceID(guidOf(0x60), 5);
    return cell;
}

// An object that counts its live instances.
class LiveObject : public WObject {
public:
    LiveObject()
    {
        initObjectInterface();
        ++s_alive;
    }
    ~LiveObject() override { --s_alive; }
    static inline int s_alive = 0;
};

// A new live object held by p_cell's widget template alone.
void holdLiveObject(GuiItemCellData& p_cell, uint8_t p_seed)
{
    LiveObject* object = new LiveObject();
    p_cell.widgetTemplate.setObject(object, guidOf(static_cast<uint8_t>(0x70 + p_seed)));
    object->release();
}

}  // namespace

class ItemElement2DTest : public testing::Test {
protected:
    ElementSetup m_setup;
};

// A name that is no attribute head goes to the style set first: the
// reference points into it. Setting by path is the 2D element's alone (it
// knows no such name); the object model then sets the member through the
// reference. Names neither knows give nothing; the 2D element's own names
// still answer.
TEST_F(ItemElement2DTest, StylePropertiesByPathReachTheStyleSet)
{
    Owned<ItemElement2D<float>> item(new ItemElement2D<float>());
    VariableReference* reference = item->getVariableReferenceByPath(String("Progress_Offset"));
    ASSERT_NE(nullptr, reference);
    EXPECT_EQ(VEK_VARIABLE_FLOAT, reference->getType());
    EXPECT_EQ(&item->getMutableItemStyle()->progressOffset, reference->getValuePointer());
    delete reference;
    EXPECT_EQ(VEK_VARIABLE_FLOAT, referenceType(item.get(), "Item_Font.size"));
    EXPECT_EQ(VEK_VARIABLE_EXT_RECT_FLOAT, referenceType(item.get(), "boundary"));
    EXPECT_EQ(-1, referenceType(item.get(), "progress_offset"));

    Owned<Element2D<float>> plain(new Element2D<float>());
    VariableValue* value = vek_createVariableValueFloat(String("offset"), 0.75f);
    EXPECT_EQ(plain->setVariableValueByPath(String("Progress_Offset"), value),
              item->setVariableValueByPath(String("Progress_Offset"), value));
    EXPECT_EQ(0.0f, item->getItemStyle()->progressOffset);
    EXPECT_EQ(1, item->setVariableValue(String("Progress_Offset"), value));
    EXPECT_EQ(0.75f, item->getItemStyle()->progressOffset);
    value->release();

    // Behind an attribute head only the attribute answers, even for a name
    // of the style set.
    PathNotingAttribute* fill = new PathNotingAttribute();
    item->setGraphicsAttribute(0, fill);
    fill->release();
    EXPECT_EQ(VEK_VARIABLE_UINT32, referenceType(item.get(), "graphicsAttributes[fill].Progress_Offset"));
    EXPECT_EQ(fill->m_paths, (std::vector<std::string>{"get Progress_Offset"}));
}

// Only icons with a GUID are reported, each under "Textures", whatever the
// flag; a map changes the GUIDs it names and keeps every sub-image id.
TEST_F(ItemElement2DTest, StateIconsAreTextureReferencesAndRemapped)
{
    Owned<ItemElement2D<double>> item(new ItemElement2D<double>());
    HashMultiSet<String, GUID_t> none;
    item->collectResourceGUIDReferences(1, none);
    EXPECT_EQ(0u, none.getSize());

    GuiItemStyleSet* style = item->getMutableItemStyle();
    style->icons[kGuiItemIconNormal] = ResourceID(guidOf(1), 7);
    style->icons[kGuiItemIconSelectedGray] = ResourceID(guidOf(2), 9);
    style->icons[kGuiItemIconMouseOn].m_subDataID = 4;
    for (bool_t recursive : {bool_t(0), bool_t(1)}) {
        HashMultiSet<String, GUID_t> references;
        item->collectResourceGUIDReferences(recursive, references);
        EXPECT_EQ(1u, references.getSize());
        HashMultiSet<String, GUID_t>::iterator textures = references.find(String("Textures"));
        ASSERT_NE(references.end(), textures);
        EXPECT_EQ(2u, textures->m_values.getSize());
        EXPECT_TRUE(textures->m_values.contains(guidOf(1)));
        EXPECT_TRUE(textures->m_values.contains(guidOf(2)));
    }

    HashMap<GUID_t, GUID_t> map;
    map.insert(guidOf(1), guidOf(9));
    map.insert(GUID_t{}, guidOf(8));
    item->replaceGUIDsWhereAvailable(1, map);
    EXPECT_TRUE(style->icons[kGuiItemIconNormal].m_guid == guidOf(9));
    EXPECT_EQ(7u, style->icons[kGuiItemIconNormal].m_subDataID);
    EXPECT_TRUE(style->icons[kGuiItemIconSelectedGray].m_guid == guidOf(2));
    EXPECT_EQ(9u, style->icons[kGuiItemIconSelectedGray].m_subDataID);
    EXPECT_TRUE(style->icons[kGuiItemIconMouseOn].m_guid == GUID_t{});
    EXPECT_EQ(4u, style->icons[kGuiItemIconMouseOn].m_subDataID);
}

// A clone and a copy take every member of the style set, the cells deeply,
// with the focused flag cleared, and a fresh visual; a copy over an element
// gives up its own cells; a copy from the element itself changes nothing.
TEST_F(ItemElement2DTest, CopiesHaveTheirOwnCellsAndNoFocus)
{
    Owned<ItemElement2D<float>> source(new ItemElement2D<float>());
    GuiItemStyleSet* style = source->getMutableItemStyle();
    changeEveryStoredMember(*style);
    style->focused = 1;
    style->cells.pushBack(cellOf("name", "Alpha"));
    style->cells.pushBack(cellOf("size", "12 kB"));
    source->getItemVisual()->getChild(1);

    Owned<IObject> cloned(source->clone());
    ItemElement2D<float>* clone = dynamic_cast<ItemElement2D<float>*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    const GuiItemStyleSet& copied = *clone->getItemStyle();
    EXPECT_EQ("", GuiItemStyleComparison().difference(*style, copied));
    EXPECT_EQ(0, copied.focused);
    EXPECT_EQ(1, style->focused);
    EXPECT_EQ(0u, clone->getItemVisual()->getChildCount());
    ASSERT_EQ(2u, copied.cells.getSize());
    EXPECT_NE(style->cells.m_data, copied.cells.m_data);
    EXPECT_STREQ("12 kB", copied.cells.m_data[1].text.getData());
    ASSERT_EQ(2u, copied.cells.m_data[0].images.getSize());
    EXPECT_NE(style->cells.m_data[0].images.m_data, copied.cells.m_data[0].images.m_data);
    EXPECT_EQ(4u, copied.cells.m_data[0].images.m_data[1].m_subDataID);
    EXPECT_TRUE(copied.cells.m_data[0].icons[2].m_guid == guidOf(0x60));

    clone->getMutableItemStyle()->cells.m_data[0].text = String("Beta");
    clone->getMutableItemStyle()->cells.m_data[0].images.m_data[0].m_subDataID = 99;
    EXPECT_STREQ("Alpha", style->cells.m_data[0].text.getData());
    EXPECT_EQ(3u, style->cells.m_data[0].images.m_data[0].m_subDataID);

    Owned<ItemElement2D<float>> target(new ItemElement2D<float>());
    for (int cell = 0; cell < 5; ++cell) {
        target->getMutableItemStyle()->cells.pushBack(cellOf("old", "old"));
    }
    target->copyFromSameClass(source.get());
    EXPECT_EQ(2u, target->getItemStyle()->cells.getSize());
    EXPECT_STREQ("Alpha", target->getItemStyle()->cells.m_data[0].text.getData());
    EXPECT_EQ(0, target->getItemStyle()->focused);

    source->copyFromSameClass(source.get());
    EXPECT_EQ(1, style->focused);
    EXPECT_EQ(2u, style->cells.getSize());
    EXPECT_EQ(2u, source->getItemVisual()->getChildCount());
}

// Clear brings back the default style set and a fresh visual, keeping the
// 2D element's cleared state too.
TEST_F(ItemElement2DTest, ClearRestoresTheDefaultsAndResetsTheVisual)
{
    Owned<ItemElement2D<double>> item(new ItemElement2D<double>());
    changeEveryStoredMember(*item->getMutableItemStyle());
    changeRunTimeMembers(*item->getMutableItemStyle());
    item->setName(String("item"));
    GuiItemVisual2D* visual = item->getItemVisual();
    visual->getChild(3);
    GuiItemCaptionData data;
    data.text = String("Caption");
    visual->update(item->getItemStyle()->styles, 0, data, nullptr);
    ASSERT_EQ(1, visual->hasCaptionData());

    item->clear();
    const GuiItemStyleSet defaults;
    EXPECT_EQ("", GuiItemStyleComparison().difference(defaults, *item->getItemStyle()));
    EXPECT_FALSE(hasChangedRunTimeMembers(*item->getItemStyle()));
    EXPECT_EQ(0u, item->getItemStyle()->cells.getSize());
    EXPECT_EQ(visual, item->getItemVisual());
    EXPECT_EQ(0u, visual->getChildCount());
    EXPECT_EQ(0, visual->hasCaptionData());
    Owned<ItemElement2D<double>> fresh(new ItemElement2D<double>());
    EXPECT_STREQ(fresh->getName().getData(), item->getName().getData());
}

// setItemStyle copies the set in and marks the top-level object changed;
// writing in place marks nothing. Through the wrapper the implementation
// comes from the factory and the wrapper is the object marked.
TEST_F(ItemElement2DTest, SettingTheStyleMarksTheTopLevelObjectChanged)
{
    Owned<ItemElement2D<float>> item(new ItemElement2D<float>());
    item->setChanged(0);
    item->getMutableItemStyle()->kind = VEK_GUI_ITEM_PROGRESS;
    EXPECT_EQ(0, item->isChanged());
    GuiItemStyleSet style;
    style.text = String("Header");
    style.cells.pushBack(cellOf("name", "Name"));
    item->setItemStyle(style);
    EXPECT_EQ(1, item->isChanged());
    EXPECT_STREQ("Header", item->getItemStyle()->text.getData());
    EXPECT_EQ(1u, item->getItemStyle()->cells.getSize());
    EXPECT_EQ(style.kind, item->getItemStyle()->kind);
    item->setItemStyle(*item->getItemStyle());
    EXPECT_STREQ("Header", item->getItemStyle()->text.getData());

    for (bool isDouble : {false, true}) {
        IObject* wrapper = nullptr;
        IObject* implementation = nullptr;
        const GuiItemStyleSet* held = nullptr;
        if (isDouble) {
            WItemElement2D<double>* wrapped = new WItemElement2D<double>();
            wrapped->initObjectInterface();
            wrapped->setChanged(0);
            wrapped->m_interfaceItemElement2D->setChanged(0);
            wrapped->setItemStyle(style);
            held = wrapped->getItemStyle();
            EXPECT_EQ(held, wrapped->getMutableItemStyle());
            EXPECT_NE(nullptr, wrapped->getItemVisual());
            wrapper = wrapped;
            implementation = wrapped->m_interfaceItemElement2D;
        } else {
            WItemElement2D<float>* wrapped = new WItemElement2D<float>();
            wrapped->initObjectInterface();
            wrapped->setChanged(0);
            wrapped->m_interfaceItemElement2D->setChanged(0);
            wrapped->setItemStyle(style);
            held = wrapped->getItemStyle();
            EXPECT_EQ(held, wrapped->getMutableItemStyle());
            EXPECT_NE(nullptr, wrapped->getItemVisual());
            wrapper = wrapped;
            implementation = wrapped->m_interfaceItemElement2D;
        }
        SCOPED_TRACE(implementation->getClassName().getData());
        EXPECT_STREQ(isDouble ? "ItemElement2D{double}" : "ItemElement2D{float}",
                     implementation->getClassName().getData());
        EXPECT_STREQ("Header", held->text.getData());
        EXPECT_EQ(1, wrapper->isChanged());
        Owned<IObject> clone(wrapper->clone());
        ASSERT_NE(nullptr, clone.get());
        EXPECT_STREQ(implementation->getClassName().getData(), clone->getClassName().getData());
        wrapper->release();
    }
}

// The cells and the visual's children end with their element, whether
// cleared, copied over, read over or released; a cell's widget template
// holds its object until then, copies hold none.
TEST_F(ItemElement2DTest, CellsAndVisualPartsEndWithTheirElement)
{
    {
        Owned<ItemElement2D<float>> item(new ItemElement2D<float>());
        Array<GuiItemCellData>& cells = item->getMutableItemStyle()->cells;
        for (int cell = 0; cell < 3; ++cell) {
            cells.pushBack(cellOf("cell", "text"));
        }
        for (uint8_t cell = 0; cell < 3; ++cell) {
            holdLiveObject(cells.m_data[cell], cell);
        }
        EXPECT_EQ(3, LiveObject::s_alive);
        item->getItemVisual()->getChild(4)->getChild(2);
        Owned<IObject> clone(item->clone());
        Owned<ItemElement2D<float>> read(loadedAs<ItemElement2D<float>>(savedText(item.get(), "vbf"), "vbf"));
        ASSERT_NE(nullptr, read.get());
        read->getMutableItemStyle()->cells.pushBack(cellOf("x", "y"));
        read->getItemVisual()->getChild(1);
        read->copyFromSameClass(item.get());
        EXPECT_EQ(3, LiveObject::s_alive);

        item->clear();
        EXPECT_EQ(0, LiveObject::s_alive);
        item->getMutableItemStyle()->cells.pushBack(GuiItemCellData());
        holdLiveObject(item->getMutableItemStyle()->cells.m_data[0], 9);
        item->getItemVisual()->getChild(2);
        EXPECT_EQ(1, LiveObject::s_alive);
    }
    EXPECT_EQ(0, LiveObject::s_alive);
}

}  // namespace test_item_element_2d
