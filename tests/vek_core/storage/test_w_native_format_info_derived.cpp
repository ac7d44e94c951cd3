// A native-format description of another module built on WNativeFormatInfo:
// the NativeFormatInfo it aggregates keeps the base fields, the class adds
// one of its own, and its steps run the aggregated class's chain first.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_w_native_format_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_field_doubles.h"

namespace test_w_native_format_info_derived {

// Derives a class from the wrapper WNativeFormatInfo, gives it one int32 field, and checks that
// both levels behave as one object. Construction attaches the aggregated implementation first and
// the class's own part after it. The public clear, copy and read reset the object and then run the
// _Backwards steps, whose copy, read and write versions call the base step before touching the
// added field; the part object forwards to those same steps without the reset. The last test swaps
// the creator in the shared factory table, so the real creator has to be saved before the swap.
VEK_DEFINE_GUID_CONSTANT(TEST_FORMAT_INFO_CLASS_GUID, "3f0c5b7e-52a1-4c8e-9d2b-6e41a7c90d13");

using namespace vek;
using namespace vek_test;

namespace {

const String& fieldQuality()
{
    static const String s_name("quality");
    return s_name;
}

class TestFormatInfo;

// The class's own part: its steps run the class's chain.
class TestFormatInfoReserved final : public SerializablePartSteps {
public:
    // The pointer is borrowed: the TestFormatInfo creates this part, passes itself in, and
    // destroys the part in its own destructor, so the part must not outlive it.
    explicit TestFormatInfoReserved(TestFormatInfo* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    // Deletes the part itself, so it has to come from new and must not be used after this call.
    void destroy() override { delete this; }
    void init_This() override;
    void release_This() override;
    void copy_This(const IObject* p_src) override;
    bool_t readSerialized_This(IDeserializer* p_deserializer) override;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_hasObjectMembers) override;

    TestFormatInfo* m_object;
};

// "quality" (int32, an element after the base fields).
class TestFormatInfo : public WNativeFormatInfo {
public:
    // The part pointer stays null until the base implementation is attached, and is filled before
    // init_Backwards gives the class's own field its starting value.
    TestFormatInfo() : WNativeFormatInfo(), m_quality(0), m_testFormatInfoReserved(nullptr)
    {
        WNativeFormatInfo::initObjectInterface();
        m_testFormatInfoReserved = new TestFormatInfoReserved(this);
        init_Backwards();
    }
    // The class's own release step runs while its part still exists. The base destructor follows
    // this body, so the WNativeFormatInfo level is still whole during both calls.
    ~TestFormatInfo() override
    {
        release_Backwards();
        m_testFormatInfoReserved->destroy();
    }

    // Wraps the base clear between this level's release and init, so the own field is back at 0
    // when the call ends. Copying and reading both start here, which is why values from before
    // cannot survive them.
    void clear() override
    {
        release_Backwards();
        WNativeFormatInfo::clear();
        init_Backwards();
    }
    void copyFromSameClass(const IObject* p_src) override
    {
        // The cast gives null both for a null source and for an object of another class, and the
        // assertion stops either one before the target is cleared.
        const TestFormatInfo* source = dynamic_cast<const TestFormatInfo*>(p_src);
        VEK_ASSERT(source != NULL);
        // Without this return, copying an object onto itself would clear the source first and then
        // copy the emptied fields.
        if (source == this) {
            return;
        }
        clear();
        copy_Backwards(source);
    }
    IObject* clone() override
    {
        // The new object attaches an implementation of its own in its constructor, so the copy
        // carries field values and shares no implementation with the original. The caller has to
        // release the result.
        TestFormatInfo* object = new TestFormatInfo();
        object->copyFromSameClass(this);
        return object;
    }
    const String& getClassName() const override
    {
        static const String s_name("TestFormatInfo");
        return s_name;
    }
    const GUID_t& getClassGUID() const override { return TEST_FORMAT_INFO_CLASS_GUID; }
    bool_t findClassGUID(const GUID_t& p_classGUID) const override
    {
        // A match on the class's own GUID answers at once; other GUIDs go on to the base level,
        // which is how the object also counts as a data format info.
        return p_classGUID == TEST_FORMAT_INFO_CLASS_GUID ? 1 : WNativeFormatInfo::findClassGUID(p_classGUID);
    }
    IObject* queryInterface(const GUID_t& p_classGUID) override
    {
        return p_classGUID == TEST_FORMAT_INFO_CLASS_GUID ? this : WNativeFormatInfo::queryInterface(p_classGUID);
    }
    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        // The read steps do not reset anything themselves, so without this call a field absent
        // from the stream would keep its earlier value.
        clear();
        return readSerialized_Backwards(p_deserializer);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        // A text format takes two runs of the steps, first with p_firstPass 1 and then with 0. A
        // binary format takes a single run with p_firstPass 0. A failure in the first run ends the
        // write before the second starts.
        const bool_t twoPasses = p_serializer->isBinaryFormat() ? 0 : 1;
        if (!writeSerialized_Backwards(p_serializer, twoPasses, p_header, p_hasObjectMembers)) {
            return 0;
        }
        return twoPasses ? writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers) : 1;
    }

