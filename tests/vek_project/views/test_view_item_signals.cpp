// The view item of both number types: defaults; which
// signal lists every setter, tree operation and private-part write bumps
// and whether it marks the item (free, locked, behind a wrapper); the
// report of a new aspect template; the lists' references and counters; the
// layout locks; the handed-out member bits; the size check against the item
// element an aspect template shows; the font operations.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_project/elements2d/vek_item_element_2d.h"
#include "vek_project/elements2d/vek_text_element_2d.h"
#include "vek_project/views/vek_test_view_items.h"

namespace test_view_item_signals {

using namespace vek;
using namespace vek_test;

// Every test gets a fixture of its own, so m_setup is built before the test body runs and torn
// down after it. Items, templates and signals held in locals of a body therefore go while the
// setup still stands.
template <typename T>
class ViewItemSignalsTest : public testing::Test {
protected:
    InstanceSetup m_setup;
};

typedef testing::Types<float, double> ItemTypes;
TYPED_TEST_SUITE(ViewItemSignalsTest, ItemTypes);

// A boundary whose size follows the content width: the size checks of
// notifySizeChange pass it.
template <typename T>
ItemBoundary<T> contentWidthBoundary()
{
    // Starts from a default boundary and switches on the content width alone. With the plain
    // default, the checks made by setEnabled, the selected aspect setters and the measured members
    // would find nothing that depends on content and report nothing.
    ItemBoundary<T> boundary;
    boundary.addContentWidth = 1;
    return boundary;
}

// Points p_reference at p_object as the relocation does: object held, flag
// clear.
inline void bindResolved(ObjectGUIDReference& p_reference, IObject* p_object)
{
    // The object goes in together with its own GUID, and the flag is cleared last, so the
    // reference ends up resolved whatever setObject leaves in the flag. The reference counts as
    // one holder of the object.
    p_reference.setObject(p_object, p_object->getGUID());
    p_reference.setGUIDSet(0);
}

// What the class answers is in the module's identity table.
TYPED_TEST(ViewItemSignalsTest, ANewItemHasTheDefaults)
{
    typedef TypeParam T;
    Owned<IViewItem<T>> item(newViewItem<T>());
    ASSERT_NE(nullptr, item.get());
    // The count covers holders beyond the creator: a new object stands at 0, and each list or
    // reference that takes it adds 1. The counts expected by the other tests build on this.
    EXPECT_EQ(0u, item->getReferenceCount());
    EXPECT_EQ("ViewItem{" + std::string(itemTypeWord<T>()) + "}", item->getClassName().getData());
    EXPECT_EQ(sizeof(T), item->getTypeSize());
    EXPECT_EQ(static_cast<IObject*>(item.get()), item->getTopLevelInterface());

    EXPECT_STREQ("Unnamed", item->getName().getData());
    EXPECT_EQ(0u, item->getIndex());
    EXPECT_TRUE(item->getColumn().isEmpty());
    EXPECT_EQ(1, item->isEnabled());
    EXPECT_EQ(1, item->isVisible());
    EXPECT_EQ(0, item->isHidden());
    EXPECT_EQ(0, item->isOpened());
    EXPECT_EQ(0, item->isAlwaysOpened());
    EXPECT_TRUE(item->getItemBoundary() == ItemBoundary<T>());
    EXPECT_EQ(VEK_VIEW_CELL_KIND_TEXT, item->getCellData().kind);
    EXPECT_EQ(1, item->getCellData().showText);
    // Cells and child nodes are null on a new item, not empty containers: getMutableCells creates
    // the cells and the first pushed child brings the node list. Code that reads them has to
    // expect null.
    EXPECT_EQ(nullptr, item->getCells());
    EXPECT_EQ(nullptr, item->getAspectVariables(0));
    EXPECT_STREQ("Normal", item->getSelectedAspectFeature().getData());
    EXPECT_STREQ("Normal", item->getSelectedAspectState().getData());
    EXPECT_STREQ("Normal", item->getSelectedAspectAction().getData());
    EXPECT_EQ(GUID_t{}, item->getAspectTemplate().getGUID());
    EXPECT_EQ(0u, item->getLevel());
    EXPECT_EQ(nullptr, item->getNodes());

    ViewItemReserved<T>* reserved = reservedOf(item.get());
    ASSERT_NE(nullptr, reserved);
    EXPECT_EQ(1, reserved->isReservedFlag1());
    EXPECT_EQ(1, reserved->isReservedFlag2());
    EXPECT_EQ(0, reserved->isReservedFlag3());
    EXPECT_EQ(GUID_t{}, reserved->getSecondaryTemplate().getGUID());
    EXPECT_TRUE(reserved->getContentRect() == Rect<T>());
    EXPECT_EQ(T(0), reserved->getShortcutWidth());
    EXPECT_TRUE(reserved->getSecondaryItemBoundary() == ItemBoundary<T>());
    // Read last on purpose: none of the getters called above may set an access bit, not even
    // getAspectTemplate, which hands out a reference that can be written through.
    EXPECT_EQ(0u, reserved->getMutableAccessFlags());
}

// The type name tells the two number types apart: each has a registration
// of its own.
TYPED_TEST(ViewItemSignalsTest, CreatedByClassNameAndByGUIDWithTypeName)
{
    typedef TypeParam T;
    // The number type that is not under test: double when T is float, float when T is double.
    typedef typename std::conditional<sizeof(T) == sizeof(float), double, float>::type Other;
    const std::string word = itemTypeWord<T>();
    Owned<IObject> byName(vek_createObjectFromName(String(("ViewItem{" + word + "}").c_str())));
    ASSERT_NE(nullptr, byName.get());
    EXPECT_NE(nullptr, dynamic_cast<IViewItem<T>*>(byName.get()));
    // Guards against both type names reaching one registration: the object made for T must not be
    // usable as an item of the other type.
    EXPECT_EQ(nullptr, dynamic_cast<IViewItem<Other>*>(byName.get()));
    Owned<IObject> byGUID(vek_createObjectFromGUIDAndTypeName(VEK_VIEW_ITEM_CLASS_GUID, String(word.c_str())));
    ASSERT_NE(nullptr, byGUID.get());
    EXPECT_NE(nullptr, dynamic_cast<IViewItem<T>*>(byGUID.get()));
    EXPECT_EQ(byName->getClassName(), byGUID->getClassName());
}

// One operation on an item: the bumps it gives free and while the layout is
// locked, and whether it marks the item. p_prepare runs before the signals
// are read; a quiet operation does nothing when repeated.
template <typename T>
struct SignalCase {
    const char* m_name;
    // Brings the item into the state the action needs, such as a child to remove. Its own bumps
    // and marks are dropped before the action is measured, and it runs before the lock is taken.
    std::function<void(IViewItem<T>*)> m_prepare;
    std::function<void(IViewItem<T>*)> m_action;
    SignalBumps m_free;
    // Differs from m_free just where the operation goes through the size check or
    // notifyLayoutChange. A setter that bumps a list directly has the same value in both.
    SignalBumps m_locked;
    bool m_marks;
    // When true, a second run must neither bump nor mark. When false, the repeat is not run at
    // all, so the row says nothing about it.
    bool m_quietWhenRepeated;
};

// Builds the table afresh on each call. The callbacks outlive this function, so they capture the
// boundary, the cell data, the GUID and the helper lambdas by value. One GUID serves a whole
// table, which is why repeating setAspectTemplate hands over an equal value and stays quiet.
template <typename T>
std::vector<SignalCase<T>> signalCases()
{
    typedef IViewItem<T> I;
    // A callable that does nothing, since the loops call m_prepare on every row and calling an
    // empty std::function would throw.
    const auto none = [](I*) {};
    // The item keeps the only references to the children it is given.
    const auto give = [](I* p_item, bool p_front) {
        // The push adds the item's reference and the release gives up the creator's hold, so the
        // child lives exactly as long as the item keeps it.
        IViewItem<T>* child = newViewItem<T>("Child");
        EXPECT_EQ(1, p_front ? p_item->pushFront(child) : p_item->pushBack(child));
        child->release();
    };
    const auto withChild = [give](I* p_item) { give(p_item, false); };
    const auto removeFirstChild = [](I* p_item) {
        IListOfObjects* nodes = p_item->getNodes();
        // A failed ASSERT leaves only this lambda; the calling test goes on and then also reports
        // the missing bumps.
        ASSERT_NE(nullptr, nodes);
        ITreeNodeListOfObjects* child = dynamic_cast<ITreeNodeListOfObjects*>(nodes->front());
        ASSERT_NE(nullptr, child);
        // The item holds the only reference, and remove gives it up. The extra one keeps the child
        // alive throughout the call, and the release after it lets the child go.
        child->addRef();
        EXPECT_EQ(1, p_item->remove(child));
        child->release();
    };
    // Must differ from the boundary the loops set beforehand, or setItemBoundary would see no
    // change. The left margin of 4 makes the difference, while the content width stays switched
    // on.
    ItemBoundary<T> wider = contentWidthBoundary<T>();
    wider.marginLeft = T(4);
    GUID_t templateGUID;
    vek_generateGUID(templateGUID);
    ViewCellData progressCell;
    progressCell.kind = VEK_VIEW_CELL_KIND_PROGRESS;
    progressCell.progress = 0.5f;
    // The three numbers are the bumps of the size list, the tree list and the layout list, in that
    // order.
    const SignalBumps nothing{0, 0, 0};
    const SignalBumps layout{0, 0, 1};
    const SignalBumps size{1, 0, 0};
    const SignalBumps sizeAndLayout{1, 0, 1};
    const SignalBumps treeAndLayout{0, 1, 1};
    const SignalBumps sizeAndTree{1, 1, 0};
    // Each value written differs from the default or from what the prepare step left, so the first
    // run is a real change. Locked and free differ only through the size check and
    // notifyLayoutChange: setEnabled gives {1, 0, 1} free but {0, 0, 1} locked, because its layout
    // bump is sent directly, while setVisible keeps {1, 0, 1} in both. Marks and bumps are
    // independent: setLevel marks without a bump, getMutableCells bumps without a mark.
    return {
        {"setName", none, [](I* p_item) { p_item->setName(String("Row")); }, layout, layout, true, true},
        {"setName, case only", [](I* p_item) { p_item->setName(String("row")); },
         [](I* p_item) { p_item->setName(String("Row")); }, layout, layout, true, true},
        {"setIndex", none, [](I* p_item) { p_item->setIndex(3); }, layout, layout, true, true},
        {"setColumn", none, [](I* p_item) { p_item->setColumn(String("Price")); }, layout, layout, true, true},
        {"setItemBoundary", none, [wider](I* p_item) { p_item->setItemBoundary(wider); }, size, size, true, true},
        {"setEnabled", none, [](I* p_item) { p_item->setEnabled(0); }, sizeAndLayout, layout, true, true},
        {"setVisible", none, [](I* p_item) { p_item->setVisible(0); }, sizeAndLayout, sizeAndLayout, true, true},
        {"setHidden", none, [](I* p_item) { p_item->setHidden(1); }, sizeAndLayout, sizeAndLayout, true, true},
        {"setOpened", none, [](I* p_item) { p_item->setOpened(1); }, treeAndLayout, treeAndLayout, true, true},
        {"setAlwaysOpened", none, [](I* p_item) { p_item->setAlwaysOpened(1); }, layout, layout, true, true},
        {"setSelectedAspectFeature", none,
         [](I* p_item) { EXPECT_EQ(1, p_item->setSelectedAspectFeature(String("Special"))); }, size, nothing, true,
         true},
        {"setSelectedAspectState", none,
         [](I* p_item) { EXPECT_EQ(1, p_item->setSelectedAspectState(String("Checked"))); }, size, nothing, true,
         true},
        {"setSelectedAspectAction", none,
         [](I* p_item) { EXPECT_EQ(1, p_item->setSelectedAspectAction(String("Pressed"))); }, size, nothing, true,
         true},
        {"setAspectTemplate", none,
         [templateGUID](I* p_item) { p_item->setAspectTemplate(ObjectGUIDReference(nullptr, templateGUID)); },
         sizeAndTree, sizeAndTree, true, true},
        {"setLevel", none, [](I* p_item) { p_item->setLevel(2); }, nothing, nothing, true, true},
        {"setCellData", none, [progressCell](I* p_item) { p_item->setCellData(progressCell); }, layout, layout, true,
         true},
        {"getMutableCells", none, [](I* p_item) { EXPECT_NE(nullptr, p_item->getMutableCells(0)); }, layout, layout,
         false, true},
        {"releaseCells", [](I* p_item) { p_item->getMutableCells(0); }, [](I* p_item) { p_item->releaseCells(); },
         layout, layout, false, true},
        // Refused (no template), yet the size check runs first.
        {"setAspectVariableValue", none,
         [](I* p_item) { EXPECT_EQ(0, p_item->setAspectVariableValue(String("weight"), int32_t(4))); }, size,
         nothing, false, false},
        {"pushBack", none, [give](I* p_item) { give(p_item, false); }, treeAndLayout, treeAndLayout, false, false},
        {"pushFront", none, [give](I* p_item) { give(p_item, true); }, treeAndLayout, treeAndLayout, false, false},
        {"remove", withChild, removeFirstChild, treeAndLayout, treeAndLayout, false, false},
        {"remove of a stranger", none,
         [](I* p_item) {
             // Never added to the item, so remove has to return 0 and leave lists and mark alone.
             // A new stranger is made on each run, which lets the row be repeated.
             Owned<IViewItem<T>> stranger(newViewItem<T>("Stranger"));
             EXPECT_EQ(0, p_item->remove(stranger.get()));
         },
         nothing, nothing, false, true},
        {"clearNodes", withChild, [](I* p_item) { p_item->clearNodes(); }, treeAndLayout, treeAndLayout, false,
         false},
        {"getMutableItemBoundary", none, [](I* p_item) { p_item->getMutableItemBoundary(); }, size, size, false,
         true},
        {"setContentRect", none,
         [](I* p_item) { reservedOf(p_item)->setContentRect(Rect<T>(T(0), T(0), T(80), T(20))); }, size, nothing,
         false, true},
        {"setShortcutWidth", none, [](I* p_item) { reservedOf(p_item)->setShortcutWidth(T(31)); }, size, nothing,
         false, true},
        {"notifyLayoutChange", none, [](I* p_item) { reservedOf(p_item)->notifyLayoutChange(); }, layout, nothing,
         false, false},
        {"private flags, secondary template and boundary", none,
         [wider, templateGUID](I* p_item) {
             // Five writes share one expectation of no bumps and no mark, so a failure of this row
             // does not tell which write caused it. The flags get the opposite of their defaults
             // 1, 1, 0, so each write is a real change.
             ViewItemReserved<T>* reserved = reservedOf(p_item);
             reserved->setReservedFlag1(0);
             reserved->setReservedFlag2(0);
             reserved->setReservedFlag3(1);
             reserved->setSecondaryTemplate(ObjectGUIDReference(nullptr, templateGUID));
             reserved->setSecondaryItemBoundary(wider);
         },
         nothing, nothing, false, true},
    };
}

// Every operation of the table on a free item, unlocked and locked: the
// bumps, the mark, and nothing more when a quiet operation is repeated. A
// lock changes only what the size check and notifyLayoutChange report.
TYPED_TEST(ViewItemSignalsTest, EachOperationBumpsItsListsAndMarksTheItem)
{
    typedef TypeParam T;
    for (const SignalCase<T>& row : signalCases<T>()) {
        for (const bool locked : {false, true}) {
            SCOPED_TRACE(std::string(row.m_name) + (locked ? " locked" : " free"));
            // A fresh item for each row and lock state, so no earlier operation can turn a change
            // into a repeat.
            Owned<IViewItem<T>> item(newViewItem<T>());
            // Without a size that follows content, the rows that rely on the size check would bump
            // nothing. It is set before the signals attach, so its own size bump is not counted.
            item->setItemBoundary(contentWidthBoundary<T>());
            row.m_prepare(item.get());
            // The order matters: the signals attach after the prepare step, the mark is cleared
            // next, and the lock comes last. What is measured afterwards comes from the action
            // alone.
            ItemSignals<T> signals(item.get());
            item->setChanged(0);
            if (locked) {
                reservedOf(item.get())->lockLayoutChanges(1);
            }
            row.m_action(item.get());
            // take returns the bumps since the previous take, so the check of the repeat below
            // starts from zero again.
            EXPECT_EQ(locked ? row.m_locked : row.m_free, signals.take());
            EXPECT_EQ(row.m_marks ? 1 : 0, item->isChanged());
            if (row.m_quietWhenRepeated) {
                // The first run may have left the mark set; it is cleared so that a mark made by
                // the repeat shows.
                item->setChanged(0);
                row.m_action(item.get());
                EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
                EXPECT_EQ(0, item->isChanged());
            }
            if (locked) {
                // The matching unlock must not deliver what the lock suppressed. In the setEnabled
                // row the withheld size bump stays lost.
                reservedOf(item.get())->lockLayoutChanges(0);
                EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
            }
        }
    }
}

// Behind the public wrapper the same operations bump the same lists, and
// the marks reach the wrapper, once per change.
TYPED_TEST(ViewItemSignalsTest, BehindAWrapperTheWrapperIsMarked)
{
    typedef TypeParam T;
    for (const SignalCase<T>& row : signalCases<T>()) {
        SCOPED_TRACE(row.m_name);
        // The wrapper counts marks as well as holding the flag, so an operation that marks twice
        // is caught; the flag alone would read 1 either way.
        Owned<MarkCountingItemWrapper<T>> wrapper(new MarkCountingItemWrapper<T>());
        // Creates the inner item the wrapper forwards to. The inner item must name the wrapper as
        // its top-level interface, as marks are sent there and not kept on the inner item.
        wrapper->initObjectInterface();
        ASSERT_NE(nullptr, wrapper->m_interfaceViewItem);
        EXPECT_EQ(static_cast<IObject*>(wrapper.get()), wrapper->m_interfaceViewItem->getTopLevelInterface());
        IViewItem<T>* item = wrapper.get();
        item->setItemBoundary(contentWidthBoundary<T>());
        row.m_prepare(item);
        ItemSignals<T> signals(item);
        wrapper->setChanged(0);
        // The boundary and the prepare step may have marked the wrapper already, so flag and
        // counter are both reset just before the action.
        wrapper->m_marks = 0;
        row.m_action(item);
        // Only the free column is compared here; the lock is not taken behind a wrapper.
        EXPECT_EQ(row.m_free, signals.take());
        EXPECT_EQ(row.m_marks ? 1 : 0, wrapper->m_marks);
        EXPECT_EQ(row.m_marks ? 1 : 0, wrapper->isChanged());
    }
}

// A replaced template reaches the size and tree listeners once, at the
// first mark after it came; an unmark never reports; a listener that
// registers (even with no signals) does not hear of the template it found.
TYPED_TEST(ViewItemSignalsTest, ANewAspectTemplateIsReportedOnceByTheChangeMark)
{
    typedef TypeParam T;
    Owned<IViewItem<T>> item(newViewItem<T>());
    ItemSignals<T> signals(item.get());
    GUID_t first;
    GUID_t second;
    vek_generateGUID(first);
    vek_generateGUID(second);

    // Written through the reference, past setAspectTemplate, so the item learns nothing at this
    // moment and no list is bumped until a mark is made.
    item->getAspectTemplate().setGUID(first);
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
    item->setChanged(0);
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
    // The mark compares the template's GUID with the last one reported, finds it new and bumps
    // size and tree. The item still has its default boundary, so this size bump does not depend on
    // the size following content.
    item->setChanged(1);
    EXPECT_EQ((SignalBumps{1, 1, 0}), signals.take());
    item->setChanged(1);
    // The setter marks the item too, yet the template is already reported: the single layout bump
    // is setName's own.
    item->setName(String("Row"));
    EXPECT_EQ((SignalBumps{0, 0, 1}), signals.take());

    item->getAspectTemplate().setGUID(second);
    // Registering records the present template as known, even when both signals are null. The
    // second GUID is therefore never reported, not even to the listeners that were attached before
    // it came.
    reservedOf(item.get())->addChangeSignals(nullptr, nullptr);
    item->setChanged(1);
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());

