// Element drawing of the 2D graphics engine: which graphics attributes are
// usable, what each kind's command carries, the device path buffers kept in
// the shape elements, and the text feedback written back into the elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_graphics/attributes/vek_drawing_attribute.h"
#include "vek_graphics/engines/vek_test_graphics_engine_2d_fixture.h"

namespace test_element_drawing_2d {

using namespace vek;
using namespace vek_test;

const GUID_t kDerivedDrawingGUID = {{0xde, 0x71, 0x0e, 0xd3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}};

// A drawing attribute of a class of its own: not exactly DrawingAttribute.
class DerivedDrawingAttribute : public DrawingAttribute {
public:
    const GUID_t& getClassGUID() const override { return kDerivedDrawingGUID; }
};

class ElementDrawing2DTest : public ::testing::Test {
protected:
    template <class I>
    I* add()
    {
        I* element = m_fixture.adopt(vek_createObject<I>());
        GraphicsEngine2DFixture::show<float>(element);
        return element;
    }

    // Empties the scene's list (its references go) and the device's log.
    void reset()
    {
        m_fixture.m_scene->getScene2DReserved()->clearUnfoldedData();
        m_fixture.device().clearCalls();
        m_fixture.m_engine->m_associations.clear();
        m_fixture.m_engine->m_refused.clear();
    }