    // Resets this level alone and does not call the base step, unlike copy, read and write below.
    // That is why running it on a filled object sets the quality to 0 but leaves the format name.
    void init_Backwards() { m_quality = 0; }
    // An int32 holds nothing to free, so the step is empty; clear and the destructor call it all
    // the same, which keeps the place for releasing a later field that owns something.
    void release_Backwards() {}
    void copy_Backwards(const TestFormatInfo* p_src)
    {
        VEK_ASSERT(p_src != NULL);
        // The base step copies the fields held by the aggregated implementation; the line after it
        // adds the one stored in this object. Neither clears, so the caller decides whether the
        // target is reset first.
        WNativeFormatInfo::copy_Backwards(p_src);
        m_quality = p_src->m_quality;
    }
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer)
    {
        // A failing base field returns before the quality is requested, so m_quality keeps what it
        // had: 0 after readSerialized, or the old value when the step is run directly.
        if (!WNativeFormatInfo::readSerialized_Backwards(p_deserializer)) {
            return 0;
        }
        // The call needs somewhere to report whether the field was present. The answer is not
        // consulted here, so success rests on the return value alone.
        bool_t exists = 0;
        return p_deserializer->readSingleInt32Variable(fieldQuality(), exists, m_quality, nullptr);
    }
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers)
    {
        if (!WNativeFormatInfo::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
            return 0;
        }
        // The header request is tested before the pass, so a header entry for the quality is
        // written whichever pass is running, and the value itself is not written in that run.
        if (p_header) {
            return p_serializer->writeHeaderSingleInt32Variable(fieldQuality(), m_quality, p_hasObjectMembers);
        }
        // In a text format the first pass writes nothing for this class, because the quality is an
        // element and belongs to the second pass. Binary output accepts it in whichever pass is
        // given.
        if (!p_firstPass || p_serializer->isBinaryFormat()) {
            return p_serializer->writeSingleInt32Variable(fieldQuality(), m_quality, 0, 0, nullptr);
        }
        return 1;
    }

    // Lends the part so a test can run the steps without the clear that the public methods do
    // first; the object keeps ownership.
    TestFormatInfoReserved* getTestFormatInfoReserved() { return m_testFormatInfoReserved; }

    int32_t m_quality;
    // Owned by this object: created in the constructor and ended through destroy() in the
    // destructor.
    TestFormatInfoReserved* m_testFormatInfoReserved;
};

// The part's methods are defined down here because they call into TestFormatInfo, which is merely
// declared at the point where the part class is written.
void TestFormatInfoReserved::init_This()
{
    m_object->init_Backwards();
}

void TestFormatInfoReserved::release_This()
{
    m_object->release_Backwards();
}

void TestFormatInfoReserved::copy_This(const IObject* p_src)
{
    // A source of another class becomes null in the cast and is then stopped by the assertion in
    // copy_Backwards.
    m_object->copy_Backwards(dynamic_cast<const TestFormatInfo*>(p_src));
}

bool_t TestFormatInfoReserved::readSerialized_This(IDeserializer* p_deserializer)
{
    return m_object->readSerialized_Backwards(p_deserializer);
}

bool_t TestFormatInfoReserved::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                    bool_t& p_hasObjectMembers)
{
    return m_object->writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
}

Array<uint8_t> makeBytes(const std::vector<uint8_t>& p_bytes)
{
    Array<uint8_t> array;
    array.pushBack(p_bytes.data(), p_bytes.size());
    return array;
}

std::vector<uint8_t> bytesOf(const Array<uint8_t>& p_array)
{
    // Copying into a vector lets EXPECT_EQ compare contents and print both sides when they differ.
    // An empty array gives an empty range.
    return std::vector<uint8_t>(p_array.m_data, p_array.m_data + p_array.m_size);
}