    // Back to the first GUID: it differs from the last reported one.
    item->getAspectTemplate().setGUID(first);
    item->setChanged(1);
    EXPECT_EQ((SignalBumps{1, 1, 0}), signals.take());
}

// The same template object under the same GUID is no change; another object
// under the same GUID is: the reference is assigned (the GUID taken, pending
// relocation, the held object given up) and the item marked, with nothing
// to report to the listeners.
TYPED_TEST(ViewItemSignalsTest, SetAspectTemplateComparesGUIDAndObject)
{
    typedef TypeParam T;
    Owned<Template2D<T>> first(new Template2D<T>());
    Owned<Template2D<T>> second(new Template2D<T>());
    const GUID_t guid = first->getGUID();
    Owned<IViewItem<T>> item(newViewItem<T>());
    bindResolved(item->getAspectTemplate(), first.get());
    EXPECT_EQ(1u, first->getReferenceCount());
    // Attached after the template is bound, so the template counts as known and the marks below
    // have nothing to report about it.
    ItemSignals<T> signals(item.get());

    item->setChanged(0);
    item->setAspectTemplate(ObjectGUIDReference(first.get(), guid));
    EXPECT_EQ(0, item->isChanged());
    EXPECT_EQ(static_cast<IObject*>(first.get()), item->getAspectTemplate().getObject());
    // The flag is still clear, which shows that an equal template is not assigned at all; an
    // assignment would have left the reference pending, as the next step does.
    EXPECT_EQ(0, item->getAspectTemplate().isGUIDSet());

    // Only the object differs, and that is enough for an assignment. The GUID alone is taken over,
    // so the second template gains no reference and the first returns to 0.
    item->setAspectTemplate(ObjectGUIDReference(second.get(), guid));
    EXPECT_EQ(1, item->isChanged());
    EXPECT_EQ(guid, item->getAspectTemplate().getGUID());
    EXPECT_EQ(nullptr, item->getAspectTemplate().getObject());
    EXPECT_EQ(1, item->getAspectTemplate().isGUIDSet());
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(0u, second->getReferenceCount());
    // The item is marked, but the report looks at the GUID, which is unchanged, so neither the
    // size nor the tree list is bumped.
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
}

