/*
 * Checks that every registry call in the list below returns 0, prints one fixed warning to
 * standard output and leaves its out-parameters alone. The calls are kept as closures over shared
 * locals, so one loop runs them all and the checks after it cover what any of them may have
 * written.
 */
#include "vek_common/os/vek_registry_key.h"
#include "vek_common/text/vek_string.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_registry_key {

namespace {

TEST(RegistryKey, EveryFunctionIsUnsupported)
{
    vek::String path("Software/Maker");
    vek::String name("volume");
    vek::String text("kept");
    // The outputs start at values other than zero, so a call that merely cleared them would fail
    // the checks at the end.
    uint32_t value32 = 7;
    uint64_t value64 = 9;
    bool_t exists = 1;
    const RegistryKeyLevelEnum level = REGISTRY_KEY_LEVEL_USER;
    std::vector<std::function<bool_t()>> calls = {
        [&] { return vek_createRegistryKey(level, path, 0); },
        [&] { return vek_deleteRegistryKey(level, path, 0); },
        [&] { return vek_getRegistryKeyValueUInt32(level, path, name, value32, exists, 0); },
        [&] { return vek_setRegistryKeyValueUInt32(level, path, name, 1, 0); },
        [&] { return vek_getRegistryKeyValueUInt64(level, path, name, value64, exists, 0); },
        [&] { return vek_setRegistryKeyValueUInt64(level, path, name, 1, 0); },
        [&] { return vek_getRegistryKeyValueString(level, path, name, text, exists, 0); },
        [&] { return vek_setRegistryKeyValueString(level, path, name, text, 0); },
        [&] { return vek_deleteRegistryKeyValue(level, path, name, 0); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        // Capture restarts for each call, so the exact comparison also catches a missing or
        // repeated warning; the streamed index tells which call failed.
        testing::internal::CaptureStdout();
        EXPECT_EQ(calls[i](), 0) << i;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARN : Registry keys are not supported by current OS\n") << i;
    }
    // Out-parameters stay as they were.
    EXPECT_EQ(value32, 7u);
    EXPECT_EQ(value64, 9u);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(text, "kept");
}

}  // namespace

}  // namespace test_registry_key
