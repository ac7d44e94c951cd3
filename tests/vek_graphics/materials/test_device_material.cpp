// The device material's own state: its six tables, the image-texture table
// it creates on demand, the references it holds, and what its copies,
// clones and clears leave alone.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/object/vek_object_creation.h"
#include "vek_graphics/materials/vek_test_device_material_doubles.h"

namespace test_device_material {

using namespace vek;
using namespace vek_test;

// Marks a source or control that reads no element slot, so its static value counts. In a texture
// source it is paired with a texture pointer, while a slot source pairs a null pointer with its
// slot.
const uint32_t kNoSlot = 0xFFFFFFFEu;

// Five tables are embedded and so come back empty, while the image-texture table is a separate
// object and comes back null. It has to be read through getImageTextures, since the mutable getter
// would create it and spoil the check.
void expectEmptyTables(IDeviceMaterial* p_material)
{
    EXPECT_TRUE(p_material->getImageTextureIndices()->isEmpty());
    EXPECT_EQ(nullptr, p_material->getImageTextures());
    EXPECT_TRUE(p_material->getSubImageIDControls()->isEmpty());
    EXPECT_TRUE(p_material->getHExtendControls()->isEmpty());
    EXPECT_TRUE(p_material->getVExtendControls()->isEmpty());
    EXPECT_TRUE(p_material->getFilteringControls()->isEmpty());
    EXPECT_TRUE(p_material->getSubsamplingControls()->isEmpty());
    // Asking for an added reference on an unset object must give plain null, so the argument 1
    // also covers the path with nothing to count.
    EXPECT_EQ(nullptr, p_material->getGraphicsDevice(1));
    EXPECT_EQ(nullptr, p_material->getMaterial(1));
}

// Goes through the factory and the interface rather than the constructor, so it also covers the
// class name and the link from the reserved part back to the concrete object.
TEST(DeviceMaterial, IsCreatedEmptyByFactory)
{
    DeviceMaterialSetup setup;
    IDeviceMaterial* made = vek_createObject<IDeviceMaterial>();
    ASSERT_NE(nullptr, made);
    // A fresh object counts 0: the creator's own reference is not in the number. One release at 0
    // therefore destroys the object, which is what the last line of this test relies on.
    EXPECT_EQ(0u, made->getReferenceCount());
    EXPECT_EQ("DeviceMaterial", std::string(made->getClassName().getData()));
    EXPECT_EQ(made->getDeviceMaterialReserved()->m_object, dynamic_cast<DeviceMaterial*>(made));
    expectEmptyTables(made);
    // The const and the writable getter give the same embedded table.
    EXPECT_EQ(made->getImageTextureIndices(), made->getMutableImageTextureIndices());
    EXPECT_EQ(made->getFilteringControls(), made->getMutableFilteringControls());
    made->release();
}

// Each held object: a set takes a reference, setting it again keeps the
// count, a get with addRef adds one, null gives it up, and the device
// material's destruction releases it.
TEST(DeviceMaterial, HeldObjectsKeepOneReference)
{
    DeviceMaterialSetup setup;
    // One row per held object, with the types erased to IObject so that a single loop can run the
    // same count sequence over the three different setter and getter pairs.
    struct Case {
        const char* m_name;
        std::function<IObject*()> m_make;
        std::function<void(DeviceMaterial*, IObject*)> m_set;
        std::function<IObject*(DeviceMaterial*, bool_t)> m_get;
    };
    const Case cases[] = {
        {"graphics device", [] { return static_cast<IObject*>(new CountingGraphicsDevice()); },
         [](DeviceMaterial* p_holder, IObject* p_object) {
             // A dynamic_cast of null gives null, so the same function also serves to give the
             // object up.
             p_holder->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(p_object));
         },
         [](DeviceMaterial* p_holder, bool_t p_addRef) -> IObject* { return p_holder->getGraphicsDevice(p_addRef); }},
        {"material", [] { return static_cast<IObject*>(new DestructionCounting<ListingMaterial>(nullptr)); },
         [](DeviceMaterial* p_holder, IObject* p_object) { p_holder->setMaterial(dynamic_cast<IMaterial*>(p_object)); },
         [](DeviceMaterial* p_holder, bool_t p_addRef) -> IObject* { return p_holder->getMaterial(p_addRef); }},
        {"image textures",
         [] { return static_cast<IObject*>(vek_createObject<IHashMapOfObjects<unsigned int>>()); },
         [](DeviceMaterial* p_holder, IObject* p_object) {
             p_holder->setImageTextures(dynamic_cast<IHashMapOfObjects<unsigned int>*>(p_object));
         },
         [](DeviceMaterial* p_holder, bool_t p_addRef) -> IObject* {
             // The mutable getter is used just for the call that adds a reference. With 0 it would
             // create a table when none is held, and the null check after giving the table up
             // would fail.
             return p_addRef ? p_holder->getMutableImageTextures(1) : p_holder->getImageTextures();
         }},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        // The count runs 0 on creation, 1 with the test's reference, 2 once set, 3 after the
        // adding get, 2 after its release, 1 after null, 2 when set again and 1 when the holder
        // dies.
        IObject* object = item.m_make();
        object->addRef();  // the test's own reference
        DeviceMaterial* holder = new DeviceMaterial();
        item.m_set(holder, object);
        EXPECT_EQ(2u, object->getReferenceCount());
        // Setting the held object again must leave the count at 2. A setter that added without
        // releasing the old reference would show 3 here.
        item.m_set(holder, object);
        EXPECT_EQ(2u, object->getReferenceCount());
        EXPECT_EQ(object, item.m_get(holder, 0));
        EXPECT_EQ(2u, object->getReferenceCount());
        EXPECT_EQ(object, item.m_get(holder, 1));
        EXPECT_EQ(3u, object->getReferenceCount());
        // Gives back the reference the adding get took, so that the checks below count from 2
        // again.
        object->release();
        item.m_set(holder, nullptr);
        EXPECT_EQ(1u, object->getReferenceCount());
        EXPECT_EQ(nullptr, item.m_get(holder, 0));
        // Set once more, as the holder's destruction needs something to release: the count must
        // fall from 2 to 1.
        item.m_set(holder, object);
        holder->release();
        EXPECT_EQ(1u, object->getReferenceCount());
        object->release();
        object->release();  // the creation reference: destroyed
    }
}

