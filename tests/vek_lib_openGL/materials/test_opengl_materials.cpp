// The device's materials on llvmpipe: the program built from the generated
// shaders with its block bindings and std140 offsets (against GL's own), the
// texture indices of image nodes, the textures and sampler parameters bound
// for a draw, the texture serving an index (atlas entries included), and
// the refusals and failed rebuilds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_graphics/buffers/vek_std140_uniform_layout.h"
#include "vek_graphics/materials/vek_test_uniform_color_material.h"
#include "vek_graphics/shaders/vek_glsl_blocks.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"
#include "vek_lib_openGL/shaders/vek_opengl_3d_draw_bits.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

#include <cstddef>

namespace test_opengl_materials {

using namespace vek;
using vek_test::LogCapture;
using vek_test::loggedMessages;

// Builds materials from system resources, has the OpenGL device turn them into programs and
// texture bindings, and compares the outcome with what GL itself and the device's queries report.
// The fixture's helpers feed each other: textureResource makes images, imageMaterial wires them
// into nodes, and resourcesOf maps each image to its device texture for createDeviceMaterial. What
// a test passes to keep stays alive until TearDown, so an early return from an ASSERT needs no
// cleanup of these objects. The later tests also reach into the device to request program
// variants, swap a GL function and provoke refusals.
const uint32_t kNoSlot = 0xFFFFFFFEu;

class OpenGLMaterials : public vek_test::OpenGLResourcesTest {
protected:
    void TearDown() override
    {
        // Released newest first, so a device material goes before the textures and resources it
        // was made from. The base class tears down last, after all of these references are gone.
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
            (*it)->release();
        }
        m_objects.clear();
        vek_test::OpenGLResourcesTest::TearDown();
    }

    // Takes over the caller's reference, so a test must not release a kept object itself. Null
    // passes through unrecorded, which lets a test wrap a creation call in keep and check the
    // result afterwards.
    template <typename T>
    T* keep(T* p_object)
    {
        if (p_object != nullptr) {
            m_objects.push_back(p_object);
        }
        return p_object;
    }

    // A texture resource of p_width x p_height, kept.
    IImageTexture2D* textureResource(uint32_t p_width, uint32_t p_height)
    {
        IImageTexture2D* texture = keep(vek_createObject<IImageTexture2D>());
        texture->initImageData(p_width, p_height, VEK_PIXEL_FORMAT_RGBA_32, PixelFormatEnum(0), 0);
        return texture;
    }

    // A material (kept) of image texture nodes: a static texture per entry
    // of p_textures (null: the drawn element's slot p_slots[i]), with the
    // extend, filtering and sub-image controls given; the first node feeds
    // the base colour.
    struct Node {
        // Decides which of the first two fields counts: with a texture set, m_slot is ignored;
        // with null, the texture comes from that slot of the drawn element.
        IImageTexture2D* m_texture;
        uint32_t m_slot;
        // Used for both the horizontal and the vertical direction. The draw test expects 1 to give
        // GL_REPEAT, 2 GL_MIRRORED_REPEAT, and 0 or an unknown value such as 7 GL_CLAMP_TO_EDGE.
        int16_t m_extend;
        // The draw test expects 1 to give GL_LINEAR, and 0 or the unknown value 6 GL_NEAREST.
        int16_t m_filtering;
        // Number of an atlas entry, counted from 0. kNoSlot, or a number past the last entry,
        // selects the whole texture.
        uint32_t m_subImageID;
    };
    // p_nodes must not be empty, since nodes[0] feeds the base colour.
    IMaterial* imageMaterial(const std::vector<Node>& p_nodes)
    {
        IMaterial* material = keep(vek_createObject<IMaterial>());
        std::vector<IImageTexture2DMaterialNode*> nodes;
        for (const Node& n : p_nodes) {
            IImageTexture2DMaterialNode* node = vek_createObject<IImageTexture2DMaterialNode>();
            // A node has either a static texture with kNoSlot, or an empty reference with a real
            // slot, so the two sources cannot compete.
            node->setTexture(SamplerControl<ObjectGUIDReference>(
                n.m_texture != nullptr ? ObjectGUIDReference(n.m_texture, n.m_texture->getGUID()) : ObjectGUIDReference(),
                n.m_texture != nullptr ? kNoSlot : n.m_slot));
            node->setHExtend(SamplerControl<int16_t>(n.m_extend, kNoSlot));
            node->setVExtend(SamplerControl<int16_t>(n.m_extend, kNoSlot));
            node->setFiltering(SamplerControl<int16_t>(n.m_filtering, kNoSlot));
            node->setSubImageID(SamplerControl<uint32_t>(n.m_subImageID, kNoSlot));
            material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
            nodes.push_back(node);
        }
        IBaseColorMaterialStage* baseColor = material->getMutableBaseColorStage(0);
        baseColor->getMutableInput().setObjectAndOutput(nodes[0], nodes[0]->getGUID(), 0);
        baseColor->setEnabled(1);
        material->relocateMaterialNodes();
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (p_nodes[i].m_texture != nullptr) {
                // Set again after relocateMaterialNodes, so the texture each node ends up with
                // does not depend on what the relocation did to the reference.
                nodes[i]->getMutableTexture().staticValue.setObject(p_nodes[i].m_texture, p_nodes[i].m_texture->getGUID());
            }
            // Drops the reference from creation, which had to last until this final use of the
            // node.
            nodes[i]->release();
        }
        return material;
    }

    // The device textures of the resources, as the material's resource map.
    IHashMapOfObjects<IObject*>* resourcesOf(const std::vector<std::pair<IImageTexture2D*, IDeviceImageTexture2D*>>& p_pairs)
    {
        // Keyed by the system texture, with the device texture as value. An image left out of
        // p_pairs gets no texture index when the material is built.
        IHashMapOfObjects<IObject*>* resources = keep(vek_createObject<IHashMapOfObjects<IObject*>>());
        for (const auto& pair : p_pairs) {
            resources->pushBack(pair.first, pair.second, nullptr);
        }
        return resources;
    }

    // Gives null for null or for a material of another class, so callers check the created
    // material before they use the result.
    OpenGLMaterial* openGLMaterial(IDeviceMaterial* p_material) { return dynamic_cast<OpenGLMaterial*>(p_material); }

    // A material of two image nodes on one 4 x 4 texture, made on the device.
    struct TwoNodeMaterial {
        IImageTexture2D* m_texture = nullptr;
        IDeviceImageTexture2D* m_deviceTexture = nullptr;
        IMaterial* m_material = nullptr;
        IDeviceMaterial* m_created = nullptr;
        // The same object as m_created seen as its concrete class; it holds no reference of its
        // own.
        OpenGLMaterial* m_opengl = nullptr;
    };
    // Returns void because it uses ASSERT_NE, which ends only this function. Callers wrap the call
    // in ASSERT_NO_FATAL_FAILURE so that they stop too, before using a null m_opengl.
    void makeTwoNodeMaterial(TwoNodeMaterial& p_made)
    {
        p_made.m_texture = textureResource(4, 4);
        p_made.m_deviceTexture = keep(m_device->createDeviceImageTexture2D(p_made.m_texture));
        // Both nodes name the same texture but ask for different extend and filtering values.
        p_made.m_material = imageMaterial({{p_made.m_texture, 0, 1, 1, kNoSlot}, {p_made.m_texture, 0, 2, 0, kNoSlot}});
        p_made.m_created = keep(m_device->createDeviceMaterial(
            p_made.m_material, resourcesOf({{p_made.m_texture, p_made.m_deviceTexture}})));
        ASSERT_NE(nullptr, p_made.m_created) << logText();
        p_made.m_opengl = openGLMaterial(p_made.m_created);
    }
    // The device material made again from the same material and texture.
    bool rebuild(const TwoNodeMaterial& p_made)
    {
        // Updates the existing object, so pointers to the material stay valid while its GL
        // programs are replaced. Program names taken before the call must be treated as gone.
        return m_device->updateDeviceMaterial(p_made.m_created, p_made.m_material,
                                              resourcesOf({{p_made.m_texture, p_made.m_deviceTexture}}));
    }

    // One owned reference per entry, in order of creation, which TearDown relies on.
    std::vector<IObject*> m_objects;
};