// Each list holds a signal once, with one reference; removing a stranger
// releases nothing; a null signal is ignored; the counter never returns to
// 0; the item gives its references up when it goes.
TYPED_TEST(ViewItemSignalsTest, TheListsHoldEachSignalOnce)
{
    typedef TypeParam T;
    // A plain pointer, not Owned, because the item has to go in the middle of the test for the
    // counts to be read afterwards.
    IViewItem<T>* item = newViewItem<T>();
    ItemSignals<T> signals;
    ItemSignals<T> stranger;
    ViewItemReserved<T>* reserved = reservedOf(item);
    // The second round registers the same three signals again; the counts below must still be 1.
    for (int round = 0; round < 2; ++round) {
        signals.attach(item);
    }
    reserved->addLayoutChangeSignal(nullptr);
    reserved->addChangeSignals(nullptr, nullptr);
    EXPECT_EQ(1u, signals.m_size->getReferenceCount());
    EXPECT_EQ(1u, signals.m_tree->getReferenceCount());
    EXPECT_EQ(1u, signals.m_layout->getReferenceCount());

    // These signals were never registered. Had the removal released them anyway, their count would
    // no longer match their single owner.
    stranger.detach(item);
    reserved->removeLayoutChangeSignal(nullptr);
    EXPECT_EQ(0u, stranger.m_layout->getReferenceCount());
    EXPECT_EQ(1u, signals.m_layout->getReferenceCount());

    // One more bump overflows the counter to 0, which is skipped: setVisible bumps each of the two
    // lists once, so both counters read 1 and not 0.
    signals.m_size->m_changeCount = std::numeric_limits<uint64_t>::max();
    signals.m_layout->m_changeCount = std::numeric_limits<uint64_t>::max();
    item->setVisible(0);
    EXPECT_EQ(1u, signals.m_size->m_changeCount);
    EXPECT_EQ(1u, signals.m_layout->m_changeCount);
    // The counters were written by hand, so the bumps since the last take mean nothing; this call
    // only sets a new starting point.
    signals.take();
    item->setHidden(1);
    EXPECT_EQ((SignalBumps{1, 0, 1}), signals.take());

    reserved->removeLayoutChangeSignal(signals.m_layout);
    EXPECT_EQ(0u, signals.m_layout->getReferenceCount());
    // setName bumps the layout list alone, and that signal has just been removed, so nothing may
    // arrive.
    item->setName(String("Row"));
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());

    // The item goes and gives up its references to the size and tree signals. The layout signal's
    // reference was already given up by the removal above.
    item->release();
    EXPECT_EQ(0u, signals.m_size->getReferenceCount());
    EXPECT_EQ(0u, signals.m_tree->getReferenceCount());
}

