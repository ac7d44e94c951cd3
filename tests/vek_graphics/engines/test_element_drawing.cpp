// Element drawing of the 3D graphics engine: which elements draw, the
// primitive slices kept per element, their texture coordinates and
// tangents, skinned meshes with their bone matrices, and depth clears.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_common/shapes/vek_i_cuboid_element_3d.h"
#include "vek_graphics/engines/vek_test_graphics_engine_setup.h"
#include "vek_graphics/engines/vek_test_mesh_elements.h"
#include "vek_project/meshes/vek_mesh_element_3d.h"

namespace test_element_drawing {

using namespace vek;
using namespace vek_test;

const GUID_t kDerivedMeshGUID = {{0xde, 0x71, 0x0e, 0xd0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x01}};

// A mesh class of its own: drawn only as exactly MeshElement3D.
class DerivedMeshElement3D : public MeshElement3D<float> {
public:
    const GUID_t& getClassGUID() const override { return kDerivedMeshGUID; }
};

class ElementDrawingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_material = m_fixture.addMaterial();
        m_attribute = GraphicsEngine3DFixture::newMeshAttribute(m_material);
    }
    void TearDown() override { m_attribute->release(); }

    template <class E>
    E* adopt(E* p_element, IElement* p_parent = nullptr)
    {
        EXPECT_EQ(1, (p_parent != nullptr ? p_parent : m_fixture.space())->pushBack(p_element));
        p_element->release();
        return p_element;
    }

    size_t draws() { return m_fixture.device().count("cmdDraw3DVertexBuffer"); }
    GraphicsEngine3D& engine() { return m_fixture.engine(); }

    GraphicsEngine3DFixture m_fixture;
    IMaterial* m_material = nullptr;
    IMeshGraphicsAttribute* m_attribute = nullptr;
};

// Lights and empty nodes draw nothing; a mesh of a derived class neither;
// a plain mesh draws its slices, each followed by a depth clear when its
// element asks for one.
TEST_F(ElementDrawingTest, OnlyPrimitivesAndExactMeshesDraw)
{
    IElement3D<float>* light = adopt(vek_createObject<IElement3D<float>>());
    ElementLight3D record;
    record.type = VEK_LIGHT_TYPE_POINT;
    light->setLight(&record);
    adopt(vek_createObject<IElement3D<float>>());
    adopt(newMeshElement(quadHull(), m_attribute, 1, new DerivedMeshElement3D()));
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(0u, draws());

    IMeshElement3D<float>* mesh = adopt(newMeshElement(quadHull(), m_attribute, 2));
    ASSERT_TRUE(m_fixture.drawFrame());
    ASSERT_EQ(2u, draws());
    const RecordedCall* draw = m_fixture.device().find("cmdDraw3DVertexBuffer");
    EXPECT_EQ(static_cast<IMaterialGraphicsAttribute*>(m_attribute), draw->m_material);
    EXPECT_EQ(nullptr, draw->m_storageBuffer);
    // Shadows are on: the element's box goes with the draw.
    EXPECT_NE(nullptr, draw->m_boundsPointer);
    EXPECT_EQ(-1.0f, draw->m_bounds.x);
    EXPECT_EQ(0u, m_fixture.device().count("cmdDraw3DClearDepthBuffer"));

    mesh->setClearDepthBuffer(1);
    m_fixture.device().clearCalls();
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(2u, draws());
    EXPECT_EQ(2u, m_fixture.device().count("cmdDraw3DClearDepthBuffer"));
    // The slices' buffers were built once.
    EXPECT_EQ(0u, m_fixture.device().count("createDeviceVertexBuffer"));

    // Without shadows no box is passed; a hidden mesh draws nothing.
    GraphicsEngine3DSettings settings;
    settings.shadowMapSize = 0;
    m_fixture.m_engine->setSettings(settings);
    m_fixture.device().clearCalls();
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(nullptr, m_fixture.device().find("cmdDraw3DVertexBuffer")->m_boundsPointer);
    mesh->setVisible(0);
    m_fixture.device().clearCalls();
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(0u, draws());
}

