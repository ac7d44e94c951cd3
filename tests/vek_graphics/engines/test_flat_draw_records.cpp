// The 3D engine's flat draw records against its pass through the elements:
// two equal worlds on one recording device, one drawing flat, the other
// through the elements every frame, take the same changes between frames
// (moves, hiding, removal, re-parenting, material, texture, uniform, slice,
// attribute, light and settings changes); every device call with every
// value, the layer's environment and the light statuses must match, the
// objects compared by the order they first appear in.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/shapes/vek_i_cuboid_element_3d.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/engines/vek_test_graphics_engine_setup.h"
#include "vek_graphics/engines/vek_test_mesh_elements.h"

namespace test_flat_draw_records {

using namespace vek;
using namespace vek_test;

// Builds matched scenes, plays the same changes on both and compares text logs of what the device
// was told. A World owns one scene with its engines; a Step names one change, a function run on
// each world, and what the flat world should do about it. FlatDrawRecordsTest::step applies the
// change, draws the flat world, has a Transcript turn the device's calls into lines, clears the
// calls, and does the same for the other world. Both worlds share one recording device, so calls
// must be read and cleared between the two frames. The tests are mostly tables of steps, with
// counters of FlatDrawRecords3D checked beside the lines.
constexpr int kMeshes = 6;

// A scene of p_meshes meshes over two materials (the first with two texture
// nodes), the second mesh of two slices, the third with uniforms, the last
// one a child of the first; a cuboid (drawn through its element every
// frame), three lights; its own context, handler and engines.
struct World {
    // p_meshes must be at least 2: the last mesh goes under m_meshes[0], which has to be in the
    // list by then. Uniforms need a third mesh, and the tests reach for meshes, attributes and
    // lights by index, so changing the layout here changes what their steps mean.
    World(GraphicsContextSetup& p_setup, bool p_flat, int p_meshes = kMeshes)
        : m_context(p_setup.createContext()),
          m_handler(vek_createObject<IResourcesHandler>()),
          m_scene(vek_createObject<IScene3D<float>>()),
          m_geometry(vek_createObject<IGeometryEngine3D>()),
          m_engine(vek_createObject<IGraphicsEngine3D>())
    {
        // The local reference to the pack goes as soon as the handler's list has it. The category
        // pointers used further down stay valid because the pack holds the categories and the
        // handler holds the pack.
        IResourcesPack* pack = vek_createObject<IResourcesPack>();
        IResourcesCategory* textures = addCategory(pack, "Textures");
        IResourcesCategory* materials = addCategory(pack, "Materials");
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        for (int index = 0; index < 2; ++index) {
            IMaterial* material = vek_createObject<IMaterial>();
            // The count is 2 - index * 2, so material 0 gets two texture nodes and material 1 gets
            // none. Both entries of m_textures therefore belong to material 0, and a texture
            // change concerns the meshes drawn with that material.
            for (int slot = 0; slot < 2 - index * 2; ++slot) {
                IImageTexture2D* texture = vek_createObject<IImageTexture2D>();
                textures->pushBackResource(texture);
                texture->release();
                m_textures.push_back(texture);
                IImageTexture2DMaterialNode* node = vek_createObject<IImageTexture2DMaterialNode>();
                // The node names its texture by GUID, not by pointer, so the texture also has to
                // be in the handler's pack to be found.
                node->getMutableTexture().staticValue.setGUID(texture->getGUID());
                material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
                node->release();
            }
            materials->pushBackResource(material);
            material->release();
            m_materials.push_back(material);
        }
        IElement3D<float>* space = m_scene->getMutableSpace(0);
        for (int index = 0; index < p_meshes; ++index) {
            // Materials alternate: even meshes start on material 0, odd ones on material 1. Steps
            // that swap materials rely on this; attribute 3, for example, starts on material 1.
            IMeshGraphicsAttribute* attribute = newAttribute(m_materials[size_t(index % 2)]);
            if (index == 2) {
                attribute->insertMaterialUniform(0, vek_createVariableValueFloat(String("gain"), 2.0f));
            }
            // The index shapes the hull, so meshes do not all share the same points. Mesh 1 alone
            // asks for two slices, which the slice step needs.
            IMeshElement3D<float>* mesh = newMeshElement(quadHull(float(index)), attribute, index == 1 ? 2 : 1);
            attribute->release();
            mesh->getMutableTransform().position = Vector3<float>(float(index) * 3.0f, 0.0f, -5.0f);
            (index == p_meshes - 1 ? static_cast<IElement3D<float>*>(m_meshes[0]) : space)->pushBack(mesh);
            mesh->release();
            // The pointer is kept after release: the parent element holds the mesh from here on,
            // and the mesh holds its attribute.
            m_meshes.push_back(mesh);
            m_attributes.push_back(attribute);
        }
        m_cuboid = vek_createObject<ICuboidElement3D<float>>();
        m_cuboid->getMutableRoundedCuboid(0, 1)->width = 2;
        IMeshGraphicsAttribute* cuboidAttribute = newAttribute(m_materials[1]);
        m_cuboid->setGraphicsAttribute(0, cuboidAttribute);
        cuboidAttribute->release();
        space->pushBack(m_cuboid);
        m_cuboid->release();
        for (int index = 0; index < 3; ++index) {
            IElement3D<float>* element = vek_createObject<IElement3D<float>>();
            ElementLight3D light;
            light.type = VEK_LIGHT_TYPE_POINT;
            light.range = 10.0f + float(index);
            // One light of the three casts shadows, so the environment has shadowed and unshadowed
            // lights to compare. Ranges run 10, 11, 12, so that a mix-up of two lights shows in
            // the lines.
            light.castShadows = index == 0 ? 1 : 0;
            element->setLight(&light);
            element->getMutableTransform().position = Vector3<float>(float(index) * 4.0f, 3.0f, -2.0f);
            space->pushBack(element);
            element->release();
            m_lights.push_back(element);
        }
        m_geometry->setResourcesHandler(m_handler);
        m_geometry->setCurrentScene(m_scene);
        m_engine->setGraphicsContext(m_context);
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
        // Set before the first frame, and the one setting in which the two worlds differ.
        engine().m_flatDrawRecords = p_flat ? 1 : 0;
    }
    ~World()
    {
        // The engines go first, as they were given the scene and the handler. The four objects
        // released are those the constructor created itself; the context came from the setup and
        // is left to it.
        m_engine->release();
        m_geometry->release();
        m_scene->release();
        m_handler->release();
    }
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Returns a pointer without a reference of its own: the pack keeps the category, so the result
    // is good as long as the pack lives.
    static IResourcesCategory* addCategory(IResourcesPack* p_pack, const char* p_name)
    {
        IResourcesCategory* category = vek_createObject<IResourcesCategory>();
        category->setName(String(p_name));
        EXPECT_EQ(1, p_pack->insertCategory(category));
        category->release();
        return category;
    }

