// An instance element that notes the aspect-variable names handed to it and
// refuses one of them: what the view records' copy to instance elements is
// tested against.
#ifndef VEK_TEST_REFUSING_INSTANCE_H
#define VEK_TEST_REFUSING_INSTANCE_H

#include <string>
#include <vector>

#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/instances/vek_instance_element_2d.h"

namespace vek_test {

// Keeps no value: each one handed in is released.
template <typename T>
class RefusingInstance : public vek::InstanceElement2D<T> {
public:
    using vek::InstanceElement2D<T>::setAspectVariableValue;
    bool_t setAspectVariableValue(const vek::String& p_name, vek::VariableValue* p_value) override
    {
        m_names.push_back(p_name.getData());
        if (p_value != nullptr) {
            p_value->release();
        }
        return p_name == vek::String(m_refused) ? 0 : 1;
    }
    const char* m_refused = "";
    std::vector<std::string> m_names;
};

}  // namespace vek_test

#endif