// Gives the fields values that differ from the cleared state, such as quality 85 instead of 0 and
// ORIGINAL_FILE instead of DATA, so a field dropped by a copy or a load shows up. The caller
// releases the object.
TestFormatInfo* makeFilled()
{
    TestFormatInfo* info = new TestFormatInfo();
    info->setFormatName(String("jpeg"));
    info->setAccessType(VEK_NATIVE_FORMAT_ACCESS_ORIGINAL_FILE);
    info->setContentFilePath(String("screens/title.jpg"));
    info->setContentReadOnly(1);
    info->setKeepNative(1);
    info->setOriginalFile(makeBytes({0xFF, 0xD8, 0xFF, 0xE0}));
    info->m_quality = 85;
    info->getGUID();  // made on first use
    return info;
}

// Every field of the two levels and the GUID.
void expectSameFields(TestFormatInfo* p_copy, TestFormatInfo* p_source)
{
    // The EXPECT checks carry on after a failure, so one run reports each field that differs.
    EXPECT_EQ(p_copy->getGUID(), p_source->getGUID());
    EXPECT_STREQ(p_copy->getFormatName().getData(), p_source->getFormatName().getData());
    EXPECT_EQ(p_copy->getAccessType(), p_source->getAccessType());
    EXPECT_STREQ(p_copy->getContentFilePath().getData(), p_source->getContentFilePath().getData());
    EXPECT_EQ(p_copy->isContentReadOnly(), p_source->isContentReadOnly());
    EXPECT_EQ(p_copy->getKeepNative(), p_source->getKeepNative());
    EXPECT_EQ(bytesOf(p_copy->getOriginalFile()), bytesOf(p_source->getOriginalFile()));
    EXPECT_EQ(p_copy->m_quality, p_source->m_quality);
}

// The factory slot of INativeFormatInfo, filled for one creation with a
// TestFormatInfo; the creator puts the real creator back before it
// constructs, since the TestFormatInfo creates its own base implementation
// through the same slot.
typedef INativeFormatInfo* (*NativeCreator)();

// Keeps the saved creator in a static returned by reference, so the test can assign to it and the
// plain function pointer below, which cannot capture anything, can read it. It is null until the
// test fills it.
NativeCreator& realNativeCreator()
{
    static NativeCreator s_creator = nullptr;
    return s_creator;
}

void setNativeCreator(NativeCreator p_creator)
{
    // The table is reached through the global application data, so a core setup must be alive. The
    // entry is changed under the table's write lock.
    CoreFactoryTable* table = vek_getApplicationData()->m_core;
    table->m_lock.writeLock();
    table->setEntry(VEK_CORE_SLOT_NATIVE_FORMAT_INFO, p_creator);
    table->m_lock.unlock();
}

INativeFormatInfo* createTestFormatInfoOnce()
{
    // If the slot still held this function, the constructor below would call it again for its base
    // implementation, and the calls would never end.
    setNativeCreator(realNativeCreator());
    return new TestFormatInfo();
}

class WNativeFormatInfoDerivedTest : public testing::Test {
protected:
    // Registers the class with the object allocators so that loading stored data can create a
    // TestFormatInfo. The core setup is a member, so it already exists when this runs.
    void SetUp() override { vek_addObjectAllocator<TestFormatInfo>(); }

    CoreSetup m_setup{true};
};

}  // namespace

// The base implementation is attached at construction with the object as
// its top-level interface; the object answers for its own class and lets
// the implementation answer for the others.
TEST_F(WNativeFormatInfoDerivedTest, ConstructionAttachesTheBaseImplementation)
{
    TestFormatInfo* info = new TestFormatInfo();
    IObject* implementation = info->m_interfaceObject;
    ASSERT_NE(implementation, nullptr);
    EXPECT_STREQ(implementation->getClassName().getData(), "NativeFormatInfo");
    // The implementation knows the wrapper as its top level, so a query for the derived class made
    // on the implementation comes back with the wrapper.
    EXPECT_EQ(implementation->getTopLevelInterface(), info);
    EXPECT_EQ(implementation->queryInterfaceObject(TEST_FORMAT_INFO_CLASS_GUID, nullptr), info);
    EXPECT_EQ(info->queryInterface(TEST_FORMAT_INFO_CLASS_GUID), info);
    // The wrapper does not answer for the base interface itself; both queries must end at the same
    // pointer inside the implementation.
    EXPECT_EQ(info->queryInterface(VEK_NATIVE_FORMAT_INFO_CLASS_GUID),
              implementation->queryInterface(VEK_NATIVE_FORMAT_INFO_CLASS_GUID));
    EXPECT_TRUE(info->findClassGUID(VEK_DATA_FORMAT_INFO_CLASS_GUID));
    // Attaching the implementation must not add a reference to the object that holds it.
    EXPECT_EQ(info->getReferenceCount(), 0u);
    info->release();
}

