// Placing a level's pickups: which objects are pickups, one template per
// model, the tinted coins, the adapted materials, positions and boxes, the
// energy fallback, the warnings, the models that end the process, and the
// loaded objects the template maker refuses without ending it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "game/enemies/quorvantis_model_bounds.h"
#include "game/play/quorvantis_pickup_models.h"
#include "game/play/vek_test_pickup_fixtures.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/materials/vek_i_lighting_material_stage.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_shader_program_texture_2d_material_node.h"

namespace test_pickup_placement {

using namespace vek_test;
using V3 = vek::Vector3<float>;

// Holds all that placePickups needs and readers for what it leaves behind. Members are destroyed
// in reverse order: the pickups go first, then the space and the categories, and the graphics
// setup outlives them all.
class PickupPlacementTest : public ::testing::Test {
protected:
    // Add the objects and save the models before calling this, since the placing reads both. A
    // model that can't be used ends the process instead of returning false.
    bool place()
    {
        return quorvantis::placePickups(vek::String(m_data.directory().c_str()), *m_level, m_space.get(),
                                        *m_categories.textures.get(), m_categories.materials.get(),
                                        m_categories.templates.get(), m_pickups) != 0;
    }
    // Lists the names in the order the map yields them. The template checks compare whole lists,
    // so they depend on that order being the one in which resources were added. A null map gives
    // an empty list.
    std::vector<std::string> names(vek::IResourcesCategory* p_category)
    {
        std::vector<std::string> result;
        vek::IHashMapOfObjects<GUID_t>* resources = p_category->getResources();
        if (resources == nullptr) {
            return result;
        }
        for (auto it = resources->begin(); it != resources->end(); ++it) {
            result.push_back(quorvantis::interfaceOf<vek::IResource>(it->m_second)->getName().getData());
        }
        return result;
    }
    template <typename R>
    R* find(vek::IResourcesCategory* p_category, const char* p_name)
    {
        return quorvantis::interfaceOf<R>(p_category->findResourceByName(0, vek::String(p_name)));
    }
    const quorvantis::LevelPickup& item(size_t p_index) { return m_pickups.m_items.m_data[p_index]; }
    // A placed pickup is an instance that refers to its template, so comparing this GUID with a
    // template's own tells which model or tint the pickup shows.
    const GUID_t& templateOf(size_t p_index) { return item(p_index).element->getReference().getGUID(); }
    // A material's stages don't hold their input nodes but refer to them by GUID; this looks the
    // reference up among the material's nodes. It gives null when no node has that GUID, so
    // callers assert before reading a value.
    template <typename N>
    N* node(vek::IMaterial* p_material, const vek::ExpressionNodeReference<vek::IMaterialNode>& p_input)
    {
        const vek::IHashMapOfObjects<GUID_t>* nodes = p_material->getNodes();
        auto found = nodes->find(p_input.getGUID());
        return found != nodes->end() ? quorvantis::interfaceOf<N>(found->m_second) : nullptr;
    }
    // The material the first mesh of a template's content uses.
    GUID_t meshMaterial(vek::ITemplate3D<float>* p_template)
    {
        // Goes from the template's first content to that content's first child, the mesh, and
        // reads the material from its graphics attribute 0. It expects content with at least one
        // child, as begin() is dereferenced unchecked by an emptiness test.
        vek::IElement* content = p_template->getContent(0);
        vek::IElement* mesh = quorvantis::interfaceOf<vek::IElement>(*content->getNodes()->begin());
        vek::IMaterialGraphicsAttribute* attribute =
            quorvantis::interfaceOf<vek::IMaterialGraphicsAttribute>(mesh->getGraphicsAttribute(0));
        // Without a material attribute the result is a default GUID, which matches no material the
        // tests compare it with.
        return attribute != nullptr ? attribute->getMaterial().getGUID() : GUID_t();
    }