// A colour material whose uniform block holds members of every kind of
// placement: what the generator declares and what the device packs must
// agree with what GL reports.
TEST_F(OpenGLMaterials, GeneratedBlocksHaveTheOffsetsTheDevicePacks)
{
    IMaterial* material = keep(vek_createObject<IMaterial>());
    IUniformBufferDescriptor* descriptor = vek_test::feedBaseColorFromUniform(material, 0);
    // The order forces std140 padding. The colour fills bytes 0 to 15 and the float sits at 16;
    // the three-component vector must then skip to 32, the next float fits right behind it at 44,
    // the two-component vector lands at 48, and the 3x3 matrix starts at 64 with columns 16 bytes
    // apart.
    const std::vector<VariableTypeEnum> types = {
        VEK_VARIABLE_COLOR_RGBA_FLOAT, VEK_VARIABLE_FLOAT,          VEK_VARIABLE_VECTOR3_FLOAT,
        VEK_VARIABLE_FLOAT,            VEK_VARIABLE_VECTOR2_FLOAT,  VEK_VARIABLE_MATRIX3x3_FLOAT,
        VEK_VARIABLE_INT32,            VEK_VARIABLE_MATRIX4x4_FLOAT, VEK_VARIABLE_VECTOR4_UINT32};
    for (size_t i = 0; i < types.size(); ++i) {
        VariableDescriptor* member = new VariableDescriptor(types[i], VEK_VARIABLE_CATEGORY_UNKNOWN, 0);
        // Names m0 to m8 follow the index in types, so the offset check below can rebuild the GLSL
        // name from the same index.
        member->setName(String(("m" + std::to_string(i)).c_str()));
        descriptor->appendDescriptor(member);
    }
    IDeviceMaterial* created = keep(m_device->createDeviceMaterial(material, nullptr));
    ASSERT_NE(nullptr, created) << logText();
    OpenGLMaterial* opengl = openGLMaterial(created);
    ASSERT_NE(0u, opengl->m_program);
    // A find result of 0 means the text starts with the version line, where GLSL requires it.
    EXPECT_EQ(0u, std::string(opengl->m_vertexSource.getData()).find("#version 430 compatibility"));
    // push_constant is a layout qualifier of Vulkan GLSL. For OpenGL the same data has to arrive
    // in ordinary uniform blocks, the two push blocks checked below.
    EXPECT_EQ(std::string::npos, std::string(opengl->m_fragmentSource.getData()).find("push_constant"));
    const GLuint program = opengl->m_program;
    // Block bindings.
    for (const auto& block : std::vector<std::pair<const char*, GLint>>{
             {"EnvironmentUBO", 0}, {"TransformUBO", 1}, {"materialUBO", 2}, {"VertexPushConsts", 12},
             {"FragmentPushConsts", 13}}) {
        const GLuint index = glGetUniformBlockIndex(program, block.first);
        // A block may be absent when the program has no use for it, but not materialUBO, since the
        // base colour is fed from it.
        if (index == GL_INVALID_INDEX) {
            // The generator writes no block the program does not read.
            EXPECT_STRNE("materialUBO", block.first);
            continue;
        }
        // Starts at -1, which is no valid binding, so a query that writes nothing fails the
        // comparison.
        GLint binding = -1;
        glGetActiveUniformBlockiv(program, index, GL_UNIFORM_BLOCK_BINDING, &binding);
        EXPECT_EQ(block.second, binding) << block.first;
    }
    // Offsets of GL against the device's own layouts.
    auto offsetOf = [&](const std::string& p_name) {
        const char* names[1] = {p_name.c_str()};
        GLuint index = GL_INVALID_INDEX;
        glGetUniformIndices(program, 1, names, &index);
        GLint offset = -1;
        // An unknown name leaves the index invalid and the offset at -1. That equals no real
        // offset, so a renamed or dropped member fails the test instead of slipping through.
        if (index != GL_INVALID_INDEX) {
            glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &offset);
        }
        return offset;
    };
    Std140UniformLayout layout;
    // Computed afresh from the same descriptors and generator, so the packing rules are compared
    // with GL directly and not through the material's own state.
    layout.compute(descriptor->getDescriptors(), m_device->m_glslGenerator, "test");
    for (size_t i = 0; i < types.size(); ++i) {
        EXPECT_EQ(GLint(layout.getEntry(i).offset), offsetOf("materialUBO.m" + std::to_string(i))) << "m" << i;
    }
    const std::vector<std::pair<std::string, size_t>> vertexBlock = {
        {"VertexPushConsts.transformMatrix", offsetof(OpenGLVertexPushBlock, m_transformMatrix)},
        {"VertexPushConsts.attributeBits", offsetof(OpenGLVertexPushBlock, m_attributeBits)},
        {"VertexPushConsts.viewportWidth", offsetof(OpenGLVertexPushBlock, m_viewportWidth)},
        {"VertexPushConsts.viewportHeight", offsetof(OpenGLVertexPushBlock, m_viewportHeight)}};
    // The second entry checks a place inside the matrix: 32 bytes are eight 4-byte floats, hence
    // the V8 in the GLSL name. It would expose a different spacing of the matrix rows even if the
    // start agreed.
    const std::vector<std::pair<std::string, size_t>> fragmentBlock = {
        {"FragmentPushConsts.textureMatrixV0", offsetof(OpenGLFragmentPushBlock, m_textureMatrix)},
        {"FragmentPushConsts.textureMatrixV8", offsetof(OpenGLFragmentPushBlock, m_textureMatrix) + 32},
        {"FragmentPushConsts.attributeBits", offsetof(OpenGLFragmentPushBlock, m_attributeBits)},
        {"FragmentPushConsts.pathSegmentsCount", offsetof(OpenGLFragmentPushBlock, m_pathSegmentsCount)},
        {"FragmentPushConsts.pathStrokeRadius", offsetof(OpenGLFragmentPushBlock, m_pathStrokeRadius)},
        {"FragmentPushConsts.pathLineCap", offsetof(OpenGLFragmentPushBlock, m_pathLineCap)},
        {"FragmentPushConsts.pathLineJoin", offsetof(OpenGLFragmentPushBlock, m_pathLineJoin)},
        {"FragmentPushConsts.textureLinearMask", offsetof(OpenGLFragmentPushBlock, m_textureLinearMask)},
        {"FragmentPushConsts.textureWrapModes", offsetof(OpenGLFragmentPushBlock, m_textureWrapModes)}};
    for (const auto& blocks : {vertexBlock, fragmentBlock}) {
        for (const auto& member : blocks) {
            EXPECT_EQ(GLint(member.second), offsetOf(member.first)) << member.first;
        }
    }
    // Equal offsets could still hide a member or padding at the end that only one side has, so the
    // total sizes are compared as well.
    GLint size = 0;
    glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, "VertexPushConsts"), GL_UNIFORM_BLOCK_DATA_SIZE,
                              &size);
    EXPECT_EQ(GLint(sizeof(OpenGLVertexPushBlock)), size);
    glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, "FragmentPushConsts"),
                              GL_UNIFORM_BLOCK_DATA_SIZE, &size);
    EXPECT_EQ(GLint(sizeof(OpenGLFragmentPushBlock)), size);
    GLint environmentSize = 0;
    glGetActiveUniformBlockiv(program, glGetUniformBlockIndex(program, "EnvironmentUBO"), GL_UNIFORM_BLOCK_DATA_SIZE,
                              &environmentSize);
    EXPECT_EQ(GLint(VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE), environmentSize);
}

