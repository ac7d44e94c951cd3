// Scenes drawn by the 3D graphics engine on the real device, built as the
// game builds them: elements in a scene's space, materials and textures in
// the resources handler's categories, the geometry engine's frame, then
// renderSceneLayer and the frame through the graphics context. Points of
// the capture and of the window (XGetImage) are checked against colours
// the test computes; the actual picture is written on a failure.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/materials/vek_i_mesh_graphics_attribute.h"
#include "vek_common/materials/vek_i_texture_graphics_attribute.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_light_volume_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_bone_binding_3d.h"
#include "vek_common/shapes/vek_i_cuboid_element_3d.h"
#include "vek_common/shapes/vek_i_sphere_element_3d.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_graphics/engines/vek_graphics_engine_3d.h"
#include "vek_graphics/engines/vek_test_mesh_elements.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_vertex_buffer.h"
#include "vek_graphics/context/vek_test_device_pixels_3d.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_draw_2d_pixels.h"

namespace test_vulkan_pixels_engine_3d {

using namespace vek;
using vek_test::PixelPicture;

// The regions of the buffer copies of the device, written down and passed
// on while installed.
struct CopyHook {
    // Doubles as the installed flag: null means the device's table holds its own entry point, and
    // TearDown restores the table only when this is set.
    PFN_vkCmdCopyBuffer m_next = nullptr;
    // One entry per copied region, paired with its destination buffer so that a test can pick out
    // the copies into one vertex buffer.
    std::vector<std::pair<VkBuffer, VkBufferCopy>> m_copies;
};

// A Vulkan entry point is a plain function pointer with no room for user data, so the hook's state
// has to be reachable from a free function. It outlives a single test, which is why TearDown
// resets it.
CopyHook& copyHook()
{
    static CopyHook s_hook;
    return s_hook;
}

// The signature and VKAPI_CALL have to match PFN_vkCmdCopyBuffer exactly, since the device calls
// this through its function table.
void VKAPI_CALL hookedCopyBuffer(VkCommandBuffer p_commandBuffer, VkBuffer p_source, VkBuffer p_destination,
                                 uint32_t p_count, const VkBufferCopy* p_regions)
{
    // One call may carry several regions. Each is written down separately, so the size of m_copies
    // counts regions and not calls.
    for (uint32_t index = 0; index < p_count; ++index) {
        copyHook().m_copies.emplace_back(p_destination, p_regions[index]);
    }
    // The copy still has to be recorded in the command buffer; without this the frame would be
    // drawn from stale vertex data.
    copyHook().m_next(p_commandBuffer, p_source, p_destination, p_count, p_regions);
}

// Gives each test a fresh resources handler, scene, geometry engine and graphics engine on the
// shared device. A test fills the scene, calls frame() to draw it, readBack() to fetch the two
// pictures, then shows() to compare points. The camera lives in m_environment and reaches the
// geometry engine through setCamera().
class VulkanEnginePixels3D : public vek_test::DevicePixels3DTest {
protected:
    // The tests share one window, device and context.
    bool keepsDevice() const override { return true; }

    void SetUp() override
    {
        DevicePixels3DTest::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be tested here. The object pointers then stay null and TearDown leaves them alone.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        ApplicationData* data = m_x11->get();
        data->m_engineInitialize = &engineInitialize;
        // The initialiser is stored just before this call, and the engine objects are created
        // after it. A failure ends SetUp with the pointers below still null.
        ASSERT_EQ(1, data->engineInitialize()) << pixelsLogText();
        m_handler = vek_createObject<IResourcesHandler>();
        IResourcesPack* pack = vek_createObject<IResourcesPack>();
        for (const char* name : {"Textures", "Materials", "Templates"}) {
            IResourcesCategory* category = vek_createObject<IResourcesCategory>();
            category->setName(String(name));
            pack->insertCategory(category);
            // The pack holds its own reference to the category, which is how findCategory below
            // can still return it after this release.
            category->release();
        }
        // Borrowed pointers: they are not released in TearDown and stay usable as long as the
        // handler keeps the pack.
        m_textures = pack->findCategory(0, String("Textures"));
        m_materials = pack->findCategory(0, String("Materials"));
        m_templates = pack->findCategory(0, String("Templates"));
        m_handler->getMutableResourcesPacks(0)->pushBack(pack);
        pack->release();
        m_scene = vek_createObject<IScene3D<float>>();
        m_geometry = vek_createObject<IGeometryEngine3D>();
        // Both engines get the same handler and scene, so the transforms the geometry engine
        // updates belong to the elements the graphics engine draws.
        m_geometry->setResourcesHandler(m_handler);
        m_geometry->setCurrentScene(m_scene);
        m_engine = vek_createObject<IGraphicsEngine3D>();
        m_engine->setGraphicsContext(m_context);
        m_engine->setResourcesHandler(m_handler);
        m_engine->setCurrentScene(m_scene);
        // The camera at the origin looking down -Z.
        m_environment.m_worldViewMatrix.setIdentity();
        m_environment.m_projectionMatrix = vek_test::perspectiveProjection(45.0f, 0.1f, 100.0f);
        // The geometry engine takes its matrices through setters, so filling m_environment has no
        // effect on it until this call.
        setCamera();
    }

    void TearDown() override
    {
        // The device is kept for the next test, so a hook left in its table would go on recording
        // there. Assigning a new CopyHook clears both the saved pointer and the list.
        if (copyHook().m_next != nullptr) {
            vulkanDevice()->m_vk.vkCmdCopyBuffer = copyHook().m_next;
            copyHook() = CopyHook();
        }
        // m_engine is the last of the four to be created, so a non-null value means the other
        // three exist as well.
        if (m_engine != nullptr) {
            m_engine->release();
            m_geometry->release();
            m_scene->release();
            m_handler->release();
        }
        // The base class goes last, so the engine and its scene are released before the base tears
        // down what it set up.
        DevicePixels3DTest::TearDown();
    }

