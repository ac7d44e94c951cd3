// The material graphics attribute: slots and their limit, uniform values,
// copies, device objects, GUID walks and variable paths with their messages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_texture.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/attributes/vek_test_attributes_setup.h"
#include "vek_test_owned.h"

namespace test_material_graphics_attribute {

using namespace vek;
using namespace vek_test;

namespace {

// Drives material graphics attributes through their slot setters, uniform inserts, copies, device
// object setters, GUID walks and text paths, then checks stored state, reference counts and log
// lines. A table of functions puts six slot arrays behind one shape, so the growth and limit tests
// run unchanged over each of them. Each test builds its AttributesSetup first, because objects
// come from the factory that the setup starts. The attribute returned here belongs to the caller,
// and the tests wrap it in Owned.
IMaterialGraphicsAttribute* newAttribute()
{
    return vek_createObject<IMaterialGraphicsAttribute>();
}

// Sets a GUID and no object. The bytes count up from the seed, so seed 2 gives 2, 3, 4 and so on,
// and two different seeds already differ in the first byte.
ObjectGUIDReference guidReference(uint8_t p_seed)
{
    ObjectGUIDReference reference;
    reference.setGUID(vek_testGUID(p_seed));
    return reference;
}

// One slot array seen through the attribute: its setter with a value chosen
// by number, its size, and whether entry i holds the value of that number
// (0 being the default entry).
struct SlotArray {
    const char* m_name;
    // Returns 1 when the value was stored and 0 when the slot was refused.
    std::function<bool_t(IMaterialGraphicsAttribute*, uint32_t, int)> m_set;
    std::function<size_t(IMaterialGraphicsAttribute*)> m_size;
    std::function<bool(IMaterialGraphicsAttribute*, size_t, int)> m_holds;
};

// The functions capture nothing and take the attribute as an argument, so one table serves any
// number of attributes. A new slot array needs one more row here, and the growth, limit and size
// checks then include it.
std::vector<SlotArray> slotArrays()
{
    return {
        {"texture",
         [](IMaterialGraphicsAttribute* a, uint32_t s, int v) { return a->setTextureSlot(s, guidReference(v)); },
         [](IMaterialGraphicsAttribute* a) { return a->getTextureSlots().getSize(); },
         [](IMaterialGraphicsAttribute* a, size_t i, int v) {
             // Number 0 needs its own branch because vek_testGUID(0) is not the zero GUID: its
             // bytes are 0, 1, 2 and so on. The object must be null in both cases, since slots
             // keep no object.
             const ObjectGUIDReference& r = a->getTextureSlots().m_data[i];
             return r.getGUID() == (v == 0 ? GUID_t{} : vek_testGUID(v)) && r.getObject() == nullptr;
         }},
        {"subImageID", [](IMaterialGraphicsAttribute* a, uint32_t s, int v) { return a->setSubImageIDSlot(s, v); },
         [](IMaterialGraphicsAttribute* a) { return a->getSubImageIDSlots().getSize(); },
         [](IMaterialGraphicsAttribute* a, size_t i, int v) {
             return a->getSubImageIDSlots().m_data[i] == static_cast<uint32_t>(v);
         }},
        {"srcRect",
         [](IMaterialGraphicsAttribute* a, uint32_t s, int v) {
             // One number spreads over the four fields: 7 gives (7, 7, 14, 21), and 0 gives the
             // all-zero rectangle expected of a default entry.
             return a->setSrcRectSlot(s, Rect<float>(float(v), 1.0f * v, 2.0f * v, 3.0f * v));
         },
         [](IMaterialGraphicsAttribute* a) { return a->getSrcRectSlots().getSize(); },
         [](IMaterialGraphicsAttribute* a, size_t i, int v) {
             // Must use the same formula as the setter above. Exact comparison works because small
             // whole numbers have exact float values.
             return a->getSrcRectSlots().m_data[i] == Rect<float>(float(v), 1.0f * v, 2.0f * v, 3.0f * v);
         }},
        {"extend", [](IMaterialGraphicsAttribute* a, uint32_t s, int v) { return a->setExtendSlot(s, v); },
         [](IMaterialGraphicsAttribute* a) { return a->getExtendSlots().getSize(); },
         [](IMaterialGraphicsAttribute* a, size_t i, int v) { return a->getExtendSlots().m_data[i] == v; }},
        {"filtering", [](IMaterialGraphicsAttribute* a, uint32_t s, int v) { return a->setFilteringSlot(s, v); },
         [](IMaterialGraphicsAttribute* a) { return a->getFilteringSlots().getSize(); },
         [](IMaterialGraphicsAttribute* a, size_t i, int v) { return a->getFilteringSlots().m_data[i] == v; }},
        {"subsampling", [](IMaterialGraphicsAttribute* a, uint32_t s, int v) { return a->setSubsamplingSlot(s, v); },
         [](IMaterialGraphicsAttribute* a) { return a->getSubsamplingSlots().getSize(); },
         [](IMaterialGraphicsAttribute* a, size_t i, int v) { return a->getSubsamplingSlots().m_data[i] == v; }},
    };
}

// Gives the sizes in table order. Two such vectors can be compared to show that a refused call
// grew no array, and their sum shows that a setter touched no array but its own.
std::vector<size_t> allSizes(IMaterialGraphicsAttribute* p_attribute)
{
    std::vector<size_t> sizes;
    for (const SlotArray& array : slotArrays()) {
        sizes.push_back(array.m_size(p_attribute));
    }
    return sizes;
}

}  // namespace

TEST(MaterialGraphicsAttribute, SlotSettersGrowWithDefaultsAndReplaceOnlyTheirEntry)
{
    AttributesSetup setup;
    for (const SlotArray& array : slotArrays()) {
        SCOPED_TRACE(array.m_name);
        Owned<IMaterialGraphicsAttribute> attribute(newAttribute());
        // Setting slot 4 of an empty array must make five entries: 0 to 3 hold the default and 4
        // holds the value.
        EXPECT_EQ(1, array.m_set(attribute.get(), 4, 7));
        ASSERT_EQ(5u, array.m_size(attribute.get()));
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(array.m_holds(attribute.get(), i, 0)) << i;
        }
        EXPECT_TRUE(array.m_holds(attribute.get(), 4, 7));

        // Slot 1 already exists, so this replaces an entry. The size stays 5, and the neighbours 0
        // and 4 keep what they held.
        EXPECT_EQ(1, array.m_set(attribute.get(), 1, 9));
        EXPECT_EQ(5u, array.m_size(attribute.get()));
        EXPECT_TRUE(array.m_holds(attribute.get(), 1, 9));
        EXPECT_TRUE(array.m_holds(attribute.get(), 0, 0));
        EXPECT_TRUE(array.m_holds(attribute.get(), 4, 7));
        // Adds up all six arrays. The array under test has 5 entries, so a total of 5 leaves 0 for
        // the other five.
        size_t others = 0;
        for (size_t size : allSizes(attribute.get())) {
            others += size;
        }
        EXPECT_EQ(5u, others) << "the other arrays stay empty";
    }
}