    // The caller gets the creating reference and has to release it once a mesh holds the
    // attribute. The material is stored by GUID, so it is looked up through the resources handler.
    static IMeshGraphicsAttribute* newAttribute(IMaterial* p_material)
    {
        IMeshGraphicsAttribute* attribute = vek_createObject<IMeshGraphicsAttribute>();
        GUIDReference<IMaterial> reference;
        reference.setGUID(p_material->getGUID());
        attribute->setMaterial(reference);
        return attribute;
    }

    // Needs the created engine to be a GraphicsEngine3D, as the cast's result is used without a
    // check. It opens the flat switch, the records and the settings to the tests.
    GraphicsEngine3D& engine() { return *dynamic_cast<GraphicsEngine3D*>(m_engine); }

    // The geometry engine's frame, then the graphics engine's with statuses
    // when asked; false without a layer.
    bool frame(bool p_statuses)
    {
        // Transforms are worked out before the graphics engine starts, so this frame draws the
        // positions a step has just set. The fixed time step keeps both worlds at the same time.
        if (m_geometry->beginIteration()) {
            m_geometry->updateTransforms(0.016);
            m_geometry->endIteration();
        }
        if (!m_engine->beginIteration()) {
            return false;
        }
        // Cleared even when no statuses are asked for; otherwise the lines of this frame would
        // repeat those of an earlier one.
        m_statuses.clear();
        IDraw3DRenderingLayer* layer = p_statuses ? m_engine->renderSceneLayer(0, 0, &m_statuses)
                                                  : m_engine->renderSceneLayer(0);
        // Ends the iteration before the layer is looked at, so a missing layer still leaves begin
        // and end paired.
        m_engine->endIteration();
        if (layer == nullptr) {
            return false;
        }
        layer->release();
        return true;
    }

    IGraphicsContext* m_context;
    IResourcesHandler* m_handler;
    IScene3D<float>* m_scene;
    IGeometryEngine3D* m_geometry;
    IGraphicsEngine3D* m_engine;
    // None of these lists holds references. An entry is good while the scene or the handler keeps
    // its object, so once a mesh has been given another attribute, or been removed, later steps
    // must leave the old entry alone.
    std::vector<IMaterial*> m_materials;
    std::vector<IImageTexture2D*> m_textures;
    std::vector<IMeshElement3D<float>*> m_meshes;
    std::vector<IMeshGraphicsAttribute*> m_attributes;
    ICuboidElement3D<float>* m_cuboid;
    std::vector<IElement3D<float>*> m_lights;
    Array<SceneLightStatus3D> m_statuses;
};

// Device calls, environment and statuses as text: objects and GUIDs by
// the order a world's frames first show them (an object the device made is
// new even where a freed one lay).
class Transcript {
public:
    // Numbers a pointer the first time it is seen. The worlds' objects lie at different addresses,
    // but if both transcripts meet theirs in the same order, each calls its first object #0, its
    // second #1, and the lines can be equal.
    std::string id(const void* p_pointer)
    {
        if (p_pointer == nullptr) {
            return "null";
        }
        auto it = m_ids.find(p_pointer);
        if (it == m_ids.end()) {
            it = m_ids.emplace(p_pointer, m_idsGiven++).first;
        }
        return "#" + std::to_string(it->second);
    }
    // For pointers to source data: whether there is one matters, while the address may differ
    // between the two passes.
    static std::string given(const void* p_pointer) { return p_pointer != nullptr ? "set" : "null"; }
    std::string guid(const GUID_t& p_guid)
    {
        // The raw bytes serve as the map's key. Each world's elements have GUIDs of their own, so
        // these too are compared by order of appearance. No GUID is ever forgotten, so the map's
        // size is a free number.
        std::string key(reinterpret_cast<const char*>(p_guid.m_bytes), sizeof p_guid.m_bytes);
        auto it = m_guids.find(key);
        if (it == m_guids.end()) {
            it = m_guids.emplace(key, m_guids.size()).first;
        }
        return "g" + std::to_string(it->second);
    }

