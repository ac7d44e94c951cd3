// The order and the pass of every key the attribute kinds write, as a
// recording serializer sees them at the attribute's own level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vek_core/vek_test_serialization.h"
#include "vek_graphics/attributes/vek_test_attributes_setup.h"
#include "vek_test_owned.h"

namespace test_graphics_attribute_key_order {

using namespace vek;
using namespace vek_test;

namespace {

// Notes "name" or "name@" (attribute form) of the entries written at the
// object's own level; nested values, items and objects are entered and not
// noted. A null object is noted as "null".
class KeyRecordingSerializer : public RecordingSerializer {
public:
    // The encoding flag goes straight to the base and plays no part in what gets noted; a test
    // sets it to steer the attribute's writer.
    explicit KeyRecordingSerializer(bool_t p_binary) : RecordingSerializer(p_binary) {}

    // The begin calls note the key through enter and raise the depth, and the matching end calls
    // lower it again. A writer that skipped an end would leave the depth above zero, and its later
    // keys would be dropped as nested.
    bool_t beginWriteSingleVariable(const String& p_name, bool_t) override { return enter(p_name); }
    void endWriteSingleVariable() override { --m_depth; }
    bool_t beginWriteSingleObject(const String& p_name, const String&, const String&) override
    {
        return enter(p_name);
    }
    void endWriteSingleObject() override { --m_depth; }
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t, uint8_t) override { return enter(p_name); }
    void endWriteMultipleVariables() override { --m_depth; }
    // Items leave the depth alone. An item opened inside beginWriteMultipleVariables already sits
    // at depth one or more, so what it holds is not noted.
    bool_t beginWriteSingleVariableItem(uint32_t) override { return 1; }
    void endWriteSingleVariableItem() override {}
    // This call brings no key name, so the fixed word marks the place in the order where a null
    // object was written.
    bool_t writeNullSingleObject() override { return noteKey("null", false); }
    // The array writers take the whole array in one call, so they note one key and do not touch
    // the depth. They have no attribute flag, hence the constant false.
    bool_t writeMultipleUInt32Variables(const String& p_name, uint32_t, const uint32_t*, uint32_t, bool_t,
                                        ValueTextConverter<uint32_t>) override
    {
        return noteKey(p_name.getData(), false);
    }
    bool_t writeMultipleInt16Variables(const String& p_name, uint32_t, const int16_t*, uint32_t, bool_t,
                                       ValueTextConverter<int16_t>) override
    {
        return noteKey(p_name.getData(), false);
    }
    bool_t writeMultipleFloatVariables(const String& p_name, uint32_t, const float*, uint32_t,
                                       ValueTextConverter<float>) override
    {
        return noteKey(p_name.getData(), false);
    }
// Generates the overrides for the integer kinds that share one signature. The unnamed bool_t
// before p_asAttribute is ignored. The Boolean and Float writers lack that extra flag and Int32
// also looks at its converter, so those three are written out by hand.
#define VEK_TEST_KEY_INTEGER(p_kind, p_type)                                                                \
    bool_t writeSingle##p_kind##Variable(const String& p_name, const p_type&, bool_t, bool_t p_asAttribute, \
                                         ValueTextConverter<p_type>) override                              \
    {                                                                                                       \
        return noteKey(p_name.getData(), p_asAttribute != 0);                                               \
    }
    VEK_TEST_KEY_INTEGER(UInt8, uint8_t)
    VEK_TEST_KEY_INTEGER(Int8, int8_t)
    VEK_TEST_KEY_INTEGER(UInt16, uint16_t)
    VEK_TEST_KEY_INTEGER(Int16, int16_t)
    VEK_TEST_KEY_INTEGER(UInt32, uint32_t)
#undef VEK_TEST_KEY_INTEGER
    bool_t writeSingleBooleanVariable(const String& p_name, const bool_t&, bool_t p_asAttribute,
                                      ValueTextConverter<bool_t>) override
    {
        return noteKey(p_name.getData(), p_asAttribute != 0);
    }
    bool_t writeSingleFloatVariable(const String& p_name, const float&, bool_t p_asAttribute,
                                    ValueTextConverter<float>) override
    {
        return noteKey(p_name.getData(), p_asAttribute != 0);
    }
    bool_t writeSingleInt32Variable(const String& p_name, const int32_t&, bool_t, bool_t p_asAttribute,
                                    ValueTextConverter<int32_t> p_converter) override
    {
        // The flag sticks: one Int32 value that comes with a converter sets it, and later values
        // without one do not clear it.
        m_converterGiven = m_converterGiven || p_converter != nullptr;
        return noteKey(p_name.getData(), p_asAttribute != 0);
    }
    bool_t writeSingleStringVariable(const String& p_name, const String&, bool_t p_asAttribute,
                                     ValueTextConverter<String>) override
    {
        return noteKey(p_name.getData(), p_asAttribute != 0);
    }