// A primitive's slice is built at its first draw, kept while its shape and
// device material stay, rebuilt when the shape changes, and dropped at the
// end of an iteration that did not draw it; the same scene or context set
// again keeps it, another context drops it.
TEST_F(ElementDrawingTest, PrimitiveSlicesAreKeptRebuiltAndDropped)
{
    ICuboidElement3D<float>* cuboid = adopt(vek_createObject<ICuboidElement3D<float>>());
    cuboid->getMutableRoundedCuboid(0, 1)->width = 2;
    cuboid->setGraphicsAttribute(0, m_attribute);
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(1u, draws());
    EXPECT_EQ(1u, m_fixture.device().count("createDeviceVertexBuffer"));
    ASSERT_EQ(1u, engine().m_primitiveDrawData.getSize());
    const GraphicsEngine3D::PrimitiveDrawData* data = engine().m_primitiveDrawData.begin()->m_second;
    IMeshSlice3D<float>* slice = data->m_meshSlice;
    ASSERT_NE(nullptr, slice);
    EXPECT_EQ(m_attribute->getMutableDeviceMaterial(0), data->m_deviceMaterial);
    EXPECT_NE(nullptr, slice->getNormals());
    EXPECT_NE(nullptr, slice->getTangents());

    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(1u, m_fixture.device().count("createDeviceVertexBuffer"));
    m_fixture.m_engine->setCurrentScene(m_fixture.m_scene);
    m_fixture.m_engine->setGraphicsContext(m_fixture.m_context);
    EXPECT_EQ(1u, engine().m_primitiveDrawData.getSize());

    cuboid->getMutableRoundedCuboid(0, 1)->width = 3;
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(2u, m_fixture.device().count("createDeviceVertexBuffer"));

    cuboid->setVisible(0);
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(0u, engine().m_primitiveDrawData.getSize());
    cuboid->setVisible(1);
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(1u, engine().m_primitiveDrawData.getSize());
    IGraphicsContext* other = m_fixture.m_setup.createContext();
    m_fixture.m_engine->setGraphicsContext(other);
    EXPECT_EQ(0u, engine().m_primitiveDrawData.getSize());
}

// Planar mapping of a flat quad facing +Z and longitude and latitude on a
// sphere's poles and its -X point.
TEST_F(ElementDrawingTest, PrimitiveTexCoordsAndTangents)
{
    IMeshSlice3D<float>* slice = vek_createObject<IMeshSlice3D<float>>();
    PolygonHull3D<float> quad = quadHull();
    ASSERT_EQ(1, engine().buildPrimitiveMeshSlice(slice, quad, 0));
    bool cornerSeen = false;
    for (uint32_t i = 0; i < slice->getNumberOfVertices(); ++i) {
        EXPECT_EQ(Vector3<float>(1.0f, 0.0f, 0.0f), slice->getTangents()[i]);
        EXPECT_EQ(Vector3<float>(0.0f, -1.0f, 0.0f), slice->getBitangents()[i]);
        if (slice->getVertices()[i] == 2) {
            cornerSeen = true;
            EXPECT_FLOAT_EQ(1.0f, slice->getTexCoords(0)[i].x);
            EXPECT_FLOAT_EQ(0.0f, slice->getTexCoords(0)[i].y);
        }
    }
    EXPECT_TRUE(cornerSeen);
    slice->release();

    PolygonHull3D<float> sphere;
    sphere.points.pushBack(Vector3<float>(0.0f, 1.0f, 0.0f));
    sphere.points.pushBack(Vector3<float>(0.0f, -1.0f, 0.0f));
    sphere.points.pushBack(Vector3<float>(-1.0f, 0.0f, 0.0f));
    PolyTriangle3D<float> triangle;
    for (uint32_t k = 0; k < 3; ++k) {
        triangle.indices[k] = k;
    }
    sphere.triangles.pushBack(triangle);
    slice = vek_createObject<IMeshSlice3D<float>>();
    ASSERT_EQ(1, engine().buildPrimitiveMeshSlice(slice, sphere, 1));
    ASSERT_EQ(3u, slice->getNumberOfVertices());
    for (uint32_t i = 0; i < 3; ++i) {
        const Vector4<float>& uv = slice->getTexCoords(0)[i];
        switch (slice->getVertices()[i]) {
        case 0:
            EXPECT_FLOAT_EQ(0.0f, uv.y);
            break;
        case 1:
            EXPECT_FLOAT_EQ(1.0f, uv.y);
            break;
        default:
            EXPECT_FLOAT_EQ(1.0f, uv.x);
            EXPECT_FLOAT_EQ(0.5f, uv.y);
            break;
        }
    }
    slice->release();
}

