// The level's materials: one per texture name with its nodes, lighting
// inputs, vertex layout, graphics attribute and slice; liquid shaders with
// and without their files, the END1 fallback, sky numbers, texture files
// shared by several names, the material budget and a texture that cannot be
// made; then the light-volume texture's texels.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "game/level/vek_test_gld_level.h"
#include "game/level/vek_test_gld_scene.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_common/materials/vek_i_shader_program_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"

namespace test_gld_level_materials {

using gld_writer::Level;

// Gives null when the entry is not a material, so callers that may meet that check the result
// first.
vek::IMaterial* materialAt(vek_test::GldSetup& p_setup, uint32_t p_index)
{
    return dynamic_cast<vek::IMaterial*>(p_setup.materials->get(p_index));
}

// Finds a node by its GUID, the way lighting inputs name their nodes. The result is null when the
// material has no such node.
vek::IObject* gldMaterialNode(const vek::IMaterial* p_material, const GUID_t& p_guid)
{
    vek::IHashMapOfObjects<GUID_t>::const_iterator it = p_material->getNodes()->find(p_guid);
    return it == p_material->getNodes()->end() ? nullptr : it->m_second;
}

// The material's texture node (the one the diffuse input names).
vek::IObject* diffuseNode(vek::IMaterial* p_material)
{
    // The lighting stage is used without a check, so the material must exist and have one. The
    // result may be an image node or a shader node; callers cast it to tell which.
    return gldMaterialNode(p_material, p_material->getLightingStage()->getDiffuse().getGUID());
}

// One index ties the parts together: name i of the level gives material i, texture i, slice i and
// graphics attribute i. The loop checks this link for each of the three names.
TEST(GldLevelMaterialsTest, EachNameIsAMaterialWithItsSliceAndAttribute)
{
    vek_test::GldSetup setup;
    Level data = vek_test::gldRoomLevel();
    data.cell(8, 8) = 1;
    GLDLevel level;
    ASSERT_TRUE(setup.import(level, data)) << setup.logText();
    ASSERT_EQ(setup.materials->getSize(), 3u);
    ASSERT_EQ(setup.textures->getSize(), 3u);
    vek_test::GldScene scene(level);
    for (uint32_t i = 0; i < 3; ++i) {
        vek::IMaterial* material = materialAt(setup, i);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->getReferenceCount(), 0u) << "the list alone holds it";
        // The two nodes are the constant vector behind the ambient input and the texture behind
        // the diffuse input.
        ASSERT_EQ(material->getNodes()->getCount(), 2u);
        const vek::ILightingMaterialStage* lighting = material->getLightingStage();
        ASSERT_NE(lighting, nullptr);
        EXPECT_TRUE(lighting->isEnabled());
        auto* vector = dynamic_cast<vek::IVector4MaterialNode*>(
            gldMaterialNode(material, lighting->getAmbient().getGUID()));
        ASSERT_NE(vector, nullptr);
        EXPECT_EQ(lighting->getAmbient().getInputIndex(), 0u);
        EXPECT_EQ(lighting->getDiffuse().getInputIndex(), 0u);
        const vek::Vector4<float>& one = vector->getValue().staticValue;
        EXPECT_TRUE(one.x == 1 && one.y == 1 && one.z == 1 && one.w == 1);
        auto* image = dynamic_cast<vek::IImageTexture2DMaterialNode*>(diffuseNode(material));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->getTexCoordIndex(), 0u);
        // The node refers to its texture by GUID, so it is compared with the entry at the same
        // position of the texture list.
        EXPECT_TRUE(image->getTexture().staticValue.getGUID() == setup.textures->get(i)->getGUID());