// Locks nest; only notifyLayoutChange and notifySizeChange honour them, and
// an unlock sends nothing held back.
TYPED_TEST(ViewItemSignalsTest, LayoutLocksNestAndHoldNothingBack)
{
    typedef TypeParam T;
    Owned<IViewItem<T>> item(newViewItem<T>());
    ItemSignals<T> signals(item.get());
    ViewItemReserved<T>* reserved = reservedOf(item.get());

    reserved->lockLayoutChanges(1);
    reserved->lockLayoutChanges(1);
    // A first argument of 0 asks for an unconditional size report, so the silence here is due to
    // the lock and not to the boundary.
    reserved->notifyLayoutChange();
    reserved->notifySizeChange(0, 0);
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
    // One of the two locks remains, so both notifications are still swallowed.
    reserved->lockLayoutChanges(0);
    reserved->notifyLayoutChange();
    reserved->notifySizeChange(0, 0);
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
    // Setters that bump directly ignore the remaining lock: setName gives one layout bump,
    // setOpened one tree and one layout bump, in sum {0, 1, 2}.
    item->setName(String("Row"));
    item->setOpened(1);
    EXPECT_EQ((SignalBumps{0, 1, 2}), signals.take());
    // The last unlock. Two layout and two size notifications were swallowed above, and none of
    // them is sent now or later.
    reserved->lockLayoutChanges(0);
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
    reserved->notifyLayoutChange();
    EXPECT_EQ((SignalBumps{0, 0, 1}), signals.take());

    // The size follows no content: only an unconditional report bumps.
    reserved->notifySizeChange(1, 0);
    // With a first argument of 1 the report depends on the boundary. The second argument is tried
    // with both values here and below and makes no difference in these states.
    reserved->notifySizeChange(1, 1);
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
    reserved->notifySizeChange(0, 0);
    reserved->notifySizeChange(0, 1);
    EXPECT_EQ((SignalBumps{2, 0, 0}), signals.take());
    ItemBoundary<T> boundary;
    // The content height alone is enough to make the size follow content; the other tests use the
    // width.
    boundary.addContentHeight = 1;
    item->setItemBoundary(boundary);
    // Drops the size bump that setItemBoundary itself gave, leaving only the notification to be
    // counted.
    signals.take();
    reserved->notifySizeChange(1, 0);
    EXPECT_EQ((SignalBumps{1, 0, 0}), signals.take());
}