TEST(MaterialGraphicsAttribute, SlotsFromTheLimitUpAreRefusedWithAWarning)
{
    AttributesSetup setup;
    // The limit itself is the first refused slot. The second is the largest 32-bit number, where
    // slot + 1 wraps to 0, so a check made on the needed size instead of on the slot would let it
    // through.
    const uint32_t refused[] = {VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT, 0xFFFFFFFFu};
    for (const SlotArray& array : slotArrays()) {
        SCOPED_TRACE(array.m_name);
        Owned<IMaterialGraphicsAttribute> attribute(newAttribute());
        // One stored entry gives the refusals something to damage: after each of them the array
        // must still have size 1 and hold value 3.
        ASSERT_EQ(1, array.m_set(attribute.get(), 0, 3));
        for (uint32_t slot : refused) {
            // A new capture for each slot ties the warning to this refusal and not to the one
            // before.
            LogCapture log;
            EXPECT_EQ(0, array.m_set(attribute.get(), slot, 5));
            EXPECT_TRUE(log.contains("refused")) << slot;
            EXPECT_EQ(1u, array.m_size(attribute.get()));
            EXPECT_TRUE(array.m_holds(attribute.get(), 0, 3));
        }
    }
    Owned<IMaterialGraphicsAttribute> attribute(newAttribute());
    // The last accepted slot. With the limit of 65536 that the refusal messages name, slot 65535
    // is stored and the array ends up with 65536 entries.
    EXPECT_EQ(1, attribute->setSubImageIDSlot(VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT - 1, 1));
    EXPECT_EQ(size_t(VEK_MATERIAL_ATTRIBUTE_SLOT_LIMIT), attribute->getSubImageIDSlots().getSize());
}