        const vek::IVertexAttributesLayout* layout = material->getVertexAttributesLayout();
        ASSERT_NE(layout, nullptr);
        // Collected as pairs of format and type in the map's own order, so the comparison below
        // checks the number of attributes, their values and their order at once.
        std::vector<std::pair<int32_t, int32_t>> formats;
        const vek::VertexAttributesMap& attributes = layout->getVertexAttributes();
        for (auto it = attributes.begin(); it != attributes.end(); ++it) {
            formats.emplace_back((*it).m_value.format, (*it).m_value.type);
            EXPECT_EQ((*it).m_value.location, 0u);
            EXPECT_EQ((*it).m_value.items, 1u);
        }
        EXPECT_EQ(formats, (std::vector<std::pair<int32_t, int32_t>>{{0, 23}, {1, 23}, {2, 23}, {3, 23}, {6, 29}}));

        auto* attribute = dynamic_cast<vek::IMeshGraphicsAttribute*>(scene.mesh->getGraphicsAttribute(i));
        ASSERT_NE(attribute, nullptr);
        // The slices bring normals of their own, so none are to be computed from the geometry.
        EXPECT_FALSE(attribute->isGenerateNormals());
        EXPECT_EQ(attribute->getNormalsAngle(), 90.0f);
        EXPECT_TRUE(attribute->getMaterial().getGUID() == material->getGUID());
        EXPECT_EQ(scene.slice(i)->getGraphicsAttributeID(), i);
    }
}

TEST(GldLevelMaterialsTest, LiquidsTakeTheirShadersWhenTheFilesHoldThem)
{
    vek_test::GldSetup setup;
    const std::string shaders = setup.folder() + "Shaders";
    Level data = vek_test::gldRoomLevel();
    // The same liquid stands at positions 0 and 2, so one shader file has to serve two materials.
    data.materials = {"Blob02_1", "Blob01_1", "Blob02_1", "Blob03_1"};
    data.cell(8, 8) = 1;

    // No shader folder: every liquid stays plain, one warning for the common file.
    GLDLevel level;
    ASSERT_TRUE(setup.import(level, data));
    EXPECT_EQ(setup.countInLog("Unable to load liquid shader: " + shaders + "/blob_common.glsl"), 1u);
    // With the line above this proves that the common file is the one failure reported: without it
    // the liquids' own files are not complained about.
    EXPECT_EQ(setup.countInLog("Unable to load liquid shader"), 1u);
    // Being a liquid depends on the name, not on the shader, so all four are recorded even though
    // none has shader code yet.
    EXPECT_EQ(level.m_liquidMaterials.getSize(), 4u);
    EXPECT_TRUE(level.m_shaderMaterials.isEmpty());

    ASSERT_EQ(mkdir(shaders.c_str(), 0700), 0);
    const auto text = [](const std::string& p_text) { return std::vector<uint8_t>(p_text.begin(), p_text.end()); };
    ASSERT_TRUE(gld_writer::writeBytes(shaders + "/blob_common.glsl", text("float common;")));
    ASSERT_TRUE(gld_writer::writeBytes(shaders + "/blob01_1.glsl", text("float one;")));
    ASSERT_TRUE(gld_writer::writeBytes(shaders + "/blob02_1.glsl", text("float two;")));
    // The file exists but holds nothing, which must count as a failed load and not as empty shader
    // code.
    ASSERT_TRUE(gld_writer::writeBytes(shaders + "/blob03_1.glsl", {}));
    // Imports into the same level again. The sets are rebuilt, not added to, so the liquids still
    // number four afterwards.
    ASSERT_TRUE(setup.import(level, data));
    EXPECT_EQ(setup.countInLog("Unable to load liquid shader: " + shaders + "/blob03_1.glsl"), 1u)
        << "an empty file keeps its liquid plain";
    EXPECT_EQ(level.m_liquidMaterials.getSize(), 4u);
    EXPECT_EQ(level.m_shaderMaterials.getSize(), 3u);
    EXPECT_FALSE(level.m_shaderMaterials.contains(3));
    // The liquid's own text comes first, then a line break, then the common text. Materials 0 and
    // 2 get the same code.
    const char* const codes[3] = {"float two;\nfloat common;", "float one;\nfloat common;",
                                  "float two;\nfloat common;"};
    for (uint32_t i = 0; i < 3; ++i) {
        // With a shader, the diffuse input names a shader program node in place of the image node.
        auto* shader = dynamic_cast<vek::IShaderProgramTexture2DMaterialNode*>(diffuseNode(materialAt(setup, i)));
        ASSERT_NE(shader, nullptr) << i;
        EXPECT_STREQ(shader->getShaderCode().getData(), codes[i]);
        EXPECT_STREQ(shader->getMainFunction().getData(), "mainImage");
        EXPECT_EQ(shader->getTextureSize().width, 64.0f);
        EXPECT_EQ(shader->getTextureSize().height, 64.0f);
    }
    // Blob03_1, whose shader file is empty, still has the ordinary image node as its diffuse
    // input.
    EXPECT_NE(dynamic_cast<vek::IImageTexture2DMaterialNode*>(diffuseNode(materialAt(setup, 3))), nullptr);
    EXPECT_EQ(setup.textures->getSize(), 4u) << "a liquid's texture stays in the list";
}

