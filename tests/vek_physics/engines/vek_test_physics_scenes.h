// What the collision tests share: a 3D scene of T made current by the
// geometry engine, with the physics engine over it, bodies of real shape
// elements (collision attribute 2, rigid body 1) and grid stages.
#ifndef VEK_TEST_PHYSICS_SCENES_H
#define VEK_TEST_PHYSICS_SCENES_H

#include <gtest/gtest.h>

#include <cmath>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_common/project/vek_grid_stage_block.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_common/shapes/vek_i_polygon_hull_element_3d.h"
#include "vek_common/shapes/vek_i_sphere_element_3d.h"
#include "vek_physics/engines/vek_physics_engine_3d.h"

namespace vek_test {

// One body of a collision scene: the shape element, its collision attribute
// and its rigid body (null for a static shape). None is counted here.
template <typename T>
struct CollisionBody {
    vek::IElement3D<T>* m_element = nullptr;
    vek::ICollision3DAttribute<T>* m_collision = nullptr;
    vek::IRigidBody3DAttribute<T>* m_body = nullptr;

    vek::Vector3<T>& position() { return m_element->getMutableTransform().position; }
};

template <typename T>
class CollisionScene {
public:
    // p_scene (count 0) becomes the engines' scene; a new one without it.
    explicit CollisionScene(vek::IScene3D<T>* p_scene = nullptr)
        : m_handler(vek_createObject<vek::IResourcesHandler>()),
          m_physics(vek_createObject<vek::IPhysicsEngine3D>()),
          m_geometry(vek_createObject<vek::IGeometryEngine3D>()),
          m_scene(p_scene != nullptr ? p_scene : vek_createObject<vek::IScene3D<T>>())
    {
        EXPECT_NE(nullptr, m_handler);
        EXPECT_NE(nullptr, m_physics);
        EXPECT_NE(nullptr, m_geometry);
        EXPECT_NE(nullptr, m_scene);
        m_physics->setResourcesHandler(m_handler);
        m_physics->setCurrentScene(m_scene);
        m_geometry->setResourcesHandler(m_handler);
        m_geometry->setCurrentScene(m_scene);
    }
    ~CollisionScene()
    {
        m_physics->release();
        m_geometry->release();
        m_scene->release();
        m_handler->release();
    }
    CollisionScene(const CollisionScene&) = delete;
    CollisionScene& operator=(const CollisionScene&) = delete;

    vek::PhysicsEngine3D* engine() { return dynamic_cast<vek::PhysicsEngine3D*>(m_physics); }
    vek::UnfoldedScene3DData<T>& data() { return m_scene->getScene3DReserved()->getMutableUnfoldedData(); }
    // A record of kind p_kind for p_element (a reference added, as the
    // geometry engine's records hold) reached through p_instance, placed at
    // p_position.
    void pushRecord(vek::IElement3D<T>* p_element, vek::IInstanceElement3D<T>* p_instance, uint32_t p_kind,
                    const vek::Vector3<T>& p_position)
    {
        vek::UnfoldedElement3DMetadata<T> record;
        record.m_kind = p_kind;
        record.m_element = p_element;
        p_element->addRef();
        record.m_instance = p_instance;
        if (p_instance != nullptr) {
            p_instance->addRef();
        }
        record.m_matrix.setIdentity();
        record.m_matrix.writeTranslation(p_position);
        data().m_elements.pushBack(record);
    }
    vek::IElement3D<T>* space() { return m_scene->getMutableSpace(0); }

    // p_element (count 0) under p_parent (the space when null) at p_position,
    // with a collision attribute naming the element itself (event parent 0)
    // and, with p_withBody, a rigid body of mass 1.
    CollisionBody<T> addShape(vek::IElement3D<T>* p_element, const vek::Vector3<T>& p_position, bool p_withBody,
                              vek::IElement3D<T>* p_parent)
    {
        CollisionBody<T> result;
        result.m_element = p_element;
        EXPECT_EQ(1, (p_parent != nullptr ? p_parent : space())->pushBack(p_element));
        p_element->release();
        p_element->getMutableTransform().position = p_position;
        result.m_collision = vek_createObject<vek::ICollision3DAttribute<T>>();
        result.m_collision->setEventParent(0);
        p_element->setPhysicsAttribute(2, result.m_collision);
        result.m_collision->release();
        if (p_withBody) {
            result.m_body = giveBody(p_element);
        }
        return result;
    }
    CollisionBody<T> addSphere(const vek::Vector3<T>& p_position, T p_radius, bool p_withBody = true,
                               vek::IElement3D<T>* p_parent = nullptr)
    {
        vek::ISphereElement3D<T>* sphere = vek_createObject<vek::ISphereElement3D<T>>();
        sphere->getMutableSphere(0, 1)->radius = p_radius;
        return addShape(sphere, p_position, p_withBody, p_parent);
    }
    CollisionBody<T> addCapsule(const vek::Vector3<T>& p_position, T p_radius, T p_height, bool p_withBody = true,
                                vek::IElement3D<T>* p_parent = nullptr)
    {
        vek::ICapsuleElement3D<T>* capsule = vek_createObject<vek::ICapsuleElement3D<T>>();
        vek::Capsule<T>* shape = capsule->getMutableCapsule(0, 1);
        shape->radius = p_radius;
        shape->height = p_height;
        return addShape(capsule, p_position, p_withBody, p_parent);
    }
    CollisionBody<T> addHull(const vek::Vector3<T>& p_position, const vek::PolygonHull3D<T>& p_hull,
                             bool p_withBody = true, vek::IElement3D<T>* p_parent = nullptr)
    {
        vek::IPolygonHullElement3D<T>* hull = vek_createObject<vek::IPolygonHullElement3D<T>>();
        vek::PolygonHull3D<T> copy(p_hull);
        hull->setPolygonHull3D(&copy, 0);
        return addShape(hull, p_position, p_withBody, p_parent);
    }
    // A new rigid body of mass 1 as p_element's attribute 1.
    vek::IRigidBody3DAttribute<T>* giveBody(vek::IElement3D<T>* p_element)
    {
        vek::IRigidBody3DAttribute<T>* body = vek_createObject<vek::IRigidBody3DAttribute<T>>();
        body->setMass(1);
        p_element->setPhysicsAttribute(1, body);
        body->release();
        return body;
    }