TEST(ViewItemSignalsDeathTest, AnUnlockWithoutALockEndsTheProcess)
{
    // The statement runs in a child process, which makes its own setup there. The death test
    // matches its pattern against standard error, so standard output is redirected into it first.
    // The first lock and unlock balance; the second unlock meets a count of 0 and must end the
    // process with code 1 and the assertion text.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            InstanceSetup setup(false);
            IViewItem<float>* item = newViewItem<float>();
            item->getViewItemReserved()->lockLayoutChanges(1);
            item->getViewItemReserved()->lockLayoutChanges(0);
            item->getViewItemReserved()->lockLayoutChanges(0);
        },
        testing::ExitedWithCode(1), "lockLayoutChanges.*assert\\(m_object->m_layoutChangeLocks != 0\\)");
}

// Each member handed out for writing sets its bit once; only a new bit
// bumps the size list.
TYPED_TEST(ViewItemSignalsTest, MutableAccessBitsBumpOnceWhenNew)
{
    typedef TypeParam T;
    typedef IViewItem<T> I;
    // The returned closure keeps only the pointer to the path, which is enough because the paths
    // are string literals and live as long as the program.
    const auto byPath = [](const char* p_path) {
        return [p_path](I* p_item) {
            // The caller owns the returned reference and deletes it. The access bit stays set on
            // the item afterwards.
            VariableReference* reference = p_item->getVariableReferenceByPath(String(p_path));
            EXPECT_NE(nullptr, reference);
            delete reference;
        };
    };
    struct AccessCase {
        const char* m_name;
        std::function<void(I*)> m_action;
        // The expected access flags after the action; 0 means the member has no bit, and then no
        // bump is expected either.
        uint32_t m_bit;
    };
    const std::vector<AccessCase> cases = {
        {"getMutableItemBoundary", [](I* p_item) { p_item->getMutableItemBoundary(); }, 0x01},
        {"hidden by path", byPath("hidden"), 0x08},
        {"enabled by path", byPath("enabled"), 0x10},
        {"visible by path", byPath("visible"), 0x00},
        {"getMutableContentRect", [](I* p_item) { reservedOf(p_item)->getMutableContentRect(); }, 0x20},
        {"getMutableShortcutWidth", [](I* p_item) { reservedOf(p_item)->getMutableShortcutWidth(); }, 0x40},
    };
    // Collects the bits of all rows on one item, while each row also runs on a fresh item of its
    // own.
    Owned<IViewItem<T>> shared(newViewItem<T>());
    ItemSignals<T> sharedSignals(shared.get());
    uint32_t all = 0;
    for (const AccessCase& row : cases) {
        SCOPED_TRACE(row.m_name);
        Owned<IViewItem<T>> item(newViewItem<T>());
        ItemSignals<T> signals(item.get());
        item->setChanged(0);
        // Round 0 sets the bit and gives one size bump, unless the row has no bit. Round 1 finds
        // the bit set and must give none; the flags read the same after both.
        for (int round = 0; round < 2; ++round) {
            row.m_action(item.get());
            EXPECT_EQ(row.m_bit, reservedOf(item.get())->getMutableAccessFlags());
            EXPECT_EQ((SignalBumps{round == 0 && row.m_bit != 0 ? 1u : 0u, 0, 0}), signals.take());
        }
        // Handing out a member for writing is not a change yet, so the item stays unmarked.
        EXPECT_EQ(0, item->isChanged());
        row.m_action(shared.get());
        all |= row.m_bit;
    }
    // 0x01 | 0x08 | 0x10 | 0x20 | 0x40 = 0x79. Five of the six rows bring a new bit, hence the
    // five size bumps on the shared item.
    EXPECT_EQ(0x79u, all);
    EXPECT_EQ(all, reservedOf(shared.get())->getMutableAccessFlags());
    EXPECT_EQ((SignalBumps{5, 0, 0}), sharedSignals.take());
    // 0x20 and 0x01 are both set already, so nothing is new and nothing is reported.
    reservedOf(shared.get())->addMutableAccessFlags(0x21);
    EXPECT_EQ((SignalBumps{0, 0, 0}), sharedSignals.take());
    // 0x01 is already there and 0x100 is new: one new bit is enough for a single bump, and the
    // flags become 0x179.
    reservedOf(shared.get())->addMutableAccessFlags(0x101);
    EXPECT_EQ(0x179u, reservedOf(shared.get())->getMutableAccessFlags());
    EXPECT_EQ((SignalBumps{1, 0, 0}), sharedSignals.take());
}