TEST_F(WNativeFormatInfoDerivedTest, ClearCopyAndCloneCoverBothLevels)
{
    TestFormatInfo* source = makeFilled();
    IObject* cloned = source->clone();
    TestFormatInfo* clone = dynamic_cast<TestFormatInfo*>(cloned);
    ASSERT_NE(clone, nullptr);
    // Two objects sharing one implementation would change each other's base fields, so the clone
    // needs its own, with the clone as its top level.
    EXPECT_NE(clone->m_interfaceObject, source->m_interfaceObject);
    EXPECT_EQ(clone->m_interfaceObject->getTopLevelInterface(), clone);
    expectSameFields(clone, source);

    // The copy clears first: a source without original bytes empties them.
    TestFormatInfo* empty = new TestFormatInfo();
    clone->copyFromSameClass(empty);
    EXPECT_EQ(clone->getOriginalFile().getSize(), 0u);
    EXPECT_EQ(clone->m_quality, 0);
    EXPECT_TRUE(clone->getFormatName().isEmpty());

    // The class's part runs the chain without clearing.
    clone->setFormatName(String("kept"));
    // The base step inside the chain replaces "kept" with "jpeg", and the quality returns from 0
    // to 85.
    clone->getTestFormatInfoReserved()->copy_This(source);
    expectSameFields(clone, source);
    clone->getTestFormatInfoReserved()->init_This();
    EXPECT_EQ(clone->m_quality, 0);
    EXPECT_STREQ(clone->getFormatName().getData(), "jpeg");

    source->clear();
    EXPECT_EQ(source->m_quality, 0);
    EXPECT_TRUE(source->getFormatName().isEmpty());
    EXPECT_EQ(source->getAccessType(), VEK_NATIVE_FORMAT_ACCESS_DATA);
    EXPECT_EQ(source->getOriginalFile().getSize(), 0u);
    empty->release();
    // cloned and clone point to the same object, so it is released once.
    cloned->release();
    source->release();
}

// The base fields first, in the base class's order and passes, then the
// class's own.
TEST_F(WNativeFormatInfoDerivedTest, WritesAndReadsTheBaseFieldsFirst)
{
    TestFormatInfo* info = makeFilled();
    const std::string guid = vek_convertGUIDToString(info->getGUID()).getData();
    bool_t flag = 0;
    FieldRecorder binary(1);
    ASSERT_TRUE(info->writeSerialized(&binary, 0, flag));
    // With a binary recorder the steps run once, so each name appears a single time, with the
    // added field last.
    EXPECT_EQ(binary.names(), (std::vector<std::string>{"guid", "formatName", "accessType", "filePath", "readOnly",
                                                        "keepNative", "originalFile", "quality"}));
    FieldRecorder header(1);
    ASSERT_TRUE(info->writeSerialized(&header, 1, flag));
    EXPECT_EQ(header.m_fields.back(), (NotedField{"header int32", "quality", "", false}));
    EXPECT_EQ(header.names(), binary.names());
    FieldRecorder text(0);
    ASSERT_TRUE(info->writeSerialized(&text, 0, flag));
    // Both text passes land in one list. The quality still appears once, at the end, because the
    // first pass skips it.
    EXPECT_EQ(text.m_fields, (std::vector<NotedField>{{"string", "guid", guid, true},
                                                      {"string", "formatName", "jpeg", true},
                                                      {"uint8", "accessType", "ORIGINAL_FILE", true},
                                                      {"string", "filePath", "screens/title.jpg", true},
                                                      {"bool", "readOnly", "1", true},
                                                      {"bool", "keepNative", "1", true},
                                                      {"bytes", "originalFile", "4/2", false},
                                                      {"int32", "quality", "85", false}}));

    // Reading clears first; a failing base field stops before the class's.
    FieldScript script;
    // Two of the eight fields have values, yet all eight are requested. The file path goes from
    // "screens/title.jpg" to empty through the clear, while the quality goes from 85 to 40.
    script.m_values = {{"formatName", "png"}, {"quality", "40"}};
    ASSERT_TRUE(info->readSerialized(&script));
    EXPECT_EQ(script.m_reads, (std::vector<std::string>{"guid", "formatName", "accessType", "filePath", "readOnly",
                                                        "keepNative", "originalFile", "quality"}));
    EXPECT_STREQ(info->getFormatName().getData(), "png");
    EXPECT_TRUE(info->getContentFilePath().isEmpty());
    EXPECT_EQ(info->m_quality, 40);
    FieldScript failing;
    failing.m_values = {{"quality", "7"}};
    // The read stops at keepNative, so the scripted 7 is never reached; the quality is 0 from the
    // clear, not the earlier 40.
    failing.m_failOn = "keepNative";
    EXPECT_FALSE(info->readSerialized(&failing));
    EXPECT_EQ(failing.m_reads.back(), "keepNative");
    EXPECT_EQ(info->m_quality, 0);
    info->release();
}

