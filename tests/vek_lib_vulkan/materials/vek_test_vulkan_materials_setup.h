// A device rendering into the test window, with framework materials to turn
// into device materials: alpha mode, a vertex layout and image texture
// nodes reading texture slots of the drawn element. Everything made here is
// released before the device.
#ifndef VEK_TEST_VULKAN_MATERIALS_SETUP_H
#define VEK_TEST_VULKAN_MATERIALS_SETUP_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_graphics/materials/vek_test_material_fixture.h"
#include "vek_lib_vulkan/frames/vek_test_vulkan_frames_setup.h"
#include "vek_lib_vulkan/materials/vek_vulkan_material.h"

namespace vek_test {

class VulkanMaterialsTest : public VulkanFramesTest {
protected:
    void SetUp() override
    {
        VulkanFramesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_resources = vek_createObject<vek::IHashMapOfObjects<vek::IObject*>>();
        ASSERT_NE(nullptr, m_resources);
    }

    void TearDown() override
    {
        for (vek::IDeviceMaterial* material : m_deviceMaterials) {
            material->release();
        }
        m_deviceMaterials.clear();
        for (vek::IMaterial* material : m_materials) {
            material->release();
        }
        m_materials.clear();
        if (m_resources != nullptr) {
            m_resources->release();
            m_resources = nullptr;
        }
        VulkanFramesTest::TearDown();
    }

    // A framework material of that alpha mode, released by the fixture.
    vek::IMaterial* newMaterial(vek::AlphaModeEnum p_alphaMode = vek::VEK_ALPHA_MODE_DEFAULT)
    {
        vek::IMaterial* material = vek_createObject<vek::IMaterial>();
        material->setAlphaMode(p_alphaMode);
        m_materials.push_back(material);
        return material;
    }

    // The device material of p_material (held by the fixture), or null.
    vek::VulkanMaterial* createMaterial(vek::IMaterial* p_material)
    {
        vek::IDeviceMaterial* made = m_device->createDeviceMaterial(p_material, m_resources);
        if (made == nullptr) {
            return nullptr;
        }
        m_deviceMaterials.push_back(made);
        return dynamic_cast<vek::VulkanMaterial*>(made);
    }

    // Gives the fixture's reference on p_material up now.
    void releaseMaterial(vek::IDeviceMaterial* p_material)
    {
        for (size_t i = 0; i < m_deviceMaterials.size(); ++i) {
            if (m_deviceMaterials[i] == p_material) {
                m_deviceMaterials.erase(m_deviceMaterials.begin() + long(i));
                p_material->release();
                return;
            }
        }
        ADD_FAILURE() << "not a material of the fixture";
    }

    // Image texture nodes reading the drawn element's texture slots, one per
    // entry, gathered as the material's nodes with textures.
    static void addImageNodes(vek::IMaterial* p_material, const std::vector<uint32_t>& p_slots)
    {
        uint8_t byte = 100;
        for (uint32_t slot : p_slots) {
            vek::IImageTexture2DMaterialNode* node =
                addMaterialNode<vek::IImageTexture2DMaterialNode>(p_material, byte++);
            node->getMutableTexture().attributeSlot = slot;
        }
        p_material->relocateMaterialNodes();
    }

    // Puts an attribute into the material's layout at its own key, placed
    // by the layout (standard semantics) or at p_offset (CUSTOM).
    static void addAttribute(vek::IMaterial* p_material, vek::VertexAttributeFormatEnum p_format,
                             vek::VariableTypeEnum p_type, uint32_t p_location, uint32_t p_offset = 0)
    {
        vek::IVertexAttributesLayout* layout = p_material->getMutableVertexAttributesLayout(0);
        layout->insertVertexAttribute(p_format, p_type, p_location, 1);
        if (p_format == vek::VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM) {
            vek::VertexAttributesMap& attributes = layout->getMutableVertexAttributes();
            vek::VertexAttributeInfo info = attributes.get(vek::vek_getVertexAttributeKey(p_format, p_location));
            info.offset = p_offset;
            attributes.set(vek::vek_getVertexAttributeKey(p_format, p_location), info);
        }
    }

    bool isRegistered(vek::VulkanMaterial* p_material) const
    {
        return m_device->m_deviceMaterials.contains(p_material) != 0;
    }

    static size_t countLogged(const std::string& p_part)
    {
        size_t count = 0;
        for (const LoggedLine& line : loggedLines()) {
            count += line.m_message.find(p_part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    vek::IHashMapOfObjects<vek::IObject*>* m_resources = nullptr;
    std::vector<vek::IMaterial*> m_materials;
    std::vector<vek::IDeviceMaterial*> m_deviceMaterials;
};

}  // namespace vek_test

#endif