// Follows how the build hands out texture indices: nodes are taken in order, and a new index is
// spent only on a texture or slot not seen before that can be resolved.
TEST_F(OpenGLMaterials, ImageNodesShareAnIndexPerTextureOrSlotAndAtMostEight)
{
    IImageTexture2D* a = textureResource(2, 2);
    IImageTexture2D* b = textureResource(2, 2);
    // Gets no device texture and no entry in the resource map, so its node cannot be resolved.
    IImageTexture2D* missing = textureResource(2, 2);
    IDeviceImageTexture2D* deviceA = keep(m_device->createDeviceImageTexture2D(a));
    IDeviceImageTexture2D* deviceB = keep(m_device->createDeviceImageTexture2D(b));
    // a, a again (its own controls lose), the missing one (no index), slot 3,
    // slot 3 again, b.
    IMaterial* material = imageMaterial({{a, 0, 1, 1, kNoSlot},
                                         {a, 0, 2, 0, kNoSlot},
                                         {missing, 0, 0, 0, kNoSlot},
                                         {nullptr, 3, 0, 0, kNoSlot},
                                         {nullptr, 3, 1, 1, kNoSlot},
                                         {b, 0, 2, 0, kNoSlot}});
    IHashMapOfObjects<IObject*>* resources = resourcesOf({{a, deviceA}, {b, deviceB}});
    IDeviceMaterial* created = keep(m_device->createDeviceMaterial(material, resources));
    ASSERT_NE(nullptr, created) << logText();
    const DeviceMaterialIndexMap* indices = created->getImageTextureIndices();
    ASSERT_NE(nullptr, indices);
    std::vector<std::pair<uint32_t, uint32_t>> found;  // (slot, index), in map order
    for (auto it = indices->begin(); it != indices->end(); ++it) {
        found.emplace_back(it->m_first.m_second, it->m_second);
    }
    // Node by node: a takes index 0, its second node reuses it, the missing texture uses up no
    // number, slot 3 takes 1 and its second node reuses it, and b takes 2. Static textures show
    // kNoSlot in the slot half of the key.
    EXPECT_EQ((std::vector<std::pair<uint32_t, uint32_t>>{{kNoSlot, 0}, {3, 1}, {kNoSlot, 2}}), found);
    // The value 1 comes from the first node of a; the 2 asked for by its second node is dropped.
    EXPECT_EQ(1, created->getHExtendControls()->find(0)->m_second.staticValue);
    // Counts a and b. The texture of slot 3 is not known before a draw supplies an attribute.
    EXPECT_EQ(2u, created->getImageTextures()->getCount());
    EXPECT_NE(0u, openGLMaterial(created)->m_program);

    // Without resources: no records at all, the program still rebuilt.
    ASSERT_EQ(1, m_device->updateDeviceMaterial(created, material, nullptr));
    // Either no map or an empty one will do, so the test does not depend on which the device
    // chooses.
    EXPECT_TRUE(created->getImageTextureIndices() == nullptr || created->getImageTextureIndices()->isEmpty());
    EXPECT_NE(0u, openGLMaterial(created)->m_program);

    // Nine textures: eight indices, one warning.
    std::vector<Node> nine;
    std::vector<std::pair<IImageTexture2D*, IDeviceImageTexture2D*>> pairs;
    // The textures must be nine distinct objects, because nodes on one texture would share an
    // index and never reach the limit.
    for (int i = 0; i < 9; ++i) {
        IImageTexture2D* texture = textureResource(1, 1);
        pairs.emplace_back(texture, keep(m_device->createDeviceImageTexture2D(texture)));
        nine.push_back({texture, 0, 0, 0, kNoSlot});
    }
    IMaterial* many = imageMaterial(nine);
    // Started after the textures are made, so the warnings counted below come from building the
    // material.
    LogCapture capture;
    IDeviceMaterial* manyDevice = keep(m_device->createDeviceMaterial(many, resourcesOf(pairs)));
    ASSERT_NE(nullptr, manyDevice);
    // Going over the limit is no refusal: the material is still created, and the ninth texture
    // goes without an index.
    EXPECT_EQ(8u, manyDevice->getImageTextureIndices()->getSize());
    size_t warnings = 0;
    for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
        warnings += line.m_level == 2 ? 1 : 0;
    }
    EXPECT_EQ(1u, warnings);
}

