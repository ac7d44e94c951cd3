// The state of the line, rect, framed-rect, text and docking layout
// elements: their defaults, what clear, copies and clones make of them, the
// text element's shared string and temporaries, and the docking layout's
// lists and physics slot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_project/elements2d/vek_test_element_2d_kinds.h"

namespace test_element_2d_kind_state {

using namespace vek;
using namespace vek_test;

namespace {

// Four consecutive values from p_base, so rectOf<double>(3) is (3, 4, 5, 6). No two members are
// equal, so a copy that swaps or drops one fails the comparison.
template <typename T>
Rect<T> rectOf(T p_base)
{
    return Rect<T>(p_base, p_base + 1, p_base + 2, p_base + 3);
}

}  // namespace

// Puts values that differ from the defaults into each element before clearing it, so a member that
// clear missed would show. The line and the framed rect are cloned before the clear, which lets
// the copy be checked against a source that has since been emptied.
TEST(Element2DKindStateTest, LineRectAndFramedRectDefaultsCopiesAndClear)
{
    // Declared first, so it is destroyed last, after every Owned element of the test has let go.
    ElementSetup setup;
    Owned<LineElement2D<float>> line(new LineElement2D<float>());
    EXPECT_EQ(100.0, line->getSkew());
    EXPECT_EQ(0, line->isBezier());
    EXPECT_TRUE(line->getCropRect() == Rect<float>());
    // The negative skew and the negative last member of the rectangle have to come back as given,
    // without clamping. All these values are exact in binary, so plain equality is enough.
    line->setSkew(-1.5);
    line->setBezier(1);
    line->getMutableCropRect() = Rect<float>(10, 20, 30, -5);
    // The cast gives null if clone makes an object of another class, and the next line would then
    // dereference null.
    Owned<LineElement2D<float>> lineClone(dynamic_cast<LineElement2D<float>*>(line->clone()));
    EXPECT_EQ(-1.5, lineClone->getSkew());
    EXPECT_EQ(1, lineClone->isBezier());
    EXPECT_TRUE(lineClone->getCropRect() == Rect<float>(10, 20, 30, -5));
    line->clear();
    EXPECT_EQ(100.0, line->getSkew());
    EXPECT_EQ(0, line->isBezier());
    EXPECT_TRUE(line->getCropRect() == Rect<float>());
    // The clone was made before the clear and keeps the old rectangle, so it holds a copy and not
    // a view of the source.
    EXPECT_TRUE(lineClone->getCropRect() == Rect<float>(10, 20, 30, -5));

    Owned<RectElement2D<double>> rect(new RectElement2D<double>());
    EXPECT_TRUE(rect->getCropRect() == Rect<double>());
    rect->setCropRect(rectOf<double>(3));
    // Hands the setter what the getter has just returned; the value has to survive being assigned
    // to itself.
    rect->setCropRect(rect->getCropRect());
    EXPECT_TRUE(rect->getCropRect() == rectOf<double>(3));
    rect->clear();
    EXPECT_TRUE(rect->getCropRect() == Rect<double>());

    // Each setter changes its own rectangle; a clone's are its own.
    Owned<FramedRectElement2D<float>> frame(new FramedRectElement2D<float>());
    // The setters and getters are listed in the same order, so one index names the same rectangle
    // in both arrays. A rectangle added to one must be added at the same place in the other, or
    // the loops below compare the wrong pair.
    void (FramedRectElement2D<float>::*setters[5])(const Rect<float>&) = {
        &FramedRectElement2D<float>::setCropRect, &FramedRectElement2D<float>::setOverRect,
        &FramedRectElement2D<float>::setOuterRect, &FramedRectElement2D<float>::setInnerRect,
        &FramedRectElement2D<float>::setFilledRect};
    const Rect<float>& (FramedRectElement2D<float>::*getters[5])() const = {
        &FramedRectElement2D<float>::getCropRect, &FramedRectElement2D<float>::getOverRect,
        &FramedRectElement2D<float>::getOuterRect, &FramedRectElement2D<float>::getInnerRect,
        &FramedRectElement2D<float>::getFilledRect};
    // After step index, rectangles 0 to index hold their own values and the later ones are still
    // zero. At index 2 the first three start at 1, 11 and 21, while 3 and 4 are defaults. Checking
    // all five after each set catches a setter that writes into a neighbour.
    for (int index = 0; index < 5; ++index) {
        (frame.get()->*setters[index])(rectOf<float>(10.0f * index + 1));
        for (int other = 0; other < 5; ++other) {
            const Rect<float> expected = other <= index ? rectOf<float>(10.0f * other + 1) : Rect<float>();
            EXPECT_TRUE((frame.get()->*getters[other])() == expected) << index << " " << other;
        }
    }
    Owned<FramedRectElement2D<float>> frameClone(dynamic_cast<FramedRectElement2D<float>*>(frame->clone()));
    frameClone->getMutableOuterRect().x = 99;
    // Outer is entry 2 of the arrays, so its base is 10 * 2 + 1 = 21; the 99 written into the
    // clone must not reach it.
    EXPECT_TRUE(frame->getOuterRect() == rectOf<float>(21));
    frame->clear();
    for (int index = 0; index < 5; ++index) {
        EXPECT_TRUE((frame.get()->*getters[index])() == Rect<float>());
        EXPECT_TRUE((frameClone.get()->*getters[index])() != Rect<float>());
    }
}

// A new text element: empty text, LEFT, default font and page, zero crop
// rectangle, no shared string, zero temporaries and an identity transform;
// clear brings that back. The shared string: the one held already stays
// alive when set again, null gives it up, a clone shares it.
TEST(Element2DKindStateTest, TextElementSharedStringAndTemporaries)
{
    ElementSetup setup;
    Owned<TextElement2D<float>> text(new TextElement2D<float>());
    TextElement2DReserved<float>* part = text->getTextElement2DReserved();
    // Run on the new element and again after clear, so both are held to the same full list of
    // defaults. It fetches the reserved part from the element it is given, not from the outer
    // variable.
    auto expectNew = [](TextElement2D<float>* p_text) {
        TextElement2DReserved<float>* fresh = p_text->getTextElement2DReserved();
        EXPECT_STREQ("", p_text->getText().getData());
        EXPECT_EQ(VEK_TEXT_INDENTATION_LEFT, p_text->getIndentation());
        EXPECT_TRUE(p_text->getFont() == FontDescription());
        EXPECT_TRUE(p_text->getCropRect() == Rect<float>());
        EXPECT_EQ(nullptr, p_text->getTextByRef());
        EXPECT_TRUE(fresh->getTempSolvedRect() == Rect<float>());
        EXPECT_TRUE(fresh->getTempSolvedTransform() == Matrix3x3<float>());
        EXPECT_EQ(0u, fresh->getTempMaxTextWidth());
        EXPECT_EQ(0u, fresh->getTempScreenLines());
        EXPECT_EQ(0u, fresh->getTempTotalLines());
        EXPECT_EQ(0.0f, fresh->getTempCursorXPositionInScreenCoords());
        EXPECT_EQ(0.0f, fresh->getTempCursorYPositionInScreenCoords());
        EXPECT_EQ(0.0f, fresh->getTempCursorXPositionInRelativeCoords());
        EXPECT_EQ(0.0f, fresh->getTempCursorYPositionInRelativeCoords());
        EXPECT_EQ(0u, fresh->getTempCursorYPositionInLines());
        EXPECT_EQ(0, fresh->getTempCursorFeedback());
        EXPECT_EQ(0u, fresh->getTempPointerOnCharInBytes());
        EXPECT_EQ(0, fresh->getTempPointerFeedback());
    };
    expectNew(text.get());

    // The engine's feedback, written through the part.
    part->setTempSolvedRect(rectOf<float>(1));
    // Starts as the default transform; the one changed entry is enough to tell it from what a new
    // element holds.
    Matrix3x3<float> turned;
    turned.v[1] = 2;
    part->getMutableTempSolvedTransform() = turned;
    part->setTempMaxTextWidth(300);
    part->setTempScreenLines(4);
    part->setTempTotalLines(9);
    part->setTempCursorXPositionInScreenCoords(1.5f);
    // Written through the mutable reference while its neighbours use setters; the getter below
    // must see the same member.
    part->getMutableTempCursorYPositionInScreenCoords() = 2.5f;
    part->setTempCursorXPositionInRelativeCoords(3.5f);
    part->setTempCursorYPositionInRelativeCoords(4.5f);
    part->setTempCursorYPositionInLines(2);
    part->setTempCursorFeedback(1);
    part->setTempPointerOnCharInBytes(17);
    part->setTempPointerFeedback(1);
    EXPECT_EQ(2.5f, part->getTempCursorYPositionInScreenCoords());
    EXPECT_EQ(17u, part->getTempPointerOnCharInBytes());
    EXPECT_TRUE(part->getTempSolvedTransform() == turned);

    String* shared = new String("shared");
    text->setTextByRef(shared);
    // The count leaves out the creator's own reference: it is 0 after new and 1 once the element
    // holds the string too.
    EXPECT_EQ(1u, shared->getReferenceCount());
    text->setTextByRef(shared);
    // Setting the same string again must neither add a second reference nor lose the first, so the
    // count stays at 1.
    EXPECT_EQ(1u, shared->getReferenceCount());
    EXPECT_EQ(shared, text->getTextByRef());
    text->setText(String("own"));
    text->setIndentation(VEK_TEXT_INDENTATION_CENTER);

    // A clone shares the string (one reference more) and starts with zero
    // temporaries.
    Owned<TextElement2D<float>> clone(dynamic_cast<TextElement2D<float>*>(text->clone()));
    EXPECT_EQ(shared, clone->getTextByRef());
    EXPECT_EQ(2u, shared->getReferenceCount());
    EXPECT_STREQ("own", clone->getText().getData());
    EXPECT_EQ(VEK_TEXT_INDENTATION_CENTER, clone->getIndentation());
    EXPECT_EQ(0u, clone->getTextElement2DReserved()->getTempScreenLines());
    EXPECT_TRUE(clone->getTextElement2DReserved()->getTempSolvedRect() == Rect<float>());

    text->clear();
    expectNew(text.get());
    // Clear gave up the element's reference, taking the count from 2 to 1; the clone still holds
    // the string.
    EXPECT_EQ(1u, shared->getReferenceCount());
    clone->setTextByRef(nullptr);
    EXPECT_EQ(nullptr, clone->getTextByRef());
    // With both elements' references gone only the creator's is left, and this release ends the
    // string. Reading shared after it would be invalid.
    shared->release();
}

// The separators and the thickness are copied; the derived lists are
// neither copied nor read, and clear empties them all. A setter given the
// list itself keeps it; the part's setters copy their argument.
TEST(Element2DKindStateTest, DockingLayoutListsAndPhysicsSlot)
{
    ElementSetup setup;
    Owned<DockingLayoutElement2D<double>> layout(new DockingLayoutElement2D<double>());
    DockingLayoutElement2DReserved<double>* part = layout->getDockingLayoutElement2DReserved();
    EXPECT_EQ(0u, layout->getHSeparators().getSize());
    EXPECT_EQ(0u, layout->getVSeparators().getSize());
    EXPECT_EQ(0.0, layout->getThickness());

    Array<ExtPositionY<double>> horizontal;
    horizontal.pushBack(ExtPositionY<double>(10, 0));
    horizontal.pushBack(ExtPositionY<double>(50, 3));
    layout->setHSeparators(horizontal);
    // The argument is the very list being replaced. A setter that emptied its list before copying
    // would lose both entries.
    layout->setHSeparators(layout->getHSeparators());
    // Stops the test if the list is short, since the next line reads entry 1 straight from the
    // data.
    ASSERT_EQ(2u, layout->getHSeparators().getSize());
    EXPECT_TRUE(layout->getHSeparators().m_data[1] == ExtPositionY<double>(50, 3));
    layout->getMutableVSeparators().pushBack(ExtPositionX<double>(5, 2));
    layout->setVSeparators(layout->getVSeparators());
    EXPECT_EQ(1u, layout->getVSeparators().getSize());
    layout->setThickness(3);

    // The derived lists are filled by hand with values unrelated to the separators at 10 and 50,
    // so a list recomputed from the separators would not pass for the stored one.
    Array<double> positions;
    positions.pushBack(10);
    positions.pushBack(75);
    part->setHSeparatorPositions(positions);
    part->setHSeparatorPositions(part->getHSeparatorPositions());
    part->getMutableVSeparatorPositions().pushBack(2.5);
    Array<DockingSeparatorSegment<double>> segments;
    // The number uses the highest and the lowest of 32 bits, so storing it in a narrower type
    // would show when m_second is read back.
    segments.pushBack(DockingSeparatorSegment<double>(Vector2<double>(0, 40), 0xC0000001u));
    part->setHSeparatorSegments(segments);
    part->setVSeparatorSegments(segments);
    part->setVSeparatorSegments(part->getVSeparatorSegments());
    ASSERT_EQ(2u, part->getHSeparatorPositions().getSize());
    EXPECT_EQ(75.0, part->getHSeparatorPositions().m_data[1]);
    ASSERT_EQ(1u, part->getVSeparatorSegments().getSize());
    EXPECT_EQ(0xC0000001u, part->getVSeparatorSegments().m_data[0].m_second);

    Owned<DockingLayoutElement2D<double>> clone(dynamic_cast<DockingLayoutElement2D<double>*>(layout->clone()));
    EXPECT_EQ(2u, clone->getHSeparators().getSize());
    EXPECT_EQ(1u, clone->getVSeparators().getSize());
    EXPECT_EQ(3.0, clone->getThickness());
    DockingLayoutElement2DReserved<double>* clonePart = clone->getDockingLayoutElement2DReserved();
    // The source's four derived lists hold 2, 1, 1 and 1 entries at this point, so empty ones here
    // show that clone left them out.
    EXPECT_EQ(0u, clonePart->getHSeparatorPositions().getSize());
    EXPECT_EQ(0u, clonePart->getVSeparatorPositions().getSize());
    EXPECT_EQ(0u, clonePart->getHSeparatorSegments().getSize());
    EXPECT_EQ(0u, clonePart->getVSeparatorSegments().getSize());

    layout->clear();
    EXPECT_EQ(0u, layout->getHSeparators().getSize());
    EXPECT_EQ(0.0, layout->getThickness());
    // The part was fetched before the clear and is read after it: clear empties the part in place,
    // and the pointer stays usable.
    EXPECT_EQ(0u, part->getHSeparatorPositions().getSize());
    EXPECT_EQ(0u, part->getHSeparatorSegments().getSize());

    // One physics slot, 0, where the hit tester looks.
    Owned<IPhysicsAttribute> hitTest(newPhysicsAttribute());
    // Index 1 is past the only slot, so the call stores nothing and the slots stay null. This has
    // to be checked before slot 0 is filled, after which they are no longer null.
    layout->setPhysicsAttribute(1, hitTest.get());
    EXPECT_EQ(nullptr, layout->getPhysicsAttributes());
    layout->setPhysicsAttribute(0, hitTest.get());
    EXPECT_EQ(hitTest.get(), layout->getPhysicsAttribute(0));
    // Reading past the only slot gives null, even with slot 0 filled.
    EXPECT_EQ(nullptr, layout->getPhysicsAttribute(1));
}

}  // namespace test_element_2d_kind_state
