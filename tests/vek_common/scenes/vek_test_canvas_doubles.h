// The recording doubles of the scene and canvas interfaces and of the
// canvas's private part, for the tests of the wrappers built on the canvas
// wrapper.
#ifndef VEK_TEST_CANVAS_DOUBLES_H
#define VEK_TEST_CANVAS_DOUBLES_H

#include <vector>

#include "vek_core/object/vek_test_forwarding.h"

#include "vek_common/scenes/vek_i_canvas.h"
#include "vek_common/scenes/vek_i_scene.h"

namespace vek_test_scenes {

using namespace vek;
using namespace vek_test;

template <typename T>
class RecordingCanvasPart : public RecordingPart<ICanvasReserved<T>> {
public:
    VEK_CANVAS_RESERVED_OPERATIONS(VEK_TEST_RECORDING_OPERATION)
};

}  // namespace vek_test_scenes

template <typename T>
struct vek_test::RecordingPartOf<vek::ICanvasReserved<T>> {
    typedef vek_test_scenes::RecordingCanvasPart<T> Type;
};

namespace vek_test_scenes {

#define VEK_TEST_SCENE_OPERATIONS(X)          \
    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(X) \
    VEK_I_SCENE_OPERATIONS(X)

#define VEK_TEST_CANVAS_OPERATIONS(X)         \
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(X) \
    VEK_I_CANVAS_OPERATIONS(X)

VEK_TEST_RECORDING_DOUBLE(RecordingScene, RecordingObject, IScene, VEK_TEST_SCENE_OPERATIONS)

template <typename T>
struct RecordingCanvasCases : ICanvas<T> {
    typedef ICanvas<T> Interface;
    static void collect(std::vector<ForwardingCase>& p_cases)
    {
        VEK_TEST_CANVAS_OPERATIONS(VEK_TEST_CALLING_OPERATION)
    }
};

// Logs every operation of the canvas and of the scene under it.
template <typename T>
class RecordingCanvas : public RecordingScene, public virtual ICanvas<T> {
public:
    using RecordingScene::copy;
    using RecordingScene::getGUID;
    using RecordingScene::getReserved;
    VEK_TEST_CANVAS_OPERATIONS(VEK_TEST_RECORDING_OPERATION)

    static void collectCases(std::vector<ForwardingCase>& p_cases)
    {
        RecordingScene::collectCases(p_cases);
        RecordingCanvasCases<T>::collect(p_cases);
    }
};

}  // namespace vek_test_scenes

#endif