    // Calls not in a frame's lines may have made objects.
    void forgetMade(const RecordingGraphicsDevice& p_device) { forgetMadeResults(p_device.m_calls, m_ids); }

    std::vector<std::string> frame(const RecordingGraphicsDevice& p_device, const World& p_world)
    {
        std::vector<std::string> lines;
        for (const RecordedCall& call : p_device.m_calls) {
            // Must come before the line is built: a result made at a reused address then gets a
            // new number in this very line, instead of the number of the freed object.
            forgetMadeResult(call, m_ids);
            // The bytes a call is given are compared, not their place.
            const std::string name = call.m_name;
            const bool dataCreate = name == "createDeviceVertexBuffer" || name == "createDeviceIndexBuffer" ||
                                    name == "createDeviceStorageBuffer";
            // Matches names ending in "SubData". The length test comes first, as size() - 7 would
            // wrap around for shorter names.
            const bool dataUpdate = name.size() > 7 && name.compare(name.size() - 7, 7, "SubData") == 0;
            std::ostringstream out;
            // Nine significant digits tell any two different floats apart; the default of six
            // could print two close matrices alike.
            out.precision(9);
            out << call.m_name << (call.m_refused ? " refused" : "") << " b3=" << id(call.m_buffer3D)
                << " o=" << (dataCreate ? given(call.m_object) : id(call.m_object))
                << " o2=" << (dataUpdate ? given(call.m_object2) : id(call.m_object2)) << " r=" << id(call.m_result)
                << " vb=" << id(call.m_vertexBuffer) << " ib=" << id(call.m_indexBuffer)
                << " m=" << id(call.m_material) << " u=" << id(call.m_uniformBuffer)
                << " s=" << id(call.m_storageBuffer) << " t=" << id(call.m_transformPointer)
                << " bp=" << id(call.m_boundsPointer) << " first=" << call.m_first << " count=" << call.m_count
                << " rect=" << call.m_rect.x << "," << call.m_rect.y << "," << call.m_rect.width << ","
                << call.m_rect.height << " value=" << call.m_value << " flag=" << call.m_flag;
            for (float v : call.m_transform3D.v) {
                out << " " << v;
            }
            // The box is written when the call had bounds, so whatever an unbounded call leaves in
            // the field cannot make lines differ.
            if (call.m_boundsPointer != nullptr) {
                out << " box=" << call.m_bounds.x << "," << call.m_bounds.y << "," << call.m_bounds.z << ":"
                    << call.m_bounds.width << "," << call.m_bounds.height << "," << call.m_bounds.depth;
            }
            // Size and hash stand for the contents, which keeps the lines short when a comparison
            // fails. The device has to keep the bytes for this, which the fixture switches on.
            out << " bytes=" << std::string(call.m_bytes.begin(), call.m_bytes.end()).size() << ":"
                << std::hash<std::string>()(std::string(call.m_bytes.begin(), call.m_bytes.end()));
            lines.push_back(out.str());
        }
        // Holds the latest environment given to the shared device, so this has to run before the
        // other world draws.
        const Draw3DEnvironment& environment = p_device.m_lastEnvironment3D;
        std::ostringstream env;
        env.precision(9);
        env << "environment lights=" << environment.m_lights.getSize() << " shadows=" << environment.m_shadows.getSize()
            << " enabled=" << int(environment.m_sceneLightsEnabled);
        for (size_t index = 0; index < environment.m_lights.getSize(); ++index) {
            const Draw3DLight& light = environment.m_lights.m_data[index];
            env << " (" << light.m_type << " " << light.m_range << " " << light.m_position.x << ","
                << light.m_position.y << "," << light.m_position.z << " " << int(light.m_castShadows) << ")";
        }
        lines.push_back(env.str());
        for (size_t index = 0; index < p_world.m_statuses.getSize(); ++index) {
            const SceneLightStatus3D& status = p_world.m_statuses.m_data[index];
            std::ostringstream line;
            line.precision(9);
            line << "status " << guid(status.elementGUID) << " " << status.position.x << "," << status.position.y
                 << "," << status.position.z << " active=" << int(status.active)
                 << " views=" << status.shadowViewCount;
            lines.push_back(line.str());
        }
        return lines;
    }

private:
    // Numbers come from m_idsGiven and not from this map's size: with #0 to #4 given and one
    // forgotten, the size would be 4 and hand out #4 a second time.
    std::map<const void*, size_t> m_ids;
    // Ids given so far (forgotten ones too).
    size_t m_idsGiven = 0;
    std::map<std::string, size_t> m_guids;
};

// Filled in as an aggregate, so the order of the fields is the order of the values in every step
// table.
struct Step {
    const char* m_name;
    bool m_statuses;
    // Drawn flat in the flat world: nothing but record matrices changed.
    bool m_flat;
    // Called once for each world, so it must reach objects through its argument and do the same
    // each time. Anything it captures is shared by both calls.
    std::function<void(World&)> m_change;
    // When set: the flat world redoes this many records, with no capture.
    int m_redone = -1;
};

// Both worlds on one device; each step changes both the same way, then
// draws a frame in each and compares.
class FlatDrawRecordsTest : public testing::Test {
protected:
    // m_resources has to stay declared before the worlds: their constructors use its setup, and
    // members destroyed in reverse order let the worlds go first.
    explicit FlatDrawRecordsTest(int p_meshes = kMeshes)
        : m_flat(m_resources.m_setup, true, p_meshes), m_walked(m_resources.m_setup, false, p_meshes)
    {
        m_resources.device().m_keepBytes = true;
    }