TEST(MaterialGraphicsAttribute, ATextureSlotTakesTheGUIDButNotTheObject)
{
    AttributesSetup setup;
    Owned<IMaterialGraphicsAttribute> attribute(newAttribute());
    Owned<IDeviceTexture2D> texture(vek_createObject<IDeviceTexture2D>());
    // Adds a reference for bound, next to the one that the Owned holds.
    texture->addRef();
    ObjectGUIDReference bound(texture.get(), vek_testGUID(40));
    // Counted after bound is built, so a later difference can come only from setTextureSlot.
    const uint32_t count = texture->getReferenceCount();
    EXPECT_EQ(1, attribute->setTextureSlot(2, bound));
    // An unchanged count shows that the slot took no reference to the texture, which matches the
    // null object checked next.
    EXPECT_EQ(count, texture->getReferenceCount());
    EXPECT_EQ(nullptr, attribute->getTextureSlots().m_data[2].getObject());
    EXPECT_EQ(vek_testGUID(40), attribute->getTextureSlots().m_data[2].getGUID());
    // An entry of the array itself, stored past the end.
    EXPECT_EQ(1, attribute->setTextureSlot(40, attribute->getTextureSlots().m_data[2]));
    // The argument was a reference into the array that had to grow from 3 to 41 entries. The GUID
    // must survive that, so the setter cannot read its argument from storage that growing has
    // already given up.
    EXPECT_EQ(vek_testGUID(40), attribute->getTextureSlots().m_data[40].getGUID());
}

TEST(MaterialGraphicsAttribute, UniformValuesLiveInABufferMadeOnFirstInsert)
{
    AttributesSetup setup;
    Owned<IMaterialGraphicsAttribute> attribute(newAttribute());
    // With no buffer yet, reading a uniform or the buffer gives null and does not create one.
    // Clearing must also be accepted in this state.
    EXPECT_EQ(nullptr, attribute->getMaterialUniform(0));
    EXPECT_EQ(nullptr, attribute->getMutableMaterialUniforms(1));
    attribute->clearMaterialUniforms();

    // Nothing in this test deletes the value after the insert: the attribute's buffer takes it
    // over.
    VariableValue* value = new VariableValue(VEK_VARIABLE_FLOAT);
    EXPECT_EQ(1, attribute->insertMaterialUniform(3, value));
    // The argument 0 asks for the buffer without an added reference, so this pointer is borrowed
    // and not released here.
    IUniformBuffer* buffer = attribute->getMutableMaterialUniforms(0);
    ASSERT_NE(nullptr, buffer);
    // Inserting at position 3 makes four positions. Positions 0 to 2 are null, so code walking the
    // uniforms has to expect gaps.
    EXPECT_EQ(4u, buffer->getUniforms().getSize());
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(nullptr, attribute->getMaterialUniform(i));
    }
    EXPECT_EQ(value, attribute->getMaterialUniform(3));
    // A position past the end gives null, the same answer as an empty position inside the buffer.
    EXPECT_EQ(nullptr, attribute->getMaterialUniform(4));

    // Position 1 is one of the gaps, so filling it leaves the size at 4 and keeps the same buffer.
    // Its type may differ from that of its neighbours.
    VariableValue* second = new VariableValue(VEK_VARIABLE_INT32);
    EXPECT_EQ(1, attribute->insertMaterialUniform(1, second));
    EXPECT_EQ(4u, buffer->getUniforms().getSize());
    EXPECT_EQ(second, attribute->getMaterialUniform(1));

    // The argument 1 adds a reference, which the Owned gives back. It keeps the buffer alive after
    // the attribute drops it, so the count can still be read.
    Owned<IUniformBuffer> held(attribute->getMutableMaterialUniforms(1));
    const uint32_t count = held->getReferenceCount();
    attribute->clearMaterialUniforms();
    EXPECT_EQ(nullptr, attribute->getMutableMaterialUniforms(0));
    // Clearing gives up exactly one reference, the attribute's own. Holders elsewhere keep a valid
    // buffer.
    EXPECT_EQ(count - 1, held->getReferenceCount());
}