    // Gives null when the device is of another class. The test that installs the hook asserts the
    // result first, and TearDown uses it just when that hook is in place.
    VulkanGraphicsDevice* vulkanDevice() { return dynamic_cast<VulkanGraphicsDevice*>(m_device); }

    // Hands the matrices of m_environment to the geometry engine. Call it after any change to
    // them: shows() projects points with m_environment while the frame uses the geometry engine's
    // matrices, and the two must agree.
    void setCamera()
    {
        Matrix4x4<double> view;
        Matrix4x4<double> projection;
        // The engine's setters take doubles, so the sixteen floats are widened one by one, in the
        // same index order.
        for (uint32_t index = 0; index < 16; ++index) {
            view.v[index] = m_environment.m_worldViewMatrix.v[index];
            projection.v[index] = m_environment.m_projectionMatrix.v[index];
        }
        m_geometry->setViewMatrix(view);
        m_geometry->setProjectionMatrix(projection);
    }

    // A material of one colour (unlit, or lit with normals) in the
    // "Materials" category, where the engine resolves it by GUID.
    IMaterial* colorMaterial3D(bool p_lit = false)
    {
        IMaterial* material = newColorMaterial();
        if (p_lit) {
            material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
            // Lighting needs normals in the vertex. Attributes and stride are replaced together,
            // because a stride of another layout would make the device step to the wrong bytes for
            // the next vertex.
            IVertexAttributesLayout* layout = material->getMutableVertexAttributesLayout(0);
            layout->setVertexAttributes(normalLayout()->getVertexAttributes());
            layout->setVertexStride(normalLayout()->getVertexStride());
        }
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and cannot stand
        // in a function that returns a pointer.
        EXPECT_EQ(1, m_materials->pushBackResource(material));
        return material;
    }

    // A mesh attribute of one colour, of a material of its own.
    IMeshGraphicsAttribute* colorAttribute3D(const ColorRGBA<float>& p_color, bool p_lit = false)
    {
        // A new material is made and registered on every call. Use colorAttributeOf3D to let
        // several attributes share one.
        return colorAttributeOf3D(colorMaterial3D(p_lit), p_color);
    }

    // A mesh attribute of p_color with the material p_material.
    IMeshGraphicsAttribute* colorAttributeOf3D(IMaterial* p_material, const ColorRGBA<float>& p_color)
    {
        IMeshGraphicsAttribute* attribute = keep(vek_createObject<IMeshGraphicsAttribute>());
        GUIDReference<IMaterial> reference;
        // The attribute holds the material's GUID and no pointer, so the material has to be in the
        // handler by the time a frame is drawn; colorMaterial3D sees to that.
        reference.setGUID(p_material->getGUID());
        attribute->setMaterial(reference);
        // The colour travels as a uniform of the attribute and not as part of the material. That
        // is what lets the six cube faces share a material and still differ.
        VariableValue* color = new VariableValue(VEK_VARIABLE_COLOR_RGBA_FLOAT);
        color->setName("color");
        color->setValueColorRGBAFloat(p_color);
        attribute->insertMaterialUniform(0, color);
        return attribute;
    }

    // Puts an element under p_parent, or into the scene's space 0 when none is given, and gives up
    // the caller's reference. The result is a borrowed pointer of the same type, so a test can
    // create, place and keep an element in one expression.
    template <class E>
    E* adopt(E* p_element, const Vector3<float>& p_position, IElement* p_parent = nullptr)
    {
        // Just the position is overwritten, relative to the parent; a rotation or scale set
        // beforehand stays.
        p_element->getMutableTransform().position = p_position;
        EXPECT_EQ(1, (p_parent != nullptr ? p_parent : m_scene->getMutableSpace(0))->pushBack(p_element));
        // The list took its own reference in pushBack, and that one keeps the returned element
        // alive from here on.
        p_element->release();
        return p_element;
    }

    // The game's frame: the geometry engine, then the graphics engine's
    // layer (depth cleared), drawn and presented.
    ::testing::AssertionResult frame()
    {
        // Transforms are updated before the layer is built, so that elements placed or turned
        // since the last frame are drawn where they now stand. The fixed time step keeps the frame
        // independent of the clock.
        if (m_geometry->beginIteration()) {
            m_geometry->updateTransforms(0.016);
            m_geometry->endIteration();
        }
        // Each refusal becomes a failure result with the log attached, so ASSERT_TRUE(frame()) in
        // a test stops there and tells which step gave up.
        if (!m_context->prepareForRendering()) {
            return ::testing::AssertionFailure() << "prepareForRendering refused\n" << pixelsLogText();
        }
        if (!m_engine->beginIteration()) {
            return ::testing::AssertionFailure() << "beginIteration refused\n" << pixelsLogText();
        }
        IDraw3DRenderingLayer* layer = m_engine->renderSceneLayer(0, 0, nullptr);
        // Comes before the null check, so an iteration that was begun is also ended when no layer
        // came back.
        m_engine->endIteration();
        if (layer == nullptr) {
            return ::testing::AssertionFailure() << "no layer\n" << pixelsLogText();
        }
        ::testing::AssertionResult rendered = renderFrame3D(m_clear, {layer});
        // The layer belongs to this function. It is released after renderFrame3D has used it,
        // which is why the result is stored before it is returned.
        layer->release();
        return rendered;
    }

    // Both read-backs of the last frame.
    void readBack()
    {
        // The capture comes first because it is passed on to the reading of the window. Both
        // pictures are replaced, so a test that draws a second frame has to call this again before
        // shows().
        m_captured = capturedPicture();
        m_window = settledWindowPicture(m_captured);
    }

