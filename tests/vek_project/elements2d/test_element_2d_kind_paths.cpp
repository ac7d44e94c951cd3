// The member paths of the 2D drawing elements: the attribute heads and what
// the rest of the path does, the text element's and the client area's
// members, the docking layout's separators and thickness, with their
// warnings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_project/elements2d/vek_test_element_2d_kinds.h"

namespace test_element_2d_kind_paths {

using namespace vek;
using namespace vek_test;

namespace {

// The one warning line logged since the capture began, or a note that there
// was none or more.
std::string theWarning()
{
    if (loggedLines().size() != 1) {
        return std::to_string(loggedLines().size()) + " lines";
    }
    const LoggedLine& line = loggedLines()[0];
    EXPECT_EQ("project", line.m_module);
    EXPECT_EQ(LOG_LEVEL_WARN, line.m_level);
    EXPECT_EQ(0, line.m_echo);
    return line.m_message;
}

// Sets the value by path through the object model and releases it.
bool_t setByPath(IObject* p_object, const char* p_path, VariableValue* p_value)
{
    const bool_t set = p_object->setVariableValue(String(p_path), p_value);
    p_value->release();
    return set;
}

struct HeadCase {
    const char* m_name;
    std::function<IElement*()> m_create;
    bool m_getterWarns;
    // Names the class stores but does not reach by path.
    std::vector<const char*> m_unreachable;
};

}  // namespace

// "graphicsAttributes[fill]" and "graphicsAttributes[stroke]" hand the rest
// of the path, dots included, to the attribute in slot 0 or 1. Without one
// the getter gives null (the text element with a warning) and the setter
// false with a warning. A head that differs in a letter's case, and every
// other head, goes to the 2D element whole.
TEST(Element2DKindPathTest, AttributeHeadsLeadIntoTheAttributes)
{
    ElementSetup setup;
    const std::vector<HeadCase> cases = {
        {"ShapeElement2D{float}", [] { return new ShapeElement2D<float>(); }, false, {}},
        {"CircleElement2D{double}", [] { return new CircleElement2D<double>(); }, false, {"circle", "segments"}},
        {"RectangleElement2D{float}",
         [] { return new RectangleElement2D<float>(); },
         false,
         {"roundedRectangle", "widthSegments"}},
        {"LineElement2D{float}", [] { return new LineElement2D<float>(); }, false, {"skew", "bezier", "cropRect"}},
        {"RectElement2D{double}", [] { return new RectElement2D<double>(); }, false, {"cropRect"}},
        {"ClientAreaElement2D{float}", [] { return new ClientAreaElement2D<float>(); }, false, {"cropRect"}},
        {"FramedRectElement2D{double}",
         [] { return new FramedRectElement2D<double>(); },
         false,
         {"cropRect", "outerRect"}},
        {"TextElement2D{float}", [] { return new TextElement2D<float>(); }, true, {}},
        {"ItemElement2D{double}", [] { return new ItemElement2D<double>(); }, false, {}},
    };
    for (const HeadCase& item : cases) {
        SCOPED_TRACE(item.m_name);
        Owned<IElement> element(item.m_create());
        {
            LogCapture capture;
            EXPECT_EQ(-1, referenceType(element.get(), "graphicsAttributes[fill]"));
            EXPECT_EQ(item.m_getterWarns ? "Unable to find 'fill' attribute" : "0 lines", theWarning());
        }
        {
            LogCapture capture;
            EXPECT_EQ(0, element->setVariableValueByPath(String("graphicsAttributes[stroke].x"), nullptr));
            EXPECT_EQ("Unable to find 'stroke' attribute", theWarning());
        }
        for (const char* name : item.m_unreachable) {
            EXPECT_EQ(-1, referenceType(element.get(), name)) << name;
        }
        EXPECT_EQ(VEK_VARIABLE_EXT_RECT_FLOAT + (std::string(item.m_name).find("double") != std::string::npos ? 1 : 0),
                  referenceType(element.get(), "boundary"));

        PathNotingAttribute* fill = new PathNotingAttribute();
        PathNotingAttribute* stroke = new PathNotingAttribute();
        element->setGraphicsAttribute(0, fill);
        element->setGraphicsAttribute(1, stroke);
        fill->release();
        stroke->release();
        EXPECT_EQ(VEK_VARIABLE_UINT32, referenceType(element.get(), "graphicsAttributes[fill]"));
        EXPECT_EQ(VEK_VARIABLE_UINT32, referenceType(element.get(), "graphicsAttributes[stroke].material.color.r"));
        EXPECT_EQ(-1, referenceType(element.get(), "graphicsAttributes[Fill]"));
        stroke->m_setAnswer = 0;
        EXPECT_EQ(1, setByPath(element.get(), "graphicsAttributes[fill].a",
                               vek_createVariableValueUInt32(String("a"), 1)));
        EXPECT_EQ(0, element->setVariableValueByPath(String("graphicsAttributes[stroke].b.c"), nullptr));
        EXPECT_EQ(fill->m_paths, (std::vector<std::string>{"get ", "set a"}));
        EXPECT_EQ(stroke->m_paths, (std::vector<std::string>{"get material.color.r", "set b.c"}));
    }
}

// The text element's heads and the type of the reference each gives; with
// a rest only the values with members of their own answer (and the
// indentation, which ignores it). Members are set through those references.
TEST(Element2DKindPathTest, TextElementMembersByName)
{
    ElementSetup setup;
    Owned<TextElement2D<double>> text(new TextElement2D<double>());
    const std::vector<std::pair<const char*, int>> cases = {
        {"text", VEK_VARIABLE_STRING},
        {"text.length", -1},
        {"indentation", VEK_VARIABLE_INT32},
        {"indentation.anything", VEK_VARIABLE_INT32},
        {"font", -1},
        {"font.size", VEK_VARIABLE_FLOAT},
        {"font.nothing", -1},
        {"page", -1},
        {"page.ellipsisLength", VEK_VARIABLE_UINT32},
        {"cropRect", VEK_VARIABLE_RECT_DOUBLE},
        {"cropRect.width", VEK_VARIABLE_DOUBLE},
        {"textByRef", VEK_VARIABLE_STRING_REFERENCE},
        {"textByRef.x", -1},
        {"tempSolvedRect", VEK_VARIABLE_RECT_DOUBLE},
        {"tempSolvedRect.y", VEK_VARIABLE_DOUBLE},
        {"tempSolvedTransform", VEK_VARIABLE_MATRIX3x3_DOUBLE},
        {"tempMaxTextWidth", VEK_VARIABLE_UINT32},
        {"tempScreenLines", VEK_VARIABLE_UINT32},
        {"tempScreenLines.x", -1},
        {"tempTotalLines", VEK_VARIABLE_UINT32},
        {"tempCursorXPositionInScreenCoords", VEK_VARIABLE_DOUBLE},
        {"tempCursorYPositionInScreenCoords", VEK_VARIABLE_DOUBLE},
        {"tempCursorXPositionInRelativeCoords", VEK_VARIABLE_DOUBLE},
        {"tempCursorYPositionInRelativeCoords", VEK_VARIABLE_DOUBLE},
        {"tempCursorYPositionInLines", VEK_VARIABLE_UINT32},
        {"tempCursorFeedback", VEK_VARIABLE_UINT8},
        {"tempPointerOnCharInBytes", VEK_VARIABLE_UINT32},
        {"tempPointerFeedback", VEK_VARIABLE_UINT8},
        {"Text", -1},
    };
    for (const auto& [path, type] : cases) {
        EXPECT_EQ(type, referenceType(text.get(), path)) << path;
    }
    Owned<TextElement2D<float>> single(new TextElement2D<float>());
    EXPECT_EQ(VEK_VARIABLE_RECT_FLOAT, referenceType(single.get(), "tempSolvedRect"));
    EXPECT_EQ(VEK_VARIABLE_FLOAT, referenceType(single.get(), "tempCursorYPositionInRelativeCoords"));
    EXPECT_EQ(VEK_VARIABLE_MATRIX3x3_FLOAT, referenceType(single.get(), "tempSolvedTransform"));

    EXPECT_EQ(1, setByPath(text.get(), "text", vek_createVariableValueString(String("text"), String("score 12"))));
    EXPECT_STREQ("score 12", text->getText().getData());
    EXPECT_EQ(1, setByPath(text.get(), "tempScreenLines", vek_createVariableValueUInt32(String("lines"), 4)));
    EXPECT_EQ(4u, text->getTextElement2DReserved()->getTempScreenLines());
    EXPECT_EQ(1, setByPath(text.get(), "font.size", vek_createVariableValueFloat(String("size"), 20.5f)));
    EXPECT_EQ(20.5f, text->getFont().size);

    // The four attribute heads, each of which warns when its slot is empty.
    const char* const heads[4] = {"fill", "stroke", "cursor", "selection"};
    for (uint32_t slot = 0; slot < 4; ++slot) {
        const std::string head = std::string("graphicsAttributes[") + heads[slot] + "]";
        {
            LogCapture capture;
            EXPECT_EQ(-1, referenceType(text.get(), (head + ".x").c_str()));
            EXPECT_EQ(std::string("Unable to find '") + heads[slot] + "' attribute", theWarning());
        }
        PathNotingAttribute* attribute = new PathNotingAttribute();
        text->setGraphicsAttribute(slot, attribute);
        attribute->release();
        EXPECT_EQ(VEK_VARIABLE_UINT32, referenceType(text.get(), (head + ".x").c_str()));
        EXPECT_EQ(1, text->setVariableValueByPath(String((head + ".y").c_str()), nullptr));
        EXPECT_EQ(attribute->m_paths, (std::vector<std::string>{"get x", "set y"}));
    }
}

// The offset and the three sizes whole or by member; other heads are the
// rect element's, the attribute heads included.
TEST(Element2DKindPathTest, ClientAreaMembersByName)
{
    ElementSetup setup;
    Owned<ClientAreaElement2D<float>> area(new ClientAreaElement2D<float>());
    const std::vector<std::pair<const char*, int>> cases = {
        {"offsetPosition", VEK_VARIABLE_VECTOR2_FLOAT},
        {"offsetPosition.x", VEK_VARIABLE_FLOAT},
        {"containerSizeOnScreen", VEK_VARIABLE_RECT_SIZE_FLOAT},
        {"maxUnderContainerSize.width", VEK_VARIABLE_FLOAT},
        {"maxOverContainerSize.height", VEK_VARIABLE_FLOAT},
        {"maxOverContainerSize.depth", -1},
        {"offsetposition", -1},
    };
    for (const auto& [path, type] : cases) {
        EXPECT_EQ(type, referenceType(area.get(), path)) << path;
    }
    Owned<ClientAreaElement2D<double>> wide(new ClientAreaElement2D<double>());
    EXPECT_EQ(VEK_VARIABLE_VECTOR2_DOUBLE, referenceType(wide.get(), "offsetPosition"));
    EXPECT_EQ(VEK_VARIABLE_RECT_SIZE_DOUBLE, referenceType(wide.get(), "maxUnderContainerSize"));

    EXPECT_EQ(1, setByPath(area.get(), "maxOverContainerSize.height",
                           vek_createVariableValueFloat(String("height"), 7.5f)));
    EXPECT_EQ(7.5f, area->getClientAreaElement2DReserved()->getMaxOverContainerSize().height);
    EXPECT_EQ(1, setByPath(area.get(), "offsetPosition.y", vek_createVariableValueFloat(String("y"), -3.0f)));
    EXPECT_EQ(-3.0f, area->getOffsetPosition().y);
}

// A separator by its index, whole (the rest is not looked at), with a
// warning past the end; the thickness with no rest; setting past the end
// grows the list to the index, up to index 65,535.
TEST(Element2DKindPathTest, DockingLayoutSeparatorsAndThickness)
{
    ElementSetup setup;
    Owned<DockingLayoutElement2D<float>> layout(new DockingLayoutElement2D<float>());
    layout->getMutableHSeparators().resize(2);
    layout->getMutableHSeparators().getData()[1] = ExtPositionY<float>(40.0f, 3);
    {
        LogCapture capture;
        EXPECT_EQ(-1, referenceType(layout.get(), "hSeparators[3]"));
        EXPECT_EQ("Unable to get reference. The size of hSeparators is 2 and required position: 3 is out of range",
                  theWarning());
    }
    {
        LogCapture capture;
        EXPECT_EQ(-1, referenceType(layout.get(), "vSeparators[0]"));
        EXPECT_EQ("Unable to get reference. The size of vSeparators is 0 and required position: 0 is out of range",
                  theWarning());
    }
    {
        LogCapture capture;
        EXPECT_EQ(-1, referenceType(layout.get(), "thickness.x"));
        EXPECT_EQ(VEK_VARIABLE_FLOAT, referenceType(layout.get(), "thickness"));
        EXPECT_EQ(VEK_VARIABLE_EXT_RECT_FLOAT, referenceType(layout.get(), "boundary"));
        EXPECT_EQ("0 lines", theWarning());
    }
    VariableReference* entry = layout->getVariableReferenceByPath(String("hSeparators[1].y"));
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(VEK_VARIABLE_EXT_POSITION_Y_FLOAT, entry->getType());
    EXPECT_EQ(static_cast<void*>(&layout->getMutableHSeparators().getData()[1]), entry->getValuePointer());
    delete entry;

    // Set at index 4 of an empty list: five entries, four of them zero.
    EXPECT_EQ(1, setByPath(layout.get(), "vSeparators[4]",
                           vek_createVariableValueExtPositionXFloat(String("v"), ExtPositionX<float>(12.5f, 2))));
    const Array<ExtPositionX<float>>& vertical = layout->getVSeparators();
    ASSERT_EQ(5u, vertical.getSize());
    for (size_t index = 0; index < 4; ++index) {
        EXPECT_TRUE(vertical.m_data[index] == ExtPositionX<float>()) << index;
    }
    EXPECT_TRUE(vertical.m_data[4] == ExtPositionX<float>(12.5f, 2));
    EXPECT_EQ(1, setByPath(layout.get(), "thickness", vek_createVariableValueFloat(String("t"), 6.0f)));
    EXPECT_EQ(6.0f, layout->getThickness());

    // Far indices and the pattern itself are refused; the lists stay.
    {
        LogCapture capture;
        EXPECT_EQ(0, layout->setVariableValueByPath(String("vSeparators[65536]"), nullptr));
        EXPECT_EQ("Position 65536 of vSeparators refused: separators end before 65536", theWarning());
    }
    {
        LogCapture capture;
        EXPECT_EQ(0, layout->setVariableValueByPath(String("hSeparators[i]"), nullptr));
        EXPECT_EQ(-1, referenceType(layout.get(), "vSeparators[i]"));
        ASSERT_EQ(2u, loggedLines().size());
        EXPECT_EQ("The path hSeparators[i] names no separator", loggedLines()[0].m_message);
        EXPECT_EQ("The path vSeparators[i] names no separator", loggedLines()[1].m_message);
    }
    EXPECT_EQ(5u, layout->getVSeparators().getSize());
    EXPECT_EQ(2u, layout->getHSeparators().getSize());
    // An index beyond 32 bits is no separator index: the 2D element's.
    EXPECT_EQ(-1, referenceType(layout.get(), "hSeparators[4294967296]"));
}

}  // namespace test_element_2d_kind_paths