// Binds the textures as a draw would, then reads back from GL what each unit holds. Index i
// belongs to unit 8 + i.
TEST_F(OpenGLMaterials, DrawsBindEachIndexOnItsUnitWithItsSamplerParameters)
{
    IImageTexture2D* a = textureResource(4, 4);
    IImageTexture2D* b = textureResource(4, 4);
    IDeviceImageTexture2D* deviceA = keep(m_device->createDeviceImageTexture2D(a));
    IDeviceImageTexture2D* deviceB = keep(m_device->createDeviceImageTexture2D(b));
    IImageTexture2D* slotTexture = textureResource(8, 2);
    IDeviceImageTexture2D* deviceSlot = keep(m_device->createDeviceImageTexture2D(slotTexture));
    // Index 0: a, repeat, linear; 1: b, mirrored, nearest; 2: slot 0 of the
    // attribute, extend 7 (clamped, no bits), filtering 6 (nearest); 3: slot
    // 5, which the attribute lacks (the fallback).
    IMaterial* material = imageMaterial({{a, 0, 1, 1, kNoSlot},
                                         {b, 0, 2, 0, kNoSlot},
                                         {nullptr, 0, 7, 6, kNoSlot},
                                         {nullptr, 5, 0, 3, kNoSlot}});
    IDeviceMaterial* created =
        keep(m_device->createDeviceMaterial(material, resourcesOf({{a, deviceA}, {b, deviceB}})));
    ASSERT_NE(nullptr, created) << logText();
    IDrawingAttribute* attribute = keep(vek_createObject<IDrawingAttribute>());
    attribute->setEnabled(1);
    attribute->setDeviceMaterial(created);
    Array<IDeviceTexture*> slots;
    // The pointer in the array gets a reference of its own, separate from the one keep releases at
    // TearDown.
    deviceSlot->addRef();
    slots.pushBack(deviceSlot);
    // The list has a single entry, slot 0, so a node asking for slot 5 finds nothing there.
    attribute->setDeviceTextures(slots);

    OpenGLMaterial* opengl = openGLMaterial(created);
    glUseProgram(opengl->m_program);
    // Filled by the bind call: the first word is the mask of linearly filtered indices, the second
    // holds four wrap bits per index.
    uint32_t bits[2] = {0, 0};
    m_device->bindMaterialTextures(opengl, attribute, nullptr, nullptr, bits, 0);
    struct Expected {
        IDeviceImageTexture2D* m_texture;
        GLint m_wrap;
        GLint m_filter;
    };
    // Listed in index order. The position in this array is both the material's texture index and
    // the distance from unit 8.
    const Expected expected[] = {{deviceA, GL_REPEAT, GL_LINEAR},
                                 {deviceB, GL_MIRRORED_REPEAT, GL_NEAREST},
                                 {deviceSlot, GL_CLAMP_TO_EDGE, GL_NEAREST},
                                 {m_device->m_fallbackTexture, GL_CLAMP_TO_EDGE, GL_LINEAR}};
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The binding and parameter queries below read the active unit, so it has to be selected
        // first.
        glActiveTexture(GL_TEXTURE8 + i);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLint(dynamic_cast<OpenGLImageTexture2D*>(expected[i].m_texture)->m_glTexture), bound);
        GLint wrapS = 0;
        GLint wrapT = 0;
        GLint filter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
        EXPECT_EQ(expected[i].m_wrap, wrapS);
        EXPECT_EQ(expected[i].m_wrap, wrapT);
        EXPECT_EQ(expected[i].m_filter, filter);
    }
    // Linear: indices 0 and 3; wrap codes h + 4 v per index.
    EXPECT_EQ(0x9u, bits[0]);
    // Index 0 repeats both ways, 1 + 4 * 1 = 5. Index 1 is mirrored both ways, 2 + 4 * 2 = 10 or
    // 0xA, and moves up by four bits. Indices 2 and 3 clamp and add nothing, so the word is 0xA5.
    EXPECT_EQ(0x5u | (0xAu << 4), bits[1]);
    // The unit the first sampler of the program reads.
    const GLint location = glGetUniformLocation(opengl->m_program, "imageTexture1");
    // GL gives -1 for a sampler the linked program does not use, and then there is no unit to
    // check.
    if (location >= 0) {
        GLint unit = -1;
        glGetUniformiv(opengl->m_program, location, &unit);
        EXPECT_EQ(8, unit);
    }
    // GL puts off deleting a program while it is current, so it is taken out of use before the
    // material is released.
    glUseProgram(0);
}

