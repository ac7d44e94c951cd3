// The common module's initialiser: main thread, process-wide application
// data, compression callbacks, SIGPIPE, its deinitialiser.
#include "test_application_data_helpers.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/geometry/vek_path2d_commands.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_common/vek_common_initialize.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include <unistd.h>

namespace test_common_initialize {

using vek_test::LoggingApplicationData;

namespace {

void otherDeinitialize() {}

// Compresses and decompresses through the front callbacks of a format.
std::string roundTrip(vek::ApplicationData* p_data, const char* p_format, const std::string& p_text)
{
    vek::String format(p_format);
    auto compressors = p_data->m_compressDataCallbacks.find(format);
    auto decompressors = p_data->m_decompressDataCallbacks.find(format);
    if (compressors == p_data->m_compressDataCallbacks.end() ||
        decompressors == p_data->m_decompressDataCallbacks.end()) {
        return "<not registered>";
    }
    vek::Array<uint8_t> packed;
    size_t packedSize = compressors->m_second->front()(p_text.data(), p_text.size(), packed, 1);
    if (packedSize == 0 || packed.getSize() != packedSize) {
        return "<compression failed>";
    }
    std::string unpacked(p_text.size(), '\0');
    size_t unpackedSize = decompressors->m_second->front()(packed.getData(), packedSize, unpacked.data(), unpacked.size());
    unpacked.resize(unpackedSize);
    return unpacked;
}

}  // namespace

TEST(CommonInitialize, NullApplicationDataWarnsAndChangesNothing)
{
    LoggingApplicationData data;
    vek_setMainThreadID(-5);
    EXPECT_EQ(vek::commonInitialize(nullptr), 0);
    EXPECT_EQ(vek_getApplicationData(), data.get());
    EXPECT_EQ(vek_getMainThreadID(), -5);
    EXPECT_TRUE(data->m_compressDataCallbacks.isEmpty());
    // The parameter list is spelled by the compiler.
    std::string text = data.logText();
    EXPECT_NE(text.find("] WARN  common bool_t vek::commonInitialize("), std::string::npos) << text;
    EXPECT_NE(text.find(" - Application data is NULL, cannot initialize component module: common\n"), std::string::npos)
        << text;
}

TEST(CommonInitialize, BindsTheProcessAndRegistersTheCompressionFormats)
{
    vek_setApplicationData(nullptr);
    vek::ApplicationData* data = new vek::ApplicationData(1, 0);
    data->setLogDirectory(vek::String("/nonexistent-vek-log-directory/"));
    data->m_deinitializeFunctions.pushFront(otherDeinitialize);
    vek_setMainThreadID(-5);
    signal(SIGPIPE, SIG_DFL);

    data->m_commonInitialize = vek::commonInitialize;
    ASSERT_EQ(data->commonInitialize(), 1);
    EXPECT_EQ(vek_getApplicationData(), data);
    EXPECT_EQ(vek_getMainThreadID(), static_cast<int32_t>(vek_getCurrentThreadID()));
    EXPECT_EQ(data->m_deinitializeFunctions.front(), vek::commonDeinitialize);
    EXPECT_EQ(data->m_deinitializeFunctions.getSize(), 2u);

    std::string text = "compress me, compress me, compress me, compress me, compress me";
    EXPECT_EQ(roundTrip(data, "lz4", text), text);
    EXPECT_EQ(roundTrip(data, "zip", text), text);
    EXPECT_EQ(data->m_compressDataCallbacks.getSize(), 2u);

    // A write to a pipe without reader fails instead of ending the process.
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    errno = 0;
    EXPECT_EQ(write(ends[1], "x", 1), -1);
    EXPECT_EQ(errno, EPIPE);
    close(ends[1]);

    // The deinitialiser leaves every registration in place.
    vek::commonDeinitialize();
    EXPECT_EQ(data->m_compressDataCallbacks.getSize(), 2u);
    EXPECT_EQ(data->m_decompressDataCallbacks.getSize(), 2u);
    vek_setApplicationData(nullptr);
}

TEST(CommonInitialize, DirectSecondCallRegistersAgain)
{
    LoggingApplicationData data;
    ASSERT_EQ(vek::commonInitialize(data.get()), 1);
    ASSERT_EQ(vek::commonInitialize(data.get()), 1);
    EXPECT_EQ(data->m_deinitializeFunctions.getSize(), 2u);
    for (const char* format : {"lz4", "zip"}) {
        EXPECT_EQ(data->m_compressDataCallbacks.find(vek::String(format))->m_second->getSize(), 2u);
        EXPECT_EQ(data->m_decompressDataCallbacks.find(vek::String(format))->m_second->getSize(), 2u);
    }
}

// Each of the eighteen names gives a new command of its own class.
template <typename C>
void expectRegistered(uint32_t p_kind)
{
    const vek::String& name = C::getClassNameStatic();
    SCOPED_TRACE(name.getData());
    C* command = static_cast<C*>(vek_createUnknownVariableFromName(name));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->getCommandType(), p_kind);
    EXPECT_EQ(&command->getTypeName(), &name);
    EXPECT_EQ(command->release(), 0xFFFFFFFFu);
}

template <typename T>
void expectCommandsRegistered()
{
    expectRegistered<vek::Path2DCommand<T>>(0);
    expectRegistered<vek::MoveToPath2DCommand<T>>(1);
    expectRegistered<vek::LineToPath2DCommand<T>>(2);
    expectRegistered<vek::CurveToPath2DCommand<T>>(3);
    expectRegistered<vek::SmoothPath2DCommand<T>>(4);
    expectRegistered<vek::QuadCurveToPath2DCommand<T>>(5);
    expectRegistered<vek::QuadSmoothPath2DCommand<T>>(6);
    expectRegistered<vek::ArcPath2DCommand<T>>(7);
    expectRegistered<vek::ClosePath2DCommand<T>>(255);
}

TEST(CommonInitialize, RegistersThePathCommandsByTypeName)
{
    LoggingApplicationData data;
    ASSERT_EQ(vek::commonInitialize(data.get()), 1);
    EXPECT_EQ(data->m_unknownVariableAllocators.getSize(), 18u);
    expectCommandsRegistered<float>();
    expectCommandsRegistered<double>();
    EXPECT_EQ(vek_createUnknownVariableFromName(vek::String("Path2D{float}")), nullptr);
}

TEST(CommonInitialize, DeinitializeWithoutApplicationDataWarns)
{
    vek_setApplicationData(nullptr);
    testing::internal::CaptureStdout();
    vek::commonDeinitialize();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "WARN : Application data is NULL, cannot deinitialize module: common\n");
}

}  // namespace test_common_initialize