    // A new grid stage of p_columns x p_rows cells of size 1, all entries
    // p_entry, with one block; the scene's stage list holds it.
    vek::IGridSceneStage3D<T>* addGridStage(uint32_t p_columns, uint32_t p_rows, uint32_t p_entry = 1)
    {
        vek::IGridSceneStage3D<T>* stage = vek_createObject<vek::IGridSceneStage3D<T>>();
        stage->setHBlocks(p_columns);
        stage->setVBlocks(p_rows);
        stage->setBlockWidth(1);
        stage->setBlockDepth(1);
        vek::Array<uint32_t> grid;
        for (uint32_t index = 0; index < p_columns * p_rows; ++index) {
            grid.pushBack(p_entry);
        }
        stage->setGrid(grid);
        stage->getMutableBlocks().resize(1);
        stage->getMutableBlocks().getData()[0] = vek::GridStageBlock<T>();
        m_scene->getMutableStages(0)->pushBack(stage);
        stage->release();
        return stage;
    }
    // A new surface rigid body of infinite mass at index p_index of the
    // stage's rigid bodies (restitution 0, friction 1).
    vek::IRigidBody3DAttribute<T>* addSurfaceBody(vek::IGridSceneStage3D<T>* p_stage, uint32_t p_index)
    {
        vek::IRigidBody3DAttribute<T>* body = vek_createObject<vek::IRigidBody3DAttribute<T>>();
        body->setInfiniteMass(1);
        body->setRestitutionFactor(0);
        body->setFrictionCoefficient(1);
        p_stage->getMutableRigidBodyAttributes(0)->replace(p_index, body);
        body->release();
        return body;
    }

    // The geometry engine's frame, which makes the unfolded records current.
    bool update()
    {
        if (!m_geometry->beginIteration()) {
            return false;
        }
        const bool updated = m_geometry->updateTransforms(0.0) == 1;
        m_geometry->endIteration();
        return updated;
    }
    // The records made current, then one collision call of p_deltaT
    // seconds: 1 when the last pass resolved a contact, 0 when not, -1 when
    // a step refused.
    int collide(double p_deltaT = 0.05) { return update() ? collideCurrent(p_deltaT) : -1; }
    // The same on the records as they are.
    int collideCurrent(double p_deltaT = 0.05)
    {
        if (!m_physics->beginIteration(p_deltaT)) {
            return -1;
        }
        bool_t collided = 0;
        const bool done = m_physics->updateCollisions(&collided) == 1;
        m_physics->endIteration();
        return done ? collided : -1;
    }
    // The game's sub-step: movements, collisions, then the frame's
    // geometry update; false when a step refused.
    bool subStep(double p_deltaT)
    {
        if (!m_physics->beginIteration(p_deltaT) || !m_physics->updateMovements()) {
            return false;
        }
        const bool collided = m_physics->updateCollisions(nullptr) == 1;
        m_physics->endIteration();
        return collided && update();
    }

    vek::IResourcesHandler* m_handler;
    vek::IPhysicsEngine3D* m_physics;
    vek::IGeometryEngine3D* m_geometry;
    vek::IScene3D<T>* m_scene;
};

template <typename T>
void expectNearVector(const vek::Vector3<T>& p_expected, const vek::Vector3<T>& p_actual, double p_tolerance = 1e-5)
{
    EXPECT_NEAR(p_expected.x, p_actual.x, p_tolerance);
    EXPECT_NEAR(p_expected.y, p_actual.y, p_tolerance);
    EXPECT_NEAR(p_expected.z, p_actual.z, p_tolerance);
}

template <typename T>
bool isFiniteVector(const vek::Vector3<T>& p_value)
{
    return std::isfinite(p_value.x) && std::isfinite(p_value.y) && std::isfinite(p_value.z);
}

// A square plate of side 2 p_half in the plane y = 0, centred on the origin,
// its one quad facing up.
template <typename T>
vek::PolygonHull3D<T> plateHull(T p_half)
{
    vek::PolygonHull3D<T> hull;
    hull.points.pushBack(vek::Vector3<T>(-p_half, 0, -p_half));
    hull.points.pushBack(vek::Vector3<T>(-p_half, 0, p_half));
    hull.points.pushBack(vek::Vector3<T>(p_half, 0, p_half));
    hull.points.pushBack(vek::Vector3<T>(p_half, 0, -p_half));
    vek::PolyQuad3D<T> quad;
    for (uint32_t index = 0; index < 4; ++index) {
        quad.indices[index] = index;
    }
    quad.normal = vek::Vector3<T>(0, 1, 0);
    hull.quads.pushBack(quad);
    return hull;
}

}  // namespace vek_test

#endif