// 3D mesh draws use the material's program made again per light-volume mode,
// fog and scene lights of the layer: once each, its samplers on the units the draws bind,
// from the texts in their 3D draw form; the next rebuild deletes them.
TEST_F(OpenGLMaterials, MeshProgramsAreMadeOncePerEnvironmentWithTheirUnits)
{
    TwoNodeMaterial twoNodes;
    // Stops here if the helper failed, since m_opengl would still be null.
    ASSERT_NO_FATAL_FAILURE(makeTwoNodeMaterial(twoNodes));
    OpenGLMaterial* opengl = twoNodes.m_opengl;
    const GLuint own = opengl->m_program;

    // The variants differ in one respect at a time where it matters: lit is foggy with the scene
    // lights on, while clear has another light-volume mode and an empty fog range from 0 to 0.
    const uint32_t foggy = vekGLSL3DEnvironmentVariant(2, 0.0f, 31.0f, 0);
    const uint32_t clear = vekGLSL3DEnvironmentVariant(1, 0.0f, 0.0f, 0);
    const uint32_t lit = vekGLSL3DEnvironmentVariant(2, 0.0f, 31.0f, 1);
    const GLuint first = m_device->meshProgram(opengl, foggy);
    const GLuint second = m_device->meshProgram(opengl, clear);
    const GLuint third = m_device->meshProgram(opengl, lit);
    const GLuint unfixed = m_device->meshProgram(opengl, VEK_GLSL_3D_ENVIRONMENT_UNFIXED);
    // Asking again must return the stored program, not compile another.
    EXPECT_EQ(first, m_device->meshProgram(opengl, foggy));
    // 77 names no known environment, and such a value shares the program of the unfixed variant.
    EXPECT_EQ(unfixed, m_device->meshProgram(opengl, 77));
    for (GLuint program : {first, second, third, unfixed}) {
        EXPECT_NE(0u, program);
        EXPECT_NE(own, program);
        EXPECT_TRUE(glIsProgram(program));
        // The image samplers start at unit 8 and the light volume sits just below them on 7. A
        // sampler the program does not use is passed over.
        for (const auto& sampler : {std::make_pair("imageTexture1", 8), std::make_pair("imageTexture2", 9),
                                    std::make_pair("lightVolumeTexture1", 7)}) {
            const GLint location = glGetUniformLocation(program, sampler.first);
            if (location >= 0) {
                GLint unit = -1;
                glGetUniformiv(program, location, &unit);
                EXPECT_EQ(sampler.second, unit) << sampler.first;
            }
        }
    }
    EXPECT_NE(first, second);
    EXPECT_NE(first, third);
    EXPECT_NE(first, unfixed);
    // Every read of the bits goes through the 3D expression.
    std::string text(vekGLSL3DDrawShader(opengl->m_fragmentSource, foggy).getData());
    const std::string bits(VEK_GLSL_3D_DRAW_ATTRIBUTE_BITS);
    // Without at least one occurrence the loop below would do nothing and the checks after it
    // would prove little.
    ASSERT_NE(std::string::npos, text.find(bits));
    // Cuts out every permitted form of the read. A plain pushConsts.attributeBits still found
    // afterwards is a read the rewriting missed.
    for (size_t at = text.find(bits); at != std::string::npos; at = text.find(bits)) {
        text.erase(at, bits.size());
    }
    EXPECT_EQ(std::string::npos, text.find("pushConsts.attributeBits"));
    EXPECT_EQ(std::string::npos, text.find("environment.lightVolumeEnabled"));
    // Folded, both generated texts test only the bits a 3D draw may or may
    // not set, and had tests of others before.
    for (const String* stage : {&opengl->m_vertexSource, &opengl->m_fragmentSource}) {
        const std::string drawText(vekGLSL3DDrawShader(*stage, foggy).getData());
        const std::string foldedText(vek_openGLFolded3DDrawBits(String(drawText.c_str())).getData());
        // Matches the start of a bit test; the name of the bit follows directly and ends at the
        // closing parenthesis.
        const std::string test = bits + " & ATTRIBUTE_BIT_";
        size_t before = 0;
        for (size_t at = drawText.find(test); at != std::string::npos; at = drawText.find(test, at + 1)) {
            ++before;
        }
        size_t after = 0;
        for (size_t at = foldedText.find(test); at != std::string::npos; at = foldedText.find(test, at + 1)) {
            // Cuts out the name between the end of the match and the next parenthesis, for example
            // SHADOW_PASS.
            const std::string name = foldedText.substr(at + test.size(), foldedText.find(')', at + test.size()) -
                                                                            at - test.size());
            // These three bits may differ between 3D draws, so their tests have to survive. Any
            // other name means a bit with a fixed value was not folded.
            EXPECT_TRUE(name == "APPLY_TRANSFORM" || name == "ENVIRONMENT_PROBE" || name == "SHADOW_PASS") << name;
            ++after;
        }
        // Strictly fewer, so folding has to remove at least one test in each stage; a folding that
        // returned its input would fail.
        EXPECT_LT(after, before);
    }
    // With a fog range from 0 to 31 the shader still reads the distance from the environment
    // block. The clear variant below must not contain that read.
    EXPECT_NE(std::string::npos, text.find("environment.fogEndDistance"));
    const std::string clearText(vekGLSL3DDrawShader(opengl->m_fragmentSource, clear).getData());
    EXPECT_EQ(std::string::npos, clearText.find("environment.fogEndDistance"));
    // The scene lights' switch is a constant of each variant.
    const String lights("if (environment.sceneLightsEnabled != 0u) {}");
    // The same line is put through three variants: foggy writes 0u for the switch, lit writes 1u,
    // and the unfixed one leaves the read as it is.
    EXPECT_STREQ("if (0u != 0u) {}", vekGLSL3DDrawShader(lights, foggy).getData());
    EXPECT_STREQ("if (1u != 0u) {}", vekGLSL3DDrawShader(lights, lit).getData());
    EXPECT_STREQ(lights.getData(), vekGLSL3DDrawShader(lights, VEK_GLSL_3D_ENVIRONMENT_UNFIXED).getData());

    // A rebuild changes the sources the variants were made from, so programs kept from before
    // would draw with outdated shaders.
    ASSERT_TRUE(rebuild(twoNodes)) << logText();
    for (GLuint program : {first, second, third, unfixed}) {
        EXPECT_FALSE(glIsProgram(program));
    }
    // With the record of attempts cleared, the next request for a variant builds it anew.
    EXPECT_EQ(0u, opengl->m_meshProgramsTried);
    EXPECT_EQ(0, glGetError());
}