TEST_F(WNativeFormatInfoDerivedTest, SurvivesSaveAndLoadInEveryEncoding)
{
    TestFormatInfo* info = makeFilled();
    for (const char* format : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(format);
        Array<uint8_t> data;
        ASSERT_TRUE(vek_saveToData(info, data, String(format), 0, String("/tmp/")));
        const std::string stored(reinterpret_cast<const char*>(data.m_data), data.m_size);
        // Names can be searched for in the two text encodings; raw and vbf are checked by the
        // round trip alone.
        if (std::strcmp(format, "xml") == 0 || std::strcmp(format, "json") == 0) {
            EXPECT_NE(stored.find("TestFormatInfo"), std::string::npos) << stored;
            EXPECT_LT(stored.find("originalFile"), stored.find("quality")) << stored;
            EXPECT_LT(stored.find("formatName"), stored.find("originalFile")) << stored;
        }
        IObject* loaded = vek_loadFromData(data, String(format), String("/tmp/"));
        ASSERT_NE(loaded, nullptr);
        TestFormatInfo* copy = dynamic_cast<TestFormatInfo*>(loaded);
        ASSERT_NE(copy, nullptr);
        expectSameFields(copy, info);
        EXPECT_EQ(copy->m_interfaceObject->getTopLevelInterface(), copy);
        loaded->release();
    }
    info->release();
}

// A wrapper over the derived object: the innermost implementation's
// top-level interface becomes the outer wrapper.
TEST_F(WNativeFormatInfoDerivedTest, AnOuterWrapperBecomesTheInnermostTopLevelInterface)
{
    // The real creator has to be saved before the slot is replaced, since createTestFormatInfoOnce
    // puts back whatever is stored here.
    realNativeCreator() = m_setup->m_core->getEntry<NativeCreator>(VEK_CORE_SLOT_NATIVE_FORMAT_INFO);
    ASSERT_NE(realNativeCreator(), nullptr);
    setNativeCreator(&createTestFormatInfoOnce);
    WNativeFormatInfo* outer = new WNativeFormatInfo();
    outer->initObjectInterface();
    // The creator restored the slot while it ran, so later creations, including the one behind the
    // clone below, get the plain implementation again.
    EXPECT_EQ(m_setup->m_core->getEntry<NativeCreator>(VEK_CORE_SLOT_NATIVE_FORMAT_INFO), realNativeCreator());

    // Three objects are now nested: outer holds middle, a TestFormatInfo, and middle holds the
    // innermost NativeFormatInfo.
    TestFormatInfo* middle = dynamic_cast<TestFormatInfo*>(outer->m_interfaceNativeFormatInfo);
    ASSERT_NE(middle, nullptr);
    IObject* innermost = middle->m_interfaceObject;
    EXPECT_STREQ(innermost->getClassName().getData(), "NativeFormatInfo");
    EXPECT_EQ(innermost->getTopLevelInterface(), outer);
    IObject* top = nullptr;
    // No level supports this class, so the result is null, yet the top-level interface is still
    // reported through the second argument.
    EXPECT_EQ(innermost->queryInterfaceObject(VEK_EDITOR_CLASS_GUID, &top), nullptr);
    EXPECT_EQ(top, outer);
    EXPECT_STREQ(outer->getClassName().getData(), "TestFormatInfo");

    // The outer steps reach the middle object's base level, the one its
    // accessor gives.
    middle->m_quality = 12;
    outer->setFormatName(String("tga"));
    outer->setAccessType(VEK_NATIVE_FORMAT_ACCESS_FILE_PATH);
    // The step resets the access type from FILE_PATH to DATA, but the name "tga" and the middle
    // object's quality of 12 stay.
    outer->init_Backwards();
    EXPECT_EQ(middle->m_quality, 12);
    EXPECT_STREQ(middle->getFormatName().getData(), "tga");
    EXPECT_EQ(outer->getAccessType(), VEK_NATIVE_FORMAT_ACCESS_DATA);

    // The call reaches the middle object's clone, so the result is a TestFormatInfo and not
    // another outer wrapper.
    IObject* clone = outer->clone();
    ASSERT_NE(dynamic_cast<TestFormatInfo*>(clone), nullptr);
    EXPECT_EQ(dynamic_cast<TestFormatInfo*>(clone)->m_quality, 12);
    clone->release();
    outer->release();
}

}  // namespace test_w_native_format_info_derived
