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

inline std::string savedText(vek::IObject* p_object, const char* p_encoding)
{
    vek::Array<unsigned char> bytes;
    EXPECT_EQ(1, vek_saveToData(p_object, bytes, vek::String(p_encoding), 0, vek::String("/tmp/")));
    return std::string(reinterpret_cast<const char*>(bytes.m_data), bytes.m_size);
}

// The object loaded from p_bytes when it is a T (null otherwise).
template <typename T>
T* loadedAs(const std::string& p_bytes, const char* p_encoding)
{
    vek::Array<unsigned char> bytes;
    bytes.resize(p_bytes.size());
    if (!p_bytes.empty()) {
        std::memcpy(bytes.m_data, p_bytes.data(), p_bytes.size());
    }
    vek::IObject* object = vek_loadFromData(bytes, vek::String(p_encoding), vek::String("/tmp/"));
    T* result = dynamic_cast<T*>(object);
    if (result == nullptr && object != nullptr) {
        object->release();
    }
    return result;
}

}  // namespace vek_test

#endif
