// A scene with animated elements and a sequence of overlapping clips, saved
// in each encoding and loaded back (both number types): three frames at
// advancing sequence times give the loaded scene the world matrices the
// original had. With VEK_FUZZ_CORPUS naming the fuzz corpus folder
// (fuzz/corpus) the stored scenes are also written as seeds of the
// engine's fuzz target (first byte: the encoding's index):
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/dev/tests/vek_engine/vek_engine_tests --gtest_filter='StoredAnimations*'
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_engine/animation/vek_test_scene_sequence.h"
#include "vek_engine/resources/vek_test_engine_setup.h"
#include "vek_test_fuzz_seeds.h"

namespace test_stored_animations {

using namespace vek;
using namespace vek_test;

namespace {

// "walker" loops "walk" on its "leg" (held, smoothed and linear segments);
// "director" is the target of two overlapping clips of its "owner" on its
// "part" and of a camera entry; "instance" names the fuzz target's
// template and ping-pongs.
template <typename T>
void buildAnimatedScene(IScene3D<T>* p_scene)
{
    IElement3D<T>* space = p_scene->getMutableSpace(0);
    IElement3D<T>* walker = addChild3D<IElement3D<T>>(space, "walker");
    IElement3D<T>* leg = addChild3D<IElement3D<T>>(walker, "leg");
    leg->setParentTransform(1);
    IAnimationNode<T>* node = addAnimationNode(addAnimationAction<T>(walker, "walk", 900), leg->getGUID());
    setKeys(node->getMutablePositionKeys(), {std::pair{0.0, Vector3<T>(0, 0, 0)}, {300.0, Vector3<T>(3, 1, 0)},
                                             {900.0, Vector3<T>(9, 0, 2)}});
    setKeys(node->getMutableRotationKeys(), {std::pair{0.0, turnQuaternion<T>(0, 0, 1, 0)},
                                             {450.0, turnQuaternion<T>(120, 0, 1, 0)},
                                             {900.0, turnQuaternion<T>(30, 1, 0, 0)}});
    setKeys(node->getMutableScaleKeys(), {std::pair{0.0, Vector3<T>(1, 1, 1)}, {900.0, Vector3<T>(2, 2, 2)}});
    setNodeInterpolation(node, true, VEK_ANIMATION_INTERPOLATION_STEP, 0.0);
    setNodeInterpolation(node, false, VEK_ANIMATION_INTERPOLATION_SMOOTH, 450.0);
    setPlayback(walker, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_LOOP, 100);

    IElement3D<T>* director = addChild3D<IElement3D<T>>(space, "director");
    ElementCamera3D camera;
    director->setCamera(&camera);
    IElement3D<T>* owner = addChild3D<IElement3D<T>>(director, "owner");
    IElement3D<T>* part = addChild3D<IElement3D<T>>(director, "part");
    part->setParentTransform(1);
    addPoseClip<T>(owner, "A", 1000, part->getGUID(), 10, 40);
    addPoseClip<T>(owner, "B", 1000, part->getGUID(), 30, 160, 2);
    setPlayback(owner, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_PINGPONG, 0);

    IInstanceElement3D<T>* instance = addChild3D<IInstanceElement3D<T>>(space, "instance");
    instance->setMoldedAspect(0);
    ObjectGUIDReference reference;
    GUID_t guid{};
    EXPECT_EQ(1, vek_parseGUID(guid, "5eed3d00-0000-4000-8000-0000000000e1"));
    reference.setGUID(guid);
    instance->setReference(reference);
    setPlayback<T>(instance, VEK_ANIMATION_STATUS_PLAY, VEK_ANIMATION_CYCLE_PINGPONG, 50);

    p_scene->getScene3DReserved()->setSequence(
        sequenceOf({{director->getGUID(), GUID_t{}, "", 0, 0, 0},
                    {director->getGUID(), owner->getGUID(), "A", 0, 0, 1000},
                    {director->getGUID(), owner->getGUID(), "B", 300, 100, 900},
                    {instance->getGUID(), GUID_t{}, "walk", 0, 0, 1000}}));
}

template <typename T>
Matrix4x4<T> worldOf(IScene3D<T>* p_scene, const char* p_name)
{
    IElement* found = p_scene->getMutableSpace(0)->findByNameAndIndex(String(p_name), 0, 1);
    IElement3D<T>* element = dynamic_cast<IElement3D<T>*>(found);
    EXPECT_NE(nullptr, element) << p_name;
    return element != nullptr ? element->getElement3DReserved()->getWorldMatrix() : Matrix4x4<T>();
}

// The world matrices of "leg" and "part" after each of three frames.
template <typename T>
std::vector<Matrix4x4<T>> runFrames(IGeometryEngine3D* p_engine, IScene3D<T>* p_scene)
{
    std::vector<Matrix4x4<T>> matrices;
    p_engine->setCurrentScene(p_scene);
    for (int frame = 0; frame < 3; ++frame) {
        p_engine->getGeometryEngine3DReserved()->setSequenceTime(400.0 + 150.0 * frame);
        EXPECT_EQ(1, p_engine->beginIteration());
        EXPECT_EQ(1, p_engine->updateTransforms(0.2));
        p_engine->endIteration();
        matrices.push_back(worldOf(p_scene, "leg"));
        matrices.push_back(worldOf(p_scene, "part"));
    }
    return matrices;
}

// The folder of the engine fuzz target's seeds, or empty.
std::string seedFolder()
{
    return vek_test::fuzzCorpusFolder("fuzz_engine_scene_frames");
}

template <typename T>
void checkStoredScene(EngineSetup& p_setup)
{
    IResourcesHandler* handler = vek_createObject<IResourcesHandler>();
    IGeometryEngine3D* engine = vek_createObject<IGeometryEngine3D>();
    engine->setResourcesHandler(handler);
    IScene3D<T>* scene = vek_createObject<IScene3D<T>>();
    buildAnimatedScene(scene);
    const char* const encodings[] = {"raw", "vbf", "xml", "json"};
    std::vector<Array<unsigned char>> stored(4);
    for (int encoding = 0; encoding < 4; ++encoding) {
        ASSERT_EQ(1, vek_saveToData(scene, stored[encoding], String(encodings[encoding]), 0, String("/tmp/")));
    }
    const std::vector<Matrix4x4<T>> expected = runFrames(engine, scene);
    // The sequence moved the part (a blend of A and B), the walk the leg.
    EXPECT_NE(Matrix4x4<T>(), expected[1]);
    EXPECT_NE(expected[0], expected[2]);

    const std::string folder = seedFolder();
    for (int encoding = 0; encoding < 4; ++encoding) {
        SCOPED_TRACE(encodings[encoding]);
        if (!folder.empty()) {
            std::ofstream seed(folder + "/animated_" + (sizeof(T) == sizeof(float) ? "float_" : "double_") +
                                   encodings[encoding],
                               std::ios::binary);
            seed.put(static_cast<char>(encoding));
            seed.write(reinterpret_cast<const char*>(stored[encoding].getData()),
                       static_cast<std::streamsize>(stored[encoding].getSize()));
        }
        IScene3D<T>* loaded =
            dynamic_cast<IScene3D<T>*>(vek_loadFromData(stored[encoding], String(encodings[encoding]), String("/tmp/")));
        ASSERT_NE(nullptr, loaded) << p_setup.logText();
        const std::vector<Matrix4x4<T>> matrices = runFrames(engine, loaded);
        ASSERT_EQ(expected.size(), matrices.size());
        for (size_t index = 0; index < expected.size(); ++index) {
            for (int k = 0; k < 16; ++k) {
                EXPECT_NEAR(expected[index].v[k], matrices[index].v[k], 1e-4) << index << " element " << k;
            }
        }
        engine->setCurrentScene(nullptr);
        loaded->release();
    }
    engine->setCurrentScene(nullptr);
    scene->release();
    engine->release();
    handler->release();
}

}  // namespace

TEST(StoredAnimationsTest, LoadedScenesPlayAsTheOriginal)
{
    EngineSetup setup;
    checkStoredScene<float>(setup);
    checkStoredScene<double>(setup);
}

}  // namespace test_stored_animations