TEST(GldLevelMaterialsTest, FallbackSkyNamesAndTexturesThatCannotBeMade)
{
    vek_test::GldSetup setup;
    Level data = vek_test::gldRoomLevel();
    // A negative number marks sky and still names a material: -2 gives material 2 - 1 = 1.
    data.blocks[1].ceilingTexture = -2;  // sky material 1
    data.cell(8, 8) = 1;
    struct Case {
        const char* name;
        uint32_t number;
    };
    // The number is read from the name: a leading zero is accepted, 5 is out of range and gives 0,
    // and the prefix must match in case, so sky01 gives 0 too.
    for (const Case& c : {Case{"Sky3", 3}, Case{"Sky02", 2}, Case{"Sky05", 0}, Case{"sky01", 0}, Case{"Sky4", 4},
                          Case{"Sky5", 0}}) {
        data.materials = {"FLOOR", c.name, "WALL"};
        GLDLevel level;
        ASSERT_TRUE(setup.import(level, data));
        // The sky material follows from the negative ceiling number, so it is found even when the
        // name yields no sky number.
        EXPECT_EQ(level.m_skyMaterial, 1);
        EXPECT_EQ(level.m_skyNumber, c.number) << c.name;
    }

    data.materials = {"END1_1", "CEIL", "WALL"};
    GLDLevel level;
    // The request log has to be emptied before each import, or its first entry would still be that
    // of an earlier one.
    vek_test::gldTextureRequests().files.clear();
    ASSERT_TRUE(setup.import(level, data));
    EXPECT_EQ(vek_test::gldTextureRequests().files[0], setup.folder() + "textures/END1.png");
    ASSERT_EQ(mkdir((setup.folder() + "textures").c_str(), 0700), 0);
    // One byte is enough: the choice between END1_1 and END1 depends on whether the file exists,
    // and the loader used here does not decode it.
    ASSERT_TRUE(gld_writer::writeBytes(setup.path("textures/END1_1.png"), {1}));
    vek_test::gldTextureRequests().files.clear();
    ASSERT_TRUE(setup.import(level, data));
    EXPECT_EQ(vek_test::gldTextureRequests().files[0], setup.folder() + "textures/END1_1.png");

    // A texture that cannot be made fails the whole import instead of leaving a material without
    // its texture.
    vek_test::gldTextureRequests().failAll = true;
    EXPECT_FALSE(setup.import(level, data));
}