// A mesh skinned to the ancestor its skeleton root names: one storage
// buffer of bone matrices in pre-order, drawn with the material's skinned
// variant; through an instance whose poses lack a node, nothing is drawn.
TEST_F(ElementDrawingTest, SkinnedMeshesCarryTheirBoneMatrices)
{
    IElement3D<float>* root = adopt(vek_createObject<IElement3D<float>>());
    root->getMutableTransform().position = Vector3<float>(2.0f, 0.0f, 0.0f);
    IMeshElement3D<float>* mesh = adopt(newMeshElement(quadHull(), m_attribute), root);
    IElement3D<float>* bone = adopt(vek_createObject<IElement3D<float>>(), root);
    bone->getMutableTransform().position = Vector3<float>(0.0f, 3.0f, 0.0f);
    ObjectGUIDReference rootReference;
    rootReference.setGUID(root->getGUID());
    mesh->setSkeletonRootNode(rootReference);
    ASSERT_TRUE(m_fixture.drawFrame());
    ASSERT_EQ(1u, m_fixture.device().count("createDeviceStorageBuffer"));
    const std::vector<uint8_t>& bytes = m_fixture.device().find("createDeviceStorageBuffer")->m_bytes;
    ASSERT_EQ(3u * 64u, bytes.size());
    float matrices[48];
    std::memcpy(matrices, bytes.data(), sizeof(matrices));
    // The mesh sits at the root: root and mesh matrices are the identity,
    // the bone's is its offset from the mesh.
    EXPECT_FLOAT_EQ(1.0f, matrices[0]);
    EXPECT_FLOAT_EQ(0.0f, matrices[12]);
    EXPECT_FLOAT_EQ(0.0f, matrices[16 + 12]);
    EXPECT_FLOAT_EQ(3.0f, matrices[32 + 13]);
    ASSERT_EQ(1u, draws());
    const RecordedCall* draw = m_fixture.device().find("cmdDraw3DVertexBuffer");
    EXPECT_NE(nullptr, draw->m_storageBuffer);
    EXPECT_EQ(static_cast<IDeviceStorageBuffer*>(const_cast<void*>(static_cast<const void*>(draw->m_storageBuffer))),
              mesh->getDeviceStorageBuffer());
    EXPECT_EQ(nullptr, draw->m_boundsPointer);
    ASSERT_NE(nullptr, draw->m_material);
    EXPECT_NE(static_cast<IMaterialGraphicsAttribute*>(m_attribute), draw->m_material);
    ASSERT_EQ(1u, engine().m_skinnedDeviceMaterials.getSize());
    IDeviceMaterial* variant = engine().m_skinnedDeviceMaterials.begin()->m_second;
    const IVertexAttributesLayout* layout = variant->getMaterial(0)->getVertexAttributesLayout();
    ASSERT_NE(nullptr, layout);
    EXPECT_TRUE(layout->getVertexAttributes().contains(VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX));
    EXPECT_TRUE(layout->getVertexAttributes().contains(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION));
    // The variant is made once per source device material.
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(2u, m_fixture.device().count("createDeviceMaterial"));
    // A changed source device material drops its variant at the next draw.
    m_attribute->getMutableDeviceMaterial(0)->setChanged(1);
    ASSERT_TRUE(m_fixture.drawFrame());
    EXPECT_EQ(3u, m_fixture.device().count("createDeviceMaterial"));

    // Drawn through poses that lack the mesh's nodes: nothing at all.
    m_fixture.device().clearCalls();
    UnfoldedElement3DMetadata<float> record;
    InstancePose3D<float> pose;
    record.m_element = mesh;
    record.m_pose = &pose;
    record.m_visible = 1;
    engine().drawElement(mesh, record, nullptr);
    pose.m_matrices.insert(mesh, Matrix4x4<float>());
    engine().drawElement(mesh, record, nullptr);
    EXPECT_TRUE(m_fixture.device().m_calls.empty());
}

}  // namespace test_element_drawing