    // True when the flat world's records stand for its scene after the
    // geometry engine's frame (run in both worlds).
    bool flatRecordsCurrent()
    {
        // Both worlds take this extra geometry frame, although the answer concerns the flat one;
        // otherwise one geometry engine would be a frame ahead of the other.
        for (World* world : {&m_flat, &m_walked}) {
            world->m_geometry->beginIteration();
            world->m_geometry->updateTransforms(0.016);
            world->m_geometry->endIteration();
        }
        GraphicsEngine3D& engine = m_flat.engine();
        // Asks with the same things a capture depends on: the unfolded elements, the context, the
        // handler and the shadow map size.
        return engine.m_flatRecords.isCurrent(m_flat.m_scene->getScene3DReserved()->getUnfoldedData().m_elements,
                                              m_flat.m_context, m_flat.m_handler, engine.m_settings.shadowMapSize);
    }

    void step(const Step& p_step)
    {
        SCOPED_TRACE(p_step.m_name);
        // Both changes come before either frame. Objects they make on the device are then
        // forgotten by both transcripts, since a new object may lie at an address either of them
        // has already numbered.
        p_step.m_change(m_flat);
        p_step.m_change(m_walked);
        if (p_step.m_flat) {
            EXPECT_TRUE(flatRecordsCurrent());
        }
        // The changes' calls (each frame's are cleared after it).
        RecordingGraphicsDevice& device = m_resources.device();
        m_flatTranscript.forgetMade(device);
        m_walkedTranscript.forgetMade(device);
        device.clearCalls();
        const FlatDrawRecords3D& records = m_flat.engine().m_flatRecords;
        // Read after the change and before the frame, so the differences below are the work of
        // this one frame.
        const uint64_t captures = records.getCaptures();
        const uint64_t redone = records.getRedoneRecords();
        ASSERT_TRUE(m_flat.frame(p_step.m_statuses));
        // A negative count leaves the way the frame was drawn open and checks its calls alone.
        // Otherwise the frame may not capture, and exactly m_redone records must be redone: 0
        // means that none was touched.
        if (p_step.m_redone >= 0) {
            EXPECT_EQ(captures, records.getCaptures());
            EXPECT_EQ(uint64_t(p_step.m_redone), records.getRedoneRecords() - redone);
        }
        // The flat calls become text before they are cleared. The other transcript is then told to
        // forget what this frame made, as the device is shared; the same happens the other way
        // round after the second frame.
        const std::vector<std::string> flatLines = m_flatTranscript.frame(device, m_flat);
        m_walkedTranscript.forgetMade(device);
        device.clearCalls();
        ASSERT_TRUE(m_walked.frame(p_step.m_statuses));
        const std::vector<std::string> walkedLines = m_walkedTranscript.frame(device, m_walked);
        m_flatTranscript.forgetMade(device);
        device.clearCalls();
        EXPECT_EQ(walkedLines, flatLines);
        // The environment line is there even for a frame without device calls, so two empty frames
        // would compare equal. More than one line shows that something was recorded.
        EXPECT_GT(flatLines.size(), 1u);
    }

