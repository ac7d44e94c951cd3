/*
 * Supplies the type name, heap creation and shared refusal warning for VariableReference; the
 * conversions themselves only call the warning.
 */
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/text/vek_string.h"

const vek::String& vek_getVariableTypeName(const vek::VariableReference*)
{
    static const vek::String s_name("VariableReference");
    return s_name;
}

vek::VariableReference* vek_createMemberReference(vek::VariableTypeEnum p_type, void* p_address)
{
    // Nothing is copied from p_address: later writes go straight to the member there.
    return new vek::VariableReference(p_type, p_address);
}

namespace vek {

VariableReference::~VariableReference() {}

void VariableReference::logRefusal(const char* p_function, const char* p_sourceName) const
{
    // Both types appear as text: the source name comes from the calling operation, the target name
    // from m_type.
    vek_log(VEK_MODULE_NAME, 0, 2, p_function, "Unable to convert %s to type:%s", p_sourceName,
            vek_getVariableTypeDisplayName(m_type));
}

}  // namespace vek
