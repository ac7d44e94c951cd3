// The item element stored and read back in the four encodings: every
// stored property of its style set after the 2D element's fields, nothing
// of the run-time members (cells, focus, tree lines) nor of the visual.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/gui_items/vek_test_gui_item_style_record.h"
#include "vek_project/elements2d/vek_item_element_2d.h"
#include "vek_project/elements2d/vek_test_element_2d_kinds.h"
#include "vek_project/shapes/vek_test_shape_elements_3d.h"

namespace test_item_element_2d_storage {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};
// Found nowhere in a stored element unless a cell were stored.
const char* const kCellName = "cellNameQx7";
const char* const kCellText = "cellTextZw4";

template <typename T>
void fillItem(ItemElement2D<T>* p_item)
{
    p_item->setName(String("stored item"));
    GuiItemStyleSet* style = p_item->getMutableItemStyle();
    changeEveryStoredMember(*style);
    changeRunTimeMembers(*style);
    GuiItemCellData cell;
    cell.name = String(kCellName);
    cell.text = String(kCellText);
    cell.progress = 0.5f;
    style->cells.pushBack(cell);
    style->cells.pushBack(cell);
    GraphicsAttribute* fill = new GraphicsAttribute();
    p_item->setGraphicsAttribute(0, fill);
    fill->release();
    p_item->getItemVisual()->getChild(2);
}

}  // namespace

template <typename T>
class ItemElement2DStorageTest : public testing::Test {
protected:
    ElementSetup m_setup;
};

using NumberTypes = testing::Types<float, double>;
TYPED_TEST_SUITE(ItemElement2DStorageTest, NumberTypes);

// The stored properties and the 2D element's fields come back; the read
// element has no cells, no focus and a fresh visual, and its run-time
// members are a new set's. A read over an element with cells of its own
// clears them first.
TYPED_TEST(ItemElement2DStorageTest, StoredPropertiesComeBackAndCellsStayOut)
{
    Owned<ItemElement2D<TypeParam>> item(new ItemElement2D<TypeParam>());
    fillItem(item.get());
    const GuiItemStyleSet defaults;
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        const std::string stored = savedText(item.get(), encoding);
        EXPECT_EQ(std::string::npos, stored.find(kCellName));
        EXPECT_EQ(std::string::npos, stored.find(kCellText));
        Owned<ItemElement2D<TypeParam>> read(loadedAs<ItemElement2D<TypeParam>>(stored, encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        EXPECT_STREQ("stored item", read->getName().getData());
        EXPECT_NE(nullptr, read->getGraphicsAttribute(0));
        const GuiItemStyleSet& style = *read->getItemStyle();
        EXPECT_EQ("", GuiItemStyleComparison().difference(*item->getItemStyle(), style));
        EXPECT_EQ(0u, style.cells.getSize());
        EXPECT_EQ(0, style.focused);
        EXPECT_EQ(defaults.treeDepth, style.treeDepth);
        EXPECT_EQ(0u, style.treeLineLevels.getSize());
        EXPECT_TRUE(style.contentRect == defaults.contentRect);
        EXPECT_EQ(0u, read->getItemVisual()->getChildCount());

        // Read in place over a filled element (as the text encodings allow):
        // its cells and visual children go.
        if (std::string(encoding) == "raw" || std::string(encoding) == "vbf") {
            continue;
        }
        Owned<ItemElement2D<TypeParam>> over(new ItemElement2D<TypeParam>());
        fillItem(over.get());
        over->getMutableItemStyle()->text = String("replaced");
        ASSERT_EQ(1, readInPlace(over.get(), stored, encoding)) << this->m_setup.logText();
        EXPECT_EQ("", GuiItemStyleComparison().difference(*item->getItemStyle(), *over->getItemStyle()));
        EXPECT_EQ(0u, over->getItemStyle()->cells.getSize());
        EXPECT_EQ(0, over->getItemStyle()->focused);
        EXPECT_EQ(0u, over->getItemVisual()->getChildCount());
    }
}

}  // namespace test_item_element_2d_storage