    GraphicsSetup m_setup;
    PickupDataFolder m_data;
    EnemyTestLevel m_level;
    EnemyCategories m_categories;
    // The parent of the placed pickups: its child count must equal the number of items.
    Owned<vek::IElement3D<float>> m_space{vek_createObject<vek::IElement3D<float>>()};
    quorvantis::Pickups m_pickups;
};

TEST_F(PickupPlacementTest, ObjectsBecomeInstancesOfOneTemplatePerModel)
{
    // With false there is no model of its own for large energy, so the NRG2 below has to fall back
    // on the plain energy model.
    m_data.saveAll(false);
    // Gives the cell under the first pickup a floor at 0.375, so its height can be told from the
    // default floor.
    m_level.set(3, 3, ENEMY_STEP_375);
    m_level.addObject("HLTH", 3.5f, -3.5f, 512);       // 0
    m_level.addObject("CRD1", 5.5f, -3.5f);            // 1
    // Names must match exactly: neither another case nor a longer name that starts with a pickup's
    // counts.
    m_level.addObject("hlth", 6.5f, -3.5f);            // not a pickup
    m_level.addObject("CRD1", 7.5f, -3.5f, 2048 + 3);  // 2
    m_level.addObject("HLTHX", 8.5f, -3.5f);           // not a pickup
    m_level.addObject("CRD2", 9.5f, -3.5f);            // 3
    m_level.addObject("CRD3", 10.5f, -3.5f);           // 4
    m_level.addObject("NRG2", 11.5f, -3.5f);           // 5
    m_level.addObject("SHLD", 12.5f, -3.5f);           // 6
    // One map unit inside the edge, so the column is 127; the next object, at 128.0, is the first
    // position outside and must be skipped with a warning.
    m_level.addObject("KEYG", 8191.0f / 64.0f, -3.5f); // 7: the last column
    m_level.addObject("KEYG", 128.0f, -3.5f);          // outside
    // Cell (4, 4) points at block 200, which the level lacks, so the pickup standing there has no
    // floor to be placed on and is skipped with a warning too.
    m_level.set(4, 4, 200);
    m_level.addObject("KEYR", 4.5f, -4.5f);            // a block index beyond the table
    m_level.addObject("LAMP", 4.5f, -5.5f);
    ASSERT_TRUE(place()) << m_setup.logText();

    // The items keep the order of the level's objects, with the skipped ones leaving no gaps; the
    // indexes used below rely on this.
    const char* const expected[] = {"HLTH", "CRD1", "CRD1", "CRD2", "CRD3", "NRG2", "SHLD", "KEYG"};
    ASSERT_EQ(std::size(expected), m_pickups.m_items.getSize());
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_STREQ(expected[i], item(i).definition->name) << i;
    }
    EXPECT_EQ(std::size(expected), size_t(m_space->getNodes()->getCount()));
    // A cell number is row * 128 + column: 3 * 128 + 3 = 387 here, and 384 + 127 = 511 for the
    // pickup in the last column.
    EXPECT_EQ(3u * 128 + 3, item(0).cell);
    EXPECT_EQ(3u * 128 + 127, item(7).cell);
    // The amount comes from the pickup's definition, so NRG2 keeps its 600 although it borrows the
    // model of the smaller energy.
    EXPECT_EQ(600u, item(5).definition->amount);
    // Skipped pickups don't make the placing fail: it returned true above, and the log is where
    // they show.
    const std::string log = m_setup.logText();
    EXPECT_NE(std::string::npos, log.find("WARN  Quorvantis")) << log;
    EXPECT_NE(std::string::npos, log.find("Pickup KEYG lies outside the map")) << log;
    EXPECT_NE(std::string::npos, log.find("Pickup KEYR references an invalid map block")) << log;

    // Templates: one per model, one per tint, in the order first needed.
    EXPECT_EQ((std::vector<std::string>{"health", "credits", "CRD1", "CRD3", "energy", "shields", "key_green"}),
              names(m_categories.templates.get()));
    // CRD2 is the untinted coin and uses the model's own template. That template precedes CRD1 in
    // the list although CRD1 is placed first, since the tinted ones are made from it.
    vek::ITemplate3D<float>* credits = find<vek::ITemplate3D<float>>(m_categories.templates.get(), "credits");
    vek::ITemplate3D<float>* red = find<vek::ITemplate3D<float>>(m_categories.templates.get(), "CRD1");
    EXPECT_EQ(find<vek::ITemplate3D<float>>(m_categories.templates.get(), "health")->getGUID(), templateOf(0));
    EXPECT_EQ(red->getGUID(), templateOf(1));
    // The second CRD1 shares the template of the first; a repeated pickup adds an instance, not a
    // template.
    EXPECT_EQ(red->getGUID(), templateOf(2));
    EXPECT_EQ(credits->getGUID(), templateOf(3));
    EXPECT_EQ(find<vek::ITemplate3D<float>>(m_categories.templates.get(), "energy")->getGUID(), templateOf(5));
    EXPECT_EQ(4u + 1, names(m_categories.textures.get()).size()) << "one per model file, and the pack's own";
    EXPECT_EQ(nullptr, credits->getContent(0)->getEmbeddedResourcesPack()) << "the pack is dropped";