    std::vector<std::string> m_keys;

private:
    // The key is noted before the depth goes up, so it is judged at its parent's level. For
    // "textureSlots" at depth 0 the key is recorded and the depth becomes 1, which hides its
    // contents until the end call brings it back to 0. With the two steps swapped, no container
    // key would be recorded.
    bool_t enter(const String& p_name)
    {
        noteKey(p_name.getData(), false);
        ++m_depth;
        return 1;
    }
    // Returns 1 even for a key that is dropped, so the writer sees a successful write and carries
    // on with its remaining entries.
    bool_t noteKey(const std::string& p_name, bool p_asAttribute)
    {
        if (m_depth == 0) {
            m_keys.push_back(p_asAttribute ? p_name + "@" : p_name);
        }
        return 1;
    }

    // Number of open variables, objects and arrays; zero means the attribute's own level.
    int m_depth = 0;
};

// The keys of one run of the attribute's writer, the base's included.
std::vector<std::string> allKeys(IObject* p_object, bool_t p_binary, bool_t p_firstPass)
{
    // Finds the writer to run by casting. Drawing and mesh attributes are material attributes too,
    // so they first pass through the material branch and are then written again by their own
    // writer.
    KeyRecordingSerializer serializer(p_binary);
    bool_t flag = 0;
    IMaterialGraphicsAttribute* material = dynamic_cast<IMaterialGraphicsAttribute*>(p_object);
    ITextureGraphicsAttribute* texture = dynamic_cast<ITextureGraphicsAttribute*>(p_object);
    bool_t written = 0;
    if (material != nullptr) {
        written = material->getMaterialGraphicsAttributeReserved()->writeSerialized_This(&serializer, p_firstPass, 0,
                                                                                        flag);
        if (IDrawingAttribute* drawing = dynamic_cast<IDrawingAttribute*>(p_object)) {
            // The derived writer writes the material keys itself, so the keys of the earlier
            // material run are thrown away; otherwise they would be listed twice.
            serializer.m_keys.clear();
            written = drawing->getDrawingAttributeReserved()->writeSerialized_This(&serializer, p_firstPass, 0, flag);
        }
        if (IMeshGraphicsAttribute* mesh = dynamic_cast<IMeshGraphicsAttribute*>(p_object)) {
            serializer.m_keys.clear();
            written = mesh->getMeshGraphicsAttributeReserved()->writeSerialized_This(&serializer, p_firstPass, 0, flag);
        }
    } else if (texture != nullptr) {
        written = texture->getTextureGraphicsAttributeReserved()->writeSerialized_This(&serializer, p_firstPass, 0,
                                                                                      flag);
    }
    // Holds the result of the last writer run. An object that is neither a material nor a texture
    // attribute leaves it at 0 and fails here.
    EXPECT_EQ(1, written);
    return serializer.m_keys;
}