    // The world point's pixel shows p_color in the capture and the window.
    ::testing::AssertionResult shows(const Vector3<float>& p_point, const ColorRGBA<float>& p_color,
                                     const char* p_name)
    {
        // The point is projected with the current m_environment, so the camera must not have
        // changed since the frame was drawn.
        const std::pair<int, int> at = windowPosition(m_environment, p_point);
        // A point off the window is a mistake in the test's geometry. It is reported as such, and
        // no pixel is looked up for it.
        if (at.first < 0 || at.second < 0 || at.first >= int(kWidth) || at.second >= int(kHeight)) {
            return ::testing::AssertionFailure() << p_name << " is outside the window";
        }
        // The capture is checked first. A failure in the window alone therefore hints at
        // presenting and not at drawing, and the suffix of the written picture's name says which
        // of the two it was.
        for (const PixelPicture* picture : {&m_captured, &m_window}) {
            ::testing::AssertionResult result = pixelIs(*picture, at.first, at.second, p_color);
            if (!result) {
                const std::string path = vek_test::writePicturePNG(
                    *picture, std::string("engine3d_") + p_name + (picture == &m_captured ? "_capture" : "_window"));
                return ::testing::AssertionFailure() << p_name << ": " << result.message() << " (" << path << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }

    // A camera at p_eye looking along p_forward (unit length).
    void lookAlong(const Vector3<float>& p_eye, const Vector3<float>& p_forward)
    {
        // A camera looks down its own -Z, so its Z axis is the opposite of the viewing direction;
        // hence the minus sign.
        m_environment.m_worldViewMatrix = GraphicsEngine3D::lightLookAt(p_eye, -p_forward);
        setCamera();
    }

    // A horizontal square mesh (count 0) at height p_y over x in [p_min,
    // p_max] and z in [p_min - p_zShift, p_max - p_zShift]: one slice, both
    // windings, normals up; the vertices of each winding its own.
    static IMeshElement3D<float>* horizontalMesh(float p_min, float p_max, float p_y, IMeshGraphicsAttribute* p_attribute,
                                                 IMeshElement3D<float>* p_element = nullptr, float p_zShift = 0.0f)
    {
        PolygonHull3D<float> hull;
        const float corners[4][2] = {{p_min, p_min - p_zShift}, {p_max, p_min - p_zShift}, {p_max, p_max - p_zShift},
                                     {p_min, p_max - p_zShift}};
        for (const auto& corner : corners) {
            hull.points.pushBack(Vector3<float>(corner[0], p_y, corner[1]));
        }
        PolyQuad3D<float> quad;
        // The first loop goes from corner 0 along +Z to corner 3 and then along +X to corner 2,
        // which turns about +Y; the second is its reverse. With both, the square is visible from
        // above and below whichever side is culled.
        const uint32_t windings[2][4] = {{0, 3, 2, 1}, {0, 1, 2, 3}};
        for (const auto& winding : windings) {
            for (int k = 0; k < 4; ++k) {
                quad.indices[k] = winding[k];
            }
            quad.normal = Vector3<float>(0.0f, 1.0f, 0.0f);
            hull.quads.pushBack(quad);
        }
        // A given element is filled in place and keeps its owner. Without one, the caller receives
        // a new mesh and its reference, which adopt() then takes over.
        IMeshElement3D<float>* mesh =
            p_element != nullptr ? p_element : vek_createObject<IMeshElement3D<float>>();
        *mesh->getMutablePolygonHull3D(0, 1) = hull;
        mesh->setGraphicsAttribute(0, p_attribute);
        IMeshSlice3D<float>* slice = vek_createObject<IMeshSlice3D<float>>();
        EXPECT_EQ(1, slice->copyFromPolygonHull3D(hull, 0, 0, 0, -1, 0));
        // The normal channel has to exist before getMutableNormals() below is written to.
        EXPECT_EQ(1, slice->enableNormals());
        // Vertices of both windings get the upward normal, so a lit material shades the two sides
        // alike.
        for (uint32_t i = 0; i < slice->getNumberOfVertices(); ++i) {
            slice->getMutableNormals()[i] = Vector3<float>(0.0f, 1.0f, 0.0f);
        }
        // Refers to the attribute set under index 0 above; the two numbers have to agree.
        slice->setGraphicsAttributeID(0);
        // Marks the vertices as needing an upload, now that the normals have been written.
        slice->setVertexBufferChanged(1);
        mesh->getMutableSlices(0)->pushBack(slice);
        slice->release();
        return mesh;
    }

    // p_local through the element's world matrix of the last frame.
    static Vector3<float> worldPoint(IElement3D<float>* p_element, const Vector3<float>& p_local)
    {
        // The matrix is the one computed by the last updateTransforms, so call this after frame()
        // and not right after moving an element.
        const Matrix4x4<float>& world = p_element->getElement3DReserved()->getWorldMatrix();
        return world * p_local;
    }

    // This and the scene and engine pointers below are owned: created in SetUp, released in
    // TearDown, and null when SetUp stopped early.
    IResourcesHandler* m_handler = nullptr;
    IResourcesCategory* m_textures = nullptr;
    IResourcesCategory* m_materials = nullptr;
    IResourcesCategory* m_templates = nullptr;
    IScene3D<float>* m_scene = nullptr;
    IGeometryEngine3D* m_geometry = nullptr;
    IGraphicsEngine3D* m_engine = nullptr;
    // The one source of the camera, used for drawing through setCamera() and for finding the pixel
    // of a world point. Its matrices are plain values, so changing them does not notify anything.
    Draw3DEnvironment m_environment;
    // The two pictures of the last readBack(), not of the last frame(); drawing again leaves them
    // unchanged.
    PixelPicture m_captured;
    PixelPicture m_window;
    // Also the colour expected where nothing may be drawn. Its blue of 0.2 is 51 of 255, so
    // background can be told from plain black.
    const ColorRGBA<float> m_clear = ColorRGBA<float>(0.0f, 0.0f, 0.2f, 1.0f);
};

// The six faces of a cube, each quad in both windings, one slice and one
// colour per face; turned so that three faces face the camera.
TEST_P(VulkanEnginePixels3D, TurnedCubeShowsThreeFaceColours)
{
    PolygonHull3D<float> hull;
    // Bit 0 of the corner number selects x, bit 1 y and bit 2 z. Corner 5 is binary 101 and gives
    // (1, -1, 1).
    for (int corner = 0; corner < 8; ++corner) {
        hull.points.pushBack(Vector3<float>((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                                            (corner & 4) ? 1.0f : -1.0f));
    }
    // Per face: its corners in a loop and its outward normal.
    const uint32_t faces[6][4] = {{1, 3, 7, 5}, {0, 4, 6, 2}, {2, 6, 7, 3}, {0, 1, 5, 4}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    // Row by row with faces: 1, 3, 7 and 5 all have bit 0 set, so they lie at x = 1 and the normal
    // is +X.
    const Vector3<float> normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int face = 0; face < 6; ++face) {
        PolyQuad3D<float> quad;
        for (int k = 0; k < 4; ++k) {
            quad.indices[k] = faces[face][k];
        }
        quad.normal = normals[face];
        hull.quads.pushBack(quad);
        // Swapping the second and fourth corner reverses the loop: {1, 3, 7, 5} becomes {1, 5, 7,
        // 3}. The normal is turned round with it.
        std::swap(quad.indices[1], quad.indices[3]);
        quad.normal = -normals[face];
        hull.quads.pushBack(quad);
    }
    // Opposite faces have complementary colours, red with cyan, green with magenta and blue with
    // yellow. A back face drawn in place of the front one thus differs in all three channels.
    const ColorRGBA<float> colours[6] = {{1, 0, 0, 1}, {0, 1, 1, 1}, {0, 1, 0, 1},
                                         {1, 0, 1, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}};
    IMeshElement3D<float>* cube = vek_createObject<IMeshElement3D<float>>();
    *cube->getMutablePolygonHull3D(0, 1) = hull;
    // The faces' attributes share one material, each of its own colour.
    IMaterial* faces3D = colorMaterial3D();
    for (uint32_t face = 0; face < 6; ++face) {
        cube->setGraphicsAttribute(face, colorAttributeOf3D(faces3D, colours[face]));
        // A face's two windings sit next to each other in the hull, so its slice starts at quad 2
        // * face and takes two: face 3 gets quads 6 and 7.
        IMeshSlice3D<float>* slice = vek_createObject<IMeshSlice3D<float>>();
        ASSERT_EQ(1, slice->copyFromPolygonHull3D(hull, 0, 0, 2 * face, 2, 1));
        slice->setGraphicsAttributeID(face);
        slice->setVertexBufferChanged(1);
        cube->getMutableSlices(0)->pushBack(slice);
        slice->release();
    }
    cube->getMutableTransform().rotation = Vector3<float>(25.0f, 35.0f, 0.0f);
    adopt(cube, Vector3<float>(0.0f, 0.0f, -6.0f));
    ASSERT_TRUE(frame());
    readBack();
    int seen = 0;
    for (int face = 0; face < 6; ++face) {
        // The cube reaches from -1 to 1, so a face's unit normal is at the same time the local
        // position of its centre.
        const Vector3<float> centre = worldPoint(cube, normals[face]);
        // The difference of two transformed points cancels the translation and leaves the turned
        // normal alone.
        const Vector3<float> outward = worldPoint(cube, normals[face] * 2.0f) - centre;
        // Facing the camera at the origin: the outward normal points to it.
        if (outward.dotProduct(-centre) <= 0.1f * outward.getLength() * centre.getLength()) {
            // The test above compares the cosine of the angle with 0.1, so faces seen at more than
            // about 84 degrees are skipped too; their centres would lie too close to an edge for a
            // reliable pixel.
            continue;
        }
        ++seen;
        EXPECT_TRUE(shows(centre, colours[face], ("cube_face" + std::to_string(face)).c_str()));
    }
    // Without this count, the loop would also pass if it had skipped every face.
    EXPECT_EQ(3, seen);
}

// Primitives with their own slices: a sphere and a cuboid at the points
// they are projected to, the background between them.
TEST_P(VulkanEnginePixels3D, SphereAndCuboidPrimitives)
{
    ISphereElement3D<float>* sphere = vek_createObject<ISphereElement3D<float>>();
    sphere->getMutableSphere(0, 1)->radius = 0.8f;
    sphere->setGraphicsAttribute(0, colorAttribute3D(ColorRGBA<float>(1.0f, 0.5f, 0.0f, 1.0f)));
    adopt(sphere, Vector3<float>(-1.3f, 0.0f, -6.0f));
    ICuboidElement3D<float>* cuboid = vek_createObject<ICuboidElement3D<float>>();
    RoundedCuboid<float>* box = cuboid->getMutableRoundedCuboid(0, 1);
    box->width = 1.2f;
    box->height = 1.2f;
    box->depth = 1.2f;
    cuboid->setGraphicsAttribute(0, colorAttribute3D(ColorRGBA<float>(0.0f, 0.75f, 0.25f, 1.0f)));
    adopt(cuboid, Vector3<float>(1.3f, 0.0f, -6.0f));
    ASSERT_TRUE(frame());
    readBack();
    // The hulls' centres (the cuboid's origin may be a corner).
    auto centreOf = [](IShapeElement3D<float>* p_element) {
        // The hull comes from the element's reserved data and is read after frame(), when the
        // primitive has been through the engines.
        const PolygonHull3D<float>* hull = p_element->getShapeElement3DReserved()->getPolygonHull3D();
        Vector3<float> sum(0.0f, 0.0f, 0.0f);
        for (size_t index = 0; index < hull->points.getSize(); ++index) {
            sum += hull->points.m_data[index];
        }
        // The plain average of the points is the centre here because both shapes are symmetric.
        return sum / static_cast<float>(hull->points.getSize());
    };
    // The centre lies inside the solid. Its pixel shows the front surface, which is on the same
    // line of sight.
    EXPECT_TRUE(shows(worldPoint(sphere, centreOf(sphere)), ColorRGBA<float>(1.0f, 0.5f, 0.0f, 1.0f), "sphere"));
    EXPECT_TRUE(shows(worldPoint(cuboid, centreOf(cuboid)), ColorRGBA<float>(0.0f, 0.75f, 0.25f, 1.0f), "cuboid"));
    // At y = 2.2 the point is above both shapes: the sphere reaches 0.8, and the cuboid at most
    // 1.2 even if its origin is a corner.
    EXPECT_TRUE(shows(Vector3<float>(0.0f, 2.2f, -6.0f), m_clear, "between"));
}

// One template of a quad drawn by two instances: both places show it.
TEST_P(VulkanEnginePixels3D, OneTemplateDrawnByTwoInstances)
{
    const ColorRGBA<float> colour(0.9f, 0.9f, 0.1f, 1.0f);
    IMeshElement3D<float>* quad = vek_test::newMeshElement(vek_test::quadHull(), colorAttribute3D(colour));
    // The smaller quads leave a gap around x = 0 between the two instances, which the last check
    // looks through.
    quad->getMutableTransform().scale = Vector3<float>(0.5f, 0.5f, 0.5f);
    ITemplate3D<float>* shape = vek_createObject<ITemplate3D<float>>();
    shape->setContent(quad);
    quad->release();
    ASSERT_EQ(1, m_templates->pushBackResource(shape));
    // The category still holds the template, so its GUID can be read in the loop below.
    shape->release();
    for (float x : {-1.2f, 1.2f}) {
        IInstanceElement3D<float>* instance = vek_createObject<IInstanceElement3D<float>>();
        ObjectGUIDReference reference;
        // An instance names its template by GUID, so the template has to be in the category before
        // the frame resolves it.
        reference.setGUID(shape->getGUID());
        instance->setReference(reference);
        adopt(instance, Vector3<float>(x, 0.0f, -5.0f));
    }
    ASSERT_TRUE(frame());
    readBack();
    EXPECT_TRUE(shows(Vector3<float>(-1.2f, 0.0f, -5.0f), colour, "left_instance"));
    EXPECT_TRUE(shows(Vector3<float>(1.2f, 0.0f, -5.0f), colour, "right_instance"));
    EXPECT_TRUE(shows(Vector3<float>(0.0f, 0.0f, -5.0f), m_clear, "between_instances"));
}

// A moved hull point: the next frame uploads only the run of the vertex on
// it, and the quad reaches the new corner.
TEST_P(VulkanEnginePixels3D, MovedHullPointUploadsItsRun)
{
    const ColorRGBA<float> colour(0.2f, 0.8f, 0.9f, 1.0f);
    IMeshElement3D<float>* quad = vek_test::newMeshElement(vek_test::quadHull(), colorAttribute3D(colour));
    adopt(quad, Vector3<float>(0.0f, 0.0f, -6.0f));
    ASSERT_TRUE(frame());
    readBack();
    EXPECT_TRUE(shows(Vector3<float>(0.0f, 0.0f, -6.0f), colour, "quad_before"));
    // Shows that the later corner position is empty at first, so that finding the quad's colour
    // there afterwards proves the move.
    EXPECT_TRUE(shows(Vector3<float>(1.5f, 1.5f, -6.0f), m_clear, "corner_before"));

    IMeshSlice3D<float>* slice = dynamic_cast<IMeshSlice3D<float>*>(quad->getMutableSlices(0)->get(0));
    ASSERT_NE(nullptr, slice);
    uint32_t vertex = 0;
    // The slice's vertices are indices into the hull's points. The loop finds the first vertex on
    // point 2, and the size check keeps it inside the array when there is none, which the
    // assertion below then reports.
    while (vertex < slice->getNumberOfVertices() && slice->getVertices()[vertex] != 2) {
        ++vertex;
    }
    ASSERT_LT(vertex, slice->getNumberOfVertices());
    quad->getMutablePolygonHull3D(0, 1)->points.m_data[2] = Vector3<float>(2.0f, 2.0f, 0.0f);
    // The range is a first vertex and a count, here a single vertex. It goes together with the
    // changed flag: the flag asks for an upload, the range narrows it.
    slice->getMutableVerticesChangedRanges()->pushBack(Pair<uint32_t, uint32_t>(vertex, 1));
    slice->setVertexBufferChanged(1);
    ASSERT_NE(nullptr, vulkanDevice());
    // The original pointer is saved before the table is changed, as the hook forwards to it.
    // Installing it after the first frame keeps that frame's initial uploads out of the list.
    copyHook().m_next = vulkanDevice()->m_vk.vkCmdCopyBuffer;
    vulkanDevice()->m_vk.vkCmdCopyBuffer = &hookedCopyBuffer;
    ASSERT_TRUE(frame());
    // Looked up after the second frame, so that it is the buffer the slice holds now.
    const VkBuffer target =
        vek_classObjectOf<VulkanVertexBuffer>(slice->getDeviceVertexBuffer(0))->getVkBuffer();
    std::vector<VkBufferCopy> regions;
    // The frame may copy into other buffers as well, so only regions of this slice's vertex buffer
    // are kept.
    for (const auto& copy : copyHook().m_copies) {
        if (copy.first == target) {
            regions.push_back(copy.second);
        }
    }
    ASSERT_EQ(1u, regions.size());
    // The region starts at the vertex itself: for vertex 2 that would be byte 56. Its 12 bytes are
    // three floats, the position alone, so the rest of the 28-byte vertex is left as it was.
    EXPECT_EQ(VkDeviceSize(vertex * 28u), regions[0].dstOffset);
    EXPECT_EQ(VkDeviceSize(12), regions[0].size);
    readBack();
    // The corner now lies at (2, 2), so (1.5, 1.5) falls inside the stretched quad.
    EXPECT_TRUE(shows(Vector3<float>(1.5f, 1.5f, -6.0f), colour, "corner_after"));
}

// An element that clears the depth buffer after its draw lets a farther
// element drawn later cover it.
TEST_P(VulkanEnginePixels3D, DepthClearingElementUnderAFartherOne)
{
    const ColorRGBA<float> nearColour(0.1f, 0.9f, 0.1f, 1.0f);
    const ColorRGBA<float> farColour(0.9f, 0.1f, 0.1f, 1.0f);
    IMeshElement3D<float>* nearQuad = vek_test::newMeshElement(vek_test::quadHull(), colorAttribute3D(nearColour));
    // The clear belongs to the element added first, so it takes effect before the farther quad is
    // tested against the depth buffer.
    nearQuad->setClearDepthBuffer(1);
    adopt(nearQuad, Vector3<float>(-0.5f, 0.0f, -4.0f));
    IMeshElement3D<float>* farQuad = vek_test::newMeshElement(vek_test::quadHull(), colorAttribute3D(farColour));
    adopt(farQuad, Vector3<float>(0.5f, 0.0f, -8.0f));
    ASSERT_TRUE(frame());
    readBack();
    // Where both are, the farther one drawn after the clear shows.
    EXPECT_TRUE(shows(Vector3<float>(0.0f, 0.0f, -4.0f), farColour, "overlap"));
    // The line of sight through x = -1.3 at z = -4 reaches z = -8 at x = -2.6, well to the left of
    // the far quad centred at 0.5.
    EXPECT_TRUE(shows(Vector3<float>(-1.3f, 0.0f, -4.0f), nearColour, "near_only"));
    // The same scene without the clear has to give the opposite result, which proves that the flag
    // and not the drawing order made the far quad show.
    nearQuad->setClearDepthBuffer(0);
    ASSERT_TRUE(frame());
    readBack();
    EXPECT_TRUE(shows(Vector3<float>(0.0f, 0.0f, -4.0f), nearColour, "overlap_without_clear"));
}

// A grid stage's floor under a light volume of 8 x 8-texel checker blocks
// (transform scale(1/128, 1, -1/128)): floor points in two blocks show the
// floor colour times the block's texel; with fog from 0 to 31 a far point
// darkens as the device's fog formula says.
TEST_P(VulkanEnginePixels3D, FloorUnderCheckerLightVolumeWithFog)
{
    const uint8_t bright[4] = {255, 255, 255, 255};
    const uint8_t tinted[4] = {128, 200, 64, 255};
    std::vector<uint8_t> rgba;
    for (uint32_t row = 0; row < 128; ++row) {
        for (uint32_t column = 0; column < 128; ++column) {
            // Integer division gives the block and the parity of the sum picks the texel: row 6,
            // column 5 is block (0, 0) and bright; row 6, column 11 is block (0, 1) and tinted.
            const uint8_t* texel = ((row / 8 + column / 8) % 2 == 0) ? bright : tinted;
            rgba.insert(rgba.end(), texel, texel + 4);
        }
    }
    IImageTexture2D* checker = texture(128, 128, rgba);
    ASSERT_EQ(1, m_textures->pushBackResource(checker));
    ILightVolumeSceneEnvironmentPart3D<float>* volume = vek_createObject<ILightVolumeSceneEnvironmentPart3D<float>>();
    ITextureGraphicsAttribute* volumeTexture = vek_createObject<ITextureGraphicsAttribute>();
    GUIDReference<ITexture> reference;
    reference.setGUID(checker->getGUID());
    volumeTexture->setTexture(reference);
    volume->setTextureAttribute(volumeTexture);
    volumeTexture->release();
    Matrix4x4<float> transform;
    // Maps the floor to texture coordinates from 0 to 1: x / 128 across and -z / 128 down. The
    // negative scale is needed because the floor extends towards -Z.
    transform.setScale(Vector3<float>(1.0f / 128.0f, 1.0f, -1.0f / 128.0f));
    volume->setTransformMatrix(transform);
    m_scene->getMutableEnvironmentParts(0)->pushBack(volume);
    volume->release();

    // A whole byte value, so under a bright texel without fog the expected pixel is exactly 139.
    const float grey = 139.0f / 255.0f;
    // The floor is written into the stage's own graphics aspect, so the mesh returned by the
    // helper is not adopted or released here.
    IGridSceneStage3D<float>* stage = vek_createObject<IGridSceneStage3D<float>>();
    // The floor over x in [0, 128] and z in [-128, 0].
    horizontalMesh(0.0f, 128.0f, 0.0f, colorAttribute3D(ColorRGBA<float>(grey, grey, grey, 1.0f)),
                   stage->getMutableGraphicsAspect(0), 128.0f);
    m_scene->getMutableStages(0)->pushBack(stage);
    stage->release();
    // The geometry engine walks the stages of a space with children.
    adopt(vek_createObject<IElement3D<float>>(), Vector3<float>(0.0f, 0.0f, 0.0f));
    const Vector3<float> eye(8.0f, 6.0f, 4.0f);
    // The length of (0, -0.5, -1) is the root of 1.25. The vector has to be of unit length, since
    // fogged() takes a dot product with it as a depth.
    const Vector3<float> forward = Vector3<float>(0.0f, -0.5f, -1.0f) / std::sqrt(1.25f);
    lookAlong(eye, forward);

    // The expected colour per channel: floor grey times texel times fog. For the tinted red
    // without fog that is 139 * 128 / 255, about 70.
    auto tinted3 = [&](const uint8_t* p_texel, float p_fog) {
        return ColorRGBA<float>(grey * p_texel[0] / 255.0f * p_fog, grey * p_texel[1] / 255.0f * p_fog,
                                grey * p_texel[2] / 255.0f * p_fog, 1.0f);
    };
    // x = 5 and z = -6 fall on column 5, row 6, a bright block; x = 11 lands in the tinted block
    // beside it. The far point's row 37 is in block row 4, which is even, so it is bright again.
    const Vector3<float> inBright(5.0f, 0.0f, -6.0f);
    const Vector3<float> inTinted(11.0f, 0.0f, -6.0f);
    const Vector3<float> far(5.0f, 0.0f, -37.0f);
    ASSERT_TRUE(frame());
    readBack();
    EXPECT_TRUE(shows(inBright, tinted3(bright, 1.0f), "floor_bright"));
    EXPECT_TRUE(shows(inTinted, tinted3(tinted, 1.0f), "floor_tinted"));
    EXPECT_TRUE(shows(far, tinted3(bright, 1.0f), "floor_far"));

    // Fog from 0 to 31 of decay 0.5: the colour times 0.5 to the power of
    // the eye depth over 31 (clamped to 1).
    m_scene->setFogStartDistance(0.0f);
    m_scene->setFogEndDistance(31.0f);
    m_scene->setFogMaxDecay(ColorRGB<float>(0.5f, 0.5f, 0.5f));
    ASSERT_TRUE(frame());
    readBack();
    auto fogged = [&](const Vector3<float>& p_point) {
        // Depth is measured along the viewing direction and not as the distance to the eye. The
        // near point has 13 / 1.118, about 11.6, giving 0.5 to the power 0.375 or 0.77; the far
        // one has about 39.4, is clamped, and gives 0.5.
        const float depth = (p_point - eye).dotProduct(forward);
        const float factor = std::fmin(std::fmax(depth / 31.0f, 0.0f), 1.0f);
        return std::pow(0.5f, factor);
    };
    // Makes sure the near point is visibly darkened, as otherwise its check would pass with no fog
    // drawn at all.
    EXPECT_LT(fogged(inBright), 0.9f);
    EXPECT_TRUE(shows(inBright, tinted3(bright, fogged(inBright)), "fog_near"));
    EXPECT_TRUE(shows(far, tinted3(bright, fogged(far)), "fog_far"));
}

// A directional light element casting shadows (its Z axis towards the
// light): the plane under the caster's shadow is dark, beside it lit.
TEST_P(VulkanEnginePixels3D, DirectionalCasterShadowsThePlane)
{
    // A camera five units above the plane looking straight down: screen x is world x, screen y is
    // -z, and eye z is y - 5. The plane is then at depth 5 and the caster at depth 4.
    const float view[4][4] = {{1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, -5}, {0, 0, 0, 1}};
    m_environment.m_worldViewMatrix = vek_test::matrixOfRows(view);
    m_environment.m_projectionMatrix = vek_test::orthographicProjection(2.5f, 2.5f, 1.0f, 10.0f);
    setCamera();
    // Plane and caster use the lit material, whose layout carries the normals that horizontalMesh
    // writes.
    adopt(horizontalMesh(-2.0f, 2.0f, 0.0f, colorAttribute3D(ColorRGBA<float>(0.8f, 0.8f, 0.8f, 1.0f), true)),
          Vector3<float>(0.0f, 0.0f, 0.0f));
    adopt(horizontalMesh(-0.5f, 0.5f, 1.0f, colorAttribute3D(ColorRGBA<float>(0.8f, 0.2f, 0.2f, 1.0f), true)),
          Vector3<float>(0.0f, 0.0f, 0.0f));
    IElement3D<float>* sun = vek_createObject<IElement3D<float>>();
    ElementLight3D light;
    light.type = VEK_LIGHT_TYPE_DIRECTIONAL;
    light.intensity = 3.0f;
    light.castShadows = 1;
    sun->setLight(&light);
    // Turns the element's Z axis to (0.707, 0.707, 0), so the light comes from +X and above at 45
    // degrees. The assertions after the frame confirm it.
    sun->getMutableTransform().rotation = Vector3<float>(0.0f, 90.0f, 45.0f);
    adopt(sun, Vector3<float>(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(frame());
    const float a = 1.0f / std::sqrt(2.0f);
    const Matrix4x4<float>& world = sun->getElement3DReserved()->getWorldMatrix();
    // Elements 8 to 10 are the Z axis in the world matrix. Checking them first separates a wrong
    // rotation from a wrong shadow.
    ASSERT_NEAR(a, world.v[8], 1e-4f);
    ASSERT_NEAR(a, world.v[9], 1e-4f);
    ASSERT_NEAR(0.0f, world.v[10], 1e-4f);
    readBack();
    // Uses wide limits and not an exact colour: up to 3 counts as dark, 60 and more as lit, and a
    // value between them fails either way.
    auto planeShows = [&](float p_x, float p_z, bool p_shadowed, const char* p_name) -> ::testing::AssertionResult {
        const std::pair<int, int> at = windowPosition(m_environment, Vector3<float>(p_x, 0.0f, p_z));
        for (const PixelPicture* picture : {&m_captured, &m_window}) {
            if (picture->empty()) {
                return ::testing::AssertionFailure() << "nothing read back";
            }
            const uint8_t* pixel = picture->at(uint32_t(at.first), uint32_t(at.second));
            const bool dark = pixel[0] <= 3 && pixel[1] <= 3 && pixel[2] <= 3;
            const bool lit = pixel[0] >= 60 && pixel[1] >= 60 && pixel[2] >= 60;
            if (p_shadowed ? !dark : !lit) {
                const std::string path = vek_test::writePicturePNG(*picture, std::string("engine3d_") + p_name);
                return ::testing::AssertionFailure() << p_name << " is " << int(pixel[0]) << " " << int(pixel[1])
                                                     << " " << int(pixel[2]) << " (" << path << ")";
            }
        }
        return ::testing::AssertionSuccess();
    };
    // The caster is one unit above the plane, so at 45 degrees its shadow moves by -1 in x and
    // covers -1.5 to -0.5. The point -1 is in its middle and, seen from above, not hidden by the
    // caster itself.
    EXPECT_TRUE(planeShows(-1.0f, 0.0f, true, "shadowed"));
    // Same x as the shadowed point, but z = 1.5 is beyond the shadow, which ends at 0.5.
    EXPECT_TRUE(planeShows(-1.0f, 1.5f, false, "lit_beside"));
    EXPECT_TRUE(planeShows(1.5f, 0.0f, false, "lit_other_side"));
}

// A bar of two quads skinned to its skeleton root and a joint node at its
// middle: turning the joint by 90 degrees bends the upper half sideways.
TEST_P(VulkanEnginePixels3D, TwoBoneBarBentByItsNode)
{
    const ColorRGBA<float> colour(0.95f, 0.6f, 0.1f, 1.0f);
    IElement3D<float>* root = adopt(vek_createObject<IElement3D<float>>(), Vector3<float>(0.0f, -1.0f, -5.0f));
    PolygonHull3D<float> hull;
    const float points[6][2] = {{-0.1f, 0.0f}, {0.1f, 0.0f}, {0.1f, 1.0f}, {-0.1f, 1.0f}, {0.1f, 2.0f}, {-0.1f, 2.0f}};
    for (const auto& point : points) {
        hull.points.pushBack(Vector3<float>(point[0], point[1], 0.0f));
    }
    // The lower quad, the upper quad, then both in reverse order. They share points 2 and 3, the
    // middle edge where the bar bends.
    const uint32_t quads[4][4] = {{0, 1, 2, 3}, {3, 2, 4, 5}, {0, 3, 2, 1}, {3, 5, 4, 2}};
    for (const auto& face : quads) {
        PolyQuad3D<float> quad;
        for (int k = 0; k < 4; ++k) {
            quad.indices[k] = face[k];
        }
        hull.quads.pushBack(quad);
    }
    IMeshElement3D<float>* bar = adopt(vek_test::newMeshElement(hull, colorAttribute3D(colour)),
                                       Vector3<float>(0.0f, 0.0f, 0.0f), root);
    // Placed at the bar's middle edge, in the root's space; in the world that is y = 0.
    IElement3D<float>* joint = adopt(vek_createObject<IElement3D<float>>(), Vector3<float>(0.0f, 1.0f, 0.0f), root);
    joint->getMutableTransform().rotation = Vector3<float>(0.0f, 0.0f, 90.0f);
    ObjectGUIDReference rootReference;
    rootReference.setGUID(root->getGUID());
    bar->setSkeletonRootNode(rootReference);
    IListOfObjects* bindings = bar->getMutableBoneBindings(0);
    // Per bone: its node, the hull points it moves, and the translation from the bar's space into
    // the node's. The middle points 2 and 3 stay with the root, so the upper quad is pulled from
    // the fixed edge to the turned end.
    struct {
        IElement3D<float>* m_node;
        std::vector<uint32_t> m_points;
        Vector3<float> m_offset;
    } bones[] = {{root, {0, 1, 2, 3}, Vector3<float>(0.0f, 0.0f, 0.0f)},
                 {joint, {4, 5}, Vector3<float>(0.0f, -1.0f, 0.0f)}};
    for (const auto& bone : bones) {
        IBoneBinding3D<float>* binding = vek_createObject<IBoneBinding3D<float>>();
        ObjectGUIDReference node;
        node.setGUID(bone.m_node->getGUID());
        binding->setNodeRef(node);
        Matrix4x4<float> offset;
        // For the joint this puts the turning point at the origin. Point (0.1, 2) becomes (0.1,
        // 1), turns to (-1, 0.1), and the joint and root positions bring it to (-1, 0.1, -5) in
        // the world.
        offset.setTranslation(bone.m_offset);
        binding->setOffsetMatrix(offset);
        for (uint32_t point : bone.m_points) {
            BoneWeight<float> weight;
            weight.pointIndex = point;
            // Each point is listed under a single bone, so its weights sum to 1.
            weight.weight = 1.0f;
            binding->getMutableWeights().pushBack(weight);
        }
        bindings->pushBack(binding);
        binding->release();
    }
    // The slices carry bone channels; the bindings fill them.
    IMeshSlice3D<float>* slice = dynamic_cast<IMeshSlice3D<float>*>(bar->getMutableSlices(0)->get(0));
    ASSERT_NE(nullptr, slice);
    // The channels have to exist, and the bindings have to be complete, before calculateBones() is
    // called.
    ASSERT_EQ(1, slice->enableBones());
    bar->calculateBones();
    ASSERT_TRUE(frame());
    readBack();
    EXPECT_TRUE(shows(Vector3<float>(0.0f, -0.5f, -5.0f), colour, "bar_lower"));
    // The bent half runs from x = 0 to x = -1 around y = 0, so this point lies well within it.
    EXPECT_TRUE(shows(Vector3<float>(-0.6f, 0.0f, -5.0f), colour, "bar_bent"));
    // A straight bar would reach up to y = 1 and cover this point, so background here shows that
    // no unskinned copy was drawn.
    EXPECT_TRUE(shows(Vector3<float>(0.0f, 0.7f, -5.0f), m_clear, "bar_unbent_place"));
}

// One kit is given, so each test runs once. The parameter is a pointer, so the kit has to outlive
// the tests.
INSTANTIATE_TEST_SUITE_P(Vulkan, VulkanEnginePixels3D, ::testing::Values(&vek_test::vulkanPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_vulkan_pixels_engine_3d