// A texture file named by several materials is loaded once: its texture
// sits at each of their positions of the list, and each material has a node
// of its own naming it (the loader's node copied, sampler values included).
TEST(GldLevelMaterialsTest, MaterialsOfOneTextureFileShareItsTexture)
{
    vek_test::GldSetup setup;
    Level data = vek_test::gldRoomLevel();
    data.cell(8, 8) = 1;
    // END1_1 without its file is END1.
    data.materials = {"FLOOR", "CEIL", "WALL", "FLOOR", "END1_1", "WALL", "END1", "FLOOR"};
    GLDLevel level;
    ASSERT_TRUE(setup.import(level, data)) << setup.logText();
    const std::string textures = setup.folder() + "textures/";
    // Four loads for eight names, in the order of first use. END1_1 resolves to END1 before files
    // are compared, so the two share a load.
    EXPECT_EQ(vek_test::gldTextureRequests().files,
              (std::vector<std::string>{textures + "FLOOR.png", textures + "CEIL.png", textures + "WALL.png",
                                        textures + "END1.png"}));
    // The list has one entry per material and not per file, which keeps texture i and material i
    // in step.
    ASSERT_EQ(setup.textures->getSize(), 8u);
    ASSERT_EQ(setup.materials->getSize(), 8u);
    // Position of the first material with the same file: WALL at 5 maps to 2, and END1 at 6 maps
    // to the END1_1 at 4.
    const uint32_t first[8] = {0, 1, 2, 0, 4, 2, 4, 0};
    std::vector<GUID_t> nodes;
    // CEIL's node is held as a material holds it.
    const uint32_t held = diffuseNode(materialAt(setup, 1))->getReferenceCount();
    for (uint32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(setup.textures->get(i), setup.textures->get(first[i])) << i;
        auto* node = dynamic_cast<vek::IImageTexture2DMaterialNode*>(diffuseNode(materialAt(setup, i)));
        ASSERT_NE(node, nullptr) << i;
        EXPECT_TRUE(node->getTexture().staticValue.getGUID() == setup.textures->get(i)->getGUID()) << i;
        EXPECT_EQ(node->getTexCoordIndex(), 0u);
        EXPECT_EQ(node->getReferenceCount(), held) << i;
        for (const GUID_t& other : nodes) {
            // The nodes differ although the textures are shared: each GUID is compared with those
            // of all earlier materials.
            EXPECT_FALSE(other == node->getGUID()) << i;
        }
        nodes.push_back(node->getGUID());
    }

    // The game's loader over a PNG file: one texture for three materials,
    // with the loader's sampler values on every node.
    ASSERT_EQ(mkdir(textures.c_str(), 0700), 0);
    // The sides differ, 8 by 16, so the height checked below shows that the file was really read
    // and the two sides were not swapped.
    ASSERT_TRUE(vek_test::writePng(textures + "ONE.png", 8, 16, [](uint32_t, uint32_t) { return 0x336699FFu; }));
    // From here on real files are decoded, so the folder and the picture have to be in place
    // before the import.
    GLDLevel::setTextureLoader(nullptr);
    data.materials = {"ONE", "ONE", "ONE"};
    ASSERT_TRUE(setup.import(level, data)) << setup.logText();
    ASSERT_EQ(setup.textures->getSize(), 3u);
    auto* texture = dynamic_cast<vek::IImageTexture2D*>(setup.textures->get(0));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getHeight(), 16u);
    for (uint32_t i = 0; i < 3; ++i) {
        // Compares pointers: the entries are the same object, not equal copies.
        EXPECT_EQ(setup.textures->get(i), texture);
        auto* node = dynamic_cast<vek::IImageTexture2DMaterialNode*>(diffuseNode(materialAt(setup, i)));
        ASSERT_NE(node, nullptr);
        EXPECT_TRUE(node->getTexture().staticValue.getGUID() == texture->getGUID());
        // The sampler values are set on the loader's node, so finding them on all three shows that
        // the copies took them over.
        EXPECT_EQ(node->getHExtend().staticValue, 1);
        EXPECT_EQ(node->getVExtend().staticValue, 1);
        EXPECT_EQ(node->getFiltering().staticValue, 1);
    }
}

