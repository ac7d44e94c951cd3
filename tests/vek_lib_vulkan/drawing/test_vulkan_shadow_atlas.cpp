// prepareShadowAtlas gives a 3D layer its shadow atlas: the last frame's
// when its views and casters are unchanged (no framebuffer, no shadow
// passes), else a pooled atlas of the same size or a new one, each view a
// square tile of a grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_3d_setup.h"

namespace test_vulkan_shadow_atlas {

using namespace vek;

// Runs 3D layers through prepareShadowAtlas and checks which atlas each one ends up holding. A
// test gets a layer either from prepared(), which calls prepareShadowAtlas directly, or from
// frame(), which adds a caster and ends the layer. To test reuse, keepAsLast must run between two
// frames: it hands the first layer's shadow state to the device, and the second layer is compared
// with that state. forgetLast then clears it, so that one case does not leak into the next.
class VulkanShadowAtlas : public vek_test::VulkanRecord3DTest {
protected:
    // What the end of a frame does with the layer whose atlas was rendered:
    // its shadow state becomes the device's reuse state.
    void keepAsLast(VulkanCommandBuffer3D* p_layer)
    {
        // The device's old atlas is given up before its pointer is overwritten. The layer's atlas
        // gets one more reference, because the layer and the device both hold it from here on.
        m_device->releaseTargetTexture(m_device->m_lastShadowAtlas);
        p_layer->m_shadowAtlas->addRef();
        m_device->m_lastShadowAtlas = p_layer->m_shadowAtlas;
        m_device->m_lastShadows = p_layer->m_shadows;
        m_device->m_lastShadowResolution = p_layer->m_shadowResolution;
        m_device->m_lastShadowFilterRadius = p_layer->m_shadowFilterRadius;
        m_device->m_lastShadowDistance = p_layer->m_shadowDistance;
        m_device->m_lastShadowsEnabled = p_layer->m_shadowsEnabled;
        m_device->m_lastShadowCasterStates = p_layer->m_shadowCasterStates;
    }

    void forgetLast()
    {
        // Atlas, views and caster states are dropped. Resolution, filter radius and distance keep
        // their values until the next keepAsLast overwrites them.
        m_device->releaseTargetTexture(m_device->m_lastShadowAtlas);
        m_device->m_lastShadows.clear();
        m_device->m_lastShadowCasterStates = ShadowCasterStates();
    }

    // A layer whose one caster (bounded, reaching view 0) is moved by
    // p_offset, ended.
    VulkanCommandBuffer3D* frame(const Draw3DEnvironment& p_environment, VulkanMaterial* p_material, float p_offset,
                                 bool p_bounds = true)
    {
        VulkanCommandBuffer3D* layer3D = layer(p_environment);
        if (layer3D == nullptr) {
            return nullptr;
        }
        VulkanDraw3DVertexBufferCommand* caster = draw(layer3D, attribute(p_material), 0x1);
        // Bounds and transform must be set before endCommandBuffer3D below, which works out the
        // caster states and records the layer from them.
        caster->m_hasBounds = p_bounds ? 1 : 0;
        caster->m_hasTransform = 1;
        caster->m_transform.v[12] = p_offset;
        m_device->endCommandBuffer3D(layer3D);
        EXPECT_NE(VK_NULL_HANDLE, layer3D->m_vkCommandBuffer) << logText();
        return layer3D;
    }

    // A layer with only the shadow views, its atlas prepared.
    VulkanCommandBuffer3D* prepared(uint32_t p_views, uint32_t p_resolution)
    {
        VulkanCommandBuffer3D* layer3D = layer(shadowEnvironment(p_views, p_resolution));
        if (layer3D != nullptr) {
            EXPECT_TRUE(m_device->prepareShadowAtlas(layer3D)) << logText();
        }
        return layer3D;
    }

