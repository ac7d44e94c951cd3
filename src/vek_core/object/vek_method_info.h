// A name, an untyped pointer and a second text, kept together.
#ifndef VEK_CORE_OBJECT_VEK_METHOD_INFO_H
#define VEK_CORE_OBJECT_VEK_METHOD_INFO_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek {
class MethodInfo;
}  // namespace vek

// "MethodInfo", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::MethodInfo*);

namespace vek {

// Plain value record; the pointer is neither owned nor followed.
class MethodInfo {
public:
    MethodInfo() : m_name(), m_pointer(nullptr), m_signature() { init_This(); }
    MethodInfo(const String& p_name, void* p_pointer, const String& p_signature)
        : m_name(p_name), m_pointer(p_pointer), m_signature(p_signature)
    {
    }
    MethodInfo(const MethodInfo& p_source) : MethodInfo() { copy_This(p_source); }
    MethodInfo& operator=(const MethodInfo& p_source)
    {
        if (this != &p_source) {
            release_This();
            init_This();
            copy_This(p_source);
        }
        return *this;
    }
    ~MethodInfo() {}

    void init_This()
    {
        m_name = "";
        m_pointer = nullptr;
        m_signature = "";
    }
    void release_This()
    {
        m_name.clear();
        m_signature.clear();
    }
    void copy_This(const MethodInfo& p_source)
    {
        m_name = p_source.m_name;
        m_pointer = p_source.m_pointer;
        m_signature = p_source.m_signature;
    }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const MethodInfo*>(nullptr));
    }

    String m_name;
    void* m_pointer;
    String m_signature;
};

}  // namespace vek

#endif