// A level naming more materials than the budget is refused before any
// texture is loaded.
TEST(GldLevelMaterialsTest, ALevelNamingMoreMaterialsThanTheBudgetIsRefused)
{
    vek_test::GldSetup setup;
    Level data = vek_test::gldRoomLevel();
    data.cell(8, 8) = 1;
    // The call returns the previous budget, which is kept to be put back at the end. The checks up
    // to there are EXPECTs, so a failure does not skip that step and leave the small budget to
    // other tests.
    const uint32_t budget = GLDLevel::setMaterialBudget(3);
    EXPECT_EQ(budget, GLD_LEVEL_MATERIAL_BUDGET);
    GLDLevel level;
    // A level exactly at the budget is accepted; the limit is crossed with the fourth name.
    EXPECT_TRUE(setup.import(level, data)) << "three names";
    // FLOOR is already in the list. It still counts, because the budget concerns names and not
    // distinct textures.
    data.materials.push_back("FLOOR");
    vek_test::gldTextureRequests().files.clear();
    EXPECT_FALSE(setup.import(level, data));
    EXPECT_EQ(setup.countInLog("Level file " + setup.path("QRVS0006.GLD") +
                               " names 4 materials, more than the 3 a level may have"),
              1u);
    EXPECT_TRUE(vek_test::gldTextureRequests().files.empty());
    // The three materials of the accepted import are gone as well, so a refused level leaves an
    // empty list.
    EXPECT_EQ(setup.materials->getSize(), 0u);
    EXPECT_EQ(GLDLevel::setMaterialBudget(budget), 3u);
    EXPECT_TRUE(setup.import(level, data));
}