    // Placement: x / 64, the floor, -z / 64, the heading turned.
    const vek::Transform3D<float>& health = item(0).element->getTransform();
    EXPECT_FLOAT_EQ(3.5f, health.position.x);
    EXPECT_FLOAT_EQ(0.375f, health.position.y);
    EXPECT_FLOAT_EQ(-3.5f, health.position.z);
    // 512 of 2048 steps is 90 degrees, and the sign turns around along with the z axis.
    EXPECT_FLOAT_EQ(-90.0f, health.rotation.y);
    // One step is 360 / 2048 = 0.17578125 degrees. 2048 + 3 wraps to 3, so the turn is about -0.53
    // degrees.
    EXPECT_FLOAT_EQ(-3.0f * 0.17578125f, item(2).element->getTransform().rotation.y) << "heading & 2047";
    EXPECT_FLOAT_EQ(8191.0f / 64.0f, item(7).element->getTransform().position.x);
    EXPECT_FALSE(item(0).element->isMoldedAspect());

    // Boxes: turned with the pickup; a coin's round.
    const quorvantis::BoundingBox model = pickupTestModelBox();
    // Works out the expected box independently: turn the model box's eight corners as the pickup
    // is turned, then enclose them.
    const vek::Matrix4x4<float> turn = quorvantis::elementLocalMatrix(vek::Transform3D<float>(health));
    quorvantis::BoundingBox corners = quorvantis::makeEmptyBoundingBox();
    for (uint32_t i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the maximum of x, y and z: i = 5 is maximum x, minimum y,
        // maximum z. Counting from 0 to 7 thus visits each corner once.
        const V3 corner((i & 1) ? model.m_maximum.x : model.m_minimum.x, (i & 2) ? model.m_maximum.y : model.m_minimum.y,
                        (i & 4) ? model.m_maximum.z : model.m_minimum.z);
        // The matrix also moves the corner to the pickup's place. Taking the position off again
        // leaves a box relative to the pickup, which is how the items store theirs.
        quorvantis::includePointInBox(corners, turn * corner - health.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR((&corners.m_minimum.x)[axis], (&item(0).boundsMin.x)[axis], 1e-5f) << axis;
        EXPECT_NEAR((&corners.m_maximum.x)[axis], (&item(0).boundsMax.x)[axis], 1e-5f) << axis;
    }
    // Without this, a model as wide as it is deep would pass the comparison even if the turn were
    // ignored.
    EXPECT_GT(std::fabs(item(0).boundsMax.x - model.m_maximum.x), 0.05f) << "the box did turn";
    // A coin's box reaches as far as its horizontal corner, sqrt(0.5² + 0.3²), about 0.583, on
    // both x and z. It therefore holds the coin at whatever angle it has about the vertical axis,
    // while the height stays 0 to 0.4.
    const float r = std::hypot(0.5f, 0.3f);
    EXPECT_NEAR(-r, item(3).boundsMin.x, 1e-5f);
    EXPECT_NEAR(r, item(3).boundsMax.z, 1e-5f);
    EXPECT_FLOAT_EQ(0.0f, item(3).boundsMin.y);
    EXPECT_FLOAT_EQ(0.4f, item(3).boundsMax.y);
}

TEST_F(PickupPlacementTest, MaterialsAreLitByTheGameAndCoinsTintedOnTheirOwnMaterial)
{
    m_data.saveAll(false);
    m_level.addObject("CRD1", 5.5f, -3.5f);
    m_level.addObject("SHLD", 6.5f, -3.5f);
    m_level.addObject("CRD4", 7.5f, -3.5f);
    ASSERT_TRUE(place()) << m_setup.logText();
    vek::IResourcesCategory* materials = m_categories.materials.get();
    EXPECT_EQ(6u, names(materials).size());  // 2 coin, 2 shield, 2 tinted

    // The tinted copies carry the name CoinFace as well, so the lookup by name has to yield the
    // original; the 0.5 red checked below confirms it.
    vek::IMaterial* face = find<vek::IMaterial>(materials, "CoinFace");
    ASSERT_NE(nullptr, face);
    // The base colour stage is taken away, but its node stays in the material and becomes the
    // diffuse input of the lighting stage, which is why the 0.5 red must still be found there.
    EXPECT_EQ(nullptr, face->getBaseColorStage());
    EXPECT_EQ(vek::ShadingModelEnum(0), face->getShadingModel());
    const vek::ILightingMaterialStage* lighting = face->getLightingStage();
    ASSERT_NE(nullptr, lighting);
    EXPECT_FLOAT_EQ(32.0f, lighting->getShininess());
    vek::IColorRGBAMaterialNode* diffuse = node<vek::IColorRGBAMaterialNode>(face, lighting->getDiffuse());
    ASSERT_NE(nullptr, diffuse) << "the base colour's node";
    EXPECT_FLOAT_EQ(0.5f, diffuse->getValue().staticValue.r);
    vek::IColorRGBAMaterialNode* specular = node<vek::IColorRGBAMaterialNode>(face, lighting->getSpecular());
    ASSERT_NE(nullptr, specular);
    EXPECT_FLOAT_EQ(0.12f, specular->getValue().staticValue.g);
    vek::IVector4MaterialNode* ambient = node<vek::IVector4MaterialNode>(face, lighting->getAmbient());
    ASSERT_NE(nullptr, ambient);
    EXPECT_FLOAT_EQ(0.8f, ambient->getValue().staticValue.x);

    vek::IMaterial* glass = find<vek::IMaterial>(materials, "ShieldGlass");
    ASSERT_NE(nullptr, glass);
    EXPECT_EQ(vek::AlphaModeEnum(3), glass->getAlphaMode());
    // The glass is see-through by way of its opacity stage, so the stage must be both present and
    // enabled, with the scalar 0.22 as its input.
    ASSERT_NE(nullptr, glass->getOpacityStage());
    EXPECT_TRUE(glass->getOpacityStage()->isEnabled());
    vek::IScalarMaterialNode* opacity = node<vek::IScalarMaterialNode>(glass, glass->getOpacityStage()->getInput());
    ASSERT_NE(nullptr, opacity);
    EXPECT_FLOAT_EQ(0.22f, opacity->getValue().staticValue);
    // The two shield materials are adapted differently: the glow goes on the core alone, and the
    // glass gets no emissive stage.
    EXPECT_EQ(nullptr, glass->getEmissiveStage());
    vek::IMaterial* core = find<vek::IMaterial>(materials, "ShieldCore");
    ASSERT_NE(nullptr, core);
    ASSERT_NE(nullptr, core->getEmissiveStage());
    EXPECT_TRUE(core->getEmissiveStage()->isEnabled());
    auto* glow = node<vek::IShaderProgramTexture2DMaterialNode>(core, core->getEmissiveStage()->getInput());
    ASSERT_NE(nullptr, glow);
    EXPECT_STREQ("shieldFluidGlow", glow->getMainFunction().getData());
    // The node must carry the shader text unaltered, including the line break it begins with.
    EXPECT_STREQ(quorvantis::kShieldFluidGlowCode, glow->getShaderCode().getData());
    EXPECT_EQ('\n', glow->getShaderCode().getData()[0]);
    EXPECT_FLOAT_EQ(1.0f, glow->getTextureSize().width);
    EXPECT_EQ(0u, glow->getTexCoordIndex());
    EXPECT_EQ(vek::AlphaModeEnum(0), core->getAlphaMode());

    // Each tint: a material of its own colour and a new GUID, which the
    // tinted template's mesh uses; the plain coin keeps the face.
    vek::ITemplate3D<float>* plain = find<vek::ITemplate3D<float>>(m_categories.templates.get(), "credits");
    // Making tints must not change the model they start from: the plain coin still uses the
    // untouched face.
    EXPECT_EQ(face->getGUID(), meshMaterial(plain));
    const std::pair<const char*, vek::ColorRGBA<float>> tints[] = {{"CRD1", {0.82f, 0.08f, 0.14f, 1.0f}},
                                                                   {"CRD4", {0.09f, 0.38f, 0.9f, 1.0f}}};
    // Starts with the plain face and grows by each tint's material, so every new GUID is compared
    // with all before it. Two tints sharing one material would both show the colour set last.
    std::vector<GUID_t> seen = {face->getGUID()};
    for (const auto& tint : tints) {
        SCOPED_TRACE(tint.first);
        vek::ITemplate3D<float>* coin = find<vek::ITemplate3D<float>>(m_categories.templates.get(), tint.first);
        ASSERT_NE(nullptr, coin);
        const GUID_t used = meshMaterial(coin);
        // Found by the GUID the mesh uses, because the name is the same for the plain and the
        // tinted faces.
        vek::IMaterial* tinted = quorvantis::interfaceOf<vek::IMaterial>(materials->findResource(0, used));
        ASSERT_NE(nullptr, tinted);
        for (const GUID_t& other : seen) {
            EXPECT_NE(other, used);
        }
        seen.push_back(used);
        EXPECT_STREQ("CoinFace", tinted->getName().getData());
        // The tint replaces the value of the diffuse node in the copy, the same node that holds
        // 0.5 red in the plain face.
        auto* colour = node<vek::IColorRGBAMaterialNode>(tinted, tinted->getLightingStage()->getDiffuse());
        ASSERT_NE(nullptr, colour);
        EXPECT_FLOAT_EQ(tint.second.r, colour->getValue().staticValue.r);
        EXPECT_FLOAT_EQ(tint.second.b, colour->getValue().staticValue.b);
    }
}

TEST_F(PickupPlacementTest, LargeEnergyUsesItsOwnModelWhenThereIsOne)
{
    // With true the large energy model exists, so NRG2 takes it and no fallback happens. NRG2 is
    // also placed first, which puts energy_large ahead of energy.
    m_data.saveAll(true);
    m_level.addObject("NRG2", 5.5f, -3.5f);
    m_level.addObject("NRG1", 6.5f, -3.5f);
    ASSERT_TRUE(place()) << m_setup.logText();
    EXPECT_EQ((std::vector<std::string>{"energy_large", "energy"}), names(m_categories.templates.get()));
}

TEST_F(PickupPlacementTest, AModelThatCannotBeUsedEndsTheProcess)
{
    struct Case {
        const char* name;
        void (*prepare)(PickupDataFolder&);
    };
    // Three ways for one model to be unusable: no file, a file whose model has no materials, and a
    // file that is plain text. All must end with the same message.
    const Case cases[] = {
        {"missing", [](PickupDataFolder&) {}},
        {"without materials", [](PickupDataFolder& p_data) { p_data.save("health", {}); }},
        {"not a model", [](PickupDataFolder& p_data) {
             FILE* file = std::fopen(p_data.modelPath("health").c_str(), "w");
             std::fputs("not a model", file);
             std::fclose(file);
         }},
    };
    // A single health pickup, so the health model is the one that gets loaded and named in the
    // message.
    m_level.addObject("HLTH", 5.5f, -3.5f);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh folder for each case, so that a file written for one can't be found by the next;
        // the fixture's own folder isn't used here.
        PickupDataFolder data;
        test.prepare(data);
        // A regular expression: the folder's name differs from run to run, so .* stands in for it,
        // and the escaped dot matches just a dot.
        const std::string pattern = "Unable to load pickup model /tmp/.*/gfx/pickups/health\\.v3d";
        // The placing and the exit happen in a child process, so the fixture's level and
        // categories stay unchanged for the next case. Stdout is sent to stderr, the one stream
        // that is matched.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                quorvantis::placePickups(vek::String(data.directory().c_str()), *m_level, m_space.get(),
                                         *m_categories.textures.get(), m_categories.materials.get(),
                                         m_categories.templates.get(), m_pickups);
            },
            testing::ExitedWithCode(1), pattern);
    }
}

