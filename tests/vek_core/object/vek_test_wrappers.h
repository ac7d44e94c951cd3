// Helpers of the wrapper tests: an attached wrapper, and an object's stored
// text with its GUID masked.
#ifndef VEK_TEST_WRAPPERS_H
#define VEK_TEST_WRAPPERS_H

#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

// A new W with its implementation attached.
template <class W>
W* makeWrapper()
{
    W* wrapper = new W();
    wrapper->initObjectInterface();
    return wrapper;
}

// The stored text form with the object's GUID replaced, so that objects of
// equal content compare equal.
inline std::string storedForm(vek::IObject* p_object, const char* p_format)
{
    vek::Array<uint8_t> data;
    if (!vek_saveToData(p_object, data, vek::String(p_format), 0, vek::String("/tmp/"))) {
        return "<not saved>";
    }
    std::string text(reinterpret_cast<const char*>(data.m_data), data.m_size);
    const std::string guid = vek_convertGUIDToString(p_object->getGUID()).getData();
    for (size_t at = text.find(guid); at != std::string::npos; at = text.find(guid, at)) {
        text.replace(at, guid.size(), "<guid>");
    }
    return text;
}

}  // namespace vek_test

#endif