TEST(MaterialGraphicsAttribute, CopiesTakeGUIDsAndAnOwnUniformBufferButNoDeviceObjects)
{
    AttributesSetup setup;
    Owned<IMaterialGraphicsAttribute> source(newAttribute());
    Owned<IDeviceTexture2D> texture(vek_createObject<IDeviceTexture2D>());
    // This reference is meant for the temporary ObjectGUIDReference built for slot 0 below.
    texture->addRef();
    GUIDReference<IMaterial> material;
    material.setGUID(vek_testGUID(1));
    source->setMaterial(material);
    source->setTextureSlot(0, ObjectGUIDReference(texture.get(), vek_testGUID(2)));
    source->setSrcRectSlot(1, Rect<float>(1, 2, 3, 4));
    source->setFilteringSlot(0, 1);
    source->insertMaterialUniform(0, new VariableValue(VEK_VARIABLE_FLOAT));
    Owned<IDeviceUniformBuffer> deviceBuffer(vek_createObject<IDeviceUniformBuffer>());
    source->setDeviceUniformBuffer(deviceBuffer.get());
    // setDeviceTextures takes over one reference per entry and adds none itself, so the caller
    // adds it beforehand.
    texture->addRef();
    Array<IDeviceTexture*> deviceTextures;
    deviceTextures.pushBack(texture.get());
    source->setDeviceTextures(deviceTextures);
    // Taken once the source is complete, so the check at the end measures only what the two copies
    // did.
    const uint32_t textureCount = texture->getReferenceCount();

    // clone() returns a more general type, hence the cast. A failed cast gives null, which the
    // loop below catches.
    Owned<IMaterialGraphicsAttribute> copy(dynamic_cast<IMaterialGraphicsAttribute*>(source->clone()));
    Owned<IMaterialGraphicsAttribute> target(newAttribute());
    // Gives the target four subImageID entries that the source lacks. Copying must replace them
    // with the source's empty array, not merge the two.
    target->setSubImageIDSlot(3, 3);
    target->copyFromSameClass(source.get());
    // Both ways of copying, clone() and copyFromSameClass(), have to pass the same checks.
    for (IMaterialGraphicsAttribute* made : {copy.get(), target.get()}) {
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(vek_testGUID(1), made->getMaterial().getGUID());
        ASSERT_EQ(1u, made->getTextureSlots().getSize());
        EXPECT_EQ(vek_testGUID(2), made->getTextureSlots().m_data[0].getGUID());
        EXPECT_EQ(nullptr, made->getTextureSlots().m_data[0].getObject());
        EXPECT_EQ(0u, made->getSubImageIDSlots().getSize());
        // The source set only slot 1, so its default entry 0 is copied as well and the size is 2.
        ASSERT_EQ(2u, made->getSrcRectSlots().getSize());
        EXPECT_EQ(Rect<float>(1, 2, 3, 4), made->getSrcRectSlots().m_data[1]);
        EXPECT_EQ(1u, made->getFilteringSlots().getSize());
        ASSERT_NE(nullptr, made->getMutableMaterialUniforms(0));
        // Neither the buffer nor the values in it may be shared: otherwise a uniform changed in
        // the copy would change in the source too.
        EXPECT_NE(source->getMutableMaterialUniforms(0), made->getMutableMaterialUniforms(0));
        EXPECT_NE(nullptr, made->getMaterialUniform(0));
        EXPECT_NE(source->getMaterialUniform(0), made->getMaterialUniform(0));
        // The source does hold a device uniform buffer and a device texture here, so the null and
        // the empty array show that they were left out on purpose.
        EXPECT_EQ(nullptr, made->getMutableDeviceUniformBuffer(0));
        EXPECT_EQ(nullptr, made->getMutableDeviceMaterial(0));
        EXPECT_EQ(0u, made->getDeviceTextures().getSize());
    }
    // Neither the copied texture slot nor the device texture list may have added a reference.
    EXPECT_EQ(textureCount, texture->getReferenceCount());
}

