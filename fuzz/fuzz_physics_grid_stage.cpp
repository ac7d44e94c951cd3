// A grid stage read from arbitrary bytes against a capsule body: the first
// byte picks the encoding (raw or vbf by its low bit), seven doubles follow
// (the capsule's position, radius and speed), the rest is the stored stage.
// A float or double stage that loads goes into a 3D scene of its type with
// the capsule (height 0.4, a rigid body of mass 80) under gravity; ten
// sub-steps of 0.05 s run (begin, movements, collisions, end, then the
// geometry update), and every contact a callback sees must be made of
// numbers.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_project_loading.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/physics/vek_i_collision_3d_attribute.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"
#include "vek_common/physics/vek_i_rigid_body_3d_attribute.h"
#include "vek_common/scenes/vek_i_grid_scene_stage_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_physics/vek_physics_initialize.h"

namespace {

// Turns each input into a short simulation of a capsule and a loaded stage. The entry point splits
// the bytes into seven doubles and a stored stage, and loadAndExercise passes a loaded object to a
// lambda that picks runSubSteps for float or double by the object's class. runSubSteps builds the
// scene, gives it to a geometry and a physics engine and steps them in turn, while checkSurface,
// registered as the callback, tests the contacts. The modules are set up once per process; scene,
// engines and capsule are made and released for each stage.
constexpr size_t kNumbers = 7;
constexpr int kSubSteps = 10;

struct QuietPhysics : vek_fuzz::QuietProject {
    QuietPhysics()
    {
        // The engine module is initialized before the physics module, both on top of what the
        // QuietProject base has set up. Each initializer is stored before the call that follows
        // it.
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_engineInitialize = &vek::engineInitialize;
        vek_fuzz::check(data->engineInitialize() == 1);
        data->m_physicsInitialize = &vek::physicsInitialize;
        vek_fuzz::check(data->physicsInitialize() == 1);
    }
};

// One NaN or infinite component is enough to make the whole vector fail.
template <typename T>
bool isFinite(const vek::Vector3<T>& p_v)
{
    return std::isfinite(p_v.x) && std::isfinite(p_v.y) && std::isfinite(p_v.z);
}

// Only the normal and the depth are tested; the unnamed parameters are there to match the
// callback's signature. The check fires inside the physics step that reports the contact, not
// after the run.
template <typename T>
bool_t checkSurface(vek::IElement3D<T>*, vek::IElement3D<T>*, vek::ICollision3DAttribute<T>*,
                         vek::IRigidBody3DAttribute<T>*, vek::IGridSceneStage3D<T>*, vek::ICollision3DAttribute<T>*,
                         vek::IRigidBody3DAttribute<T>*, uint32_t, uint32_t, uint32_t,
                         const vek::Vector3<T>& p_normal, T p_depth)
{
    vek_fuzz::check(isFinite(p_normal) && std::isfinite(p_depth));
    return 1;
}

// Numbers 0 to 2 are the position, 3 the radius and 4 to 6 the speed. They are cast to T without
// any filtering, so NaN, infinity or a negative radius reach the engines. The stage stays the
// caller's: it is not released here.
template <typename T>
void runSubSteps(vek::IGridSceneStage3D<T>* p_stage, const double (&p_numbers)[kNumbers])
{
    vek::IScene3D<T>* scene = vek_createObject<vek::IScene3D<T>>();
    scene->setGravityForce(9.8);
    scene->getMutableStages(0)->pushBack(p_stage);
    // Surfaces without a rigid body are never resolved: give the stage one
    // when it has none.
    const vek::IArrayOfObjects* bodies = p_stage->getRigidBodyAttributes();
    // Both a missing list and an empty one count as having no body.
    if (bodies == nullptr || bodies->getSize() == 0) {
        vek::IRigidBody3DAttribute<T>* surface = vek_createObject<vek::IRigidBody3DAttribute<T>>();
        surface->setInfiniteMass(1);
        p_stage->getMutableRigidBodyAttributes(0)->replace(0, surface);
        // The function gives up its own reference as soon as the object is attached, and does the
        // same for collision, body and capsule below. None of these pointers may be used after its
        // release.
        surface->release();
    }

    vek::ICapsuleElement3D<T>* capsule = vek_createObject<vek::ICapsuleElement3D<T>>();
    capsule->getMutableCapsule(0, 1)->radius = static_cast<T>(p_numbers[3]);
    capsule->getMutableCapsule(0, 1)->height = T(0.4);
    capsule->getMutableTransform().position = vek::Vector3<T>(
        static_cast<T>(p_numbers[0]), static_cast<T>(p_numbers[1]), static_cast<T>(p_numbers[2]));
    vek::ICollision3DAttribute<T>* collision = vek_createObject<vek::ICollision3DAttribute<T>>();
    collision->setEventParent(0);
    capsule->setPhysicsAttribute(2, collision);
    collision->release();
    vek::IRigidBody3DAttribute<T>* body = vek_createObject<vek::IRigidBody3DAttribute<T>>();
    body->setMass(80);
    body->setLinearSpeed(vek::Vector3<T>(static_cast<T>(p_numbers[4]), static_cast<T>(p_numbers[5]),
                                         static_cast<T>(p_numbers[6])));
    capsule->setPhysicsAttribute(1, body);
    body->release();
    scene->getMutableSpace(0)->pushBack(capsule);
    capsule->release();

    vek::IResourcesHandler* handler = vek_createObject<vek::IResourcesHandler>();
    vek::IGeometryEngine3D* geometry = vek_createObject<vek::IGeometryEngine3D>();
    vek::IPhysicsEngine3D* physics = vek_createObject<vek::IPhysicsEngine3D>();
    vek_fuzz::check(handler != nullptr && geometry != nullptr && physics != nullptr);
    // Both engines get the same handler and scene before their first iteration, so they work on
    // the same capsule and stage.
    geometry->setResourcesHandler(handler);
    geometry->setCurrentScene(scene);
    physics->setResourcesHandler(handler);
    physics->setCurrentScene(scene);
    // The engine has one setter for each number type, and the size of T tells which one fits; the
    // entry point uses only float and double.
    if constexpr (sizeof(T) == sizeof(float)) {
        physics->setGridStageCollisionCallbackFloat(&checkSurface<float>);
    } else {
        physics->setGridStageCollisionCallbackDouble(&checkSurface<double>);
    }
    // The geometry runs eleven times and the physics ten: round 0 updates the transforms before
    // the first physics step, and round 10 only updates them after the last. The steps add up to
    // 10 x 0.05 = 0.5 s.
    for (int step = 0; step <= kSubSteps; ++step) {
        // endIteration is called only when beginIteration agreed to start; the physics below
        // follows the same rule.
        if (geometry->beginIteration()) {
            geometry->updateTransforms(0.05);
            geometry->endIteration();
        }
        if (step < kSubSteps && physics->beginIteration(0.05)) {
            physics->updateMovements();
            physics->updateCollisions(nullptr);
            physics->endIteration();
        }
    }
    // The engines go first, then the handler and the scene they were given.
    physics->release();
    geometry->release();
    handler->release();
    scene->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static QuietPhysics s_physics;
    static const vek::String s_directory("/nonexistent-physics-fuzz/");
    // At least 1 + 7 x 8 = 57 bytes are needed. With exactly 57 the stage part is empty and only
    // its encoding byte is passed on.
    if (p_size < 1 + kNumbers * sizeof(double)) {
        return 0;
    }
    double numbers[kNumbers];
    // Copied because p_data + 1 need not be aligned for a double. Any bit pattern is accepted.
    std::memcpy(numbers, p_data + 1, sizeof(numbers));
    // The stage's bytes behind the same encoding byte.
    const size_t skipped = kNumbers * sizeof(double);
    // An input of 157 bytes gives a buffer of 101: the encoding byte and the 100 bytes that follow
    // the numbers.
    uint8_t* stageBytes = new uint8_t[p_size - skipped];
    // The other bits are cleared, so the loader sees only 0 or 1 and never one of the text
    // encodings.
    stageBytes[0] = static_cast<uint8_t>(p_data[0] & 1);
    std::memcpy(stageBytes + 1, p_data + 1 + skipped, p_size - 1 - skipped);
    vek_fuzz::loadAndExercise(stageBytes, p_size - skipped, s_directory,
                              [&numbers](vek::IObject* p_object, const vek::String&) {
                                  // An object that is neither kind of grid stage matches no
                                  // branch, and no simulation runs.
                                  if (auto* stage = dynamic_cast<vek::IGridSceneStage3D<float>*>(p_object)) {
                                      runSubSteps<float>(stage, numbers);
                                  } else if (auto* stageDouble =
                                                 dynamic_cast<vek::IGridSceneStage3D<double>*>(p_object)) {
                                      runSubSteps<double>(stageDouble, numbers);
                                  }
                              });
    delete[] stageBytes;
    return 0;
}
