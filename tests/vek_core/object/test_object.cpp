/*
 * Checks how Object and test classes derived from it count references, keep GUIDs, copy, hold
 * attachments, answer interface queries and serialize. The tests mostly create objects with new
 * and end them with release(), which destroys an object whose count is already 0. Derived test
 * items report through two shared records, the step log and the number of destroyed items, so that
 * the order of internal steps and the moment of destruction can be compared exactly. Fields are
 * written to recording serializers and read from scripted deserializers, with no real file
 * involved. Asserted preconditions are tested last, in child processes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_core_reserved.h"
#include "vek_core/vek_test_items.h"
#include "vek_core/vek_test_serialization.h"

namespace test_object {

using namespace vek;
using namespace vek_test;

namespace {

bool isZero(const GUID_t& p_guid)
{
    return p_guid == GUID_t{};
}

// Turns a null path into visible text, so that a missing path fails a string comparison instead of
// being dereferenced.
std::string pathOf(const IObject* p_object)
{
    const String* path = p_object->getFilePath();
    return path != nullptr ? path->getData() : "<none>";
}

// An object holding a file path, the read-only flag and an attached item.
Object* makeFilledObject(TestItem*& p_attached)
{
    Object* object = new Object();
    object->setFilePath(String("dir/file.vprj"));
    object->setReadOnly(1);
    p_attached = new TestItem();
    p_attached->m_value = 5;
    // Attaching raises the item's count from 0 to 1 and the release below brings it back to 0
    // without destroying it. The object's own release is then the one that destroys the item.
    object->setAttachedObject(p_attached);
    p_attached->release();  // the object is its only owner
    return object;
}

}  // namespace

class ObjectTest : public testing::Test {
protected:
    // Both records outlive a single test. Without this reset, the exact logs and counts expected
    // below would depend on which tests ran before.
    void SetUp() override
    {
        stepLog().clear();
        destroyedItems() = 0;
    }
};

TEST_F(ObjectTest, NewObjectStartsInItsInitialState)
{
    Object* object = new Object();
    // The creator's own hold is not counted: 0 means one holder, and one release() ends the
    // object.
    EXPECT_EQ(object->getReferenceCount(), 0u);
    EXPECT_EQ(object->isChanged(), 1);
    EXPECT_EQ(object->isFlagged(), 0);
    EXPECT_EQ(object->isReadOnly(), 0);
    EXPECT_EQ(object->getFilePath(), nullptr);
    EXPECT_EQ(object->getAttachedObject(0), nullptr);
    EXPECT_EQ(object->getTopLevelInterface(), object);
    EXPECT_STREQ(object->getClassName().getData(), "Object");
    EXPECT_TRUE(object->getTypeName().isEmpty());
    EXPECT_EQ(object->getTypeVariableType(), 0u);
    EXPECT_EQ(object->getTypeSize(), 0u);
    EXPECT_EQ(object->getClassGUID(), VEK_OBJECT_CLASS_GUID);
    EXPECT_EQ(IObject::getClassGUIDStatic(), VEK_OBJECT_CLASS_GUID);
    // The comparisons above have the constant on both sides and would still pass if its value
    // changed. The literal text pins the value itself.
    EXPECT_STREQ(vek_convertGUIDToString(object->getClassGUID()).getData(), "98880ce6-8e7d-4d88-89a8-8a97997c03b1");
    // The next line dereferences the pointer, so a null has to end the test here rather than just
    // be noted.
    ASSERT_NE(object->getReserved(), nullptr);
    EXPECT_EQ(object->getReserved()->m_object, object);
    object->release();
}

// A release at 0 destroys, a release above 0 only counts down. The second item goes from 0 to 1
// with addRef, back to 0 with the first release, still alive, and is destroyed by the second
// release.
TEST_F(ObjectTest, ReleaseBelowZeroDestroysTheObject)
{
    TestItem* item = new TestItem();
    item->release();
    EXPECT_EQ(destroyedItems(), 1);

    item = new TestItem();
    EXPECT_EQ(item->addRef(), item);
    EXPECT_EQ(item->getReferenceCount(), 1u);
    item->release();
    EXPECT_EQ(destroyedItems(), 1);
    // Reading the item is still valid here, because the unchanged destruction count has just shown
    // that it lives.
    EXPECT_EQ(item->getReferenceCount(), 0u);
    item->release();
    EXPECT_EQ(destroyedItems(), 2);
}

// Four threads make 20000 pairs each, 80000 in all. As each pair adds before it releases, the
// count stays between 0 and 4 and the item must survive. A count that is not updated atomically
// could lose a step, and so end above 0 or destroy the item early.
TEST_F(ObjectTest, ReferencesFromManyThreadsBalance)
{
    TestItem* item = new TestItem();
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread) {
        threads.emplace_back([item] {
            for (int round = 0; round < 20000; ++round) {
                item->addRef();
                item->release();
            }
        });
    }
    // The threads use the raw pointer, so all of them must have ended before the count is read and
    // the last reference is given up.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(destroyedItems(), 0);
    EXPECT_EQ(item->getReferenceCount(), 0u);
    item->release();
    EXPECT_EQ(destroyedItems(), 1);
}

// Initialising and copying run Object's step before the derived one;
// releasing runs the derived step while Object's members are still held.
TEST_F(ObjectTest, StepsRunBaseFirstAndReleaseDerivedFirst)
{
    TestItem* item = new TestItem();
    // The item's step logs the changed flag it finds. Seeing 1 shows that Object's initialisation
    // had already run.
    EXPECT_EQ(stepLog(), (std::vector<std::string>{"item init, object changed=1"}));

    item->setFilePath(String("a.file"));
    // With the flag at 0 beforehand, the value 1 logged during clear() can only come from Object's
    // step running ahead of the item's.
    item->setChanged(0);
    stepLog().clear();
    item->clear();
    // The path is still set while the item's release step runs, so a derived step may still use
    // Object's members. Object drops them afterwards.
    EXPECT_EQ(stepLog(), (std::vector<std::string>{"item release, object path=set", "item init, object changed=1"}));

    TestItem* source = new TestItem();
    source->setFilePath(String("b.file"));
    source->m_value = 9;
    stepLog().clear();
    item->copyFromSameClass(source);
    // Copying first clears the destination, hence the release and init entries. The path is none
    // in the first entry because the earlier clear() dropped it, and set in the last because
    // Object's copy step had already brought over "b.file".
    EXPECT_EQ(stepLog(), (std::vector<std::string>{"item release, object path=none", "item init, object changed=1",
                                                   "item copy, object path=set"}));
    EXPECT_EQ(item->m_value, 9);
    EXPECT_EQ(pathOf(item), "b.file");

    stepLog().clear();
    item->release();
    // Destruction runs the release step too. The log lives outside the item and can be read after
    // the item is gone.
    EXPECT_EQ(stepLog(), (std::vector<std::string>{"item release, object path=set"}));
    source->release();
}

TEST_F(ObjectTest, PrivatePartsRunTheirOwnersSteps)
{
    Object* object = new Object();
    object->setFilePath(String("x"));
    object->setChanged(0);
    ObjectReserved* reserved = object->getReserved();
    // Calls the steps one at a time through the private part, without the clear() or copy() that
    // normally surrounds them. The effects must show on the owning object.
    reserved->release_This();
    EXPECT_EQ(object->getFilePath(), nullptr);
    reserved->init_This();
    EXPECT_EQ(object->isChanged(), 1);

    Object* source = new Object();
    source->setFilePath(String("y"));
    source->setReadOnly(1);
    reserved->copy_This(source);
    EXPECT_EQ(pathOf(object), "y");
    EXPECT_EQ(object->isReadOnly(), 1);

    TestItem* item = new TestItem();
    stepLog().clear();
    // A new item has no path and is marked as changed, which gives the two logged states. One
    // entry per call shows that no further item step is set off.
    item->getTestItemReserved()->release_This();
    item->getTestItemReserved()->init_This();
    EXPECT_EQ(stepLog(), (std::vector<std::string>{"item release, object path=none", "item init, object changed=1"}));
    // The item has a private part for each class level. The one inherited from Object must point
    // back to the whole item.
    EXPECT_EQ(item->getReserved()->m_object, item);

    item->release();
    source->release();
    object->release();
}

TEST_F(ObjectTest, GetGUIDGeneratesOnceAndClearGUIDForgets)
{
    Object* object = new Object();
    List<GUID_t> collected;
    // Collecting must not generate a GUID: an object that was never asked for one adds nothing to
    // the list.
    object->collectGUIDsWhereAvailable(1, collected);
    EXPECT_TRUE(collected.isEmpty());

    const GUID_t first = object->getGUID();
    EXPECT_FALSE(isZero(first));
    EXPECT_EQ(vek_hasVersion4Shape(first), 1);
    EXPECT_EQ(object->getGUID(), first);

    // The GUID is the object's identity and outlives clear(). It takes clearGUID to forget it,
    // after which the next getGUID generates a different one.
    object->clear();
    EXPECT_EQ(object->getGUID(), first);

    object->clearGUID(0);
    const GUID_t second = object->getGUID();
    EXPECT_FALSE(isZero(second));
    EXPECT_NE(second, first);
    object->release();
}

TEST_F(ObjectTest, ReplaceGUIDsTouchesOnlyAKnownNonZeroGUID)
{
    SettableObject* object = new SettableObject();
    HashMap<GUID_t, GUID_t> map;
    // The zero GUID is a key on purpose. An object without a GUID must not be given number 9
    // through this entry.
    map.insert(GUID_t{}, makeTestGUID(9));
    map.insert(makeTestGUID(1), makeTestGUID(2));

    object->replaceGUIDsWhereAvailable(0, map);
    List<GUID_t> collected;
    // Looks at the GUID by collecting, since getGUID would generate one and hide that it was still
    // zero.
    object->collectGUIDsWhereAvailable(0, collected);
    EXPECT_TRUE(collected.isEmpty());

    // GUID 3 is not a key of the map and stays as it is, while GUID 1, set next, is replaced by 2.
    object->setGUID(makeTestGUID(3));
    object->replaceGUIDsWhereAvailable(0, map);
    EXPECT_EQ(object->getGUID(), makeTestGUID(3));
    object->setGUID(makeTestGUID(1));
    object->replaceGUIDsWhereAvailable(0, map);
    EXPECT_EQ(object->getGUID(), makeTestGUID(2));
    object->release();
}

TEST_F(ObjectTest, RenumberAndRegenerateAPlainObject)
{
    SettableObject* object = new SettableObject();
    object->renumberGUIDs(0);
    object->regenerateGUIDs(0);
    List<GUID_t> collected;
    object->collectGUIDsWhereAvailable(0, collected);
    EXPECT_TRUE(collected.isEmpty());  // a zero GUID stays zero

    object->setGUID(makeTestGUID(7));
    // Numbering starts at 1 whatever the old GUID was, so 7 becomes 1. The number is stored from
    // the first byte on, which gives the text 01000000 followed by zeros.
    object->renumberGUIDs(0);
    EXPECT_STREQ(vek_convertGUIDToString(object->getGUID()).getData(), "01000000-0000-0000-0000-000000000000");

    object->regenerateGUIDs(0);
    const GUID_t regenerated = object->getGUID();
    // A numbered GUID such as 01000000-0000-0000 has no version digit 4, so this shape shows that
    // a freshly generated GUID took its place.
    EXPECT_EQ(vek_hasVersion4Shape(regenerated), 1);
    EXPECT_NE(regenerated, makeTestGUID(1));
    object->release();
}

// The list (A, B, A) maps A to 1 and B to 2; the third entry's number is
// used by nothing. References follow their targets.
TEST_F(ObjectTest, RenumberAndRegenerateKeepReferencesConsistent)
{
    TestItem* item = new TestItem();
    const GUID_t a = makeTestGUID(0xA);
    const GUID_t b = makeTestGUID(0xB);
    item->setGUID(a);
    // B stands before A here, so numbering that began with the references instead of the item's
    // own GUID would give B the number 1 and fail the check below.
    item->m_references = {b, a};

    item->renumberGUIDs(1);
    GUID_t one{};
    one.m_bytes[0] = 1;
    GUID_t two{};
    two.m_bytes[0] = 2;
    EXPECT_EQ(item->getGUID(), one);
    EXPECT_EQ(item->m_references, (std::vector<GUID_t>{two, one}));

    // Generated GUIDs cannot be predicted, so the checks compare relations: both values are new,
    // they differ from each other, and the reference to the item itself still equals the item's
    // GUID.
    item->regenerateGUIDs(1);
    EXPECT_NE(item->getGUID(), one);
    EXPECT_NE(item->m_references[0], two);
    EXPECT_NE(item->m_references[0], item->getGUID());
    EXPECT_EQ(item->m_references[1], item->getGUID());
    item->release();
}

// An object that already has an identity keeps it when it is overwritten: owner stays at 2. The
// blank one takes over 1 and from then on shares it with the source.
TEST_F(ObjectTest, CopyFromSameClassTakesTheGUIDOnlyIntoAZeroGUID)
{
    SettableObject* source = new SettableObject();
    source->setGUID(makeTestGUID(1));

    SettableObject* blank = new SettableObject();
    blank->copyFromSameClass(source);
    EXPECT_EQ(blank->getGUID(), makeTestGUID(1));

    SettableObject* owner = new SettableObject();
    owner->setGUID(makeTestGUID(2));
    owner->copyFromSameClass(source);
    EXPECT_EQ(owner->getGUID(), makeTestGUID(2));

    source->release();
    blank->release();
    owner->release();
}

TEST_F(ObjectTest, CloneCopiesEverythingButCountAndFlag)
{
    TestItem* attached = nullptr;
    Object* object = makeFilledObject(attached);
    // Called for its side effect. Without a GUID generated before cloning, object and clone would
    // each generate their own when compared, and the two would differ.
    object->getGUID();
    object->setChanged(0);
    object->setFlagged();
    // Raises the count to 1, so that a clone which took over the count would show it. It is also
    // why the object needs two releases at the end.
    object->addRef();

    IObject* clone = object->clone();
    EXPECT_STREQ(clone->getClassName().getData(), "Object");
    EXPECT_EQ(clone->getGUID(), object->getGUID());
    EXPECT_EQ(pathOf(clone), "dir/file.vprj");
    // Different pointers with equal text show that the clone owns a string of its own.
    EXPECT_NE(clone->getFilePath(), object->getFilePath());
    EXPECT_EQ(clone->isReadOnly(), 1);
    EXPECT_EQ(clone->getReferenceCount(), 0u);
    EXPECT_EQ(clone->isChanged(), 1);
    EXPECT_EQ(clone->isFlagged(), 0);
    IObject* clonedAttachment = clone->getAttachedObject(0);
    ASSERT_NE(clonedAttachment, nullptr);
    // The attachment is cloned as well, not shared. Its count of 0 below means that the clone is
    // its single owner.
    EXPECT_NE(clonedAttachment, attached);
    EXPECT_EQ(dynamic_cast<TestItem*>(clonedAttachment)->m_value, 5);
    EXPECT_EQ(clonedAttachment->getReferenceCount(), 0u);

    clone->release();
    // Only the cloned attachment has gone. The original one follows when the second release of the
    // object destroys it.
    EXPECT_EQ(destroyedItems(), 1);
    object->release();
    object->release();
    EXPECT_EQ(destroyedItems(), 2);
}

// Copying normally clears the destination first. With the object as its own source, that would
// drop the path and the attachment before they could be read, so both copy functions have to leave
// the object untouched. The attachment must even remain the same instance.
TEST_F(ObjectTest, CopyFromItselfKeepsEverything)
{
    TestItem* attached = nullptr;
    Object* object = makeFilledObject(attached);
    object->copyFromSameClass(object);
    EXPECT_EQ(pathOf(object), "dir/file.vprj");
    EXPECT_EQ(object->isReadOnly(), 1);
    EXPECT_EQ(object->getAttachedObject(0), attached);
    EXPECT_EQ(object->copy(object), 1);
    EXPECT_EQ(object->getAttachedObject(0), attached);
    object->release();
    EXPECT_EQ(destroyedItems(), 1);
}

// The object that contains the other's most derived class receives that
// class's part; a destination of a class derived from the source's class is
// refused, since its copy would read members the source lacks.
TEST_F(ObjectTest, CopyBetweenClasses)
{
    struct Case {
        const char* name;
        // A lambda without captures converts to this pointer type only when it returns exactly
        // IObject*, hence the casts in the rows.
        IObject* (*makeSource)();
        IObject* (*makeDestination)();
        bool_t result;
    };
    const Case cases[] = {
        {"object from object", [] { return static_cast<IObject*>(new Object()); },
         [] { return static_cast<IObject*>(new Object()); }, 1},
        {"object from item", [] { return static_cast<IObject*>(new TestItem()); },
         [] { return static_cast<IObject*>(new Object()); }, 1},
        {"item from special item", [] { return static_cast<IObject*>(new TestSpecialItem()); },
         [] { return static_cast<IObject*>(new TestItem()); }, 1},
        {"special item from item", [] { return static_cast<IObject*>(new TestItem()); },
         [] { return static_cast<IObject*>(new TestSpecialItem()); }, 0},
        {"item from object", [] { return static_cast<IObject*>(new Object()); },
         [] { return static_cast<IObject*>(new TestItem()); }, 0},
        {"other from item", [] { return static_cast<IObject*>(new TestItem()); },
         [] { return static_cast<IObject*>(new TestOther()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IObject* source = c.makeSource();
        source->setFilePath(String("source.path"));
        // Gives the source a GUID before the copy, so that the comparison after it tests a copied
        // value and not two generated ones.
        source->getGUID();
        if (TestItem* item = dynamic_cast<TestItem*>(source)) {
            item->m_value = 3;
        }
        IObject* destination = c.makeDestination();
        // The source is not read-only. A copy that took place therefore leaves 0 here and a
        // refused one leaves 1, which makes both outcomes visible.
        destination->setReadOnly(1);

        EXPECT_EQ(destination->copy(source), c.result);
        if (c.result) {
            EXPECT_EQ(pathOf(destination), "source.path");
            EXPECT_EQ(destination->isReadOnly(), 0);
            EXPECT_EQ(destination->getGUID(), source->getGUID());
            // In the row "object from item" the destination has no m_value, and just Object's part
            // is compared.
            if (TestItem* item = dynamic_cast<TestItem*>(destination)) {
                EXPECT_EQ(item->m_value, 3);
            }
        } else {
            // A refusal must come before anything is changed: a destination that had been cleared
            // first would have lost its read-only flag.
            EXPECT_EQ(destination->getFilePath(), nullptr);
            EXPECT_EQ(destination->isReadOnly(), 1);
        }
        source->release();
        destination->release();
    }
}

TEST_F(ObjectTest, AttachedObjectHoldsOneReference)
{
    Object* object = new Object();
    TestItem* first = new TestItem();
    object->setAttachedObject(first);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();  // the object is its only owner
    EXPECT_EQ(object->getAttachedObject(0), first);
    EXPECT_EQ(first->getReferenceCount(), 0u);
    // Passing 1 adds a reference for the caller, who has to release it, as the next lines do.
    // Passing 0 lends the pointer and leaves the count alone.
    EXPECT_EQ(object->getAttachedObject(1), first);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    first->release();

    // Attaches the item that is already attached, at count 0. Releasing the old item before
    // referencing the new one would destroy it here.
    object->setAttachedObject(first);
    EXPECT_EQ(first->getReferenceCount(), 0u);
    EXPECT_EQ(destroyedItems(), 0);

    TestItem* second = new TestItem();
    // Replacing gives up the object's reference to the first item, which was the last one.
    // Clearing, attaching null and destroying the object must each do the same for the items that
    // follow.
    object->setAttachedObject(second);
    second->release();
    EXPECT_EQ(destroyedItems(), 1);

    object->clear();
    EXPECT_EQ(object->getAttachedObject(0), nullptr);
    EXPECT_EQ(destroyedItems(), 2);

    TestItem* third = new TestItem();
    object->setAttachedObject(third);
    third->release();
    object->setAttachedObject(nullptr);
    EXPECT_EQ(destroyedItems(), 3);

    TestItem* fourth = new TestItem();
    object->setAttachedObject(fourth);
    fourth->release();
    object->release();
    EXPECT_EQ(destroyedItems(), 4);
}

TEST_F(ObjectTest, FilePathIsAnOwnedCopy)
{
    Object* object = new Object();
    // An empty path is stored as no path, so getFilePath returns null and not an empty string.
    object->setFilePath(String());
    EXPECT_EQ(object->getFilePath(), nullptr);

    String path("levels/one.vsc3d");
    object->setFilePath(path);
    path = "changed";
    EXPECT_EQ(pathOf(object), "levels/one.vsc3d");

    // Hands the object its own stored string. A setter that freed the old string before copying
    // the argument would lose the text.
    object->setFilePath(*object->getFilePath());
    EXPECT_EQ(pathOf(object), "levels/one.vsc3d");

    object->setFilePath(String());
    EXPECT_EQ(object->getFilePath(), nullptr);
    object->release();
}

TEST_F(ObjectTest, ClearKeepsIdentityCountFlagAndTopLevelInterface)
{
    TestItem* attached = nullptr;
    Object* object = makeFilledObject(attached);
    Object* outer = new Object();
    const GUID_t guid = object->getGUID();
    object->addRef();
    object->setFlagged();
    // Set to 0 so that the 1 expected after clear() shows that the initial state was restored.
    object->setChanged(0);
    object->setTopLevelInterface(outer);

    object->clear();
    EXPECT_EQ(object->getGUID(), guid);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_EQ(object->isFlagged(), 1);
    EXPECT_EQ(object->getTopLevelInterface(), outer);
    EXPECT_EQ(object->getFilePath(), nullptr);
    EXPECT_EQ(object->isReadOnly(), 0);
    EXPECT_EQ(object->getAttachedObject(0), nullptr);
    EXPECT_EQ(object->isChanged(), 1);
    EXPECT_EQ(destroyedItems(), 1);

    // Null does not leave the object without a top-level interface; it becomes its own again.
    object->setTopLevelInterface(nullptr);
    EXPECT_EQ(object->getTopLevelInterface(), object);
    object->release();
    object->release();
    outer->release();
}

TEST_F(ObjectTest, FlagSurvivesCopiesAndReadsButIsNotCloned)
{
    Object* flagged = new Object();
    flagged->setFlagged();
    Object* source = new Object();
    // The source is not flagged, yet the destination keeps its flag. Together with the copy from
    // the flagged object further down, this shows that copying carries the flag in neither
    // direction.
    flagged->copy(source);
    EXPECT_EQ(flagged->isFlagged(), 1);
    ScriptedDeserializer deserializer;
    // The script holds no fields. Reading still succeeds and clears the object, which must leave
    // the flag alone.
    EXPECT_EQ(flagged->readSerialized(&deserializer), 1);
    EXPECT_EQ(flagged->isFlagged(), 1);

    IObject* clone = flagged->clone();
    EXPECT_EQ(clone->isFlagged(), 0);
    Object* destination = new Object();
    destination->copy(flagged);
    EXPECT_EQ(destination->isFlagged(), 0);

    clone->release();
    destination->release();
    source->release();
    flagged->release();
}

TEST_F(ObjectTest, InterfaceQueriesFollowTheClassChain)
{
    TestSpecialItem* special = new TestSpecialItem();
    for (const GUID_t& guid : {TEST_SPECIAL_ITEM_CLASS_GUID, TEST_ITEM_CLASS_GUID, VEK_OBJECT_CLASS_GUID}) {
        EXPECT_EQ(special->findClassGUID(guid), 1);
        EXPECT_EQ(special->queryInterface(guid), special);
    }
    EXPECT_EQ(special->findClassGUID(TEST_OTHER_CLASS_GUID), 0);
    EXPECT_EQ(special->queryInterface(TEST_OTHER_CLASS_GUID), nullptr);

    Object* object = new Object();
    EXPECT_EQ(object->findClassGUID(VEK_OBJECT_CLASS_GUID), 1);
    EXPECT_EQ(object->findClassGUID(TEST_ITEM_CLASS_GUID), 0);
    EXPECT_EQ(object->queryInterface(TEST_ITEM_CLASS_GUID), nullptr);

    // The answer comes from the top-level interface, which is also reported
    // when there is no answer.
    object->setTopLevelInterface(special);
    IObject* top = nullptr;
    // The plain object is no test item itself, so the answer has to come from the special item set
    // as its top-level interface.
    EXPECT_EQ(object->queryInterfaceObject(TEST_ITEM_CLASS_GUID, &top), special);
    EXPECT_EQ(top, special);
    // Reset, so that the check after the failing query sees a fresh write and not the earlier
    // result.
    top = nullptr;
    EXPECT_EQ(object->queryInterfaceObject(TEST_OTHER_CLASS_GUID, &top), nullptr);
    EXPECT_EQ(top, special);
    // The last argument may be null. The object itself would match this GUID too, but the
    // top-level interface has precedence.
    EXPECT_EQ(object->queryInterfaceObject(VEK_OBJECT_CLASS_GUID, nullptr), special);

    object->release();
    special->release();
}

TEST_F(ObjectTest, MembersByNameGoThroughTheTopLevelInterface)
{
    Object* object = new Object();
    // Without an outer object the calls reach the object itself, which knows no member by this
    // name, not even its serialized field "guid".
    EXPECT_EQ(object->getVariableReferenceByPath(String("guid")), nullptr);
    EXPECT_EQ(object->setVariableValueByPath(String("guid"), nullptr), 0);
    EXPECT_EQ(object->getVariableReference(String("guid")), nullptr);
    EXPECT_EQ(object->setVariableValue(String("guid"), nullptr), 0);

    TestItem* top = new TestItem();
    object->setTopLevelInterface(top);
    stepLog().clear();
    EXPECT_EQ(object->getVariableReference(String("name")), nullptr);
    EXPECT_EQ(object->setVariableValue(String("value"), nullptr), 1);
    EXPECT_EQ(object->setVariableValue(String("name"), nullptr), 0);
    // The first two calls leave one entry each. Setting "name" is refused, so its reference is
    // looked up as a second way to set it; that finds nothing either and the result is 0.
    EXPECT_EQ(stepLog(), (std::vector<std::string>{"getVariableReferenceByPath name", "setVariableValueByPath value",
                                                   "setVariableValueByPath name", "getVariableReferenceByPath name"}));
    object->release();
    top->release();
}

TEST_F(ObjectTest, WritesGUIDOnceInEveryFormat)
{
    struct Case {
        bool_t binary;
        bool_t zeroGUID;
    };
    // Covers both formats with and without a GUID. The single expected field also rules out that a
    // text format, which writes in more than one pass, repeats the GUID.
    for (const Case& c : {Case{1, 1}, Case{1, 0}, Case{0, 1}, Case{0, 0}}) {
        SCOPED_TRACE(testing::Message() << "binary " << int(c.binary) << " zero " << int(c.zeroGUID));
        SettableObject* object = new SettableObject();
        GUID_t guid{};
        if (!c.zeroGUID) {
            vek_parseGUID(guid, "d5358aa7-0916-48d6-b053-921356477478");
        }
        object->setGUID(guid);
        RecordingSerializer serializer(c.binary);
        bool_t hasObjectMembers = 0;
        EXPECT_EQ(object->writeSerialized(&serializer, 0, hasObjectMembers), 1);
        // A zero GUID is written as an empty text, not as a row of zeros, and the field is present
        // all the same.
        const std::string text = c.zeroGUID ? "" : "d5358aa7-0916-48d6-b053-921356477478";
        EXPECT_EQ(serializer.m_fields, (std::vector<WrittenField>{{"string", "guid", text, true}}));
        EXPECT_FALSE(serializer.m_converterGiven);
        EXPECT_TRUE(serializer.m_calls.empty());
        EXPECT_EQ(hasObjectMembers, 0);
        object->release();
    }
}

TEST_F(ObjectTest, HeaderModeDeclaresTheGUIDField)
{
    Object* object = new Object();
    RecordingSerializer serializer(1);
    bool_t hasObjectMembers = 0;
    // The second argument, 1, selects header mode: the field is declared by kind and name, with no
    // value.
    EXPECT_EQ(object->writeSerialized(&serializer, 1, hasObjectMembers), 1);
    EXPECT_EQ(serializer.m_fields, (std::vector<WrittenField>{{"header string", "guid", "", false}}));
    object->release();
}

// Text formats write the attribute-form fields of every level first.
TEST_F(ObjectTest, DerivedFieldsFollowTheBaseFields)
{
    TestItem* item = new TestItem();
    item->setGUID(makeTestGUID(0x12));
    item->m_value = 42;
    const std::string guidText = vek_convertGUIDToString(makeTestGUID(0x12)).getData();
    for (bool_t binary : {bool_t(1), bool_t(0)}) {
        RecordingSerializer serializer(binary);
        bool_t hasObjectMembers = 0;
        EXPECT_EQ(item->writeSerialized(&serializer, 0, hasObjectMembers), 1);
        EXPECT_EQ(serializer.m_fields, (std::vector<WrittenField>{{"string", "guid", guidText, true},
                                                                 {"int32", "value", "42", false}}));
    }

    RecordingSerializer failing(1);
    // Makes the first field fail. The recorder still notes the attempt, so one entry means that
    // "value" was not tried after the failure.
    failing.m_failAt = 0;
    bool_t hasObjectMembers = 0;
    EXPECT_EQ(item->writeSerialized(&failing, 0, hasObjectMembers), 0);
    EXPECT_EQ(failing.m_fields.size(), 1u);
    item->release();
}

TEST_F(ObjectTest, ReadingClearsThenReadsBaseFieldsFirst)
{
    TestItem* item = new TestItem();
    // The script has no path, so the null expected after reading shows that the old state was
    // cleared first.
    item->setFilePath(String("old.path"));
    ScriptedDeserializer deserializer;
    // Upper-case digits are accepted on reading, while the conversion back to text gives lower
    // case.
    deserializer.m_strings["guid"] = "D5358AA7-0916-48D6-B053-921356477478";
    deserializer.m_ints["value"] = 7;
    EXPECT_EQ(item->readSerialized(&deserializer), 1);
    EXPECT_EQ(deserializer.m_reads, (std::vector<std::string>{"guid", "value"}));
    EXPECT_STREQ(vek_convertGUIDToString(item->getGUID()).getData(), "d5358aa7-0916-48d6-b053-921356477478");
    EXPECT_EQ(item->m_value, 7);
    EXPECT_EQ(item->getFilePath(), nullptr);
    EXPECT_TRUE(deserializer.m_calls.empty());
    item->release();
}

TEST_F(ObjectTest, ReadingAnEmptyOrMissingGUIDKeepsTheGUID)
{
    // Covers a field that is there but empty and one that is missing. Neither is an error, and
    // neither may wipe an existing GUID.
    for (bool present : {true, false}) {
        SettableObject* object = new SettableObject();
        object->setGUID(makeTestGUID(4));
        ScriptedDeserializer deserializer;
        if (present) {
            deserializer.m_strings["guid"] = "";
        }
        EXPECT_EQ(object->readSerialized(&deserializer), 1);
        EXPECT_EQ(object->getGUID(), makeTestGUID(4));
        object->release();
    }
    Object* blank = new Object();
    ScriptedDeserializer deserializer;
    deserializer.m_strings["guid"] = "";
    EXPECT_EQ(blank->readSerialized(&deserializer), 1);
    List<GUID_t> collected;
    // Collecting instead of calling getGUID shows that reading left the GUID at zero and did not
    // generate one.
    blank->collectGUIDsWhereAvailable(0, collected);
    EXPECT_TRUE(collected.isEmpty());
    blank->release();
}

TEST_F(ObjectTest, ReadFailuresAreReported)
{
    TestItem* item = new TestItem();
    item->m_value = 3;
    ScriptedDeserializer failing;
    failing.m_failOn = "guid";
    failing.m_ints["value"] = 8;
    EXPECT_EQ(item->readSerialized(&failing), 0);
    EXPECT_EQ(failing.m_reads, (std::vector<std::string>{"guid"}));
    // The old 3 went when the object was cleared, and the scripted 8 was never read because the
    // failure in Object's field ended the reading.
    EXPECT_EQ(item->m_value, 0);

    // A text that is not a GUID is bad input, not an absent GUID.
    SettableObject* object = new SettableObject();
    object->setGUID(makeTestGUID(5));
    // Text of the wrong form, a last group with 11 digits instead of 12, and a space in place of
    // the first dash. After each failure the object must still have GUID 5.
    for (const char* text : {"not a guid", "d5358aa7-0916-48d6-b053-92135647747", "d5358aa7 0916-48d6-b053-921356477478"}) {
        ScriptedDeserializer deserializer;
        deserializer.m_strings["guid"] = text;
        EXPECT_EQ(object->readSerialized(&deserializer), 0) << text;
        EXPECT_EQ(object->getGUID(), makeTestGUID(5)) << text;
    }
    object->release();
    item->release();
}

TEST_F(ObjectTest, PrivatePartReadsAndWritesWithoutClearing)
{
    Object* object = new Object();
    object->setFilePath(String("kept"));
    ScriptedDeserializer deserializer;
    deserializer.m_strings["guid"] = "d5358aa7-0916-48d6-b053-921356477478";
    // Reads Object's fields through the private part. The clearing belongs to the public
    // readSerialized, so the path set above must remain.
    EXPECT_EQ(object->getReserved()->readSerialized_This(&deserializer), 1);
    EXPECT_EQ(pathOf(object), "kept");

    RecordingSerializer text(0);
    bool_t hasObjectMembers = 0;
    // In a text format the second argument selects the pass. The GUID belongs to the
    // attribute-form pass, so 0 writes nothing and 1, in the next call, writes it.
    EXPECT_EQ(object->getReserved()->writeSerialized_This(&text, 0, 0, hasObjectMembers), 1);
    EXPECT_TRUE(text.m_fields.empty());
    EXPECT_EQ(object->getReserved()->writeSerialized_This(&text, 1, 0, hasObjectMembers), 1);
    EXPECT_EQ(text.m_fields,
              (std::vector<WrittenField>{{"string", "guid", "d5358aa7-0916-48d6-b053-921356477478", true}}));
    object->release();
}

TEST_F(ObjectTest, MisuseEndsTheProcess)
{
    // The statement runs in a child process, so the exit does not end the test run. The pattern is
    // matched against the child's error output, and dup2 sends standard output there too, so the
    // message is found on either stream. Exit code 1 is required; ending by a signal would not
    // pass.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Object object;
            object.copy(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(srcTLIObject != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            Object object;
            object.copy_This(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
    // The private part refuses a null owner in its constructor, before any of its steps could use
    // the pointer.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            ObjectCoreReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
}

}  // namespace test_object
