#include "vek_common/os/vek_environment.h"

#include "vek_common/text/vek_double_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A text holding a NUL byte would reach the C library cut short.
bool_t isWholeText(const vek::String& p_text)
{
    return std::strlen(p_text.getData()) == p_text.getLength();
}

const char* findVariable(const vek::String& p_name)
{
    return isWholeText(p_name) ? std::getenv(p_name.getData()) : nullptr;
}

bool_t setVariable(const vek::String& p_name, const char* p_value, bool_t p_overwrite)
{
    return isWholeText(p_name) && setenv(p_name.getData(), p_value, p_overwrite ? 1 : 0) == 0;
}

}  // namespace

bool_t vek_getEnvironmentVariable(const vek::String& p_name, vek::String& p_value)
{
    const char* text = findVariable(p_name);
    if (text == nullptr) {
        return 0;
    }
    p_value = text;
    return 1;
}

bool_t vek_getEnvironmentVariable(const vek::String& p_name, uint32_t& p_value)
{
    const char* text = findVariable(p_name);
    if (text == nullptr) {
        return 0;
    }
    p_value = static_cast<uint32_t>(std::strtoull(text, nullptr, 10));
    return 1;
}

bool_t vek_getEnvironmentVariable(const vek::String& p_name, uint64_t& p_value)
{
    const char* text = findVariable(p_name);
    if (text == nullptr) {
        return 0;
    }
    p_value = static_cast<uint64_t>(std::strtoull(text, nullptr, 10));
    return 1;
}

bool_t vek_getEnvironmentVariable(const vek::String& p_name, float& p_value)
{
    const char* text = findVariable(p_name);
    if (text == nullptr) {
        return 0;
    }
    p_value = static_cast<float>(vek_parseDouble(text));
    return 1;
}

bool_t vek_getEnvironmentVariable(const vek::String& p_name, double& p_value)
{
    const char* text = findVariable(p_name);
    if (text == nullptr) {
        return 0;
    }
    p_value = vek_parseDouble(text);
    return 1;
}

bool_t vek_setEnvironmentVariable(const vek::String& p_name, const vek::String& p_value, bool_t p_overwrite)
{
    return isWholeText(p_value) && setVariable(p_name, p_value.getData(), p_overwrite);
}

bool_t vek_setEnvironmentVariable(const vek::String& p_name, uint32_t p_value, bool_t p_overwrite)
{
    char text[16];
    std::snprintf(text, sizeof(text), "%u", p_value);
    return setVariable(p_name, text, p_overwrite);
}

bool_t vek_setEnvironmentVariable(const vek::String& p_name, uint64_t p_value, bool_t p_overwrite)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%llu", static_cast<unsigned long long>(p_value));
    return setVariable(p_name, text, p_overwrite);
}

bool_t vek_setEnvironmentVariable(const vek::String& p_name, float p_value, bool_t p_overwrite)
{
    return vek_setEnvironmentVariable(p_name, static_cast<double>(p_value), p_overwrite);
}

bool_t vek_setEnvironmentVariable(const vek::String& p_name, double p_value, bool_t p_overwrite)
{
    vek::String text;
    text.assignDouble(p_value);
    return setVariable(p_name, text.getData(), p_overwrite);
}