// Follows one table from its creation on demand to its destruction, using the count to tell the
// material's own reference from the two the test takes.
TEST(DeviceMaterial, ImageTexturesAreCreatedOnFirstMutableUse)
{
    DeviceMaterialSetup setup;
    DeviceMaterial* material = new DeviceMaterial();
    IHashMapOfObjects<unsigned int>* table = material->getMutableImageTextures(0);
    ASSERT_NE(nullptr, table);
    // The material keeps the creation reference, which is not counted, so a get without addRef
    // leaves 0.
    EXPECT_EQ(0u, table->getReferenceCount());
    EXPECT_EQ(table, material->getMutableImageTextures(0));
    EXPECT_EQ(table, material->getImageTextures());
    EXPECT_EQ(table, material->getMutableImageTextures(1));
    EXPECT_EQ(table, material->getMutableImageTextures(1));
    // The two gets with addRef raise the count from 0 to 2. The three calls before them that add
    // nothing leave it alone.
    EXPECT_EQ(2u, table->getReferenceCount());

    // Given up, the table goes back to the caller's two references; the next
    // mutable use makes a new, empty one.
    CountingDeviceTexture* texture = new CountingDeviceTexture();
    table->pushBack(4, texture, nullptr);
    material->setImageTextures(nullptr);
    EXPECT_EQ(nullptr, material->getImageTextures());
    // Dropping the material's reference takes the count from 2 to 1. The table and its texture
    // live on, and the test now owes two releases.
    EXPECT_EQ(1u, table->getReferenceCount());
    IHashMapOfObjects<unsigned int>* fresh = material->getMutableImageTextures(0);
    ASSERT_NE(nullptr, fresh);
    EXPECT_NE(table, fresh);
    EXPECT_TRUE(fresh->isEmpty());
    table->release();
    // Reset before the table's last release, so that the final 1 covers the whole span in which
    // the texture could be destroyed, and a second destruction would show as 2.
    deviceMaterialDestroyed() = 0;
    table->release();
    // The texture counted 1 while the table held it. The dying table gives that up, which leaves
    // the creation reference for the next line to release.
    EXPECT_EQ(0u, texture->getReferenceCount());
    texture->release();
    EXPECT_EQ(1, deviceMaterialDestroyed());
    material->release();
}

