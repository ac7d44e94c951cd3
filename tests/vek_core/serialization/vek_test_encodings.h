// The four encodings of the serialization tests by name: a new serializer
// or deserializer of each ("raw", "vbf", "xml", anything else JSON).
#ifndef VEK_TEST_ENCODINGS_H
#define VEK_TEST_ENCODINGS_H

#include <string>

#include "vek_core/serialization/vek_json_deserializer.h"
#include "vek_core/serialization/vek_json_serializer.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"
#include "vek_core/serialization/vek_xml_deserializer.h"
#include "vek_core/serialization/vek_xml_serializer.h"

namespace vek_test {

// Both functions below test for the first three names; "json" has no test of its own and reaches
// their last line.
inline const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// The caller owns the new object. Names are compared exactly, so "XML" in capitals gives a JSON
// serializer, not an XML one.
inline vek::ISerializer* makeSerializer(const std::string& p_encoding)
{
    if (p_encoding == "raw") {
        return new vek::RawSerializer();
    }
    if (p_encoding == "vbf") {
        return new vek::VbfSerializer();
    }
    if (p_encoding == "xml") {
        return new vek::XmlSerializer();
    }
    return new vek::JsonSerializer();
}

// Has to branch on the same names as makeSerializer, or a stream would be read back in another
// encoding than it was written in. The caller owns the result, and an unknown name gives JSON, not
// null.
inline vek::IDeserializer* makeDeserializer(const std::string& p_encoding)
{
    if (p_encoding == "raw") {
        return new vek::RawDeserializer();
    }
    if (p_encoding == "vbf") {
        return new vek::VbfDeserializer();
    }
    if (p_encoding == "xml") {
        return new vek::XmlDeserializer();
    }
    return new vek::JsonDeserializer();
}

}  // namespace vek_test

#endif
