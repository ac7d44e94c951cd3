// An environment variable set (or unset, for no value) for a scope, put
// back as it was when the scope ends.
#ifndef VEK_TEST_ENVIRONMENT_H
#define VEK_TEST_ENVIRONMENT_H

#include <cstdlib>
#include <optional>
#include <string>

namespace vek_test {

class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* p_name, const std::optional<std::string>& p_value) : m_name(p_name)
    {
        const char* old = getenv(p_name);
        if (old != nullptr) {
            m_old = old;
        }
        set(p_value);
    }
    ~ScopedEnvironmentVariable() { set(m_old); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void set(const std::optional<std::string>& p_value)
    {
        if (p_value) {
            setenv(m_name.c_str(), p_value->c_str(), 1);
        } else {
            unsetenv(m_name.c_str());
        }
    }

    std::string m_name;
    std::optional<std::string> m_old;
};

}  // namespace vek_test

#endif