// Entries 3, 1, 2 set into each table come out in that order; a table set
// from itself keeps its entries.
TEST(DeviceMaterial, TableSettersCopyEntriesInOrder)
{
    DeviceMaterialSetup setup;
    DeviceMaterial* material = new DeviceMaterial();
    // Neither ascending nor descending, so a table that sorted its keys could not pass for one
    // that keeps insertion order.
    const uint32_t keys[] = {3, 1, 2};
    // Returns the keys in table order and checks the values on the way: key 3 must still carry
    // static value 30 and slot 103.
    auto controlOrder = [](const DeviceMaterialControlMap* p_map) {
        std::vector<uint32_t> order;
        for (const auto& entry : *p_map) {
            order.push_back(entry.m_first);
            EXPECT_EQ(static_cast<int16_t>(entry.m_first * 10), static_cast<int16_t>(entry.m_second.staticValue));
            EXPECT_EQ(entry.m_first + 100, static_cast<uint32_t>(entry.m_second.attributeSlot));
        }
        return order;
    };
    DeviceMaterialControlMap controls;
    DeviceMaterialSubImageIDMap subImageIDs;
    DeviceMaterialIndexMap indices;
    for (uint32_t key : keys) {
        controls.insert(key, SamplerControl<int16_t>(static_cast<int16_t>(key * 10), key + 100));
        subImageIDs.insert(key, SamplerControl<uint32_t>(key * 10, key + 100));
        indices.insert(DeviceMaterialTextureSource(nullptr, key), key);
    }
    const std::vector<uint32_t> expected(std::begin(keys), std::end(keys));
    // Member pointers let one loop cover the four tables that share a map type. The sub-image and
    // index tables have types of their own and are checked separately below.
    struct Case {
        const char* m_name;
        void (DeviceMaterial::*m_set)(const DeviceMaterialControlMap&);
        DeviceMaterialControlMap* (DeviceMaterial::*m_get)();
    };
    const Case cases[] = {
        {"hExtend", &DeviceMaterial::setHExtendControls, &DeviceMaterial::getMutableHExtendControls},
        {"vExtend", &DeviceMaterial::setVExtendControls, &DeviceMaterial::getMutableVExtendControls},
        {"filtering", &DeviceMaterial::setFilteringControls, &DeviceMaterial::getMutableFilteringControls},
        {"subsampling", &DeviceMaterial::setSubsamplingControls, &DeviceMaterial::getMutableSubsamplingControls},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        (material->*item.m_set)(controls);
        EXPECT_EQ(expected, controlOrder((material->*item.m_get)()));
        (material->*item.m_set)(*(material->*item.m_get)());
        // The line above passes the table to its own setter. A setter that cleared its table
        // before copying from the argument would leave nothing here.
        EXPECT_EQ(expected, controlOrder((material->*item.m_get)()));
    }

    material->setSubImageIDControls(subImageIDs);
    // Set from itself as above, through the const getter this time, which returns the same
    // embedded table.
    material->setSubImageIDControls(*material->getSubImageIDControls());
    material->setImageTextureIndices(indices);
    material->setImageTextureIndices(*material->getImageTextureIndices());
    std::vector<uint32_t> subImageOrder;
    for (const auto& entry : *material->getSubImageIDControls()) {
        subImageOrder.push_back(entry.m_first);
        EXPECT_EQ(entry.m_first * 10, static_cast<uint32_t>(entry.m_second.staticValue));
    }
    EXPECT_EQ(expected, subImageOrder);
    std::vector<uint32_t> indexOrder;
    for (const auto& entry : *material->getImageTextureIndices()) {
        indexOrder.push_back(entry.m_second);
        // Slot and index were given the same number, so a value that moved to another key during
        // the copy shows up here.
        EXPECT_EQ(entry.m_second, entry.m_first.m_second);
    }
    EXPECT_EQ(expected, indexOrder);
    // A table set again replaces what it held.
    material->setFilteringControls(DeviceMaterialControlMap());
    // The empty map must wipe the three entries set earlier; a setter that merged would keep them.
    EXPECT_TRUE(material->getFilteringControls()->isEmpty());
    material->release();
}