    GraphicsEngine2DFixture m_fixture;
};

// An attribute is usable when it is exactly a drawing attribute and its
// association succeeds; unusable ones are passed as null, and an element
// left without what its kind needs is not drawn.
TEST_F(ElementDrawing2DTest, OnlyExactAssociatedDrawingAttributesAreUsed)
{
    // Slots, fill to selection: D a drawing attribute, R one whose
    // association fails, X one of a derived class, M a material attribute,
    // - none. passed: the attributes the command got (1 for each slot).
    struct Case {
        const char* m_kind;
        const char* m_slots;
        const char* m_command;
        const char* m_passed;
    } cases[] = {
        {"circle", "-D", "cmdDraw2DPathBuffer", "01"}, {"circle", "MX", nullptr, ""},
        {"circle", "RR", nullptr, ""},                {"line", "D-", nullptr, ""},
        {"line", "DD", "cmdDraw2DLine", "01"},        {"rect", "RD", "cmdDraw2DRect", "01"},
        {"rect", "D", "cmdDraw2DRect", "10"},         {"text", "---D", "cmdDraw2DText", "0001"},
        {"text", "XDRD", "cmdDraw2DText", "0101"},
    };
    for (const Case& c : cases) {
        reset();
        const std::string kind = c.m_kind;
        IElement2D<float>* element = kind == "circle" ? static_cast<IElement2D<float>*>(add<ICircleElement2D<float>>())
                                     : kind == "line" ? static_cast<IElement2D<float>*>(add<ILineElement2D<float>>())
                                     : kind == "rect" ? static_cast<IElement2D<float>*>(add<IRectElement2D<float>>())
                                                      : static_cast<IElement2D<float>*>(add<ITextElement2D<float>>());
        for (uint32_t index = 0; c.m_slots[index] != 0; ++index) {
            IGraphicsAttribute* attribute = nullptr;
            switch (c.m_slots[index]) {
            case 'D':
            case 'R':
                attribute = m_fixture.giveAttribute(element, index);
                break;
            case 'X':
                attribute = new DerivedDrawingAttribute();
                break;
            case 'M':
                attribute = vek_createObject<IMaterialGraphicsAttribute>();
                break;
            default:
                continue;
            }
            if (c.m_slots[index] == 'R') {
                m_fixture.m_engine->m_refused.insert(dynamic_cast<IMaterialGraphicsAttribute*>(attribute));
            } else if (c.m_slots[index] != 'D') {
                element->setGraphicsAttribute(index, attribute);
                attribute->release();
            }
        }
        ASSERT_TRUE(m_fixture.drawFrame()) << kind << " " << c.m_slots;
        EXPECT_EQ(0, element->isGraphicsUpdateNeeded()) << kind << " " << c.m_slots;
        size_t draws = 0;
        for (const char* name : {"cmdDraw2DPathBuffer", "cmdDraw2DLine", "cmdDraw2DRect", "cmdDraw2DText"}) {
            draws += m_fixture.device().count(name);
        }
        if (c.m_command == nullptr) {
            EXPECT_EQ(0u, draws) << kind << " " << c.m_slots;
            continue;
        }
        ASSERT_EQ(1u, draws) << kind << " " << c.m_slots;
        const RecordedCall* call = m_fixture.device().find(c.m_command);
        ASSERT_NE(nullptr, call) << kind << " " << c.m_slots;
        const IDrawingAttribute* passed[4] = {call->m_fill, call->m_stroke, call->m_cursor, call->m_selection};
        for (uint32_t index = 0; c.m_passed[index] != 0; ++index) {
            const IGraphicsAttribute* attribute = element->getGraphicsAttribute(index);
            const IDrawingAttribute* expected =
                c.m_passed[index] == '1' ? dynamic_cast<const IDrawingAttribute*>(attribute) : nullptr;
            EXPECT_EQ(expected, passed[index]) << kind << " " << c.m_slots << " slot " << index;
        }
    }
    reset();
}

// Attributes are prepared fill to selection under their role names; fill
// and stroke take the element's scale, cursor and selection keep theirs.
TEST_F(ElementDrawing2DTest, FillAndStrokeTakeTheElementsScale)
{
    ITextElement2D<float>* text = add<ITextElement2D<float>>();
    GraphicsEngine2DFixture::show<float>(text, Matrix3x3<float>(), 2.5f);
    IDrawingAttribute* attributes[4];
    for (uint32_t index = 0; index < 4; ++index) {
        attributes[index] = m_fixture.giveAttribute(text, index);
    }
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(std::vector<std::string>({"fill", "stroke", "cursor", "selection"}),
              m_fixture.m_engine->m_associations);
    const double scales[4] = {2.5, 2.5, 1.0, 1.0};
    for (uint32_t index = 0; index < 4; ++index) {
        EXPECT_EQ(scales[index], attributes[index]->getDrawingAttributeReserved()->getDisplayScaling()) << index;
    }
}

// Lines run along their crop rectangle's diagonal, rects take it twice,
// both with the element's solved render matrix; texts take the scale into
// their font size.
TEST_F(ElementDrawing2DTest, CommandsTakeTheElementsValues)
{
    Matrix3x3<float> matrix;
    matrix.v[6] = 7.0f;
    matrix.v[4] = -1.0f;
    ILineElement2D<float>* line = add<ILineElement2D<float>>();
    m_fixture.giveAttribute(line, 1);
    line->setCropRect(Rect<float>(1.0f, 2.0f, 10.0f, 20.0f));
    line->setSkew(3.5);
    line->setBezier(1);
    GraphicsEngine2DFixture::show<float>(line, matrix);
    IRectElement2D<float>* rect = add<IRectElement2D<float>>();
    m_fixture.giveAttribute(rect, 0);
    rect->setCropRect(Rect<float>(4.0f, 5.0f, 6.0f, 7.0f));
    GraphicsEngine2DFixture::show<float>(rect, matrix);
    ITextElement2D<float>* text = add<ITextElement2D<float>>();
    m_fixture.giveAttribute(text, 0);
    text->setText(String("xy"));
    text->getMutableFont().size = 10.0f;
    text->setCropRect(Rect<float>(0.0f, 0.0f, 90.0f, 30.0f));
    GraphicsEngine2DFixture::show<float>(text, matrix, 2.0f);
    // The layer is kept: the text record points into its command.
    IDraw2DRenderingLayer* layer = m_fixture.frame();
    ASSERT_NE(nullptr, layer);

    const RecordedCall* lineCall = m_fixture.device().find("cmdDraw2DLine");
    ASSERT_NE(nullptr, lineCall);
    EXPECT_EQ(Rect<float>(1.0f, 2.0f, 10.0f, 20.0f), lineCall->m_rect);
    EXPECT_EQ(Vector2<float>(1.0f, 2.0f), lineCall->m_position);
    EXPECT_EQ(Vector2<float>(11.0f, 22.0f), lineCall->m_position2);
    EXPECT_EQ(3.5, lineCall->m_value);
    EXPECT_TRUE(lineCall->m_flag);
    EXPECT_EQ(matrix, lineCall->m_transform2D);
    const RecordedCall* rectCall = m_fixture.device().find("cmdDraw2DRect");
    ASSERT_NE(nullptr, rectCall);
    EXPECT_EQ(Rect<float>(4.0f, 5.0f, 6.0f, 7.0f), rectCall->m_rect);
    EXPECT_EQ(rectCall->m_rect, rectCall->m_rect2);
    EXPECT_EQ(matrix, rectCall->m_transform2D);
    const RecordedCall* textCall = m_fixture.device().find("cmdDraw2DText");
    ASSERT_NE(nullptr, textCall);
    EXPECT_EQ("xy", textCall->m_text);
    EXPECT_EQ(Rect<float>(0.0f, 0.0f, 90.0f, 30.0f), textCall->m_rect);
    EXPECT_EQ(20.0f, static_cast<const FontDescription*>(textCall->m_fontDescription)->size);
    EXPECT_EQ(matrix, textCall->m_transform2D);
    layer->release();
}

// A shape's path buffer is built at its first draw over its bounding
// rectangle, drawn again while the element's flag stays clear, and rebuilt
// (the old one released) when the flag is set, also while it was hidden.
TEST_F(ElementDrawing2DTest, PathBufferIsKeptUntilTheGeometryChanges)
{
    ICircleElement2D<float>* circle = add<ICircleElement2D<float>>();
    circle->getMutableCircle(0)->radius = 5.0f;
    m_fixture.giveAttribute(circle, 0);
    ASSERT_TRUE(m_fixture.drawFrame());
    ASSERT_TRUE(m_fixture.drawFrame());
    ASSERT_EQ(1u, m_fixture.device().count("createDevicePathBufferFromShape2D"));
    const RecordedCall* create = m_fixture.device().find("createDevicePathBufferFromShape2D");
    EXPECT_EQ(Rect<float>(0.0f, 0.0f, 10.0f, 10.0f), create->m_rect);
    EXPECT_EQ(static_cast<const void*>(static_cast<Shape2D<float>*>(circle->getMutableCircle(0))), create->m_object);
    IDevicePathBuffer* first = circle->getDevicePathBuffer(1);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(static_cast<const void*>(first), create->m_result);
    for (const RecordedCall* draw : m_fixture.device().callsNamed("cmdDraw2DPathBuffer")) {
        EXPECT_EQ(static_cast<const void*>(first), draw->m_object);
    }

    circle->getElementReserved()->setEffectivelyVisible(0);
    circle->setGraphicsUpdateNeeded(1);
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(1, circle->isGraphicsUpdateNeeded());
    EXPECT_EQ(1u, m_fixture.device().count("createDevicePathBufferFromShape2D"));
    circle->getElementReserved()->setEffectivelyVisible(1);
    circle->getMutableCircle(0)->radius = 2.0f;
    ASSERT_TRUE(m_fixture.drawFrame());
    ASSERT_EQ(2u, m_fixture.device().count("createDevicePathBufferFromShape2D"));
    EXPECT_EQ(Rect<float>(0.0f, 0.0f, 4.0f, 4.0f),
              m_fixture.device().find("createDevicePathBufferFromShape2D", 1)->m_rect);
    EXPECT_NE(first, circle->getDevicePathBuffer(0));
    // Ours is the last reference left.
    EXPECT_EQ(0u, first->getReferenceCount());
    first->release();

    // A refused buffer leaves the cache empty; the command still goes out.
    m_fixture.device().m_refuseOtherCreates = true;
    m_fixture.device().clearCalls();
    circle->setGraphicsUpdateNeeded(1);
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(nullptr, circle->getDevicePathBuffer(0));
    ASSERT_EQ(1u, m_fixture.device().count("cmdDraw2DPathBuffer"));
    EXPECT_EQ(nullptr, m_fixture.device().find("cmdDraw2DPathBuffer")->m_object);
    m_fixture.device().m_refuseOtherCreates = false;
}

// Each kind's bounding rectangle comes from its shape's size fields.
TEST_F(ElementDrawing2DTest, BoundingRectanglesOfTheShapeKinds)
{
    IRectangleElement2D<float>* rectangle = add<IRectangleElement2D<float>>();
    rectangle->getMutableRoundedRectangle(0)->width = 3.0f;
    rectangle->getMutableRoundedRectangle(0)->height = 4.0f;
    IEllipseElement2D<float>* ellipse = add<IEllipseElement2D<float>>();
    ellipse->getMutableEllipse(0)->axis = Vector2<float>(5.0f, 6.0f);
    IArcElement2D<float>* arc = add<IArcElement2D<float>>();
    arc->getMutableArc(0)->axis = Vector2<float>(7.0f, 8.0f);
    ISplineElement2D<float>* spline = add<ISplineElement2D<float>>();
    spline->getMutableExtSpline2D(0)->width = 9.0f;
    spline->getMutableExtSpline2D(0)->height = 10.0f;
    IPathElement2D<float>* path = add<IPathElement2D<float>>();
    path->getMutablePath2D(0)->width = 11.0f;
    path->getMutablePath2D(0)->height = 12.0f;
    IGraphElement2D<float>* graph = add<IGraphElement2D<float>>();
    graph->getMutableGraph2D(0)->width = 13.0f;
    graph->getMutableGraph2D(0)->height = 14.0f;
    IElement2D<float>* elements[] = {rectangle, ellipse, arc, spline, path, graph};
    for (IElement2D<float>* element : elements) {
        m_fixture.giveAttribute(element, 1);
    }
    ASSERT_TRUE(m_fixture.drawFrame());
    const Rect<float> expected[] = {{0.0f, 0.0f, 3.0f, 4.0f},   {0.0f, 0.0f, 10.0f, 12.0f},
                                    {0.0f, 0.0f, 14.0f, 16.0f}, {0.0f, 0.0f, 9.0f, 10.0f},
                                    {0.0f, 0.0f, 11.0f, 12.0f}, {0.0f, 0.0f, 13.0f, 14.0f}};
    const std::vector<const RecordedCall*> creates = m_fixture.device().callsNamed("createDevicePathBufferFromShape2D");
    ASSERT_EQ(6u, creates.size());
    for (size_t index = 0; index < creates.size(); ++index) {
        EXPECT_EQ(expected[index], creates[index]->m_rect) << elements[index]->getClassName().getData();
    }
}

class TextFeedback2DTest : public ::testing::Test {
protected:
    TextFeedback2DTest() : m_target(vek_createObject<IElement2D<float>>())
    {
        // Below the target: "label" 0, texts "a" 1, 2, 3 and 6, a plain
        // element "a" 4 and, one level down, a text "a" 5.
        struct {
            const char* m_name;
            uint32_t m_index;
            bool m_text;
        } children[] = {{"label", 0, true}, {"a", 1, true}, {"a", 2, true}, {"a", 3, true},
                        {"a", 4, false},    {"a", 6, true}};
        for (const auto& child : children) {
            IElement2D<float>* element = child.m_text ? vek_createObject<ITextElement2D<float>>()
                                                      : vek_createObject<IElement2D<float>>();
            element->setName(String(child.m_name));
            element->setIndex(child.m_index);
            EXPECT_EQ(1, m_target->pushBack(element));
            element->release();
            m_elements.push_back(element);
        }
        ITextElement2D<float>* deeper = vek_createObject<ITextElement2D<float>>();
        deeper->setName(String("a"));
        deeper->setIndex(5);
        EXPECT_EQ(1, m_elements[4]->pushBack(deeper));
        deeper->release();
        m_elements.push_back(deeper);
    }
    ~TextFeedback2DTest() override { m_target->release(); }