// 2D material draws use the material's program made again per form of a 2D
// draw: once each, its samplers on the units the draws bind, the form's
// bits, the light volume and the fog constants; another form and the switch
// that asks for the general program get the material's own; the next
// rebuild deletes them.
TEST_F(OpenGLMaterials, Draw2DProgramsAreMadeOncePerAttributeBitsWithTheirUnits)
{
    TwoNodeMaterial twoNodes;
    ASSERT_NO_FATAL_FAILURE(makeTwoNodeMaterial(twoNodes));
    OpenGLMaterial* opengl = twoNodes.m_opengl;
    const GLuint own = opengl->m_program;

    // The position is the form number passed to draw2DProgram, so the order must match the
    // device's numbering of forms and the length must cover VEK_OPENGL_2D_PROGRAM_VARIANTS.
    const uint32_t bits[] = {VEK_OPENGL_2D_BITS_RECT, VEK_OPENGL_2D_BITS_PATH_FILL, VEK_OPENGL_2D_BITS_PATH_STROKE,
                             VEK_OPENGL_2D_BITS_PATH_FILL | VEK_OPENGL_2D_BIT_BOX_RENDERING,
                             VEK_OPENGL_2D_BITS_PATH_STROKE | VEK_OPENGL_2D_BIT_BOX_RENDERING};
    std::vector<GLuint> made;
    for (uint32_t form = 0; form < VEK_OPENGL_2D_PROGRAM_VARIANTS; ++form) {
        SCOPED_TRACE(form);
        const GLuint program = m_device->draw2DProgram(opengl, form, bits[form]);
        // The second request for the same form must find the program made by the first.
        EXPECT_EQ(program, m_device->draw2DProgram(opengl, form, bits[form]));
        EXPECT_NE(own, program);
        EXPECT_TRUE(glIsProgram(program));
        // Compared with the programs of all earlier forms, so no two forms can share one.
        for (const GLuint other : made) {
            EXPECT_NE(other, program);
        }
        made.push_back(program);
        const GLint location = glGetUniformLocation(program, "imageTexture1");
        // Unlike in the mesh test the sampler has to be present: the base colour is read from it,
        // and the unit check below must not be skipped.
        ASSERT_GE(location, 0);
        GLint unit = -1;
        glGetUniformiv(program, location, &unit);
        EXPECT_EQ(8, unit);
    }
    // One bit per form: forms 0 to 4 set 1 + 2 + 4 + 8 + 16 = 31, which is 0x1F.
    EXPECT_EQ(0x1Fu, opengl->m_draw2DProgramsTried);
    // The count itself is the first number past the valid forms, and it falls back to the
    // material's own program.
    EXPECT_EQ(own, m_device->draw2DProgram(opengl, VEK_OPENGL_2D_PROGRAM_VARIANTS, VEK_OPENGL_2D_BITS_RECT));
    // While the switch is on, even form 0, whose special program already exists, gets the general
    // one. It is set back afterwards because the device is used further on.
    m_device->m_general2DPrograms = 1;
    EXPECT_EQ(own, m_device->draw2DProgram(opengl, 0, VEK_OPENGL_2D_BITS_RECT));
    m_device->m_general2DPrograms = 0;
    EXPECT_EQ(0u, m_device->draw2DProgram(nullptr, 0, VEK_OPENGL_2D_BITS_RECT));

    // All four reads must have become constants, so a 2D program depends on neither the pushed
    // bits nor the light volume and fog of the environment.
    const std::string text(vekGLSL2DDrawShader(opengl->m_fragmentSource, VEK_OPENGL_2D_BITS_PATH_FILL).getData());
    for (const char* read : {"pushConsts.attributeBits", "environment.lightVolumeEnabled",
                             "environment.fogStartDistance", "environment.fogEndDistance"}) {
        EXPECT_EQ(std::string::npos, text.find(read)) << read;
    }
    // The bits 0x15B are written as an eight-digit constant, the light volume becomes 0u and both
    // fog distances 0.0. Bit 64 is set in 0x15B, but 0u == 2u and 0.0 > 0.0 are false, so a
    // compiler can drop the whole branch.
    EXPECT_STREQ("if ((0x0000015Bu & 64u) != 0u && 0u == 2u && 0.0 > 0.0) {}",
                 vekGLSL2DDrawShader(String("if ((pushConsts.attributeBits & 64u) != 0u && "
                                            "environment.lightVolumeEnabled == 2u && "
                                            "environment.fogEndDistance > environment.fogStartDistance) {}"),
                                     0x15B)
                     .getData());

    // The 2D programs follow the same rule as the mesh programs: a rebuild deletes them and clears
    // the record of attempts.
    ASSERT_TRUE(rebuild(twoNodes)) << logText();
    for (GLuint program : made) {
        EXPECT_FALSE(glIsProgram(program));
    }
    EXPECT_EQ(0u, opengl->m_draw2DProgramsTried);
    EXPECT_EQ(0, glGetError());
}

