// The module's container instances: pointers only, warnings under the
// module's name.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "vek_core/vek_test_core_setup.h"
#include "vek_lib_openAL/loader/vek_openal_containers.h"

namespace test_openal_containers {

using namespace vek_test;

// Both tests use the containers directly, without starting the OpenAL module. The empty list must
// answer calls with null or a logged warning, and the map must refuse a duplicate key.
TEST(OpenALContainers, EmptyBufferListWarnsUnderTheModule)
{
    CoreSetup setup(false);
    vek::List<vek::SoundBuffer*> buffers;
    EXPECT_EQ(0u, buffers.getSize());
    // On an empty list front() gives null, and popFront() leaves the list empty and logs the
    // warning searched for below.
    EXPECT_EQ(nullptr, buffers.front());
    buffers.popFront();
    EXPECT_TRUE(buffers.isEmpty());
    const std::string log = setup.logText();
    EXPECT_NE(std::string::npos, log.find(" lib_openAL ")) << log;
    EXPECT_NE(std::string::npos, log.find("T = vek::SoundBuffer")) << log;
    EXPECT_NE(std::string::npos, log.find("Cannot pop further, the list is empty")) << log;
}

// The extreme keys are ordinary; a present key keeps its first value and
// reports where it is stored.
TEST(OpenALContainers, SourceMapKeepsTheFirstValueOfAKey)
{
    // Made-up addresses serve as distinct values; the test only compares them, so they must never
    // be dereferenced.
    vek::SoundSource* const first = reinterpret_cast<vek::SoundSource*>(0x10);
    vek::SoundSource* const second = reinterpret_cast<vek::SoundSource*>(0x20);
    vek::HashMap<unsigned int, vek::SoundSource*> sources;
    const unsigned int keys[] = {0u, UINT_MAX, 3u, 11u};
    for (unsigned int key : keys) {
        EXPECT_EQ(1, sources.insert(key, first)) << key;
    }
    vek::SoundSource** existing = nullptr;
    // Key 11 already holds 0x10, so insert returns 0, drops 0x20 and points existing at the stored
    // value.
    EXPECT_EQ(0, sources.insert(11u, second, &existing));
    ASSERT_NE(nullptr, existing);
    EXPECT_EQ(first, *existing);
    for (unsigned int key : keys) {
        ASSERT_NE(sources.end(), sources.find(key)) << key;
        EXPECT_EQ(first, sources.find(key)->m_second) << key;
    }
    EXPECT_EQ(1, sources.remove(UINT_MAX));
    // The key went with the first removal, so the second returns 0.
    EXPECT_EQ(0, sources.remove(UINT_MAX));
}

}  // namespace test_openal_containers