    static TextElement2DReserved<float>* partOf(IElement2D<float>* p_element)
    {
        ITextElement2D<float>* text = dynamic_cast<ITextElement2D<float>*>(p_element);
        return text != nullptr ? text->getTextElement2DReserved() : nullptr;
    }

    // "name:index" of the text elements whose total line count is p_lines.
    std::vector<std::string> written(uint32_t p_lines)
    {
        std::vector<std::string> names;
        for (IElement2D<float>* element : m_elements) {
            TextElement2DReserved<float>* part = partOf(element);
            if (part != nullptr && part->getTempTotalLines() == p_lines) {
                names.push_back(std::string(element->getName().getData()) + ":" +
                                std::to_string(element->getIndex()));
            }
        }
        return names;
    }

    GraphicsEngine2DFixture m_fixture;
    IElement2D<float>* m_target;
    std::vector<IElement2D<float>*> m_elements;
};

// The path names the text elements below the target by name and index
// range; they get the record field by field, no other element does.
TEST_F(TextFeedback2DTest, FeedbackGoesToTheNamedTextElements)
{
    Draw2DTextFeedback feedback;
    feedback.rect = Rect<float>(1.0f, 2.0f, 3.0f, 4.0f);
    feedback.transform.v[6] = 5.0f;
    feedback.textWidth = 6;
    feedback.visibleLineCount = 7;
    feedback.cursorPosition = Vector2<float>(8.0f, 9.0f);
    feedback.cursorOffset = Vector2<float>(10.0f, 11.0f);
    feedback.cursorLine = 12;
    feedback.cursorFound = 1;
    feedback.pointerIndex = 13;
    feedback.pointerTested = 1;
    struct {
        const char* m_path;
        std::vector<std::string> m_written;
    } cases[] = {
        {"nodes[label]", {"label:0"}},
        {"nodes[a,2..5]", {"a:2", "a:3", "a:5"}},
        {"nodes[a,3]", {"a:3"}},
        {"nodes[a]", {"a:1", "a:2", "a:3", "a:6", "a:5"}},
        {"nodes[]", {}},
        {"node[a]", {}},
    };
    uint32_t lines = 100;
    for (const auto& c : cases) {
        feedback.lineCount = ++lines;
        GraphicsEngine2D::applyTextFeedback(m_target, String(c.m_path), feedback);
        EXPECT_EQ(c.m_written, written(lines)) << c.m_path;
    }
    // A target that is no 2D element takes nothing.
    IElement3D<float>* other = vek_createObject<IElement3D<float>>();
    feedback.lineCount = ++lines;
    GraphicsEngine2D::applyTextFeedback(other, String("nodes[a]"), feedback);
    GraphicsEngine2D::applyTextFeedback(nullptr, String("nodes[a]"), feedback);
    EXPECT_TRUE(written(lines).empty());
    other->release();

    TextElement2DReserved<float>* part = partOf(m_elements[0]);
    EXPECT_EQ(Rect<float>(1.0f, 2.0f, 3.0f, 4.0f), part->getTempSolvedRect());
    EXPECT_EQ(5.0f, part->getTempSolvedTransform().v[6]);
    EXPECT_EQ(6u, part->getTempMaxTextWidth());
    EXPECT_EQ(7u, part->getTempScreenLines());
    EXPECT_EQ(101u, part->getTempTotalLines());
    EXPECT_EQ(8.0f, part->getTempCursorXPositionInScreenCoords());
    EXPECT_EQ(9.0f, part->getTempCursorYPositionInScreenCoords());
    EXPECT_EQ(10.0f, part->getTempCursorXPositionInRelativeCoords());
    EXPECT_EQ(11.0f, part->getTempCursorYPositionInRelativeCoords());
    EXPECT_EQ(12u, part->getTempCursorYPositionInLines());
    EXPECT_EQ(1, part->getTempCursorFeedback());
    EXPECT_EQ(13u, part->getTempPointerOnCharInBytes());
    EXPECT_EQ(1, part->getTempPointerFeedback());
}

// A drawn text with a feedback path gives its command the ancestor that many
// levels up as the target (with the callback), or neither; a text by
// reference gives the shared string itself. The layout at the layer's end
// then fills the named elements.
TEST_F(TextFeedback2DTest, TextCommandsCarryTheirFeedbackTarget)
{
    // The tree holds the text; the scene's entry takes one more reference.
    ITextElement2D<float>* text = dynamic_cast<ITextElement2D<float>*>(m_elements[6]);
    text->addRef();
    m_fixture.adopt(text);
    GraphicsEngine2DFixture::show<float>(text);
    m_fixture.giveAttribute(text, 0);
    text->setText(String("one"));
    text->setCropRect(Rect<float>(0.0f, 0.0f, 200.0f, 100.0f));
    text->setGraphicsFeedbackPath(String("nodes[label]"));
    String* shared = new String("shared");
    struct {
        uint32_t m_levels;
        const char* m_path;
        IObject* m_target;
        bool m_byReference;
    } cases[] = {
        {2, "nodes[label]", m_target, false},
        {1, "nodes[label]", m_elements[4], true},
        {0, "nodes[label]", nullptr, false},
        {2, "", nullptr, false},
    };
    for (const auto& c : cases) {
        text->setGraphicsFeedbackParentCount(c.m_levels);
        text->setGraphicsFeedbackPath(String(c.m_path));
        text->setTextByRef(c.m_byReference ? shared : nullptr);
        IDraw2DRenderingLayer* layer = m_fixture.frame();
        ASSERT_NE(nullptr, layer);
        const std::vector<ComposedDraw2DTextCommand*> commands = GraphicsEngine2DFixture::textCommands(layer);
        ASSERT_EQ(1u, commands.size());
        EXPECT_EQ(c.m_target, commands[0]->m_feedbackObject) << c.m_levels << c.m_path;
        EXPECT_EQ(c.m_target != nullptr ? &GraphicsEngine2D::applyTextFeedback : nullptr,
                  commands[0]->m_feedbackCallback);
        if (c.m_byReference) {
            EXPECT_EQ(shared, commands[0]->m_text);
        } else {
            EXPECT_EQ("one", std::string(commands[0]->m_text->getData()));
        }
        layer->release();
    }
    text->setTextByRef(nullptr);
    shared->release();
    // The first frame's layout reached "label" below the target.
    EXPECT_EQ(1u, partOf(m_elements[0])->getTempTotalLines());
}

}  // namespace test_element_drawing_2d
