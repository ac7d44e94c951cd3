// The records at the start of a stored file: the file format header of every
// encoding and the XML declaration. They are no objects: they copy by value
// and read and write themselves as named fields (vek_record_fields.h).
#ifndef VEK_COMMON_SERIALIZATION_VEK_FILE_FORMAT_HEADER_H
#define VEK_COMMON_SERIALIZATION_VEK_FILE_FORMAT_HEADER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// The file header: "format" (the format or extension saved under),
// "version" (100 by default), "info" (written as element text in XML, in the
// second run). Reading does not clear first.
class FileFormatHeader {
public:
    FileFormatHeader();
    FileFormatHeader(const FileFormatHeader& p_source);
    FileFormatHeader& operator=(const FileFormatHeader& p_source);
    virtual ~FileFormatHeader();

    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    void copy_This(const FileFormatHeader& p_source);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic();

    String m_format;
    uint32_t m_version;
    String m_info;
};

// The XML declaration's record: "version" ("1.0") and "encoding" ("utf-8").
class XmlFormatHeader {
public:
    XmlFormatHeader();
    XmlFormatHeader(const XmlFormatHeader& p_source);
    XmlFormatHeader& operator=(const XmlFormatHeader& p_source);
    virtual ~XmlFormatHeader();

    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    void copy_This(const XmlFormatHeader& p_source);
    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    static const String& getClassNameStatic();

    String m_version;
    String m_encoding;
};

}  // namespace vek

#endif