// Shows that a node's sub-image number decides both the texture served for its index and the
// source rectangle reported with it.
TEST_F(OpenGLMaterials, AtlasEntriesServeTheirIndexAndTheirSourceRectangle)
{
    IImageTexture2D* atlas = textureResource(8, 4);
    // Entry 0 is the left half. Entry 1 starts at x 4, y 1 and is 4 wide and 3 high, so its
    // rectangle cannot be mistaken for the first or for the whole texture.
    atlas->pushBackTextureAtlasRect(Rect<int>(0, 0, 4, 4));
    atlas->pushBackTextureAtlasRect(Rect<int>(4, 1, 4, 3));
    IDeviceImageTexture2D* deviceAtlas = keep(m_device->createDeviceImageTexture2D(atlas));
    ASSERT_NE(nullptr, deviceAtlas);
    ASSERT_EQ(2u, deviceAtlas->getTextureAtlas()->getSize());
    struct Case {
        uint32_t m_subImageID;
        int m_entry;  // -1: the whole texture
    };
    // Covers a valid entry, no entry asked for, and 2, the first number past an atlas of two
    // entries.
    for (const Case& c : {Case{1, 1}, Case{kNoSlot, -1}, Case{2, -1}}) {
        SCOPED_TRACE(c.m_subImageID);
        IMaterial* material = imageMaterial({{atlas, 0, 0, 0, c.m_subImageID}});
        IDeviceMaterial* created = keep(m_device->createDeviceMaterial(material, resourcesOf({{atlas, deviceAtlas}})));
        ASSERT_NE(nullptr, created);
        IDrawingAttribute* attribute = keep(vek_createObject<IDrawingAttribute>());
        attribute->setEnabled(1);
        attribute->setDeviceMaterial(created);
        // Reads entry 1, the one entry the cases above name; a case for another entry needs its
        // own number here.
        IDeviceImageTexture2D* expected =
            c.m_entry < 0 ? deviceAtlas : dynamic_cast<IDeviceImageTexture2D*>(deviceAtlas->getTextureAtlas()->get(1));
        // The cast turns 0xFFFFFFFE into -2, the signed form of "no slot", so the lookup goes by
        // the material's static texture at index 0.
        EXPECT_EQ(expected, m_device->resolveMaterialTexture(attribute, int32_t(kNoSlot), 0));
        // Filled with nines beforehand, so a call that leaves the rectangle untouched fails the
        // comparison.
        Rect<float> source(9, 9, 9, 9);
        EXPECT_EQ(expected, m_device->findMaterialAttributeTexture(attribute, &source));
        // The whole texture is reported as an all-zero rectangle and not as its full size of 8 x
        // 4.
        EXPECT_TRUE(source == (c.m_entry < 0 ? Rect<float>(0, 0, 0, 0) : Rect<float>(4, 1, 4, 3)));
    }
    // Without a material there is no texture; without an attribute the fallback.
    IDrawingAttribute* bare = keep(vek_createObject<IDrawingAttribute>());
    // The rectangle is optional, so a caller who wants just the texture may pass null.
    EXPECT_EQ(nullptr, m_device->findMaterialAttributeTexture(bare, nullptr));
    EXPECT_EQ(m_device->m_fallbackTexture, m_device->resolveMaterialTexture(nullptr, int32_t(kNoSlot), 0));
}