TEST(MaterialGraphicsAttribute, DeviceObjectsHoldOneReferenceEach)
{
    AttributesSetup setup;
    Owned<IMaterialGraphicsAttribute> attribute(newAttribute());
    Owned<IDeviceUniformBuffer> buffer(vek_createObject<IDeviceUniformBuffer>());
    const uint32_t bufferCount = buffer->getReferenceCount();
    attribute->setDeviceUniformBuffer(buffer.get());
    // Setting the buffer already held must leave the count at one above the start, not two.
    attribute->setDeviceUniformBuffer(buffer.get());
    EXPECT_EQ(bufferCount + 1, buffer->getReferenceCount());
    // The argument 1 adds a reference for the caller, which raises the count to start + 2. The
    // release() below gives it back.
    EXPECT_EQ(buffer.get(), attribute->getMutableDeviceUniformBuffer(1));
    EXPECT_EQ(bufferCount + 2, buffer->getReferenceCount());
    buffer->release();
    // Null is how the device buffer is dropped: the attribute's reference goes and the count is
    // back at its start.
    attribute->setDeviceUniformBuffer(nullptr);
    EXPECT_EQ(bufferCount, buffer->getReferenceCount());

    Owned<IDeviceTexture2D> first(vek_createObject<IDeviceTexture2D>());
    Owned<IDeviceTexture2D> second(vek_createObject<IDeviceTexture2D>());
    const uint32_t firstCount = first->getReferenceCount();
    const uint32_t secondCount = second->getReferenceCount();
    Array<IDeviceTexture*> textures;
    textures.pushBack(first.get());
    // A null entry is allowed and keeps its place, so the size is 2 further down. Code that
    // releases the entries has to skip it.
    textures.pushBack(nullptr);
    first->addRef();
    attribute->setDeviceTextures(textures);
    // One addRef() by the test and one more in the count: the setter took that reference over and
    // added none.
    EXPECT_EQ(firstCount + 1, first->getReferenceCount());
    // Handed its own entries (one reference handed over again): kept.
    first->addRef();
    // The argument is the attribute's own array. Emptying the stored array before reading the
    // argument would lose the entries. The count goes from start + 1 to start + 2 with the
    // addRef(), and back to start + 1 when the old reference is released.
    attribute->setDeviceTextures(attribute->getDeviceTextures());
    ASSERT_EQ(2u, attribute->getDeviceTextures().getSize());
    EXPECT_EQ(first.get(), attribute->getDeviceTextures().m_data[0]);
    EXPECT_EQ(firstCount + 1, first->getReferenceCount());
    // New entries: the old ones are released once.
    Array<IDeviceTexture*> replacing;
    replacing.pushBack(second.get());
    second->addRef();
    attribute->setDeviceTextures(replacing);
    // The replaced texture is back at its starting count, so its reference was released once and
    // not twice.
    EXPECT_EQ(firstCount, first->getReferenceCount());
    EXPECT_EQ(secondCount + 1, second->getReferenceCount());
    // clear() also has to release device textures and empty their array, not just reset the slots.
    attribute->clear();
    EXPECT_EQ(secondCount, second->getReferenceCount());
    EXPECT_EQ(0u, attribute->getDeviceTextures().getSize());
}