// The maker refuses what the loader ends the process for, releasing it (the
// leak checker sees one it keeps): nothing lands in the categories.
TEST_F(PickupPlacementTest, AnObjectThatIsNoModelGivesNoTemplate)
{
    struct Case {
        const char* name;
        vek::IObject* object;
    };
    // Each object is handed over to the maker along with its reference, so the test must not
    // release it afterwards.
    const Case cases[] = {
        {"null", nullptr},
        {"a material", makePickupTestMaterial("Body")},
        {"an element without a pack", vek_createObject<vek::IElement3D<float>>()},
        {"a pack without materials", makePickupModelTree({})},
    };
    const quorvantis::PickupCategories categories{m_categories.textures.get(), m_categories.materials.get(),
                                                  m_categories.templates.get()};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Declared anew for each case, so a face reported by one can't be mistaken for the result
        // of another.
        vek::IMaterial* coinFace = nullptr;
        const quorvantis::PickupModel model = quorvantis::makePickupModel(test.object, "credits", categories, &coinFace);
        EXPECT_EQ(nullptr, model.m_template);
        EXPECT_TRUE(quorvantis::isBoundingBoxEmpty(model.m_box));
        EXPECT_EQ(nullptr, coinFace);
        for (vek::IResourcesCategory* category : {m_categories.templates.get(), m_categories.textures.get()}) {
            // A category that never received anything may have no map at all, which counts as
            // empty too.
            EXPECT_TRUE(category->getResources() == nullptr || category->getResources()->isEmpty());
        }
    }
    // The counterpart to the refusals: the same name and categories with a usable tree do give a
    // template, so the cases above failed because of their objects. The material named CoinFace is
    // reported through the last argument.
    vek::IMaterial* coinFace = nullptr;
    const quorvantis::PickupModel model =
        quorvantis::makePickupModel(makePickupModelTree({"CoinFace"}), "credits", categories, &coinFace);
    ASSERT_NE(nullptr, model.m_template);
    EXPECT_NE(nullptr, coinFace);
}

}  // namespace test_pickup_placement
