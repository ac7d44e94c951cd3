// The storage wrappers over the core descriptors and stored objects: the
// same answers as the bare implementations, steps that reach the part of the
// wrapper's own class, and the assertions.

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/storage/vek_w_compressed_object.h"
#include "vek_common/storage/vek_w_compression_info.h"
#include "vek_common/storage/vek_w_deferred_file_object.h"
#include "vek_common/storage/vek_w_lz4_compression_info.h"
#include "vek_common/storage/vek_w_zip_compression_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_core/vek_test_field_doubles.h"

namespace test_w_storage {

using namespace vek;
using namespace vek_test;

namespace {

// Puts five storage wrapper classes through the same checks by means of a table of Case entries,
// whose functions hide the concrete types. makeCase turns a wrapper class and its interface into
// such an entry, cases() builds the table once, and most tests loop over it. The exercise
// functions set values and append what they read back to a list of notes, so a wrapped and a bare
// object can be compared by comparing two lists. An exercise has to run before noteObject, which
// clears the object at its end. The closing test runs failing calls in child processes and matches
// their output.
typedef std::vector<std::string> Notes;

// Writes each byte in decimal followed by a space, so the bytes 1, 7, 3, 4 give "1 7 3 4 "; an
// empty array gives an empty text.
std::string bytesText(const Array<uint8_t>& p_bytes)
{
    std::string text;
    for (size_t index = 0; index < p_bytes.m_size; ++index) {
        text += std::to_string(p_bytes.m_data[index]) + " ";
    }
    return text;
}

// The class-independent answers: identity, stored forms, clone, clear.
void noteObject(IObject* p_object, const GUID_t& p_classGUID, Notes& p_notes)
{
    // Answers are collected and not judged here; the calling test compares the list with the one
    // from the other object, so both must be noted in the same order.
    p_notes.push_back(p_object->getClassName().getData());
    p_notes.push_back(std::to_string(p_object->findClassGUID(p_classGUID)));
    p_notes.push_back(std::to_string(p_object->findClassGUID(VEK_OBJECT_CLASS_GUID)));
    p_notes.push_back(std::to_string(p_object->findClassGUID(VEK_EDITOR_CLASS_GUID)));
    p_notes.push_back(p_object->queryInterface(p_classGUID) != nullptr ? "interface" : "no interface");
    p_notes.push_back(storedForm(p_object, "xml"));
    p_notes.push_back(storedForm(p_object, "json"));
    // The clone is taken while the object is still filled, so its stored form shows whether the
    // values were carried over.
    IObject* clone = p_object->clone();
    p_notes.push_back(clone->getClassName().getData());
    // The GUIDs are noted as a relation and not by value, since two separately made objects can
    // have different ones.
    p_notes.push_back(clone->getGUID() == p_object->getGUID() ? "same GUID" : "other GUID");
    p_notes.push_back(storedForm(clone, "xml"));
    clone->release();
    // This wipes what the exercise set, so it comes last, and the stored form noted after it
    // describes the cleared state.
    p_object->clear();
    p_notes.push_back(storedForm(p_object, "xml"));
}

// Covers the level shared by the compression classes and is called first by their exercises. The
// name is plain text to be stored, so the zip case carries "lz4" as well.
void exerciseDataFormat(IDataFormatInfo* p_info, Notes& p_notes)
{
    p_info->setFormatName(String("lz4"));
    p_notes.push_back(p_info->getFormatName().getData());
}

void exerciseCompression(ICompressionInfo* p_info, Notes& p_notes)
{
    exerciseDataFormat(p_info, p_notes);
    // The value needs more than 32 bits: it reads back as 4886718345, whereas cutting it to 32
    // bits on the way would give 591751049.
    p_info->setDecompressSize(0x123456789ull);
    p_notes.push_back(std::to_string(p_info->getDecompressSize()));
}

void exerciseLz4(ILz4CompressionInfo* p_info, Notes& p_notes)
{
    exerciseCompression(p_info, p_notes);
    // Init resets the acceleration to 0, so 9 can be told apart from a value that was never
    // stored.
    p_info->setAcceleration(9);
    p_notes.push_back(std::to_string(p_info->getAcceleration()));
}

void exerciseZip(IZipCompressionInfo* p_info, Notes& p_notes)
{
    exerciseCompression(p_info, p_notes);
    p_info->setLevel(6);
    p_notes.push_back(std::to_string(p_info->getLevel()));
}

void exerciseDeferred(IDeferredFileObject* p_object, Notes& p_notes)
{
    p_object->setReferredFilePath(String("parts/wheel.xsc3d"));
    p_object->setReferredReadOnly(1);
    p_notes.push_back(p_object->getReferredFilePath().getData());
    p_notes.push_back(std::to_string(p_object->isReferredReadOnly()));
    // The path of the referred file and the object's own file path are separate; this notes
    // whether setting the first has given the object the second.
    p_notes.push_back(p_object->getFilePath() == nullptr ? "no own file" : "own file");
}

void exerciseCompressed(ICompressedObject* p_object, Notes& p_notes)
{
    Array<uint8_t> bytes;
    const uint8_t values[] = {1, 2, 3, 4};
    bytes.pushBack(values, 4);
    p_object->setCompressedData(bytes);
    // Writes through the mutable view after the bytes were handed over, so the note must read "1 7
    // 3 4 "; a view onto a temporary copy would still show the 2.
    p_object->getMutableCompressedData().getData()[1] = 7;
    p_notes.push_back(bytesText(p_object->getCompressedData()));
    ILz4CompressionInfo* info = vek_createObject<ILz4CompressionInfo>();
    info->setFormatName(String("lz4"));
    info->setDecompressSize(4);
    p_object->setAttachedObject(info);
    // The object is read back through p_object after this release, so the code relies on
    // setAttachedObject having kept a reference of its own.
    info->release();
    p_notes.push_back(p_object->getAttachedObject(0)->getClassName().getData());
}

// One wrapper class with its interface: how to make it and its bare
// implementation, what to call on both, and its steps.
struct Case {
    // Has to equal the text from getClassName, and the death test also builds its expected
    // assertion message from it.
    std::string m_name;
    GUID_t m_classGUID;
    std::function<IObject*()> m_makeBare;
    std::function<WObject*()> m_makeWrapped;
    // Runs initObjectInterface again on a finished wrapper, to show that a second call keeps the
    // first implementation.
    std::function<void(WObject*)> m_attach;
    std::function<void(IObject*, Notes&)> m_exercise;
    // The target comes first and the source second. The source may be null, which the death test
    // uses to reach the assertion inside the step.
    std::function<void(WObject*, WObject*)> m_copyStep;
    std::function<bool_t(WObject*, IDeserializer*)> m_readStep;
    // After the serializer come the first-pass flag, the header flag and the flag for object
    // members, in the order the step itself takes them.
    std::function<bool_t(WObject*, ISerializer*, bool_t, bool_t, bool_t&)> m_writeStep;
    // A stream of the class's own fields.
    std::map<std::string, std::string> m_script;
    // Loaded alone, a deferred-file record gives its file's object and a
    // compressed object the object it holds.
    bool m_loadsAsItself = true;
    // The field doubles serve simple fields only, not object members.
    bool m_hasOnlySimpleFields = true;
};

template <class W, class I>
Case makeCase(const char* p_name, const GUID_t& p_classGUID, void (*p_exercise)(I*, Notes&),
              const std::map<std::string, std::string>& p_script)
{
    Case entry;
    entry.m_name = p_name;
    entry.m_classGUID = p_classGUID;
    entry.m_makeBare = [] { return static_cast<IObject*>(vek_createObject<I>()); };
    entry.m_makeWrapped = [] { return static_cast<WObject*>(makeWrapper<W>()); };
    entry.m_attach = [](WObject* p_wrapper) { static_cast<W*>(p_wrapper)->initObjectInterface(); };
    // Bare and wrapped objects both arrive as IObject, so the interface is found by a checked
    // cast. ASSERT_NE leaves just this lambda, so on failure the notes stay without the exercise's
    // entries.
    entry.m_exercise = [p_exercise](IObject* p_object, Notes& p_notes) {
        I* object = dynamic_cast<I*>(p_object);
        ASSERT_NE(object, nullptr);
        p_exercise(object, p_notes);
    };
    // A static_cast of a null pointer stays null, so a missing source reaches copy_Backwards
    // unchanged.
    entry.m_copyStep = [](WObject* p_target, WObject* p_source) {
        static_cast<W*>(p_target)->copy_Backwards(static_cast<W*>(p_source));
    };
    entry.m_readStep = [](WObject* p_wrapper, IDeserializer* p_deserializer) {
        return static_cast<W*>(p_wrapper)->readSerialized_Backwards(p_deserializer);
    };
    entry.m_writeStep = [](WObject* p_wrapper, ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                           bool_t& p_hasObjectMembers) {
        return static_cast<W*>(p_wrapper)->writeSerialized_Backwards(p_serializer, p_firstPass, p_header,
                                                                     p_hasObjectMembers);
    };
    entry.m_script = p_script;
    return entry;
}

const std::vector<Case>& cases()
{
    // Built on the first call and kept for the rest of the process. The entries hold functions and
    // plain values, no live objects, so they can be used across tests that each set up their own
    // core.
    static const std::vector<Case> s_cases = [] {
        std::vector<Case> made = {
            makeCase<WCompressionInfo, ICompressionInfo>("CompressionInfo", VEK_COMPRESSION_INFO_CLASS_GUID,
                                                         &exerciseCompression,
                                                         {{"formatName", "zip"}, {"decompressSize", "77"}}),
            makeCase<WLz4CompressionInfo, ILz4CompressionInfo>(
                "Lz4CompressionInfo", VEK_LZ4_COMPRESSION_INFO_CLASS_GUID, &exerciseLz4,
                {{"formatName", "lz4"}, {"decompressSize", "77"}, {"acceleration", "5"}}),
            makeCase<WZipCompressionInfo, IZipCompressionInfo>(
                "ZipCompressionInfo", VEK_ZIP_COMPRESSION_INFO_CLASS_GUID, &exerciseZip,
                {{"formatName", "zip"}, {"decompressSize", "77"}, {"level", "9"}}),
            makeCase<WDeferredFileObject, IDeferredFileObject>(
                "DeferredFileObject", VEK_DEFERRED_FILE_OBJECT_CLASS_GUID, &exerciseDeferred,
                {{"filePath", "parts/door.xsc3d"}, {"readOnly", "1"}}),
            makeCase<WCompressedObject, ICompressedObject>("CompressedObject", VEK_COMPRESSED_OBJECT_CLASS_GUID,
                                                           &exerciseCompressed, {}),
        };
        // The indexes follow the order of the list above: 3 is DeferredFileObject and 4 is
        // CompressedObject. Adding or moving an entry before them means changing these lines too.
        made[3].m_loadsAsItself = false;
        made[4].m_loadsAsItself = false;
        // The step test leaves this entry before it uses any field double, which is why its script
        // can be empty.
        made[4].m_hasOnlySimpleFields = false;
        return made;
    }();
    return s_cases;
}

class WStorageTest : public testing::Test {
protected:
    // Each test gets a fresh core setup, built with the fixture and taken down after the test
    // body.
    CoreSetup m_setup{true};
};

}  // namespace

TEST_F(WStorageTest, WrappedAndBareObjectsAnswerAlike)
{
    for (const Case& entry : cases()) {
        SCOPED_TRACE(entry.m_name);
        IObject* bare = entry.m_makeBare();
        WObject* wrapped = entry.m_makeWrapped();
        EXPECT_STREQ(wrapped->getClassName().getData(), entry.m_name.c_str());
        Notes bareNotes;
        Notes wrappedNotes;
        // Both objects go through the same calls in the same order, exercise first, so the lists
        // can be compared position by position.
        entry.m_exercise(bare, bareNotes);
        noteObject(bare, entry.m_classGUID, bareNotes);
        entry.m_exercise(wrapped, wrappedNotes);
        noteObject(wrapped, entry.m_classGUID, wrappedNotes);
        EXPECT_EQ(wrappedNotes, bareNotes);
        bare->release();
        wrapped->release();
    }
}

// One implementation, created once, whose top-level interface is the
// wrapper; clones and loaded copies are implementation objects.
TEST_F(WStorageTest, AWrapperHoldsOneImplementationOfItsClass)
{
    for (const Case& entry : cases()) {
        SCOPED_TRACE(entry.m_name);
        WObject* wrapper = entry.m_makeWrapped();
        IObject* implementation = wrapper->m_interfaceObject;
        ASSERT_NE(implementation, nullptr);
        // The held object must be the bare implementation and not a further wrapper.
        EXPECT_EQ(dynamic_cast<WObject*>(implementation), nullptr);
        EXPECT_STREQ(implementation->getClassName().getData(), entry.m_name.c_str());
        // The wrapper was already attached when it was made. A second implementation here would
        // drop the values held by the first.
        entry.m_attach(wrapper);
        EXPECT_EQ(wrapper->m_interfaceObject, implementation);
        EXPECT_EQ(implementation->getTopLevelInterface(), wrapper);
        IObject* top = nullptr;
        // The query finds no such class and returns null, but it still hands back the top-level
        // interface, which must be the wrapper.
        EXPECT_EQ(implementation->queryInterfaceObject(VEK_EDITOR_CLASS_GUID, &top), nullptr);
        EXPECT_EQ(top, wrapper);
        EXPECT_EQ(wrapper->queryInterface(entry.m_classGUID), implementation->queryInterface(entry.m_classGUID));
        // Holding each other must not count as a reference on either side; a counted pair could
        // keep itself alive.
        EXPECT_EQ(wrapper->getReferenceCount(), 0u);
        EXPECT_EQ(implementation->getReferenceCount(), 0u);

        IObject* clone = wrapper->clone();
        // Cloning goes to the implementation's class, so the copy is a bare object that is its own
        // top level.
        EXPECT_EQ(dynamic_cast<WObject*>(clone), nullptr);
        EXPECT_STREQ(clone->getClassName().getData(), entry.m_name.c_str());
        EXPECT_EQ(clone->getTopLevelInterface(), clone);
        clone->release();

        if (!entry.m_loadsAsItself) {
            wrapper->release();
            continue;
        }
        Notes ignored;
        entry.m_exercise(wrapper, ignored);
        // The GUID has to exist before saving, or there would be no stored value to compare with
        // after loading.
        wrapper->getGUID();  // made on first use
        Array<uint8_t> data;
        ASSERT_TRUE(vek_saveToData(wrapper, data, String("vbf"), 0, String("/tmp/")));
        IObject* loaded = vek_loadFromData(data, String("vbf"), String("/tmp/"));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(dynamic_cast<WObject*>(loaded), nullptr);
        EXPECT_STREQ(loaded->getClassName().getData(), entry.m_name.c_str());
        EXPECT_EQ(loaded->getGUID(), wrapper->getGUID());
        loaded->release();
        wrapper->release();
    }
}

// The copy, read and write steps run the chain of the implementation's
// class, base level first, without clearing; they do what the bare class's
// copy, read and write do after its clear.
TEST_F(WStorageTest, StepsRunTheImplementationsClassChain)
{
    for (const Case& entry : cases()) {
        SCOPED_TRACE(entry.m_name);
        Notes ignored;
        WObject* source = entry.m_makeWrapped();
        entry.m_exercise(source, ignored);
        source->getGUID();  // made on first use
        WObject* target = entry.m_makeWrapped();
        // The target is freshly made, so the missing clear makes no difference here and the result
        // can be compared directly with the source.
        entry.m_copyStep(target, source);
        EXPECT_EQ(target->getGUID(), source->getGUID());
        EXPECT_EQ(storedForm(target, "xml"), storedForm(source, "xml"));
        // Copying must not leave the target holding a reference to the source.
        EXPECT_EQ(source->getReferenceCount(), 0u);

        IObject* bare = entry.m_makeBare();
        // The bare object takes its content from the wrapper, which makes it the reference for the
        // written fields below.
        bare->copyFromSameClass(source);
        // The remaining checks need the field doubles, so this entry releases its three objects
        // here and moves on.
        if (!entry.m_hasOnlySimpleFields) {
            bare->release();
            target->release();
            source->release();
            continue;
        }
        for (bool_t binary : {bool_t(1), bool_t(0)}) {
            FieldRecorder fromBare(binary);
            FieldRecorder fromStep(binary);
            bool_t flag = 0;
            // The public write chooses its own passes, while the step below has to be called once
            // for each pass by hand.
            ASSERT_TRUE(bare->writeSerialized(&fromBare, 0, flag));
            for (bool_t firstPass : {bool_t(1), bool_t(0)}) {
                // Binary output takes one pass with the flag at 0. Running the step for the first
                // pass too would add calls the bare write does not make.
                if (firstPass && binary) {
                    continue;
                }
                ASSERT_TRUE(entry.m_writeStep(target, &fromStep, firstPass, 0, flag));
            }
            EXPECT_EQ(fromStep.m_fields, fromBare.m_fields);
            FieldRecorder headerFromBare(1);
            FieldRecorder headerFromStep(1);
            ASSERT_TRUE(bare->writeSerialized(&headerFromBare, 1, flag));
            // The header run is a single call with the first-pass flag at 0 and the header flag at
            // 1.
            ASSERT_TRUE(entry.m_writeStep(target, &headerFromStep, 0, 1, flag));
            EXPECT_EQ(headerFromStep.m_fields, headerFromBare.m_fields);
        }

        FieldScript forBare;
        FieldScript forStep;
        forBare.m_values = forStep.m_values = entry.m_script;
        IObject* readBare = entry.m_makeBare();
        WObject* readWrapped = entry.m_makeWrapped();
        // The bare read clears first and the step does not; both objects are new, so the results
        // must still agree.
        ASSERT_TRUE(readBare->readSerialized(&forBare));
        ASSERT_TRUE(entry.m_readStep(readWrapped, &forStep));
        EXPECT_EQ(forStep.m_reads, forBare.m_reads);
        EXPECT_EQ(storedForm(readWrapped, "xml"), storedForm(readBare, "xml"));
        // Without a clear: a field the stream lacks keeps its value.
        FieldScript empty;
        // The target was filled by the copy step, so after reading a stream without values it must
        // still match the source. A hidden clear would show up here.
        ASSERT_TRUE(entry.m_readStep(target, &empty));
        EXPECT_EQ(storedForm(target, "xml"), storedForm(source, "xml"));

        readBare->release();
        readWrapped->release();
        bare->release();
        target->release();
        source->release();
    }
}

// A derived wrapper's steps reach its own class's part; its base wrapper's
// steps, called on the same object, reach the base class's part of the
// same implementation.
TEST_F(WStorageTest, EachWrapperLevelReachesItsOwnClassPart)
{
    WLz4CompressionInfo* lz4 = makeWrapper<WLz4CompressionInfo>();
    WZipCompressionInfo* zip = makeWrapper<WZipCompressionInfo>();
    lz4->setFormatName(String("lz4"));
    lz4->setDecompressSize(100);
    lz4->setAcceleration(7);
    zip->setFormatName(String("zip"));
    zip->setDecompressSize(200);
    zip->setLevel(3);

    // The init step resets just the level it is called on: the acceleration goes from 7 to 0,
    // while the size of 100, held one level below, stays.
    lz4->init_Backwards();
    zip->init_Backwards();
    EXPECT_EQ(lz4->getAcceleration(), 0u);
    EXPECT_EQ(lz4->getDecompressSize(), 100u);
    EXPECT_EQ(zip->getLevel(), 0u);
    EXPECT_EQ(zip->getDecompressSize(), 200u);
    lz4->setAcceleration(7);
    zip->setLevel(3);
    // The cast selects the base wrapper's step on the same object. It resets the size and leaves
    // the acceleration at 7, and the format name also stays because it belongs to a still lower
    // level.
    static_cast<WCompressionInfo*>(lz4)->init_Backwards();
    static_cast<WCompressionInfo*>(zip)->init_Backwards();
    EXPECT_EQ(lz4->getDecompressSize(), 0u);
    EXPECT_EQ(lz4->getAcceleration(), 7u);
    EXPECT_STREQ(lz4->getFormatName().getData(), "lz4");
    EXPECT_EQ(zip->getDecompressSize(), 0u);
    EXPECT_EQ(zip->getLevel(), 3u);
    lz4->release_Backwards();
    EXPECT_EQ(lz4->getAcceleration(), 7u);

    WLz4CompressionInfo* copy = makeWrapper<WLz4CompressionInfo>();
    // The size was reset by the init step above, so it is set again to give the copy something to
    // carry.
    lz4->setDecompressSize(100);
    // Called at the base level, the copy takes the name and the size but stops short of the
    // acceleration, which stays 0 until the derived step runs.
    static_cast<WCompressionInfo*>(copy)->copy_Backwards(lz4);
    EXPECT_STREQ(copy->getFormatName().getData(), "lz4");
    EXPECT_EQ(copy->getDecompressSize(), 100u);
    EXPECT_EQ(copy->getAcceleration(), 0u);
    copy->copy_Backwards(lz4);
    EXPECT_EQ(copy->getAcceleration(), 7u);

    FieldRecorder baseLevel(1);
    FieldRecorder ownLevel(1);
    bool_t flag = 0;
    // Unlike init, the write step includes the levels below its own: the base wrapper gives three
    // fields, and the derived one gives the same three plus the acceleration.
    ASSERT_TRUE(static_cast<WCompressionInfo*>(lz4)->writeSerialized_Backwards(&baseLevel, 0, 0, flag));
    ASSERT_TRUE(lz4->writeSerialized_Backwards(&ownLevel, 0, 0, flag));
    EXPECT_EQ(baseLevel.names(), (std::vector<std::string>{"guid", "formatName", "decompressSize"}));
    EXPECT_EQ(ownLevel.names(), (std::vector<std::string>{"guid", "formatName", "decompressSize", "acceleration"}));
    FieldScript script;
    script.m_values = {{"decompressSize", "5"}, {"acceleration", "3"}};
    // Read from the lowest wrapper level, the script is asked for two fields; its values for the
    // size and the acceleration are never requested.
    ASSERT_TRUE(static_cast<WDataFormatInfo*>(zip)->readSerialized_Backwards(&script));
    EXPECT_EQ(script.m_reads, (std::vector<std::string>{"guid", "formatName"}));

    copy->release();
    zip->release();
    lz4->release();
}

TEST_F(WStorageTest, StateStepsOfTheStoredObjects)
{
    WDeferredFileObject* deferred = makeWrapper<WDeferredFileObject>();
    deferred->setReferredFilePath(String("a/b.vsc3d"));
    deferred->setReferredReadOnly(1);
    // Init resets the read-only flag and leaves the path; release then empties the path. Running
    // one of the two steps therefore does not clear the whole object.
    deferred->init_Backwards();
    EXPECT_EQ(deferred->isReferredReadOnly(), 0);
    EXPECT_STREQ(deferred->getReferredFilePath().getData(), "a/b.vsc3d");
    deferred->release_Backwards();
    EXPECT_TRUE(deferred->getReferredFilePath().isEmpty());

    WCompressedObject* compressed = makeWrapper<WCompressedObject>();
    Array<uint8_t> bytes;
    bytes.pushBack(uint8_t(8));
    compressed->setCompressedData(bytes);
    compressed->setFilePath(String("own.path"));
    // Release drops the compressed bytes but not the object's own file path, which is still there
    // afterwards.
    compressed->release_Backwards();
    EXPECT_EQ(compressed->getCompressedData().getSize(), 0u);
    ASSERT_NE(compressed->getFilePath(), nullptr);
    compressed->init_Backwards();
    EXPECT_EQ(compressed->getCompressedData().getSize(), 0u);
    // Both views of the bytes are the implementation's.
    compressed->getMutableCompressedData().pushBack(uint8_t(5));
    EXPECT_EQ(compressed->getCompressedData().getSize(), 1u);
    // Reads the byte straight from the implementation: had the mutable view belonged to the
    // wrapper, the 5 would be missing here.
    EXPECT_EQ(dynamic_cast<ICompressedObject*>(compressed->m_interfaceObject)->getCompressedData().m_data[0], 5);

    compressed->release();
    deferred->release();
}

// Uses no fixture, so no application data exists in this process. Each EXPECT_EXIT body runs in a
// child process, where a failed assertion ends the child with code 1 and the loop goes on.
TEST(WStorageDeathTest, MissingImplementationsAndSourcesEndTheProcess)
{
    for (const Case& entry : cases()) {
        SCOPED_TRACE(entry.m_name);
        // The parentheses are escaped because the text is a regular expression; for the first
        // entry it matches "assert(interfaceCompressionInfo != NULL)". Such patterns are matched
        // against the error stream alone, which is why each body first redirects standard output
        // there with dup2.
        const std::string missing = "assert\\(interface" + entry.m_name + " != NULL\\)";
        // No application data.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                entry.m_makeWrapped();
            },
            testing::ExitedWithCode(1),
            "cannot create object from name " + entry.m_name + "(.|\n)*" + missing);
        // The core module not initialised: its factory slot is empty.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(false, false);
                entry.m_makeWrapped();
            },
            testing::ExitedWithCode(1), missing);
        // Here the core is ready, so making the wrapper succeeds and the exit has to come from the
        // null source given to the copy step.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(true, false);
                WObject* wrapper = entry.m_makeWrapped();
                entry.m_copyStep(wrapper, nullptr);
            },
            testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
    }
}

}  // namespace test_w_storage
