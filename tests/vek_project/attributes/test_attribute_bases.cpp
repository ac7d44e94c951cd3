// The three attribute bases alike: the inner object, clearing, copies, the
// object base's fields in the four encodings and the assertions.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_project/attributes/vek_test_attribute_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_owned.h"

namespace test_attribute_bases {

using namespace vek;
using namespace vek_test;

template <class C>
struct AttributeTraits;

template <>
struct AttributeTraits<GraphicsAttribute> {
    static constexpr const char* s_name = "GraphicsAttribute";
    static SerializablePartSteps* reserved(GraphicsAttribute* p_object)
    {
        return p_object->getGraphicsAttributeReserved();
    }
};

template <>
struct AttributeTraits<PhysicsAttribute> {
    static constexpr const char* s_name = "PhysicsAttribute";
    static SerializablePartSteps* reserved(PhysicsAttribute* p_object) { return p_object->getPhysicsAttributeReserved(); }
};

template <>
struct AttributeTraits<AudioAttribute> {
    static constexpr const char* s_name = "AudioAttribute";
    static SerializablePartSteps* reserved(AudioAttribute* p_object) { return p_object->getAudioAttributeReserved(); }
};

const char* const s_attributeEncodings[] = {"raw", "vbf", "xml", "json"};

template <class C>
class AttributeBaseTest : public testing::Test {
protected:
    AttributeSetup m_setup;
};

typedef testing::Types<GraphicsAttribute, PhysicsAttribute, AudioAttribute> AttributeBaseTypes;
TYPED_TEST_SUITE(AttributeBaseTest, AttributeBaseTypes);

// The object base's GUID gives the inner object, whose top level is the
// attribute (what the classes answer is in the module's identity table).
TYPED_TEST(AttributeBaseTest, TheObjectBaseIsTheInnerObject)
{
    Owned<TypeParam> object(new TypeParam());
    EXPECT_EQ(&object->getClassName(), &object->getClassName());
    ASSERT_NE(nullptr, AttributeTraits<TypeParam>::reserved(object.get()));
    EXPECT_EQ(object->m_interfaceObject, object->queryInterface(IObject::getClassGUIDStatic()));
    EXPECT_EQ(static_cast<IObject*>(object.get()), object->m_interfaceObject->getTopLevelInterface());
}

// A clone is a new object of the class holding the object base's state;
// clearing gives that state up but keeps the GUID.
TYPED_TEST(AttributeBaseTest, ClonesCopiesAndClearing)
{
    Owned<TypeParam> object(new TypeParam());
    const GUID_t guid = object->getGUID();
    object->setFilePath(String("dir/attribute.vprj"));
    object->setReadOnly(1);

    Owned<IObject> cloned(object->clone());
    TypeParam* clone = dynamic_cast<TypeParam*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(object.get(), clone);
    EXPECT_EQ(0u, clone->getReferenceCount());
    EXPECT_EQ(guid, clone->getGUID());
    EXPECT_EQ(1, clone->isReadOnly());
    ASSERT_NE(nullptr, clone->getFilePath());
    EXPECT_STREQ("dir/attribute.vprj", clone->getFilePath()->getData());

    // Copying from itself, through the object or its private part, keeps it.
    object->copyFromSameClass(object.get());
    AttributeTraits<TypeParam>::reserved(object.get())->copy_This(object.get());
    EXPECT_EQ(1, object->isReadOnly());
    ASSERT_NE(nullptr, object->getFilePath());

    object->clear();
    EXPECT_EQ(0, object->isReadOnly());
    EXPECT_EQ(nullptr, object->getFilePath());
    EXPECT_EQ(guid, object->getGUID());
    EXPECT_EQ(1, clone->isReadOnly());

    // Copying through IObject brings the state back.
    EXPECT_EQ(1, object->copy(clone));
    EXPECT_EQ(1, object->isReadOnly());
    ASSERT_NE(nullptr, object->getFilePath());
    EXPECT_STREQ("dir/attribute.vprj", object->getFilePath()->getData());
}

TYPED_TEST(AttributeBaseTest, GUIDComesBackFromEveryEncoding)
{
    Owned<TypeParam> object(new TypeParam());
    const GUID_t guid = object->getGUID();
    for (const char* encoding : s_attributeEncodings) {
        SCOPED_TRACE(encoding);
        Owned<TypeParam> read(loadedAs<TypeParam>(savedText(object.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        EXPECT_EQ(guid, read->getGUID());
        EXPECT_EQ(0u, read->getReferenceCount());
        EXPECT_EQ(static_cast<IObject*>(read.get()), read->m_interfaceObject->getTopLevelInterface());
    }
}

// Reading in place first clears: what the stream does not hold (the
// read-only flag, the file path) goes back to its initial value. (Binary data
// starts with a container the file reader opens first.)
TYPED_TEST(AttributeBaseTest, ReadingInPlaceClearsFirst)
{
    Owned<TypeParam> source(new TypeParam());
    const GUID_t guid = source->getGUID();
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::string stored = savedText(source.get(), encoding);
        Owned<TypeParam> object(new TypeParam());
        object->getGUID();
        object->setReadOnly(1);
        object->setFilePath(String("old.vprj"));
        IDeserializer* deserializer = vek_getDeserializerFromFileExtension(String(encoding));
        ASSERT_NE(nullptr, deserializer);
        bool_t exists = 0;
        FileFormatHeader header;
        ASSERT_EQ(1, deserializer->begin(stored.data(), stored.size()));
        ASSERT_EQ(1, deserializer->readHeaderFromFile(exists, header));
        ASSERT_EQ(1, deserializer->beginReadSingleObject(String("fileObject"), exists));
        EXPECT_EQ(1, object->readSerialized(deserializer));
        deserializer->endReadSingleObject();
        deserializer->end();
        deserializer->release();
        EXPECT_EQ(guid, object->getGUID());
        EXPECT_EQ(0, object->isReadOnly());
        EXPECT_EQ(nullptr, object->getFilePath());
    }
}

// Every truncation of a stored attribute fails cleanly or gives an object.
TYPED_TEST(AttributeBaseTest, TruncatedBinaryInputNeverCrashes)
{
    Owned<TypeParam> object(new TypeParam());
    object->getGUID();
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        const std::string bytes = savedText(object.get(), encoding);
        ASSERT_FALSE(bytes.empty());
        for (size_t size = 0; size < bytes.size(); ++size) {
            Owned<TypeParam> read(loadedAs<TypeParam>(bytes.substr(0, size), encoding));
        }
    }
}

// A copy between two families is refused and changes nothing.
TEST(AttributeBasesTest, CopiesBetweenFamiliesAreRefused)
{
    AttributeSetup setup;
    Owned<GraphicsAttribute> graphics(new GraphicsAttribute());
    Owned<PhysicsAttribute> physics(new PhysicsAttribute());
    Owned<AudioAttribute> audio(new AudioAttribute());
    IObject* const objects[] = {graphics.get(), physics.get(), audio.get()};
    for (IObject* object : objects) {
        object->setReadOnly(1);
    }
    graphics->setReadOnly(0);
    for (IObject* target : objects) {
        for (IObject* source : objects) {
            if (target != source) {
                SCOPED_TRACE(std::string(source->getClassName().getData()) + " to " + target->getClassName().getData());
                EXPECT_EQ(0, target->copy(source));
            }
        }
    }
    EXPECT_EQ(0, graphics->isReadOnly());
    EXPECT_EQ(1, physics->isReadOnly());
}

template <class C>
class AttributeBaseDeathTest : public testing::Test {
};

TYPED_TEST_SUITE(AttributeBaseDeathTest, AttributeBaseTypes);

TYPED_TEST(AttributeBaseDeathTest, ANullCopySourceEndsTheProcess)
{
    const std::string name = AttributeTraits<TypeParam>::s_name;
    const std::string expected =
        "void vek::" + name + "::copy_Backwards\\(const vek::" + name + " ?\\*\\).*assert\\(p_src != NULL\\)";
    EXPECT_EXIT(
        {
            dup2(2, 1);
            AttributeSetup setup(false);
            TypeParam object;
            object.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), expected);
}

}  // namespace test_attribute_bases