// The measured members report only a change; a NaN width differs from
// every width, itself included.
TYPED_TEST(ViewItemSignalsTest, MeasuredMembersReportOnlyChanges)
{
    typedef TypeParam T;
    Owned<IViewItem<T>> item(newViewItem<T>());
    // The measured members report through the size check, so the size has to follow content for a
    // change to show.
    item->setItemBoundary(contentWidthBoundary<T>());
    ItemSignals<T> signals(item.get());
    ViewItemReserved<T>* reserved = reservedOf(item.get());
    const Rect<T> rect(T(1), T(2), T(80), T(20));
    reserved->setContentRect(rect);
    reserved->setContentRect(rect);
    EXPECT_TRUE(reserved->getContentRect() == rect);
    EXPECT_EQ((SignalBumps{1, 0, 0}), signals.take());

    reserved->setShortcutWidth(T(12));
    reserved->setShortcutWidth(T(12));
    EXPECT_EQ(T(12), reserved->getShortcutWidth());
    EXPECT_EQ((SignalBumps{1, 0, 0}), signals.take());
    // Because NaN compares unequal even to itself, the second identical call counts as a change
    // too, which gives two bumps. A width that is measured as NaN again and again would report
    // each time.
    reserved->setShortcutWidth(std::numeric_limits<T>::quiet_NaN());
    reserved->setShortcutWidth(std::numeric_limits<T>::quiet_NaN());
    EXPECT_EQ((SignalBumps{2, 0, 0}), signals.take());
}

