// Objects saved to their stored form in memory and loaded back from it, in
// one of the encodings ("raw", "vbf", "xml", "json"), with "/tmp/" as the
// base folder.
#ifndef VEK_TEST_SAVED_TEXT_H
#define VEK_TEST_SAVED_TEXT_H

#include <gtest/gtest.h>

#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

// The stored form of p_object in p_encoding. A failed save fails the test
// and gives "".
inline std::string savedText(vek::IObject* p_object, const char* p_encoding)
{
    vek::Array<unsigned char> data;
    const bool_t saved = vek_saveToData(p_object, data, vek::String(p_encoding), 0, vek::String("/tmp/"));
    EXPECT_EQ(1, saved) << "saving in " << p_encoding;
    if (!saved || data.getSize() == 0) {
        return std::string();
    }
    return std::string(reinterpret_cast<const char*>(data.getData()), data.getSize());
}

// The object stored in p_text in p_encoding (count 0, owned by the caller),
// or null.
inline vek::IObject* loadText(const std::string& p_text, const char* p_encoding)
{
    vek::Array<unsigned char> data;
    data.pushBack(reinterpret_cast<const unsigned char*>(p_text.data()), p_text.size());
    return vek_loadFromData(data, vek::String(p_encoding), vek::String("/tmp/"));
}

// The object stored in p_text when it is a T (count 0, owned by the
// caller); null otherwise, an object of another class released.
template <typename T>
T* loadedAs(const std::string& p_text, const char* p_encoding)
{
    vek::IObject* object = loadText(p_text, p_encoding);
    T* result = dynamic_cast<T*>(object);
    if (result == nullptr && object != nullptr) {
        object->release();
    }
    return result;
}

}  // namespace vek_test

#endif
