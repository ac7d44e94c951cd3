// Every material of the generated models, as its file stores it, becomes a
// device material on the Vulkan device (lavapipe, validation layer on): the
// spider is drawn with its materials unchanged, and the pickups' are the
// source of what the placement makes of them.
#include <gtest/gtest.h>

#include <string>

#include "game/enemies/quorvantis_model_bounds.h"
#include "tools/demo_data/quorvantis_demo_data.h"
#include "tools/demo_data/quorvantis_demo_lettering.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/os/vek_test_outside_tools.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_lib_vulkan/device/vek_test_vulkan_device.h"
#include "vek_test_owned.h"

namespace test_demo_model_materials {

using vek_test::Owned;

// Adds nothing to the Vulkan fixture, whose m_device and logText() the test uses. Each generated
// .v3d file is written to a temporary folder, loaded back, and every entry of its "Materials"
// category is handed to the device. A missing pack or category ends the test, while a refused
// material is reported and the rest still run.
class DemoModelMaterialsTest : public vek_test::VulkanDeviceTest {};

TEST_F(DemoModelMaterialsTest, EveryModelMaterialBecomesADeviceMaterial)
{
    vek_test::TemporaryDirectory folder("vek_demo_model_materials");
    quorvantis::demo::Lettering lettering;
    Owned<vek::IHashMapOfObjects<vek::IObject*>> resources(vek_createObject<vek::IHashMapOfObjects<vek::IObject*>>());
    uint32_t models = 0;
    uint32_t made = 0;
    for (const quorvantis::demo::DemoFile& file : quorvantis::demo::demoDataFiles()) {
        // The length test comes first, because size() - 4 would wrap around for a shorter path.
        if (file.m_path.size() < 4 || file.m_path.compare(file.m_path.size() - 4, 4, ".v3d") != 0) {
            continue;
        }
        SCOPED_TRACE(file.m_path);
        ++models;
        // Only the file name is kept, so no subfolders are needed. Each file is loaded before the
        // next one is written.
        const std::string path = folder.directory() + file.m_path.substr(file.m_path.rfind('/') + 1);
        ASSERT_TRUE(file.m_write(path, lettering));
        Owned<vek::IObject> loaded(vek_loadFromFile(vek::String(path.c_str()), vek::String("v3d"), vek::String()));
        vek::IElement3D<float>* root = quorvantis::interfaceOf<vek::IElement3D<float>>(loaded.get());
        ASSERT_NE(root, nullptr);
        ASSERT_NE(root->getEmbeddedResourcesPack(), nullptr);
        vek::IResourcesCategory* materials = root->getEmbeddedResourcesPack()->findCategory(0, vek::String("Materials"));
        ASSERT_NE(materials, nullptr);
        vek::IHashMapOfObjects<GUID_t>* entries = materials->getResources();
        ASSERT_NE(entries, nullptr);
        for (auto it = entries->begin(); it != entries->end(); ++it) {
            vek::IMaterial* material = quorvantis::interfaceOf<vek::IMaterial>(it->m_second);
            ASSERT_NE(material, nullptr);
            material->relocateMaterialNodes();
            Owned<vek::IDeviceMaterial> device(m_device->createDeviceMaterial(material, resources.get()));
            EXPECT_NE(device.get(), nullptr) << material->getName().getData() << logText();
            // The comparison adds 1 for a device material and 0 for a null result.
            made += device.get() != nullptr;
        }
    }
    // The fixed totals catch a model that was never listed or a category that came back empty,
    // which the loops alone would pass over. Adding a model or a material to the demo data means
    // updating them.
    EXPECT_EQ(models, 14u);
    EXPECT_EQ(made, 39u);
}

}  // namespace test_demo_model_materials
