// What the 2D element tests share: the state of a new element, and a
// change of every member of the 2D class level.
#ifndef VEK_TEST_ELEMENT_2D_STATE_H
#define VEK_TEST_ELEMENT_2D_STATE_H

#include <gtest/gtest.h>

#include "vek_project/elements/vek_element_2d.h"

namespace vek_test {

using namespace vek;

// A GUID of sixteen equal bytes.
inline GUID_t guidOf(uint8_t p_byte)
{
    GUID_t guid{};
    // The loop variable is a reference, so each pass writes into the GUID itself; a copy would
    // leave all sixteen bytes zero. guidOf(3), for example, returns sixteen bytes of value 3.
    for (uint8_t& byte : guid.m_bytes) {
        byte = p_byte;
    }
    return guid;
}

// Checks the element through its getters, then the solved values through its reserved part. The
// EXPECT macros don't stop at a failure, so one run reports every member that differs. p_element
// is dereferenced without a check and must not be null.
template <typename T>
inline void expectNewElementState(Element2D<T>* p_element)
{
    EXPECT_EQ(0, p_element->isStretchToBoundary());
    EXPECT_EQ(VEK_FIT_TO_RESOURCE_NONE, p_element->getFitToResourceWidth());
    EXPECT_EQ(VEK_FIT_TO_RESOURCE_NONE, p_element->getFitToResourceHeight());
    EXPECT_EQ(0, p_element->isClipContent());
    EXPECT_EQ(1, p_element->isParentTransform());
    EXPECT_EQ(1, p_element->isIntegerPixels());
    EXPECT_EQ(1, p_element->isDisplayScalingWidth());
    EXPECT_EQ(1, p_element->isDisplayScalingHeight());
    // A new element starts with its update flag and graphics update already raised, while the
    // transform counts as not updated.
    EXPECT_EQ(1, p_element->getUpdateFlag());
    EXPECT_EQ(1, p_element->isGraphicsUpdateNeeded());
    EXPECT_EQ(0, p_element->isTransformUpdated());
    EXPECT_EQ(nullptr, p_element->getAnimation());
    EXPECT_STREQ("", p_element->getSelectedAnimationAction().getData());
    EXPECT_EQ(0.0, p_element->getAnimationTime());
    EXPECT_EQ(VEK_ANIMATION_STATUS_STOP, p_element->getAnimationStatus());
    EXPECT_EQ(VEK_ANIMATION_CYCLE_ONCE, p_element->getAnimationCycle());
    EXPECT_EQ(0, p_element->isPlayBackwards());
    // These compare with default-constructed values, so they follow the default constructors of
    // the three types and don't pin the numbers those produce.
    EXPECT_TRUE(p_element->getTransform() == Transform2D<T>());
    EXPECT_TRUE(p_element->getBoundary() == ExtRect<T>());
    EXPECT_TRUE(p_element->getOffsetRect() == Rect<T>());
    // The list takes addresses, so the four getters must return references to links that outlive
    // the loop.
    for (const ObjectGUIDReference* link :
         {&p_element->getHConstraintPrev(), &p_element->getVConstraintPrev(), &p_element->getHConstraintNext(),
          &p_element->getVConstraintNext()}) {
        EXPECT_EQ(nullptr, link->getObject());
        EXPECT_TRUE(link->getGUID() == GUID_t{});
        // The flag is 1 although the GUID is zero and there is no object, so on its own it doesn't
        // tell whether a link names anything.
        EXPECT_EQ(1, link->isGUIDSet());
    }
    Element2DReserved<T>* part = p_element->getElement2DReserved();
    EXPECT_EQ(T(1), part->getSolvedDisplayScaling());
    EXPECT_EQ(nullptr, part->getPreviousElement());
    EXPECT_TRUE(part->getSolvedMatrix() == Matrix3x3<T>());
    EXPECT_TRUE(part->getSolvedRenderMatrix() == Matrix3x3<T>());
    for (const Rect<T>* rect : {&part->getSolvedParentRect(), &part->getSolvedRect(), &part->getContentRect(),
                                &part->getChildrenContentRect(), &part->getResourceRect()}) {
        EXPECT_TRUE(*rect == Rect<T>());
    }
    EXPECT_TRUE(part->getSolvedOrigin() == Vector2<T>());
    EXPECT_EQ(nullptr, p_element->getPhysicsAttributes());
}

// Changes every member of this class level away from its default.
template <typename T>
inline void changeEveryMember(Element2D<T>* p_element)
{
    // One changed field is enough to make the whole transform differ; its other fields keep what
    // they held.
    p_element->getMutableTransform().rotation = T(0.5);
    p_element->getMutableBoundary().x = T(3);
    p_element->getMutableBoundary().xAnchor = 2;
    p_element->setOffsetRect(Rect<T>(1, 2, 3, 4));
    // Each on/off member gets the opposite of what expectNewElementState expects: 0 becomes 1 and
    // 1 becomes 0.
    p_element->setStretchToBoundary(1);
    p_element->setFitToResourceWidth(VEK_FIT_TO_RESOURCE_IMAGE);
    // The cast passes a bare number as the enum. 7 fits in one byte, so the 0xFF mask in
    // expectSameStoredMembers leaves it at 7.
    p_element->setFitToResourceHeight(static_cast<FitToResourceEnum>(7));
    p_element->setClipContent(1);
    p_element->setParentTransform(0);
    p_element->setIntegerPixels(0);
    p_element->setDisplayScalingWidth(0);
    p_element->setDisplayScalingHeight(0);
    // Each link gets its own byte value, so two links swapped on the way show up as different
    // GUIDs.
    p_element->getMutableHConstraintPrev().setGUID(guidOf(1));
    p_element->getMutableVConstraintPrev().setGUID(guidOf(2));
    p_element->getMutableHConstraintNext().setGUID(guidOf(3));
    p_element->getMutableVConstraintNext().setGUID(guidOf(4));
    p_element->selectAnimationAction(String("Walk"));
    p_element->setAnimationTime(12.5);
    p_element->setAnimationStatus(VEK_ANIMATION_STATUS_PAUSE);
    p_element->setAnimationCycle(VEK_ANIMATION_CYCLE_PINGPONG);
    p_element->setPlayBackwards(1);
    // Set after the setters above, so whatever those do to the three flags is overwritten here.
    p_element->setUpdateFlag(0);
    p_element->setGraphicsUpdateNeeded(0);
    p_element->setTransformUpdated(1);
    Element2DReserved<T>* part = p_element->getElement2DReserved();
    Matrix3x3<T> matrix;
    matrix.setTranslation(Vector2<T>(5, 6));
    // Both matrices get the same translation, so a later check can tell them from the default but
    // not from each other.
    part->setSolvedMatrix(matrix);
    part->setSolvedRenderMatrix(matrix);
    part->setSolvedParentRect(Rect<T>(0, 0, 100, 50));
    part->setSolvedRect(Rect<T>(10, 20, 30, 40));
    part->setSolvedOrigin(Vector2<T>(7, 8));
    part->setContentRect(Rect<T>(1, 1, 2, 2));
    part->setChildrenContentRect(Rect<T>(0, 0, -1, 0));
    part->setResourceRect(Rect<T>(0, 0, 64, 64));
    part->setSolvedDisplayScaling(T(2));
    // The element serves as its own predecessor, which gives a non-null pointer without a second
    // element; following the previous elements from here leads straight back.
    part->setPreviousElement(p_element);
}

// The stored members of p_read equal those of p_written; the links hold
// their GUIDs without objects, waiting for relocation.
template <typename T>
inline void expectSameStoredMembers(Element2D<T>* p_written, Element2D<T>* p_read)
{
    EXPECT_TRUE(p_read->getTransform() == p_written->getTransform());
    EXPECT_TRUE(p_read->getBoundary() == p_written->getBoundary());
    EXPECT_TRUE(p_read->getOffsetRect() == p_written->getOffsetRect());
    EXPECT_EQ(p_written->isStretchToBoundary(), p_read->isStretchToBoundary());
    // Only the low byte of the written value is expected back: 263 would have to be read as 7. The
    // read side is not masked, so stray higher bits there fail the check.
    EXPECT_EQ(p_written->getFitToResourceWidth() & 0xFF, p_read->getFitToResourceWidth());
    EXPECT_EQ(p_written->getFitToResourceHeight() & 0xFF, p_read->getFitToResourceHeight());
    EXPECT_EQ(p_written->isClipContent(), p_read->isClipContent());
    EXPECT_EQ(p_written->isParentTransform(), p_read->isParentTransform());
    EXPECT_EQ(p_written->isIntegerPixels(), p_read->isIntegerPixels());
    EXPECT_EQ(p_written->isDisplayScalingWidth(), p_read->isDisplayScalingWidth());
    EXPECT_EQ(p_written->isDisplayScalingHeight(), p_read->isDisplayScalingHeight());
    // Both arrays list the links in the same order, so equal indexes form a pair; "link 2" in a
    // failure message means the next horizontal constraint.
    const ObjectGUIDReference* written[4] = {&p_written->getHConstraintPrev(), &p_written->getVConstraintPrev(),
                                             &p_written->getHConstraintNext(), &p_written->getVConstraintNext()};
    const ObjectGUIDReference* read[4] = {&p_read->getHConstraintPrev(), &p_read->getVConstraintPrev(),
                                          &p_read->getHConstraintNext(), &p_read->getVConstraintNext()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(read[i]->getGUID() == written[i]->getGUID()) << "link " << i;
        // Only the read link must be without an object; the written one may have one.
        EXPECT_EQ(nullptr, read[i]->getObject());
        EXPECT_EQ(1, read[i]->isGUIDSet());
    }
    EXPECT_STREQ(p_written->getSelectedAnimationAction().getData(), p_read->getSelectedAnimationAction().getData());
    EXPECT_EQ(p_written->getAnimationTime(), p_read->getAnimationTime());
    EXPECT_EQ(p_written->getAnimationStatus() & 0xFF, p_read->getAnimationStatus());
    EXPECT_EQ(p_written->getAnimationCycle() & 0xFF, p_read->getAnimationCycle());
    EXPECT_EQ(p_written->isPlayBackwards(), p_read->isPlayBackwards());
    // Of the reserved part only the solved rectangle is compared. The matrices, the other
    // rectangles, the display scaling, the previous element and the three update flags may differ
    // without a failure here.
    EXPECT_TRUE(p_read->getElement2DReserved()->getSolvedRect() ==
                p_written->getElement2DReserved()->getSolvedRect());
}

}  // namespace vek_test

#endif