TEST(MaterialGraphicsAttribute, GUIDWalksSeeTheMaterialUniformsAndNonZeroTextureSlots)
{
    AttributesSetup setup;
    Owned<IMaterialGraphicsAttribute> attribute(newAttribute());
    HashMultiSet<String, GUID_t> none;
    // Creates slots 0 and 1, both with the zero GUID. No material is set either, so the walk must
    // report nothing at all.
    attribute->setTextureSlot(1, ObjectGUIDReference());
    attribute->collectResourceGUIDReferences(1, none);
    EXPECT_EQ(0u, none.getSize());

    GUIDReference<IMaterial> material;
    material.setGUID(vek_testGUID(1));
    attribute->setMaterial(material);
    attribute->setTextureSlot(2, guidReference(2));
    attribute->setTextureSlot(3, guidReference(3));
    HashMultiSet<String, GUID_t> references;
    attribute->collectResourceGUIDReferences(1, references);
    // The walk groups GUIDs under a resource kind, and these two keys are the names that callers
    // look up.
    HashMultiSet<String, GUID_t>::iterator materials = references.find(String("Materials"));
    HashMultiSet<String, GUID_t>::iterator textures = references.find(String("Textures"));
    ASSERT_NE(references.end(), materials);
    ASSERT_NE(references.end(), textures);
    EXPECT_EQ(1u, materials->m_values.getSize());
    EXPECT_TRUE(materials->m_values.contains(vek_testGUID(1)));
    // Four slots exist, but 0 and 1 hold zero GUIDs, so two textures are reported.
    EXPECT_EQ(2u, textures->m_values.getSize());
    EXPECT_TRUE(textures->m_values.contains(vek_testGUID(3)));

    // Seed 2 is left out of the map on purpose, to show that a GUID without a replacement stays as
    // it is.
    HashMap<GUID_t, GUID_t> map;
    map.insert(vek_testGUID(1), vek_testGUID(11));
    map.insert(vek_testGUID(3), vek_testGUID(13));
    attribute->replaceGUIDsWhereAvailable(1, map);
    EXPECT_EQ(vek_testGUID(11), attribute->getMaterial().getGUID());
    // A zero GUID stays zero through the replacement.
    EXPECT_EQ(GUID_t{}, attribute->getTextureSlots().m_data[1].getGUID());
    EXPECT_EQ(vek_testGUID(2), attribute->getTextureSlots().m_data[2].getGUID());
    EXPECT_EQ(vek_testGUID(13), attribute->getTextureSlots().m_data[3].getGUID());
}