// How the item element an aspect template shows decides whether a state
// change may change the item's size (setEnabled and the selected aspect
// look; the measured members do not ask).
template <typename T>
struct TemplateCase {
    const char* m_name;
    // The template's content, or null for none; a pending reference when
    // m_pending is set.
    std::function<IElement*()> m_content;
    bool m_pending;
    // Whether setEnabled and a new selected state bump the size list; the layout bump of
    // setEnabled comes in every case.
    bool m_sizeBumped;
};

template <typename T>
IElement* itemElementWith(const std::function<void(GuiItemStyleSet&)>& p_style)
{
    // The caller receives the creator's hold on the element and has to release it once the
    // template has taken its own.
    ItemElement2D<T>* element = new ItemElement2D<T>();
    p_style(*element->getMutableItemStyle());
    return element;
}

TYPED_TEST(ViewItemSignalsTest, TheItemElementOfTheTemplateDecidesTheSizeReport)
{
    typedef TypeParam T;
    typedef typename std::conditional<sizeof(T) == sizeof(float), double, float>::type Other;
    // The size report is dropped only when an item element can be examined and shows no
    // size-relevant difference. Anything else counts as possibly changing the size: another kind
    // of element, no content, or a reference not yet resolved. An item element of the other number
    // type is examined just like one of the same type.
    const std::vector<TemplateCase<T>> cases = {
        {"reserved icon, no size fields",
         [] { return itemElementWith<T>([](GuiItemStyleSet& p_style) { p_style.reserveIcon = 1; }); }, false, false},
        {"reserved icon, hover fields 0x20",
         [] {
             return itemElementWith<T>([](GuiItemStyleSet& p_style) {
                 p_style.reserveIcon = 1;
                 // 0x20 lies within 0x170, so one such field in a single style is enough for the
                 // report.
                 p_style.styles.hover.mask = 0x20;
             });
         },
         false, true},
        {"reserved icon, selected-inactive fields 0x100",
         [] {
             return itemElementWith<T>([](GuiItemStyleSet& p_style) {
                 p_style.reserveIcon = 1;
                 p_style.selectedInactive.mask = 0x100;
             });
         },
         false, true},
        {"reserved icon, fields outside 0x170",
         [] {
             return itemElementWith<T>([](GuiItemStyleSet& p_style) {
                 p_style.reserveIcon = 1;
                 // The two masks together are 0x88, and 0x88 & 0x170 is 0, so neither of these
                 // fields counts towards the size.
                 p_style.styles.selected.mask = 0x08;
                 p_style.selectedHover.mask = 0x80;
             });
         },
         false, false},
        {"an icon of area, not reserved",
         [] {
             return itemElementWith<T>([](GuiItemStyleSet& p_style) {
                 p_style.reserveIcon = 0;
                 // An icon that is not reserved matters only if it takes up area: 16 by 16 does,
                 // while 0 by 16 in the next case does not.
                 p_style.iconSize = Vector2<float>(16.0f, 16.0f);
             });
         },
         false, true},
        {"an icon without width, not reserved",
         [] {
             return itemElementWith<T>([](GuiItemStyleSet& p_style) {
                 p_style.reserveIcon = 0;
                 p_style.iconSize = Vector2<float>(0.0f, 16.0f);
             });
         },
         false, false},
        {"an item element of the other number type",
         [] { return itemElementWith<Other>([](GuiItemStyleSet& p_style) { p_style.reserveIcon = 1; }); }, false,
         false},
        {"a text element", [] { return static_cast<IElement*>(new TextElement2D<T>()); }, false, true},
        {"no content", [] { return static_cast<IElement*>(nullptr); }, false, true},
        {"pending relocation",
         [] { return itemElementWith<T>([](GuiItemStyleSet& p_style) { p_style.reserveIcon = 1; }); }, true, true},
    };
    for (const TemplateCase<T>& row : cases) {
        SCOPED_TRACE(row.m_name);
        Owned<Template2D<T>> templateObject(new Template2D<T>());
        // The template keeps the only reference to its content.
        IElement* content = row.m_content();
        templateObject->setContent(content);
        // The row without content passes null to setContent, and there is nothing to release then.
        if (content != nullptr) {
            content->release();
        }
        Owned<IViewItem<T>> item(newViewItem<T>());
        item->setItemBoundary(contentWidthBoundary<T>());
        if (row.m_pending) {
            // Only the GUID is set and no object is held, so the element cannot be examined. The
            // content is the same as in the first row, but here the size is reported.
            item->getAspectTemplate().setGUID(templateObject->getGUID());
        } else {
            bindResolved(item->getAspectTemplate(), templateObject.get());
        }
        // Attached after the template is in place, so registering records it as known. Otherwise
        // the mark made by setEnabled would report the new template and add a size and a tree
        // bump.
        ItemSignals<T> signals(item.get());
        const uint64_t size = row.m_sizeBumped ? 1 : 0;
        item->setEnabled(0);
        EXPECT_EQ((SignalBumps{size, 0, 1}), signals.take());
        EXPECT_EQ(1, item->setSelectedAspectState(String("Checked")));
        EXPECT_EQ((SignalBumps{size, 0, 0}), signals.take());
        // Control step: the measured members do not look at the template, so one size bump is
        // expected in every row, including those where the two checks above gave none.
        reservedOf(item.get())->setShortcutWidth(T(40));
        EXPECT_EQ((SignalBumps{1, 0, 0}), signals.take());
    }
}

// A plain item draws no text of its own: default fonts, setters ignored.
TYPED_TEST(ViewItemSignalsTest, FontOperationsDoNothing)
{
    typedef TypeParam T;
    Owned<IViewItem<T>> item(newViewItem<T>());
    ItemSignals<T> signals(item.get());
    item->setChanged(0);
    FontDescription font;
    // Family, size and weight are all set away from a default description, so a font that was
    // stored after all would show in the comparison with getFont.
    font.family = String("Serif");
    font.size = 30.0f;
    font.bold = 1;
    item->setFont(font);
    item->setFontOverridden(1);
    EXPECT_EQ(0, item->hasOwnFont());
    EXPECT_TRUE(item->getFont() == FontDescription());
    EXPECT_TRUE(item->getDefaultFont() == FontDescription());
    EXPECT_EQ((SignalBumps{0, 0, 0}), signals.take());
    EXPECT_EQ(0, item->isChanged());
}

}  // namespace test_view_item_signals