// The same without the base's keys.
std::vector<std::string> ownKeys(IObject* p_object, bool_t p_binary, bool_t p_firstPass)
{
    std::vector<std::string> keys;
    // Switches on at the first "material" or "texture" key and stays on, so everything before that
    // key counts as the base's. A run that writes neither key gives an empty list.
    bool own = false;
    for (const std::string& key : allKeys(p_object, p_binary, p_firstPass)) {
        own = own || key == "material" || key == "texture";
        if (own) {
            keys.push_back(key);
        }
    }
    return keys;
}

}  // namespace

TEST(GraphicsAttributeKeyOrder, EveryKindWritesItsKeysInOrderAndPass)
{
    // Declared first so that it is destroyed last, after the attributes below have been released.
    AttributesSetup setup;
    Owned<IMaterialGraphicsAttribute> material(vek_createObject<IMaterialGraphicsAttribute>());
    Owned<IDrawingAttribute> drawing(vek_createObject<IDrawingAttribute>());
    Owned<IMeshGraphicsAttribute> mesh(vek_createObject<IMeshGraphicsAttribute>());
    Owned<ITextureGraphicsAttribute> texture(vek_createObject<ITextureGraphicsAttribute>());
    // The "null" in second place is the uniform list, which a fresh attribute does not have.
    const std::vector<std::string> materialKeys = {"material",     "null",        "textureSlots",   "subImageIDSlots",
                                                   "srcRectSlots", "extendSlots", "filteringSlots", "subsamplingSlots"};
    std::vector<std::string> drawingKeys = materialKeys;
    for (const char* key :
         {"enabled", "compositingOperator", "uvMapping", "thickness", "m_thicknessDS", "lineCap", "lineJoin"}) {
        drawingKeys.push_back(key);
    }
    std::vector<std::string> meshBinary = materialKeys;
    // The second "null" is the mesh's missing texture wrap list. The binary run has a single pass,
    // so the two attribute-form values follow in the same list.
    meshBinary.insert(meshBinary.end(), {"null", "generateNormals@", "normalsAngle@"});
    // The text value pass ends at the wrap list, because the two plain values were already written
    // in the first pass.
    std::vector<std::string> meshValuePass = materialKeys;
    meshValuePass.push_back("null");
    // Expected keys for one object: the single binary run, then the first and the second pass of a
    // text encoding.
    struct Case {
        IObject* m_object;
        std::vector<std::string> m_binary;
        std::vector<std::string> m_attributePass;
        std::vector<std::string> m_valuePass;
    };
    const Case cases[] = {
        {material.get(), materialKeys, {}, materialKeys},
        {drawing.get(), drawingKeys, {}, drawingKeys},
        {mesh.get(), meshBinary, {"generateNormals@", "normalsAngle@"}, meshValuePass},
        {texture.get(), {"texture"}, {}, {"texture"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_object->getClassName().getData());
        EXPECT_EQ(c.m_binary, ownKeys(c.m_object, 1, 0));
        EXPECT_EQ(c.m_valuePass, ownKeys(c.m_object, 0, 0));
        // The first text pass: after the base's fields, only attributes.
        const std::vector<std::string> first = allKeys(c.m_object, 0, 1);
        std::vector<std::string> attributes;
        // ownKeys cannot be used on this pass: neither "material" nor "texture" is expected in it,
        // so it would return nothing. The two mesh names are picked out directly instead.
        for (const std::string& key : first) {
            if (key == "generateNormals@" || key == "normalsAngle@") {
                attributes.push_back(key);
            }
        }
        EXPECT_EQ(c.m_attributePass, attributes);
        for (const std::string& key : c.m_valuePass) {
            // "null" stands for whichever null object was written, so finding it would not tell
            // which key had slipped into the wrong pass.
            if (key != "null") {
                EXPECT_EQ(first.end(), std::find(first.begin(), first.end(), key)) << key;
            }
        }
    }
}

}  // namespace test_graphics_attribute_key_order
