// What the resource tests of the OpenGL device share: a second device that
// is never initialised (for the refusals), reading a GL buffer back, and
// swapping one entry of the GL table for a stand-in during a scope.
#ifndef VEK_TEST_OPENGL_RESOURCES_H
#define VEK_TEST_OPENGL_RESOURCES_H

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_lib_openGL/device/vek_test_opengl_device.h"

namespace vek_test {

// The bytes of a GL buffer object.
inline std::vector<uint8_t> glBufferBytes(GLenum p_target, GLuint p_buffer, size_t p_size)
{
    std::vector<uint8_t> bytes(p_size, 0xCD);
    vek::glBindBuffer(p_target, p_buffer);
    vek::glGetBufferSubData(p_target, 0, GLsizeiptr(p_size), bytes.data());
    return bytes;
}

// One table entry replaced by p_standIn until the scope ends.
template <typename T>
class GLEntrySwap {
public:
    GLEntrySwap(T& p_entry, T p_standIn) : m_entry(p_entry), m_real(p_entry) { m_entry = p_standIn; }
    ~GLEntrySwap() { m_entry = m_real; }
    GLEntrySwap(const GLEntrySwap&) = delete;
    GLEntrySwap& operator=(const GLEntrySwap&) = delete;

    T real() const { return m_real; }

private:
    T& m_entry;
    T m_real;
};

// The messages of the lines captured so far.
inline std::vector<std::string> loggedMessages()
{
    std::vector<std::string> messages;
    for (const LoggedLine& line : loggedLines()) {
        messages.push_back(line.m_message);
    }
    return messages;
}

class OpenGLResourcesTest : public OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        OpenGLDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_other = createOpenGLDevice();
        ASSERT_NE(nullptr, m_other);
    }
    void TearDown() override
    {
        if (m_other != nullptr) {
            m_other->release();
            m_other = nullptr;
        }
        OpenGLDeviceTest::TearDown();
    }

    // A device never initialised: its operations refuse everything.
    vek::OpenGLDevice* m_other = nullptr;
};

}  // namespace vek_test

#endif