    GraphicsEngineResources m_resources;
    World m_flat;
    World m_walked;
    Transcript m_flatTranscript;
    Transcript m_walkedTranscript;
};

// Every change is followed by an unchanged frame, which draws flat again.
TEST_F(FlatDrawRecordsTest, FlatAndElementPassesMakeTheSameCalls)
{
    const std::vector<Step> steps = {
        {"first frame", false, false, [](World&) {}},
        {"unchanged", false, true, [](World&) {}},
        {"unchanged with statuses", true, true, [](World&) {}},
        {"moved", false, true,
         [](World& p_world) { p_world.m_meshes[0]->getMutableTransform().position.x += 1.5f; }},
        {"depth cleared after", false, true, [](World& p_world) { p_world.m_meshes[3]->setClearDepthBuffer(1); }},
        {"hidden", false, false, [](World& p_world) { p_world.m_meshes[1]->setVisible(0); }},
        {"hidden, unchanged", false, true, [](World&) {}},
        {"shown", false, false, [](World& p_world) { p_world.m_meshes[1]->setVisible(1); }},
        {"light hidden", true, false, [](World& p_world) { p_world.m_lights[0]->setVisible(0); }},
        {"light changed", true, false,
         [](World& p_world) {
             // Works on a copy and hands it back through setLight, so the element is told of the
             // change.
             ElementLight3D light = *p_world.m_lights[1]->getLight();
             light.range = 3.0f;
             p_world.m_lights[1]->setLight(&light);
         }},
        {"material changed", false, false,
         [](World& p_world) {
             GUIDReference<IMaterial> reference;
             reference.setGUID(p_world.m_materials[0]->getGUID());
             p_world.m_attributes[3]->setMaterial(reference);
         }},
        {"texture changed", false, false, [](World& p_world) { p_world.m_textures[1]->setChanged(1); }},
        {"uniforms changed", false, false,
         [](World& p_world) { p_world.m_attributes[2]->getMutableMaterialUniforms(0)->setChanged(1); }},
        {"uniform value set", false, false,
         [](World& p_world) { p_world.m_attributes[2]->getMaterialUniform(0)->setValueFloat(4.0f); }},
        {"slice changed", false, false,
         [](World& p_world) {
             // Slice 1 exists on this mesh alone. Both flags are set by hand, as no points are
             // changed here.
             IMeshSlice3D<float>* slice =
                 dynamic_cast<IMeshSlice3D<float>*>(p_world.m_meshes[1]->getMutableSlices(0)->get(1));
             slice->setVertexBufferChanged(1);
             slice->setChanged(1);
         }},
        {"attribute replaced", false, false,
         [](World& p_world) { p_world.m_meshes[4]->setGraphicsAttribute(0, p_world.m_attributes[0]); }},
        {"primitive reshaped", false, false,
         [](World& p_world) { p_world.m_cuboid->getMutableRoundedCuboid(0, 1)->width = 3; }},
        {"re-parented", false, false,
         [](World& p_world) {
             // The added reference keeps the mesh alive between remove and pushBack, when no
             // parent holds it; the scene's may have been the last one.
             IMeshElement3D<float>* mesh = p_world.m_meshes[2];
             mesh->addRef();
             p_world.m_scene->getMutableSpace(0)->remove(mesh);
             p_world.m_meshes[3]->pushBack(mesh);
             mesh->release();
         }},
        {"removed", false, false,
         [](World& p_world) { p_world.m_scene->getMutableSpace(0)->remove(p_world.m_meshes[4]); }},
        {"removed, unchanged", true, true, [](World&) {}},
        {"shadow map size", false, false,
         [](World& p_world) {
             // The shadow map size is one of the values the records are checked against, so a new
             // one must make them out of date.
             GraphicsEngine3DSettings settings = *p_world.m_engine->getSettings();
             settings.shadowMapSize = 0;
             p_world.m_engine->setSettings(settings);
         }},
        {"without shadows, unchanged", false, true, [](World&) {}},
    };
    for (const Step& change : steps) {
        step(change);
        if (!change.m_flat) {
            // A step expected to change the records is followed by one that does nothing and must
            // find them current, which shows that the changed frame left usable records behind.
            step({change.m_name, change.m_statuses, true, [](World&) {}});
        }
    }
    // The flat world drew most records from its records.
    size_t flatRecords = 0;
    // Equal calls alone would also come from a flat world that went through the elements each
    // time. Counting the records marked flat rules that out.
    for (size_t index = 0; index < m_flat.engine().m_flatRecords.getRecords().getSize(); ++index) {
        flatRecords += m_flat.engine().m_flatRecords.getRecords().m_data[index].m_flat;
    }
    EXPECT_GE(flatRecords, 6u);
}

// Records that differ before every frame are captured three times, then no
// more for a while; the calls stay the same, and flat frames come back.
TEST_F(FlatDrawRecordsTest, ChangesEveryFramePauseCapturing)
{
    step({"first frame", false, false, [](World&) {}});
    step({"unchanged", false, true, [](World&) {}});
    // The first element of the space moved to its end: other records.
    auto flicker = [](World& p_world) {
        IElement3D<float>* space = p_world.m_scene->getMutableSpace(0);
        // Takes the first child of the space, so each call rotates the order by one: A, B, C
        // becomes B, C, A. The elements stay the same and their order alone differs.
        IElement3D<float>* first = dynamic_cast<IElement3D<float>*>(*space->getNodes()->begin());
        first->addRef();
        space->remove(first);
        space->pushBack(first);
        first->release();
    };
    // The bound is inclusive, so there is one flicker more than the constant. Capturing must still
    // be on before each of them and paused after the last.
    for (uint32_t frame = 0; frame <= FlatDrawRecords3D::kUnusedCapturesBeforePause; ++frame) {
        EXPECT_FALSE(m_flat.engine().m_flatRecords.isPaused());
        step({"flicker", true, false, flicker});
    }
    EXPECT_TRUE(m_flat.engine().m_flatRecords.isPaused());
    for (uint32_t frame = 0; frame < FlatDrawRecords3D::kPausedFrames; ++frame) {
        // Nothing changes in these frames, yet the records must stay out of date after every one
        // of them, the last included: the pause is counted in frames and does not end early
        // because the scene is quiet.
        step({"paused", false, false, [](World&) {}});
        EXPECT_FALSE(flatRecordsCurrent());
    }
    // The first frame after the pause captures, and the next one can draw from it.
    step({"captured again", false, false, [](World&) {}});
    step({"unchanged", true, true, [](World&) {}});
}

// While every capture goes unused, each pause is twice as long as the one
// before; a flat frame brings the first length back.
TEST_F(FlatDrawRecordsTest, PausesGrowWhileCapturesGoUnused)
{
    step({"first frame", false, false, [](World&) {}});
    // Marks the uniforms as changed without a new value, which is enough to keep a frame from
    // being drawn from the records as they stand.
    auto flicker = [](World& p_world) { p_world.m_attributes[2]->getMutableMaterialUniforms(0)->setChanged(1); };
    const FlatDrawRecords3D& records = m_flat.engine().m_flatRecords;
    // Flickers until capturing pauses, then counts the frames until it resumes. The scene goes on
    // changing during the pause, so no capture gets used between two calls.
    auto pauseLength = [&]() {
        uint32_t frames = 0;
        while (!records.isPaused()) {
            step({"flicker until paused", false, false, flicker});
        }
        while (records.isPaused()) {
            step({"flicker while paused", false, false, flicker});
            ++frames;
        }
        return frames;
    };
    // Were the constant 10, the three measured pauses would be 10, 20 and 10. The two quiet steps
    // before the third capture and then draw flat, and that used capture is what resets the
    // length.
    EXPECT_EQ(FlatDrawRecords3D::kPausedFrames, pauseLength());
    EXPECT_EQ(2 * FlatDrawRecords3D::kPausedFrames, pauseLength());
    step({"captured", false, false, [](World&) {}});
    step({"unchanged", false, true, [](World&) {}});
    EXPECT_EQ(FlatDrawRecords3D::kPausedFrames, pauseLength());
}

// The level's stage: a mesh that hands out its hull and slices every frame.
void handOutStage(World& p_world, IMeshElement3D<float>* p_mesh, float p_lift)
{
    // Both are asked for before the early return: handing them out counts as a change in itself,
    // and a lift of 0 tests just that, with one record expected to be redone.
    PolygonHull3D<float>* hull = p_mesh->getMutablePolygonHull3D(0, 1);
    IArrayOfObjects* slices = p_mesh->getMutableSlices(0);
    (void)p_world;
    if (p_lift == 0.0f) {
        return;
    }
    // The lift adds to the point's present height, so repeated calls pile up. Moving the point
    // does not mark the slice, hence the two flags after it.
    hull->points.m_data[0].z += p_lift;
    IMeshSlice3D<float>* slice = dynamic_cast<IMeshSlice3D<float>*>(slices->get(0));
    slice->setVertexBufferChanged(1);
    slice->setChanged(1);
}

// The GUID need not name a material: one step passes a texture's GUID to get an attribute whose
// material cannot be found.
void setMaterial(IMeshGraphicsAttribute* p_attribute, const GUID_t& p_guid)
{
    GUIDReference<IMaterial> reference;
    reference.setGUID(p_guid);
    p_attribute->setMaterial(reference);
}

// Gives meshes 0 to 23, with 23 the child of mesh 0. The steps use indexes up to 21, so a smaller
// number would break them or make one of their meshes the child.
constexpr int kManyMeshes = 24;

// The same fixture and steps over larger worlds, where a change to one mesh leaves many records
// untouched.
class ManyFlatDrawRecordsTest : public FlatDrawRecordsTest {
protected:
    ManyFlatDrawRecordsTest() : FlatDrawRecordsTest(kManyMeshes) {}
};

// A change of one element, slice or attribute redoes only the records
// watching it, at their place among the flat ones (an attribute may let go
// of the uniforms, device material or textures the frames poll: the polls
// read the other records' objects); every other change still goes through
// the elements.
TEST_F(ManyFlatDrawRecordsTest, ChangesRedoOnlyTheirRecords)
{
    // The number closing a step is how many records the flat world must redo; steps without one
    // may go through the elements. Hiding mesh 0 counts 2, for itself and its child, mesh 23. The
    // steps build on each other, so their order matters.
    const std::vector<Step> steps = {
        {"first frame", false, false, [](World&) {}},
        {"one hull reshaped", false, false,
         [](World& p_world) { handOutStage(p_world, p_world.m_meshes[7], 0.5f); }, 1},
        {"one material changed", false, false,
         [](World& p_world) { setMaterial(p_world.m_attributes[9], p_world.m_materials[0]->getGUID()); }, 1},
        {"one attribute replaced", false, false,
         [](World& p_world) { p_world.m_meshes[10]->setGraphicsAttribute(0, p_world.m_attributes[9]); }, 1},
        {"one light changed", true, false,
         [](World& p_world) {
             ElementLight3D light = *p_world.m_lights[1]->getLight();
             light.range = 4.0f;
             p_world.m_lights[1]->setLight(&light);
         },
         1},
        {"a light added to a mesh", true, false,
         [](World& p_world) {
             ElementLight3D light;
             light.type = VEK_LIGHT_TYPE_POINT;
             light.range = 6.0f;
             p_world.m_meshes[12]->setLight(&light);
         },
         1},
        {"parent hidden: its child too", false, false, [](World& p_world) { p_world.m_meshes[0]->setVisible(0); },
         2},
        {"parent shown", false, false, [](World& p_world) { p_world.m_meshes[0]->setVisible(1); }, 2},
        {"several in one frame", true, false,
         [](World& p_world) {
             // Four records: mesh 3 hidden, mesh 11 reshaped, mesh 17 with another attribute, and
             // light 2. Mesh 20 is moved as well but not counted, as a move changes matrices and
             // needs no redoing.
             p_world.m_meshes[3]->setVisible(0);
             handOutStage(p_world, p_world.m_meshes[11], -0.25f);
             p_world.m_meshes[17]->setGraphicsAttribute(0, p_world.m_attributes[16]);
             ElementLight3D light = *p_world.m_lights[2]->getLight();
             light.intensity = 3.0f;
             p_world.m_lights[2]->setLight(&light);
             p_world.m_meshes[20]->getMutableTransform().position.y += 1.0f;
         },
         4},
        {"attribute shared", false, false,
         [](World& p_world) { p_world.m_meshes[5]->setGraphicsAttribute(0, p_world.m_attributes[8]); }, 1},
        {"shared attribute changed", false, false,
         [](World& p_world) { setMaterial(p_world.m_attributes[8], p_world.m_materials[1]->getGUID()); }, 2},
        {"a colour added to a shared attribute", false, false,
         [](World& p_world) {
             // Attribute 8 has served meshes 5 and 8 since the sharing step, so each change to it
             // redoes two records.
             p_world.m_attributes[8]->insertMaterialUniform(
                 0, vek_createVariableValueColorRGBAFloat(String("tint"), ColorRGBA<float>(1.0f, 0.5f, 0.25f, 1.0f)));
         },
         2},
        {"the shared colour set", false, false,
         [](World& p_world) {
             // Uniform 0 is the tint added in the step before, so these two steps cannot be
             // swapped.
             p_world.m_attributes[8]->getMaterialUniform(0)->setValueColorRGBAFloat(
                 ColorRGBA<float>(0.0f, 0.5f, 1.0f, 0.5f));
         },
         2},
        {"one colour added", false, false,
         [](World& p_world) {
             p_world.m_attributes[6]->insertMaterialUniform(
                 0, vek_createVariableValueColorRGBAFloat(String("tint"), ColorRGBA<float>(0.2f, 0.4f, 0.6f, 1.0f)));
         },
         1},
        {"one colour set", false, false,
         [](World& p_world) {
             p_world.m_attributes[6]->getMaterialUniform(0)->setValueColorRGBAFloat(
                 ColorRGBA<float>(0.9f, 0.1f, 0.1f, 1.0f));
         },
         1},
        {"colours set and a material changed, two attributes", false, false,
         [](World& p_world) {
             // Three attributes change, each used by one mesh, which gives the count of 3: a
             // colour on 6, the gain on 2 that the constructor added, and the material of 18.
             p_world.m_attributes[6]->getMaterialUniform(0)->setValueColorRGBAFloat(
                 ColorRGBA<float>(0.5f, 0.5f, 0.5f, 1.0f));
             p_world.m_attributes[2]->getMaterialUniform(0)->setValueFloat(3.0f);
             setMaterial(p_world.m_attributes[18], p_world.m_materials[1]->getGUID());
         },
         3},
        {"one colour set, a texture of its material changed", false, false,
         [](World& p_world) {
             // Attribute 6 is on material 0, which owns texture 1. The colour alone would redo one
             // record; the texture change beside it is why no count is given.
             p_world.m_attributes[6]->getMaterialUniform(0)->setValueColorRGBAFloat(
                 ColorRGBA<float>(0.3f, 0.3f, 0.3f, 1.0f));
             p_world.m_textures[1]->setChanged(1);
         }},
        {"uniforms let go, then changed by their last holder", false, false,
         [](World& p_world) {
             // Takes a reference of its own, released at the end, so the uniforms outlive the
             // attribute's hold and can still be changed. One record is redone for the attribute;
             // the changed uniforms, no longer part of it, must not add to that.
             IUniformBuffer* uniforms = p_world.m_attributes[6]->getMutableMaterialUniforms(1);
             p_world.m_attributes[6]->clearMaterialUniforms();
             uniforms->setChanged(1);
             uniforms->release();
         },
         1},
        {"a slot texture set", false, false,
         [](World& p_world) {
             // A slot texture is set on the attribute itself and is separate from the textures of
             // its material. The step after this one changes that texture and gives no count.
             ObjectGUIDReference texture;
             texture.setGUID(p_world.m_textures[0]->getGUID());
             p_world.m_attributes[4]->setTextureSlot(0, texture);
         },
         1},
        {"the slot texture changed", false, false, [](World& p_world) { p_world.m_textures[0]->setChanged(1); }},
        {"the slot textures let go", false, false,
         [](World& p_world) { p_world.m_attributes[4]->clearTextureSlots(); }, 1},
        {"a device material let go", false, false,
         [](World& p_world) { p_world.m_attributes[11]->setDeviceMaterial(nullptr); }, 1},
        {"the uniforms of a shared attribute let go", false, false,
         [](World& p_world) { p_world.m_attributes[8]->clearMaterialUniforms(); }, 2},
        {"slices handed out unchanged", false, false,
         [](World& p_world) { handOutStage(p_world, p_world.m_meshes[14], 0.0f); }, 1},
        {"material not found", false, false,
         [](World& p_world) { setMaterial(p_world.m_attributes[15], p_world.m_textures[0]->getGUID()); }, 1},
        {"material found again", false, false,
         [](World& p_world) { setMaterial(p_world.m_attributes[15], p_world.m_materials[1]->getGUID()); }},
        {"texture changed", false, false, [](World& p_world) { p_world.m_textures[1]->setChanged(1); }},
        {"uniforms let go", false, false, [](World& p_world) { p_world.m_attributes[2]->clearMaterialUniforms(); },
         1},
        {"re-parented", false, false,
         [](World& p_world) {
             // Mesh 13 moves under mesh 2, which shifts its place among the elements. The next
             // step reshapes it and expects a single redone record, so the record must be found at
             // its new place.
             IMeshElement3D<float>* mesh = p_world.m_meshes[13];
             mesh->addRef();
             p_world.m_scene->getMutableSpace(0)->remove(mesh);
             p_world.m_meshes[2]->pushBack(mesh);
             mesh->release();
         }},
        {"re-parented one reshaped", false, false,
         [](World& p_world) { handOutStage(p_world, p_world.m_meshes[13], 0.5f); }, 1},
        {"removed", false, false,
         [](World& p_world) { p_world.m_scene->getMutableSpace(0)->remove(p_world.m_meshes[19]); }},
        {"one hull reshaped after removal", false, false,
         [](World& p_world) { handOutStage(p_world, p_world.m_meshes[21], 0.5f); }, 1},
    };
    for (const Step& change : steps) {
        step(change);
        if (!change.m_flat) {
            // The quiet frame may neither capture nor redo anything, whatever the change was.
            // After a change with a count, the records must also be current before that frame is
            // drawn.
            step({change.m_name, change.m_statuses, change.m_redone >= 0, [](World&) {}, 0});
        }
    }
}

// Attribute changes with the polled lists filtered and built again: the
// same calls, the same records redone.
TEST_F(ManyFlatDrawRecordsTest, AttributeChangesPollTheOtherRecordsEitherWay)
{
    // Both rounds run on the same worlds, so the second starts from the scene the first left. The
    // casts give the list a single element type, which the loop needs.
    for (size_t mostSkipped : {size_t(FlatDrawRecords3D::kMostSkippedItems), size_t(0)}) {
        SCOPED_TRACE(mostSkipped);
        // Set on the flat world alone; the other draws through its elements and serves as the
        // measure.
        m_flat.engine().m_flatRecords.setMostSkippedItems(mostSkipped);
        // Gives each round its own colours, 0.25 first and 0.75 second, so the second does not
        // just repeat the values of the first.
        const float shade = mostSkipped == 0 ? 0.75f : 0.25f;
        // Attribute 8 is on material 0 from the start, so the material step sets the GUID it
        // already has, and both records are still expected to be redone.
        const std::vector<Step> steps = {
            {"first frame", false, false, [](World&) {}},
            {"attribute shared", false, false,
             [](World& p_world) { p_world.m_meshes[5]->setGraphicsAttribute(0, p_world.m_attributes[8]); }, 1},
            {"a colour added to the shared attribute", false, false,
             [shade](World& p_world) {
                 p_world.m_attributes[8]->insertMaterialUniform(
                     0, vek_createVariableValueColorRGBAFloat(String("tint"), ColorRGBA<float>(shade, 0.5f, 1.0f, 1.0f)));
             },
             2},
            {"its material changed", false, false,
             [](World& p_world) { setMaterial(p_world.m_attributes[8], p_world.m_materials[0]->getGUID()); }, 2},
            {"a colour set, a texture of its material changed", false, false,
             [shade](World& p_world) {
                 // Both things change before one frame: the shared tint, and a texture of the
                 // material that attribute 8 uses. No count is given, as with the similar step of
                 // the test above.
                 p_world.m_attributes[8]->getMaterialUniform(0)->setValueColorRGBAFloat(
                     ColorRGBA<float>(shade, shade, 0.0f, 1.0f));
                 p_world.m_textures[0]->setChanged(1);
             }},
            {"its uniforms let go, then changed by their last holder", false, false,
             [](World& p_world) {
                 IUniformBuffer* uniforms = p_world.m_attributes[8]->getMutableMaterialUniforms(1);
                 p_world.m_attributes[8]->clearMaterialUniforms();
                 uniforms->setChanged(1);
                 uniforms->release();
             },
             2},
            {"a slot texture set", false, false,
             [](World& p_world) {
                 ObjectGUIDReference texture;
                 texture.setGUID(p_world.m_textures[1]->getGUID());
                 p_world.m_attributes[4]->setTextureSlot(0, texture);
             },
             1},
            {"the attribute unshared", false, false,
             [](World& p_world) {
                 // Gives mesh 5 an attribute that it alone holds after the release. This also
                 // undoes the sharing, so that the first change of the next round is a real one
                 // again.
                 IMeshGraphicsAttribute* attribute = World::newAttribute(p_world.m_materials[1]);
                 p_world.m_meshes[5]->setGraphicsAttribute(0, attribute);
                 attribute->release();
             },
             1},
        };
        for (const Step& change : steps) {
            step(change);
            if (!change.m_flat) {
                step({change.m_name, change.m_statuses, change.m_redone >= 0, [](World&) {}, 0});
            }
        }
    }
}

// The stage handed out before every frame: its record alone is redone each
// frame, the others stay flat, and capturing never pauses.
TEST_F(ManyFlatDrawRecordsTest, StageHandedOutEveryFrameKeepsTheRestFlat)
{
    step({"first frame", false, false, [](World&) {}});
    step({"unchanged", false, true, [](World&) {}, 0});
    // Runs for four times as many frames as the unused captures that bring a pause, so a stage
    // that cost a capture each frame would be noticed. Even frames lift a point, odd ones hand out
    // the hull unchanged; each must redo one record. Statuses are asked for every third frame.
    for (uint32_t frame = 0; frame < 4 * FlatDrawRecords3D::kUnusedCapturesBeforePause; ++frame) {
        step({"stage", frame % 3 == 0, false,
              [frame](World& p_world) { handOutStage(p_world, p_world.m_meshes[6], frame % 2 == 0 ? 0.125f : 0.0f); },
              1});
        EXPECT_FALSE(m_flat.engine().m_flatRecords.isPaused());
    }
    step({"unchanged", true, true, [](World&) {}, 0});
    size_t flatRecords = 0;
    for (size_t index = 0; index < m_flat.engine().m_flatRecords.getRecords().getSize(); ++index) {
        flatRecords += m_flat.engine().m_flatRecords.getRecords().m_data[index].m_flat;
    }
    // At least one flat record for each of the 24 meshes, the stage included, although it was
    // handed out before almost every frame.
    EXPECT_GE(flatRecords, size_t(kManyMeshes));
}

}  // namespace test_flat_draw_records