    // Releases a layer before the end of the test.
    void drop(VulkanCommandBuffer3D* p_layer)
    {
        // The layer leaves the list before its release, so no dangling pointer stays behind. It
        // must be in the list, as erasing end() is undefined.
        m_layers.erase(std::find(m_layers.begin(), m_layers.end(), p_layer));
        p_layer->release();
    }
};

TEST_F(VulkanShadowAtlas, TheAtlasIsAGridOfSquareTilesOneForEachView)
{
    struct Case {
        uint32_t m_views;
        uint32_t m_resolution;
        uint32_t m_width;
        uint32_t m_height;
    };
    // The expected sizes follow from the number of columns, the square root of the views rounded
    // up, and just enough rows. Five views give 3 columns and 2 rows, so tiles of 1024 make 3072 x
    // 2048; ten views give 4 columns and 3 rows, so tiles of 64 make 256 x 192.
    const Case cases[] = {
        {1, 256, 256, 256}, {2, 64, 128, 64}, {4, 100, 200, 200}, {5, 1024, 3072, 2048}, {10, 64, 256, 192},
        // Views past the tenth are not rendered.
        {12, 64, 256, 192},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.m_views) + " views of " + std::to_string(c.m_resolution));
        VulkanCommandBuffer3D* layer3D = prepared(c.m_views, c.m_resolution);
        ASSERT_NE(nullptr, layer3D);
        ASSERT_NE(nullptr, layer3D->m_shadowAtlas);
        EXPECT_EQ(c.m_width, layer3D->m_shadowAtlas->getWidth());
        EXPECT_EQ(c.m_height, layer3D->m_shadowAtlas->getHeight());
        // A framebuffer means the atlas is to be rendered. It is expected in each case, since the
        // device has been given no last atlas to reuse.
        EXPECT_NE(VK_NULL_HANDLE, layer3D->m_vkShadowFramebuffer);
        EXPECT_EQ(uint32_t(VK_IMAGE_LAYOUT_DEPTH_STENCIL_READ_ONLY_OPTIMAL), layer3D->m_shadowAtlas->m_vkImageLayout);
    }
}

TEST_F(VulkanShadowAtlas, APooledAtlasOfTheSameSizeIsTakenBeforeANewOneIsMade)
{
    // Rendered and not reusable, both go back to the pool.
    VulkanCommandBuffer3D* small = prepared(1, 64);
    VulkanCommandBuffer3D* large = prepared(5, 1024);
    ASSERT_NE(nullptr, small);
    ASSERT_NE(nullptr, large);
    // Both handles are saved now, because the layer that holds them is released before they are
    // compared.
    VulkanImageTexture2D* pooledAtlas = large->m_shadowAtlas;
    const VkFramebuffer pooledFramebuffer = large->m_vkShadowFramebuffer;
    drop(small);
    drop(large);
    ASSERT_EQ(2u, m_device->m_textureFramebuffers.getSize());

    VulkanCommandBuffer3D* next = prepared(5, 1024);
    ASSERT_NE(nullptr, next);
    EXPECT_EQ(pooledAtlas, next->m_shadowAtlas);
    EXPECT_EQ(pooledFramebuffer, next->m_vkShadowFramebuffer);
    ASSERT_EQ(1u, m_device->m_textureFramebuffers.getSize());
    // The 64 wide atlas is the one left over, so the pool was searched by size and did not just
    // hand out any entry.
    EXPECT_EQ(64u, m_device->m_textureFramebuffers.front().m_first->getWidth());
    // No pooled atlas of that size: a new one.
    VulkanCommandBuffer3D* other = prepared(2, 1024);
    ASSERT_NE(nullptr, other);
    EXPECT_EQ(2048u, other->m_shadowAtlas->getWidth());
    EXPECT_EQ(1u, m_device->m_textureFramebuffers.getSize());
}

