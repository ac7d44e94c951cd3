/*
 * Exercises WObject, a wrapper that holds one Object in m_interfaceObject and passes object
 * operations on to it, but counts references itself. TestWrapped is a class built on that wrapper:
 * it answers for its own identity and combines the _This steps, which act on the held Object's
 * state, with _Backwards steps for its own field. A wrapper needs initObjectInterface before use,
 * and that call needs the core set up, which the fixture does ahead of each test body. A new
 * object's count is 0, so one release without a matching addRef destroys it; the tests rely on
 * this when they hand over or drop objects.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_items.h"
#include "vek_core/vek_test_serialization.h"

namespace test_w_object {

VEK_DEFINE_GUID_CONSTANT(TEST_WRAPPED_CLASS_GUID, "b170f865-63b5-44c3-9e8a-994053c005db");

using namespace vek;
using namespace vek_test;

namespace {

std::string pathOf(const IObject* p_object)
{
    const String* path = p_object->getFilePath();
    return path != nullptr ? path->getData() : "<none>";
}

// A class of another module built on the wrapper: the Object it aggregates
// holds the base state, the class adds "value".
class TestWrapped : public WObject {
public:
    TestWrapped()
    {
        // The held Object must exist before any _This step or forwarded call can work, so it is
        // created before the class's own field is set.
        initObjectInterface();
        init_Backwards();
    }
    ~TestWrapped() override { release_Backwards(); }

    // The source must be another TestWrapped. For a different class the cast gives null and the
    // assertion in copy_Backwards stops the process. The clear comes first, so passing the object
    // itself would wipe the state to be copied.
    void copyFromSameClass(const IObject* p_src) override
    {
        clear();
        copy_Backwards(dynamic_cast<const TestWrapped*>(p_src));
    }
    // The clone starts with count 0 and belongs to the caller, who destroys it with a single
    // release.
    IObject* clone() override
    {
        TestWrapped* wrapped = new TestWrapped();
        wrapped->copyFromSameClass(this);
        return wrapped;
    }
    // Tears down the class's own part before the base state and builds them up again in the
    // opposite order, so the own part never exists on top of a released base.
    void clear() override
    {
        release_Backwards();
        release_This();
        init_This();
        init_Backwards();
    }
    const String& getClassName() const override
    {
        static const String s_name("TestWrapped");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_WRAPPED_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        return p_classGUID == TEST_WRAPPED_CLASS_GUID ? 1 : WObject::findClassGUID(p_classGUID);
    }
    // Its own GUID yields this object; other GUIDs go to the base, so asking for Object's class
    // yields the held Object and not this wrapper.
    IObject* queryInterface(const GUID_t& p_classGUID) override
    {
        return p_classGUID == TEST_WRAPPED_CLASS_GUID ? this : WObject::queryInterface(p_classGUID);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        // Reading starts from an empty object, so state that is not serialized, such as the file
        // path, is gone afterwards, and a failed read does not bring the old contents back.
        clear();
        if (!readSerialized_This(p_deserializer)) {
            return 0;
        }
        bool_t exists = 0;
        // The exists flag is not examined; the result of the read call alone decides success.
        return p_deserializer->readSingleInt32Variable(String("value"), exists, m_value, nullptr);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        // Runs the base step with pass 1 and then pass 0. A binary serializer skips pass 1. The
        // class's own field is written in pass 0 alone, so it appears once, after the base fields,
        // in either format.
        for (bool_t pass : {bool_t(1), bool_t(0)}) {
            if (pass && p_serializer->isBinaryFormat()) {
                continue;
            }
            if (!writeSerialized_This(p_serializer, pass, p_header, p_hasObjectMembers)) {
                return 0;
            }
            if (!pass && !p_serializer->writeSingleInt32Variable(String("value"), m_value, 0, 0, nullptr)) {
                return 0;
            }
        }
        return 1;
    }

    void init_Backwards() { m_value = 0; }
    void release_Backwards() {}
    // The base state is copied through the held Objects, then the field this class adds. Nothing
    // is cleared here; the caller does that if it is needed.
    void copy_Backwards(const TestWrapped* p_src)
    {
        VEK_ASSERT(p_src != NULL);
        copy_This(p_src);
        m_value = p_src->m_value;
    }

    int32_t m_value;
};

// The WObject constructor alone creates no implementation, and even releasing such a wrapper ends
// in an assertion, so both steps are kept together here.
WObject* makeWrapper()
{
    WObject* wrapper = new WObject();
    wrapper->initObjectInterface();
    return wrapper;
}

}  // namespace

class WObjectTest : public testing::Test {
protected:
    // The step log and the destruction counter outlive a single test, so they are reset to keep
    // the expected counts independent of test order.
    void SetUp() override
    {
        stepLog().clear();
        destroyedItems() = 0;
    }

    // As a fixture member it is built before the test body and destroyed after it, so the core is
    // available for as long as the wrappers live.
    CoreSetup m_setup{true};
};

TEST_F(WObjectTest, ForwardsToOneImplementationWhoseTopLevelIsTheWrapper)
{
    WObject* wrapper = makeWrapper();
    IObject* implementation = wrapper->m_interfaceObject;
    ASSERT_NE(implementation, nullptr);
    // A second call must keep the existing implementation; replacing it would lose the state and
    // leave m_interfaceObject different from the saved pointer.
    wrapper->initObjectInterface();
    EXPECT_EQ(wrapper->m_interfaceObject, implementation);
    EXPECT_EQ(implementation->getTopLevelInterface(), wrapper);
    EXPECT_EQ(wrapper->getTopLevelInterface(), wrapper);

    wrapper->setFilePath(String("w.path"));
    wrapper->setReadOnly(1);
    wrapper->setChanged(0);
    wrapper->setFlagged();
    EXPECT_EQ(pathOf(implementation), "w.path");
    EXPECT_EQ(implementation->isReadOnly(), 1);
    EXPECT_EQ(implementation->isChanged(), 0);
    EXPECT_EQ(implementation->isFlagged(), 1);
    EXPECT_EQ(wrapper->getGUID(), implementation->getGUID());
    EXPECT_STREQ(wrapper->getClassName().getData(), "Object");
    EXPECT_EQ(wrapper->getClassGUID(), VEK_OBJECT_CLASS_GUID);
    EXPECT_EQ(wrapper->findClassGUID(VEK_OBJECT_CLASS_GUID), 1);
    EXPECT_EQ(wrapper->queryInterface(VEK_OBJECT_CLASS_GUID), implementation);
    EXPECT_EQ(wrapper->getReserved(), implementation->getReserved());

    // No class here answers to this GUID, so the result is null, yet the out parameter still
    // receives the top-level object.
    IObject* top = nullptr;
    EXPECT_EQ(wrapper->queryInterfaceObject(TEST_ITEM_CLASS_GUID, &top), nullptr);
    EXPECT_EQ(top, wrapper);

    // Cloning a bare wrapper gives a standalone Object, not another wrapper. It is its own top
    // level and carries over the GUID and path.
    IObject* clone = wrapper->clone();
    EXPECT_STREQ(clone->getClassName().getData(), "Object");
    EXPECT_EQ(dynamic_cast<WObject*>(clone), nullptr);
    EXPECT_EQ(clone->getGUID(), wrapper->getGUID());
    EXPECT_EQ(pathOf(clone), "w.path");
    EXPECT_EQ(clone->getTopLevelInterface(), clone);
    clone->release();
    wrapper->release();
}

TEST_F(WObjectTest, WrapperCountsItsOwnReferences)
{
    WObject* wrapper = makeWrapper();
    TestItem* attached = new TestItem();
    wrapper->setAttachedObject(attached);
    // The wrapper now holds its own reference, so dropping the creator's one leaves the item's
    // lifetime tied to the wrapper. The destruction counter thereby shows when the implementation
    // dies.
    attached->release();

    // The count goes from 0 to 1 on the wrapper while the implementation stays at 0. The first
    // release returns it to 0 and the second destroys it.
    EXPECT_EQ(wrapper->addRef(), wrapper);
    EXPECT_EQ(wrapper->getReferenceCount(), 1u);
    EXPECT_EQ(wrapper->m_interfaceObject->getReferenceCount(), 0u);
    wrapper->release();
    EXPECT_EQ(destroyedItems(), 0);
    wrapper->release();
    EXPECT_EQ(destroyedItems(), 1);  // the implementation went with the wrapper
}

TEST_F(WObjectTest, ReferencesFromFourThreadsEndInOneDestruction)
{
    WObject* wrapper = makeWrapper();
    TestItem* attached = new TestItem();
    wrapper->setAttachedObject(attached);
    attached->release();
    std::vector<std::thread> threads;
    // Four threads make 80000 balanced addRef and release pairs. A lost update would leave the
    // count away from 0 or destroy the wrapper early.
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([wrapper] {
            for (int k = 0; k < 20000; ++k) {
                wrapper->addRef();
                wrapper->release();
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrapper->getReferenceCount(), 0u);
    EXPECT_EQ(destroyedItems(), 0);
    wrapper->release();
    EXPECT_EQ(destroyedItems(), 1);
}

TEST_F(WObjectTest, CopyStepCopiesTheImplementationsBaseState)
{
    WObject* destination = makeWrapper();
    WObject* source = makeWrapper();
    source->setFilePath(String("s.path"));
    source->setReadOnly(1);
    source->getGUID();
    TestItem* attached = new TestItem();
    attached->m_value = 4;
    source->setAttachedObject(attached);
    attached->release();

    destination->copy_This(source);
    EXPECT_EQ(pathOf(destination), "s.path");
    EXPECT_EQ(destination->isReadOnly(), 1);
    EXPECT_EQ(destination->getGUID(), source->getGUID());
    // The attached object is cloned, not shared: another address, same value 4. No reference is
    // handed out here, since both items are destroyed at the end without an extra release.
    TestItem* copied = dynamic_cast<TestItem*>(destination->getAttachedObject(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, attached);
    EXPECT_EQ(copied->m_value, 4);
    EXPECT_EQ(destination->getReferenceCount(), 0u);
    EXPECT_EQ(source->getReferenceCount(), 0u);

    // The flag is set to 0 first so that the return to 1 can be credited to init_This.
    destination->setChanged(0);
    destination->release_This();
    EXPECT_EQ(destination->getFilePath(), nullptr);
    destination->init_This();
    EXPECT_EQ(destination->isChanged(), 1);

    destination->release();
    source->release();
    EXPECT_EQ(destroyedItems(), 2);
}

TEST_F(WObjectTest, CopyGoesThroughTheTopLevelInterfaces)
{
    WObject* first = makeWrapper();
    WObject* second = makeWrapper();
    Object* plain = new Object();
    second->setFilePath(String("second"));
    // Copying must work from wrapper to wrapper, from Object to wrapper and from Object's side out
    // of a wrapper, since source and target may each be wrapped or plain.
    EXPECT_EQ(first->copy(second), 1);
    EXPECT_EQ(pathOf(first), "second");

    plain->setFilePath(String("plain"));
    EXPECT_EQ(first->copy(plain), 1);
    EXPECT_EQ(pathOf(first), "plain");
    first->setReadOnly(1);
    EXPECT_EQ(plain->copy(first), 1);
    EXPECT_EQ(plain->isReadOnly(), 1);

    first->release();
    second->release();
    plain->release();
}

TEST_F(WObjectTest, StepsReadAndWriteTheImplementationsFields)
{
    WObject* wrapper = makeWrapper();
    ScriptedDeserializer deserializer;
    deserializer.m_strings["guid"] = "d5358aa7-0916-48d6-b053-921356477478";
    EXPECT_EQ(wrapper->readSerialized_This(&deserializer), 1);
    EXPECT_STREQ(vek_convertGUIDToString(wrapper->getGUID()).getData(), "d5358aa7-0916-48d6-b053-921356477478");

    // With the pass argument at 0 the step writes the GUID as its one field, and it must be the
    // text read in just before.
    RecordingSerializer serializer(1);
    bool_t hasObjectMembers = 0;
    EXPECT_EQ(wrapper->writeSerialized_This(&serializer, 0, 0, hasObjectMembers), 1);
    EXPECT_EQ(serializer.m_fields,
              (std::vector<WrittenField>{{"string", "guid", "d5358aa7-0916-48d6-b053-921356477478", true}}));
    wrapper->release();
}

// The aggregating class answers for its own class and lets the Object it
// holds answer for Object's; copies reach the part both sides have.
TEST_F(WObjectTest, AggregatingClassExtendsTheBaseImplementation)
{
    TestWrapped* first = new TestWrapped();
    TestWrapped* second = new TestWrapped();
    IObject* implementation = first->m_interfaceObject;
    EXPECT_EQ(first->queryInterface(TEST_WRAPPED_CLASS_GUID), first);
    EXPECT_EQ(first->queryInterface(VEK_OBJECT_CLASS_GUID), implementation);
    // A query that starts at the held Object still reaches the aggregating class, because it goes
    // by way of the top-level object.
    EXPECT_EQ(implementation->queryInterfaceObject(TEST_WRAPPED_CLASS_GUID, nullptr), first);
    EXPECT_EQ(first->findClassGUID(VEK_OBJECT_CLASS_GUID), 1);

    second->m_value = 12;
    second->setFilePath(String("second"));
    EXPECT_EQ(first->copy(second), 1);
    EXPECT_EQ(first->m_value, 12);
    EXPECT_EQ(pathOf(first), "second");

    Object* plain = new Object();
    plain->setFilePath(String("plain"));
    // A plain Object shares just the base part, so the path changes while m_value keeps the 12
    // from the earlier copy. Going through copyFromSameClass would have cleared it.
    EXPECT_EQ(first->copy(plain), 1);
    EXPECT_EQ(pathOf(first), "plain");
    EXPECT_EQ(first->m_value, 12);
    EXPECT_EQ(plain->copy(second), 1);
    EXPECT_EQ(pathOf(plain), "second");

    const std::string guidText = vek_convertGUIDToString(first->getGUID()).getData();
    RecordingSerializer text(0);
    bool_t hasObjectMembers = 0;
    EXPECT_EQ(first->writeSerialized(&text, 0, hasObjectMembers), 1);
    EXPECT_EQ(text.m_fields, (std::vector<WrittenField>{{"string", "guid", guidText, true},
                                                       {"int32", "value", "12", false}}));

    ScriptedDeserializer deserializer;
    // No GUID is supplied, yet the read succeeds: the base step asks for "guid" first, then the
    // class reads "value". The path "second" disappears through the clear.
    deserializer.m_ints["value"] = 30;
    EXPECT_EQ(second->readSerialized(&deserializer), 1);
    EXPECT_EQ(deserializer.m_reads, (std::vector<std::string>{"guid", "value"}));
    EXPECT_EQ(second->m_value, 30);
    EXPECT_EQ(second->getFilePath(), nullptr);

    IObject* clone = first->clone();
    EXPECT_STREQ(clone->getClassName().getData(), "TestWrapped");
    EXPECT_EQ(dynamic_cast<TestWrapped*>(clone)->m_value, 12);
    clone->release();
    plain->release();
    first->release();
    second->release();
}

// Uses no fixture, since the first cases need a process without a working core. Death tests match
// stderr, so each child sends stdout there with dup2 to make messages printed on either stream
// visible to the pattern.
TEST(WObjectDeathTest, AWrapperWithoutImplementationEndsTheProcess)
{
    // No application data.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            WObject wrapper;
            wrapper.initObjectInterface();
        },
        testing::ExitedWithCode(1),
        "Application data is NULL, cannot create object from name Object. Return NULL(.|\n)*"
        "assert\\(m_interfaceObject != NULL\\)");
    // The core module not initialised: its table slot is empty.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(false, false);
            WObject wrapper;
            wrapper.initObjectInterface();
        },
        testing::ExitedWithCode(1),
        "(T\\* vek_createObject\\(\\) \\[with T = vek::IObject\\]|vek::IObject \\*vek_createObject\\(\\)).*No creator in the core factory slot 0, "
        "cannot create object from name Object. Return NULL(.|\n)*assert\\(m_interfaceObject != NULL\\)");
    // Here initObjectInterface is left out, so the release itself hits the assertion about the
    // absent implementation.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            WObject* wrapper = new WObject();
            wrapper->release();
        },
        testing::ExitedWithCode(1), "assert\\(m_interfaceObject != NULL\\)");
    // The core and the implementation are in place this time, so the null source is what trips the
    // assertion.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            CoreSetup setup(true, false);
            WObject wrapper;
            wrapper.initObjectInterface();
            wrapper.copy_This(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
}

}  // namespace test_w_object