TEST(MaterialGraphicsAttribute, ReadingPathsGivesReferencesOrExactMessages)
{
    AttributesSetup setup;
    Owned<IMaterialGraphicsAttribute> attribute(newAttribute());
    struct Case {
        const char* m_path;
        const char* m_message;  // null: a reference is given
    };
    // An array with no entries has its own message, different from the one for a slot past the end
    // of a filled array.
    const Case emptyCases[] = {
        {"uniforms[0]", "This graphics attribute doesn't have uniform values to get"},
        {"textureSlots[0]", "This graphics attribute doesn't have texture slots to get"},
        {"subImageIDSlots[0]", "This graphics attribute doesn't have subImageID slots to get"},
        {"srcRectSlots[0]", "This graphics attribute doesn't have srcRect slots to get"},
    };
    for (const Case& c : emptyCases) {
        LogCapture log;
        EXPECT_EQ(nullptr, attribute->getVariableReferenceByPath(String(c.m_path))) << c.m_path;
        // Exactly one line: a failed path must not be reported a second time by the base part.
        ASSERT_EQ(1u, loggedLines().size()) << c.m_path;
        EXPECT_EQ(c.m_message, loggedLines()[0].m_message);
        EXPECT_EQ("graphics", loggedLines()[0].m_module);
        EXPECT_EQ(2, loggedLines()[0].m_level);
        EXPECT_EQ(0, loggedLines()[0].m_echo);
    }

    // Leaves three texture slots, one subImageID slot, two srcRect slots and three uniform
    // positions, of which only position 2 holds a value. The messages below quote these sizes.
    for (int slot = 0; slot < 3; ++slot) {
        attribute->setTextureSlot(slot, guidReference(slot + 1));
    }
    attribute->setSubImageIDSlot(0, 7);
    attribute->setSrcRectSlot(1, Rect<float>(1, 2, 3, 4));
    attribute->insertMaterialUniform(2, new VariableValue(VEK_VARIABLE_FLOAT));
    // A slot equal to the size is the first one out of range, as with slot 3 of size 3. For
    // uniforms, an empty position (0) and one past the end (5) give the same message. The letter i
    // in brackets is recognised as a slot path, yet names no slot.
    const Case cases[] = {
        {"textureSlots[3]", "Cannot access to slot:3 in texture slots with size:3"},
        {"subImageIDSlots[1]", "Cannot access to slot:1 in subImageID slots with size:1"},
        {"srcRectSlots[2]", "Cannot access to slot:2 in srcRect slots with size:2"},
        {"uniforms[0]", "Unable to get uniform value in position: 0"},
        {"uniforms[5]", "Unable to get uniform value in position: 5"},
        {"textureSlots[i]", "The path textureSlots[i] names no slot"},
        {"textureSlots[2]", nullptr},
        {"subImageIDSlots[0]", nullptr},
        {"srcRectSlots[1].width", nullptr},
        {"uniforms[2]", nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The caller owns the reference returned and deletes it. In the failing rows it is null,
        // for which delete does nothing.
        VariableReference* reference = attribute->getVariableReferenceByPath(String(c.m_path));
        if (c.m_message != nullptr) {
            EXPECT_EQ(nullptr, reference) << c.m_path;
            ASSERT_EQ(1u, loggedLines().size()) << c.m_path;
            EXPECT_EQ(c.m_message, loggedLines()[0].m_message);
        } else {
            EXPECT_NE(nullptr, reference) << c.m_path;
            EXPECT_TRUE(loggedLines().empty()) << c.m_path;
        }
        delete reference;
    }

    // Only decimal slot numbers are recognised; other forms go to the base
    // part, which knows none of them.
    for (const char* path : {"textureSlots[-1]", "textureSlots[x]", "textureSlots[2", "thickness"}) {
        LogCapture log;
        EXPECT_EQ(nullptr, attribute->getVariableReferenceByPath(String(path))) << path;
        EXPECT_FALSE(log.contains("slot")) << path;
    }

    VariableReference* texture = attribute->getVariableReferenceByPath(String("textureSlots[2]"));
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(VEK_VARIABLE_GUID, texture->getType());
    // The reference points at the GUID inside the array entry, not at a copy. It should be used
    // and deleted before the slots change, since growing the array may move the entries.
    EXPECT_EQ(&attribute->getTextureSlots().m_data[2].m_guid, texture->getValuePointer());
    delete texture;
    VariableReference* rect = attribute->getVariableReferenceByPath(String("srcRectSlots[1]"));
    ASSERT_NE(nullptr, rect);
    EXPECT_EQ(VEK_VARIABLE_RECT_FLOAT, rect->getType());
    // Writing through the reference must show up in the attribute itself, with no further call to
    // store it.
    EXPECT_TRUE(rect->changeValueRectFloat(Rect<float>(5, 6, 7, 8)));
    EXPECT_EQ(Rect<float>(5, 6, 7, 8), attribute->getSrcRectSlots().m_data[1]);
    delete rect;
}

TEST(MaterialGraphicsAttribute, WritingPathsStoresByTypeOrRefusesWithExactMessages)
{
    AttributesSetup setup;
    Owned<IMaterialGraphicsAttribute> attribute(newAttribute());
    struct Case {
        const char* m_path;
        VariableTypeEnum m_type;
        const char* m_message;  // null: stored
    };
    // The rows run in order on one attribute, and stored rows grow its arrays for the later ones.
    // Types are strict for slots: an int32 is refused for a subImageID and a double rectangle for
    // a srcRect. Texture slots accept a bare GUID as well as an object reference.
    const Case cases[] = {
        {"uniforms[1]", VEK_VARIABLE_INT32, "This graphics attribute doesn't have uniform values to set"},
        {"subImageIDSlots[5]", VEK_VARIABLE_UINT32, nullptr},
        {"subImageIDSlots[0]", VEK_VARIABLE_INT32, "Variable value is not an uint32 or compatible for subImageID slot"},
        {"srcRectSlots[0]", VEK_VARIABLE_RECT_DOUBLE, "Variable value is not a Rect<float> or compatible for srcRect slot"},
        {"srcRectSlots[0]", VEK_VARIABLE_RECT_FLOAT, nullptr},
        {"textureSlots[1]", VEK_VARIABLE_STRING,
         "Variable value is not an object guid reference or compatible for texture slot"},
        {"textureSlots[1]", VEK_VARIABLE_GUID, nullptr},
        {"textureSlots[0]", VEK_VARIABLE_GUID_OBJECT_REFERENCE, nullptr},
        {"textureSlots[i]", VEK_VARIABLE_GUID, "The path textureSlots[i] names no slot"},
        {"textureSlots[4294967295]", VEK_VARIABLE_GUID, "Slot 4294967295 refused: slots end before 65536"},
        {"subImageIDSlots[65536]", VEK_VARIABLE_UINT32, "Slot 65536 refused: slots end before 65536"},
    };
    for (const Case& c : cases) {
        // The test keeps ownership and frees the value at the end of the row, unlike values passed
        // to insertMaterialUniform.
        Owned<VariableValue> value(new VariableValue(c.m_type));
        // A refused write must not grow anything. The string for textureSlots[1] comes while the
        // texture array is still empty, and it has to stay at size 0 instead of getting two
        // default entries.
        const std::vector<size_t> before = allSizes(attribute.get());
        LogCapture log;
        const bool_t stored = attribute->setVariableValueByPath(String(c.m_path), value.get());
        if (c.m_message != nullptr) {
            EXPECT_EQ(0, stored) << c.m_path;
            ASSERT_EQ(1u, loggedLines().size()) << c.m_path;
            EXPECT_EQ(c.m_message, loggedLines()[0].m_message);
            EXPECT_EQ(before, allSizes(attribute.get())) << c.m_path;
        } else {
            EXPECT_EQ(1, stored) << c.m_path;
            EXPECT_TRUE(loggedLines().empty()) << c.m_path;
        }
    }
    // Six entries come from the write to slot 5, and two texture entries from the write to slot 1.
    // The writes to slot 0 and the refused ones added none.
    EXPECT_EQ(6u, attribute->getSubImageIDSlots().getSize());
    EXPECT_EQ(2u, attribute->getTextureSlots().getSize());

    // A stored float uniform takes an int32 converted, and the buffer is marked changed.
    attribute->insertMaterialUniform(1, new VariableValue(VEK_VARIABLE_FLOAT));
    // The mark is taken off first, so finding it set further down proves that the write through
    // the path set it.
    attribute->getMutableMaterialUniforms(0)->setChanged(0);
    Owned<VariableValue> number(new VariableValue(VEK_VARIABLE_INT32));
    number->setValueInt32(3);
    EXPECT_EQ(1, attribute->setVariableValueByPath(String("uniforms[1]"), number.get()));
    // The int32 3 is stored as 3.0f: the uniform keeps its own type and the incoming value is
    // converted, where a slot would have refused it.
    EXPECT_EQ(3.0f, attribute->getMaterialUniform(1)->getValueFloat());
    EXPECT_EQ(1, attribute->getMutableMaterialUniforms(0)->isChanged());
    LogCapture log;
    // Position 0 exists only as a gap left by the insert at 1. A path write changes a value that
    // is there and does not create one.
    EXPECT_EQ(0, attribute->setVariableValueByPath(String("uniforms[0]"), number.get()));
    EXPECT_TRUE(log.contains("Unable to set uniform value in position: 0"));
}

}  // namespace test_material_graphics_attribute