TEST_F(VulkanShadowAtlas, TheLastAtlasIsReusedOnlyWhileViewsAndCastersAreProvablyUnchanged)
{
    // Each row after the first differs from it in one input. The last two rows change nothing
    // between the frames, yet expect a new atlas, because such casters cannot be proven unchanged.
    struct Case {
        const char* m_name;
        float m_offset;
        bool m_rewriteVertices;
        bool m_moveView;
        bool m_bounds;
        AlphaModeEnum m_mode;
        bool m_reused;
    };
    const Case cases[] = {
        {"unchanged", 0.0f, false, false, true, VEK_ALPHA_MODE_OPAQUE, true},
        {"a caster moved", 1.0f, false, false, true, VEK_ALPHA_MODE_OPAQUE, false},
        {"its vertex buffer rewritten", 0.0f, true, false, true, VEK_ALPHA_MODE_OPAQUE, false},
        {"a view moved", 0.0f, false, true, true, VEK_ALPHA_MODE_OPAQUE, false},
        {"a caster without bounds", 0.0f, false, false, false, VEK_ALPHA_MODE_OPAQUE, false},
        {"a cutout caster", 0.0f, false, false, true, VEK_ALPHA_MODE_CUTOUT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        VulkanMaterial* caster = material(std::string("caster-") + c.m_name, c.m_mode);
        const Draw3DEnvironment environment = shadowEnvironment(2, 32);
        VulkanCommandBuffer3D* first = frame(environment, caster, 0.0f, c.m_bounds);
        ASSERT_NE(nullptr, first);
        ASSERT_NE(VK_NULL_HANDLE, first->m_vkShadowFramebuffer);
        ASSERT_NE(VK_NULL_HANDLE, first->m_vkShadowCommandBuffer);
        // The caster states count as valid only for a bounded, opaque caster. Without that mark
        // two equal frames must not match.
        EXPECT_EQ(c.m_bounds && c.m_mode == VEK_ALPHA_MODE_OPAQUE, first->m_shadowCasterStates.m_valid != 0);
        keepAsLast(first);

        if (c.m_rewriteVertices) {
            // Twelve bytes are written into the same buffer object, so comparing buffer pointers
            // alone would miss this change.
            float vertices[3] = {0, 0, 0};
            ASSERT_TRUE(m_device->updateDeviceVertexBufferSubData(m_vertexBuffer, 0, sizeof(vertices), vertices));
        }
        Draw3DEnvironment next = environment;
        if (c.m_moveView) {
            // This is view 1, while the caster reaches view 0 only: a change in any view has to
            // prevent reuse.
            next.m_shadows.getData()[1].m_viewProjection.v[13] = 0.5f;
        }
        // Emptied so that the list holds only the pools made for the second frame.
        m_hooks->m_pools.clear();
        VulkanCommandBuffer3D* second = frame(next, caster, c.m_offset, c.m_bounds);
        ASSERT_NE(nullptr, second);
        ASSERT_NE(nullptr, second->m_shadowAtlas);
        // Comparing addresses is sound because the first layer and the device still hold the first
        // atlas, so a new one cannot take its place in memory.
        EXPECT_EQ(c.m_reused, second->m_shadowAtlas == first->m_shadowAtlas);
        EXPECT_EQ(c.m_reused, second->m_vkShadowFramebuffer == VK_NULL_HANDLE);
        EXPECT_EQ(c.m_reused, second->m_vkShadowCommandBuffer == VK_NULL_HANDLE);
        // Without shadow passes the sets are not doubled.
        ASSERT_EQ(1u, m_hooks->m_pools.size());
        EXPECT_EQ(c.m_reused ? 1u : 2u, m_hooks->m_pools[0].first);
        if (c.m_reused) {
            // The main pass samples the reused atlas.
            const std::vector<vek_test::VulkanCallHooks::DescriptorWrite>& writes = m_calls->m_descriptorWrites;
            bool sampled = false;
            for (const vek_test::VulkanCallHooks::DescriptorWrite& write : writes) {
                // The writes are matched by the second layer's own set, since the list may still
                // contain those of the first frame, which name the same view.
                sampled = sampled || (write.m_set == second->m_vkDescriptorSets[0] && write.m_binding == 17 &&
                                      write.m_view == first->m_shadowAtlas->m_vkImageView);
            }
            EXPECT_TRUE(sampled);
        }
        forgetLast();
    }
}

}  // namespace test_vulkan_shadow_atlas
