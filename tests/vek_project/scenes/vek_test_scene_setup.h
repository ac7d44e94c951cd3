// What the scene tests share: the core module started with the four scene
// bases registered, and saving and loading through the four encodings.
#ifndef VEK_TEST_SCENE_SETUP_H
#define VEK_TEST_SCENE_SETUP_H

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/scenes/vek_scene.h"
#include "vek_project/scenes/vek_scene_environment_part.h"
#include "vek_project/scenes/vek_scene_level.h"
#include "vek_project/scenes/vek_scene_stage.h"
#include "vek_test_saved_text.h"

namespace vek_test {

// The project module's start is not needed: the four bases are registered
// here by themselves.
class SceneSetup {
public:
    explicit SceneSetup(bool p_logToFile = true) : m_core(true, p_logToFile)
    {
        vek_addObjectAllocator<vek::SceneLevel>();
        vek_addObjectAllocator<vek::Scene>();
        vek_addObjectAllocator<vek::SceneStage>();
        vek_addObjectAllocator<vek::SceneEnvironmentPart>();
    }
    std::string logText() const { return m_core.logText(); }

private:
    CoreSetup m_core;
};

}  // namespace vek_test

#endif