// Light levels and their data texels: red = L + 128 held to 0 .. 255,
// green for the light flag; colour rows from the dynamic light.
TEST(GldLightVolumeTest, TexelsFollowTheBlocksAndTheDynamicLight)
{
    vek_test::GldSetup setup;
    Level data = vek_test::gldRoomLevel();
    // Rounded half away from zero; the last block has a linked light of 3.
    const float lights[] = {126, 127, 200, -128, -129, 0.5f, -0.5f, 0.49999997f, -0.49999997f, 1.5f,
                            126.5f, 126.49999f, -127.5f, -127.49999f, -128.5f, 10};
    // Rounded light plus 128, held to a byte: -127.5 becomes -128 and gives 0, 200 would give 328
    // and is held to 255. The last block is 10 less its linked light of 3, so 7 + 128 = 135.
    const uint8_t reds[] = {254, 255, 255, 0, 0, 129, 127, 128, 128, 130, 255, 254, 0, 1, 0, 135};
    const size_t count = sizeof(lights) / sizeof(lights[0]);
    static_assert(sizeof(reds) == sizeof(lights) / sizeof(lights[0]), "one red per light");
    for (size_t k = 0; k < sizeof(lights) / sizeof(lights[0]); ++k) {
        data.blocks.push_back(data.blocks[1]);
        // Block 2 + k lies in row 0, column k, so texel k of a row shows the light with index k.
        data.cell(0, uint32_t(k)) = int16_t(2 + k);
    }
    // The flag 0x80 on the last block is what turns its green to 255; the others keep 0.
    data.blocks.back().flags = 0x80;
    data.cell(1, 0) = 99;  // no such block
    GLDLevel level;
    ASSERT_TRUE(setup.import(level, data));
    vek::IImageTexture2D* texture = level.m_lightVolumeTexture;
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->getName().getData(), "LightVolumeTexture");
    EXPECT_EQ(texture->getWidth(), 128u);
    // Two halves of 128 rows, one texel per cell: rows 0 to 127 hold the colour of the dynamic
    // light, rows 128 to 255 the block data. Cell (row, column) has its data at y = 128 + row.
    EXPECT_EQ(texture->getHeight(), 256u);
    EXPECT_EQ(texture->getPixelFormat(), vek::VEK_PIXEL_FORMAT_BGRA_32);
    EXPECT_TRUE(texture->isChanged());
    for (size_t k = 0; k < sizeof(lights) / sizeof(lights[0]); ++k) {
        // Written straight into the imported blocks, because the light in a level file is an 8-bit
        // integer and can hold neither 200 nor a fraction.
        level.m_blocks.getData()[2 + k].light = lights[k];
    }
    level.m_blocks.getData()[2 + count - 1].linkedLight = 3;
    // Cleared first, so that the flag found afterwards is the work of the refresh and not left
    // over from the import.
    texture->setChanged(0);
    level.refreshLightVolume();
    EXPECT_TRUE(texture->isChanged());
    const vek::IImage* image = texture->getImage();
    const auto texel = [&](uint32_t p_x, uint32_t p_y) {
        // Rows are stepped by the image's pitch, which may exceed the width times 4. The bytes of
        // a texel are blue, green, red, alpha, so index 2 is red and index 1 green.
        const uint8_t* t = static_cast<const uint8_t*>(image->getData()) + size_t(p_y) * image->getPitch() + 4 * p_x;
        return std::vector<uint8_t>(t, t + 4);
    };
    for (size_t k = 0; k < sizeof(lights) / sizeof(lights[0]); ++k) {
        const std::vector<uint8_t> data_ = texel(uint32_t(k), 128);
        EXPECT_EQ(data_[2], reds[k]) << "light " << lights[k];
        EXPECT_EQ(data_[1], k + 1 == count ? 255 : 0);
        // Without dynamic light the colour half is black with full alpha.
        EXPECT_EQ(texel(uint32_t(k), 0), (std::vector<uint8_t>{0, 0, 0, 255}));
    }
    EXPECT_EQ(texel(0, 129), (std::vector<uint8_t>{0, 0, 0, 255})) << "a missing block keeps the cleared texel";
    EXPECT_EQ(texel(5, 130)[2], 128) << "block 0, light 0";

    texture->setChanged(0);
    // The refresh compares before it marks: with the same lights the texture stays unchanged and
    // need not be passed on again.
    level.refreshLightVolume();
    EXPECT_FALSE(texture->isChanged()) << "nothing changed";

    ASSERT_TRUE(level.m_dynamicLight.resize(16384));
    for (uint32_t cell = 0; cell < 16384; ++cell) {
        // Each cell is set to zero explicitly, so the two cells lit below are the only ones with
        // dynamic light.
        level.m_dynamicLight.getData()[cell] = vek::Vector3<float>(0, 0, 0);
    }
    level.m_dynamicLight.getData()[3 * 128 + 4] = vek::Vector3<float>(2.0f, 0.5f, 0.0f);
    // Chosen for rounding and limits: 0.49999997 * 255 lies just under 127.5 and gives 127, -1 is
    // held to 0, and 0.5 / 255 scales to one half, which rounds up to 1.
    level.m_dynamicLight.getData()[3 * 128 + 5] = vek::Vector3<float>(0.49999997f, -1.0f, 0.5f / 255.0f);
    // The array alone is not enough; this flag tells the refresh that there is dynamic light to
    // take over.
    level.m_dynamicLightChanged = 1;
    level.refreshLightVolume();
    EXPECT_TRUE(texture->isChanged());
    // In the order blue, green, red, alpha: 0 stays 0, 0.5 * 255 = 127.5 rounds to 128, and 2.0 is
    // held to 255.
    EXPECT_EQ(texel(4, 3), (std::vector<uint8_t>{0, 128, 255, 255}));
    EXPECT_EQ(texel(5, 3), (std::vector<uint8_t>{1, 0, 127, 255}));
    // The refresh uses the light up: it clears both the flag and the values, so a light that
    // should last has to be added again before each refresh.
    EXPECT_EQ(level.m_dynamicLightChanged, 0);
    EXPECT_EQ(level.m_dynamicLight.getData()[3 * 128 + 4].x, 0.0f);
    texture->setChanged(0);
    level.refreshLightVolume();
    // Nothing new was added, yet the texels fall back to black, and that is a change the texture
    // has to report.
    EXPECT_TRUE(texture->isChanged());
    EXPECT_EQ(texel(4, 3), (std::vector<uint8_t>{0, 0, 0, 255})) << "gone after the next refresh";
}

}  // namespace test_gld_level_materials
