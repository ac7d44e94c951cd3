// The walk signals of the line and rect elements' crop records, which the
// layout reads: raised by the setter and by the mutable getter, which also
// tells the record handed out by address; the content-rectangle flag's
// setter raises them too. The sibling links are handed out by their mutable
// getters, not by the private part's accessor the layout follows them with.
#include <gtest/gtest.h>

#include <functional>

#include "vek_common/collections/vek_i_walk_change_signal_source.h"
#include "vek_common/collections/vek_test_change_signal_watch.h"
#include "vek_project/elements2d/vek_test_element_2d_kinds.h"

namespace test_element_2d_kind_walk_signals {

using namespace vek;
using namespace vek_test;

template <class Element>
void expectCropRecordWalked()
{
    ElementSetup setup;
    Owned<Element> element(new Element());
    IWalkChangeSignalSource* source = dynamic_cast<IWalkChangeSignalSource*>(element.get());
    ASSERT_NE(nullptr, source);
    WalkChangeSignalWatch walk(element.get());
    HandedOutWalkState states[8];
    const size_t before = source->getHandedOutWalkState(states, 8);
    element->getCropRect();
    EXPECT_EQ(0u, walk.raises());
    element->setCropRect(Rect<float>(1, 2, 3, 4));
    EXPECT_LT(0u, walk.raises());
    EXPECT_TRUE(element->getCropRect() == Rect<float>(1, 2, 3, 4));
    element->setRelevantForContentRect(1);
    EXPECT_LT(0u, walk.raises());
    EXPECT_EQ(before, source->getHandedOutWalkState(states, 8));
    Rect<float>& crop = element->getMutableCropRect();
    EXPECT_LT(0u, walk.raises());
    ASSERT_EQ(before + 1, source->getHandedOutWalkState(states, 8));
    EXPECT_EQ(static_cast<const void*>(&crop), states[before].m_data);
    EXPECT_EQ(sizeof(Rect<float>), states[before].m_size);
    EXPECT_FALSE(states[before].m_flags);
    // No more than asked for.
    EXPECT_EQ(before, source->getHandedOutWalkState(states, before));
}

TEST(Element2DKindWalkSignalsTest, CropRecordsRaiseAndAreToldHandedOut)
{
    {
        SCOPED_TRACE("rect");
        expectCropRecordWalked<RectElement2D<float>>();
    }
    {
        SCOPED_TRACE("line");
        expectCropRecordWalked<LineElement2D<float>>();
    }
}

TEST(Element2DKindWalkSignalsTest, SiblingLinksAreToldHandedOutByTheirMutableGetters)
{
    ElementSetup setup;
    Owned<RectElement2D<float>> element(new RectElement2D<float>());
    IWalkChangeSignalSource* source = dynamic_cast<IWalkChangeSignalSource*>(element.get());
    ASSERT_NE(nullptr, source);
    WalkChangeSignalWatch walk(element.get());
    HandedOutWalkState states[8];
    const size_t before = source->getHandedOutWalkState(states, 8);
    walk.raises();
    Element2DReserved<float>* reserved2D = element->getElement2DReserved();
    reserved2D->getLayoutLink(0).setGUIDSet(0);
    element->getHConstraintPrev();
    EXPECT_EQ(0u, walk.raises());
    EXPECT_EQ(before, source->getHandedOutWalkState(states, 8));
    // An index past the four gives the first.
    EXPECT_EQ(&reserved2D->getLayoutLink(0), &reserved2D->getLayoutLink(4));
    ObjectGUIDReference& link = element->getMutableVConstraintNext();
    EXPECT_EQ(&reserved2D->getLayoutLink(3), &link);
    EXPECT_LT(0u, walk.raises());
    ASSERT_EQ(before + 1, source->getHandedOutWalkState(states, 8));
    // The four links, by address.
    const char* start = static_cast<const char*>(states[before].m_data);
    EXPECT_EQ(static_cast<const void*>(&element->getHConstraintPrev()), states[before].m_data);
    EXPECT_LE(reinterpret_cast<const char*>(&link + 1), start + states[before].m_size);
    EXPECT_FALSE(states[before].m_flags);
}

}  // namespace test_element_2d_kind_walk_signals