// Stands in for glCreateShader. Zero is what GL returns when no shader could be created, so the
// device takes the call as failed.
GLuint materialsNamelessCreateShader(GLenum)
{
    return 0;
}

// Walks one material through a failed rebuild, a successful one and deletion, then goes through
// the calls the device must refuse.
TEST_F(OpenGLMaterials, RefusalsAndAFailedRebuildThatLeavesNoProgram)
{
    IImageTexture2D* texture = textureResource(2, 2);
    IMaterial* material = imageMaterial({{texture, 0, 0, 0, kNoSlot}});
    IDeviceMaterial* created = keep(m_device->createDeviceMaterial(material, nullptr));
    ASSERT_NE(nullptr, created);
    OpenGLMaterial* opengl = openGLMaterial(created);
    ASSERT_NE(0u, opengl->m_program);
    {
        // glCreateShader is a variable holding the function's address, so it can be swapped and
        // later restored.
        const PFNGLCREATESHADERPROC real = glCreateShader;
        glCreateShader = &materialsNamelessCreateShader;
        // EXPECT and not ASSERT: a failure must not return before the real function is put back,
        // or every later shader creation would fail as well.
        EXPECT_EQ(0, m_device->updateDeviceMaterial(created, material, nullptr));
        glCreateShader = real;
    }
    // A failed rebuild does not keep the old program. Program and both source texts are cleared
    // together, so no stale shader remains in use.
    EXPECT_EQ(0u, opengl->m_program);
    EXPECT_TRUE(opengl->m_vertexSource.isEmpty());
    EXPECT_TRUE(opengl->m_fragmentSource.isEmpty());
    // The failure is not final: the same object can be built again once shaders can be created.
    ASSERT_EQ(1, m_device->updateDeviceMaterial(created, material, nullptr));
    EXPECT_NE(0u, opengl->m_program);
    // Deletion removes the GL program but not the object, which keep still holds; it can therefore
    // be inspected here and passed to the refusals below.
    EXPECT_EQ(1, m_device->deleteDeviceMaterial(created));
    EXPECT_EQ(0u, opengl->m_program);

    // Made directly and assigned to the other device, so m_device meets a material it does not
    // own.
    OpenGLMaterial* foreign = keep(new OpenGLMaterial());
    foreign->setGraphicsDevice(m_other);
    // Pairs each refused call with the exact message it must log. Handing m_device's material to
    // the uninitialised m_other yields the message about initialisation, so that check comes
    // before the one on ownership.
    const std::vector<std::pair<std::function<bool_t()>, std::string>> refusals = {
        {[&] { return m_other->createDeviceMaterial(material, nullptr) != nullptr; },
         "This graphics device has not been initialized yet"},
        {[&] { return m_device->createDeviceMaterial(nullptr, nullptr) != nullptr; },
         "System resource is NULL. Unable to create device material"},
        {[&] { return m_other->updateDeviceMaterial(created, material, nullptr); },
         "This graphics device has not been initialized yet. Unable to update device material"},
        {[&] { return m_device->updateDeviceMaterial(created, nullptr, nullptr); },
         "System resource is NULL. Unable to update device material"},
        {[&] { return m_device->updateDeviceMaterial(nullptr, material, nullptr); }, "Device material is NULL. Unable to update"},
        {[&] { return m_device->updateDeviceMaterial(foreign, material, nullptr); },
         "Device material has been created by a different graphics device. Unable to update"},
        {[&] { return m_other->deleteDeviceMaterial(created); },
         "This graphics device has not been initialized yet. Unable to delete device material"},
        {[&] { return m_device->deleteDeviceMaterial(nullptr); }, "Device material is NULL. Unable to delete"},
        {[&] { return m_device->deleteDeviceMaterial(foreign); },
         "Device material has been created by a different graphics device. Unable to delete"},
        {[&] { return m_device->refreshMaterial(nullptr); }, "OpenGL material is NULL. Unable to refresh material"},
    };
    for (const auto& refusal : refusals) {
        // A new capture per call, so each comparison sees the lines of its own refusal.
        LogCapture capture;
        EXPECT_EQ(0, refusal.first());
        // The whole list is compared, so an additional message fails the test just as a missing
        // one does.
        EXPECT_EQ(std::vector<std::string>{refusal.second}, loggedMessages());
    }
}

}  // namespace test_opengl_materials