// Equal sources are one key; the key's hash is the byte fold of the pointer
// then the slot.
TEST(DeviceMaterial, TextureSourcesAreKeysByBothMembers)
{
    DeviceMaterialIndexMap indices;
    int marker = 0;
    // A made-up address is enough, because the map compares and hashes the pointer and does not
    // look at the object behind it.
    ITexture* texture = reinterpret_cast<ITexture*>(&marker);
    EXPECT_TRUE(indices.insert(DeviceMaterialTextureSource(texture, kNoSlot), 0));
    // A second insert under an equal key is refused, even with another value. The next two differ
    // in one member each and are accepted, which makes three entries.
    EXPECT_FALSE(indices.insert(DeviceMaterialTextureSource(texture, kNoSlot), 1));
    EXPECT_TRUE(indices.insert(DeviceMaterialTextureSource(nullptr, kNoSlot), 1));
    EXPECT_TRUE(indices.insert(DeviceMaterialTextureSource(texture, 0), 2));
    EXPECT_EQ(3u, indices.getSize());

    // Starts at 0 and takes the pointer's low byte first, wrapping at 32 bits: 8, then 8 * 101 + 7
    // = 815, then 815 * 101 + 6 = 82321, and so on.
    uint32_t hash = 0;
    const uint64_t pointer = 0x0102030405060708ull;
    for (int i = 0; i < 8; ++i) {
        hash = hash * 101u + static_cast<unsigned char>(pointer >> (8 * i));
    }
    // Carries on from the pointer's result without a reset, so the order of the two members is
    // part of the hash.
    for (int i = 0; i < 4; ++i) {
        hash = hash * 101u + static_cast<unsigned char>(0xA0B0C0D0u >> (8 * i));
    }
    EXPECT_EQ(hash, Hash<DeviceMaterialTextureSource>()(
                        DeviceMaterialTextureSource(reinterpret_cast<ITexture*>(pointer), 0xA0B0C0D0u)));
}

// Copies, clones and clears act on the base part: the tables and the held
// objects stay where they are and are never carried over.
TEST(DeviceMaterial, CopiesAndClearsCarryNothing)
{
    DeviceMaterialSetup setup;
    DeviceMaterial* material = new DeviceMaterial();
    CountingGraphicsDevice* device = new CountingGraphicsDevice();
    material->setGraphicsDevice(device);
    material->getMutableImageTextureIndices()->insert(DeviceMaterialTextureSource(nullptr, 1), 0);
    material->getMutableHExtendControls()->insert(0, SamplerControl<int16_t>(2, kNoSlot));
    material->getMutableImageTextures(0);

    // The clone is the base object's: no device material at all.
    IObject* clone = material->clone();
    ASSERT_NE(nullptr, clone);
    // Code that clones through the interface gets an object without tables, so a cast of the
    // result to a device material must be checked for null.
    EXPECT_EQ(nullptr, dynamic_cast<IDeviceMaterial*>(clone));
    DeviceMaterial* target = new DeviceMaterial();
    target->copyFromSameClass(material);
    expectEmptyTables(target);
    // The 1 is the source material's reference. A copy that had carried the device over would have
    // raised it to 2.
    EXPECT_EQ(1u, device->getReferenceCount());

    material->clear();
    EXPECT_EQ(1u, material->getImageTextureIndices()->getSize());
    EXPECT_EQ(1u, material->getHExtendControls()->getSize());
    EXPECT_NE(nullptr, material->getImageTextures());
    EXPECT_EQ(device, material->getGraphicsDevice(0));

    clone->release();
    target->release();
    // Reset after the clone and the target are gone, so the final 1 belongs to the device alone.
    // Its creation reference goes first, and the material's destruction then releases the last
    // one.
    deviceMaterialDestroyed() = 0;
    device->release();
    material->release();
    EXPECT_EQ(1, deviceMaterialDestroyed());
}

}  // namespace test_device_material
