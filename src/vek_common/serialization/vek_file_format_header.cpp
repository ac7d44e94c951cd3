/*
 * Copies, reads and writes two small header records field by field. The public read and write
 * methods are thin: reading goes straight to the _This step, writing goes through
 * vek_writeRecordFields, and the _This step with its run flags does the work on the fields. Both
 * classes take their key names from the same local functions, so reader, writer and header run
 * cannot drift apart in spelling.
 */
#include "vek_common/serialization/vek_file_format_header.h"

#include "vek_common/serialization/vek_record_fields.h"

namespace vek {

namespace {

const String& fileHeaderFieldFormat()
{
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid and does not depend on the initialization order of other files.
    static const String s_name("format");
    return s_name;
}
// Shared by both records, though the value differs in type: a 32-bit number in FileFormatHeader, a
// string such as "1.0" in XmlFormatHeader.
const String& fileHeaderFieldVersion()
{
    static const String s_name("version");
    return s_name;
}
const String& fileHeaderFieldInfo()
{
    static const String s_name("info");
    return s_name;
}
const String& fileHeaderFieldEncoding()
{
    static const String s_name("encoding");
    return s_name;
}

}  // namespace

// FileFormatHeader

FileFormatHeader::FileFormatHeader() : m_format(), m_version(100), m_info() {}

// Delegates to the default constructor first, so the fields have their defaults before copy_This
// assigns over them.
FileFormatHeader::FileFormatHeader(const FileFormatHeader& p_source) : FileFormatHeader()
{
    copy_This(p_source);
}

FileFormatHeader& FileFormatHeader::operator=(const FileFormatHeader& p_source)
{
    if (&p_source != this) {
        copy_This(p_source);
    }
    return *this;
}

FileFormatHeader::~FileFormatHeader() {}

bool_t FileFormatHeader::readSerialized(IDeserializer* p_deserializer)
{
    return readSerialized_This(p_deserializer);
}

bool_t FileFormatHeader::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

// Lists the fields by hand; a new field must be added here as well as in the read step and in both
// parts of the write step.
void FileFormatHeader::copy_This(const FileFormatHeader& p_source)
{
    m_format = p_source.m_format;
    m_version = p_source.m_version;
    m_info = p_source.m_info;
}

// Reads in the order in which the fields are written. The chain stops at the first failure, and
// fields read before it keep their new values, so a failed read can leave the object partly
// changed.
bool_t FileFormatHeader::readSerialized_This(IDeserializer* p_deserializer)
{
    return vek_readRecordStringField(p_deserializer, fileHeaderFieldFormat(), m_format) &&
           vek_readRecordUInt32Field(p_deserializer, fileHeaderFieldVersion(), m_version, nullptr) &&
           vek_readRecordStringField(p_deserializer, fileHeaderFieldInfo(), m_info);
}

// Covers three cases: the header run declares all three fields, a text encoding spreads them over
// two runs, and a binary encoding writes them in one call.
bool_t FileFormatHeader::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                              bool_t& p_flag)
{
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fileHeaderFieldFormat(), m_format, p_flag) &&
               p_serializer->writeHeaderSingleUInt32Variable(fileHeaderFieldVersion(), m_version, p_flag) &&
               p_serializer->writeHeaderSingleStringVariable(fileHeaderFieldInfo(), m_info, p_flag);
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    // In a text encoding this block runs only in the first run and the one below only in the
    // second. With binary set both conditions hold, so format, version and info go out together in
    // that order.
    if (p_firstRun || binary) {
        // Format and version are written as attributes, so a text encoding needs them in the first
        // run, ahead of info.
        if (!p_serializer->writeSingleStringVariable(fileHeaderFieldFormat(), m_format, 1, nullptr) ||
            !p_serializer->writeSingleUInt32Variable(fileHeaderFieldVersion(), m_version, 0, 1, nullptr)) {
            return 0;
        }
    }
    if (!p_firstRun || binary) {
        return p_serializer->writeSingleStringVariable(fileHeaderFieldInfo(), m_info, 0, nullptr);
    }
    // Reached only in the first run of a text encoding, where info still waits for the second.
    return 1;
}

const String& FileFormatHeader::getClassNameStatic()
{
    static const String s_name("FileFormatHeader");
    return s_name;
}

// XmlFormatHeader

XmlFormatHeader::XmlFormatHeader() : m_version("1.0"), m_encoding("utf-8") {}

XmlFormatHeader::XmlFormatHeader(const XmlFormatHeader& p_source) : XmlFormatHeader()
{
    copy_This(p_source);
}

XmlFormatHeader& XmlFormatHeader::operator=(const XmlFormatHeader& p_source)
{
    if (&p_source != this) {
        copy_This(p_source);
    }
    return *this;
}

XmlFormatHeader::~XmlFormatHeader() {}

bool_t XmlFormatHeader::readSerialized(IDeserializer* p_deserializer)
{
    return readSerialized_This(p_deserializer);
}

bool_t XmlFormatHeader::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

void XmlFormatHeader::copy_This(const XmlFormatHeader& p_source)
{
    m_version = p_source.m_version;
    m_encoding = p_source.m_encoding;
}

// Both values are plain strings and are not checked here, so an unfamiliar version or encoding is
// accepted as it stands.
bool_t XmlFormatHeader::readSerialized_This(IDeserializer* p_deserializer)
{
    return vek_readRecordStringField(p_deserializer, fileHeaderFieldVersion(), m_version) &&
           vek_readRecordStringField(p_deserializer, fileHeaderFieldEncoding(), m_encoding);
}

bool_t XmlFormatHeader::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                             bool_t& p_flag)
{
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(fileHeaderFieldVersion(), m_version, p_flag) &&
               p_serializer->writeHeaderSingleStringVariable(fileHeaderFieldEncoding(), m_encoding, p_flag);
    }
    // Both fields are attributes and share one run, so a single test covers them; in the other run
    // there is nothing to write and that counts as success.
    if (!vek_isSimpleValueRun(p_serializer, p_firstRun)) {
        return 1;
    }
    // The same order as in the header run above and in readSerialized_This; the three must stay in
    // step.
    return p_serializer->writeSingleStringVariable(fileHeaderFieldVersion(), m_version, 1, nullptr) &&
           p_serializer->writeSingleStringVariable(fileHeaderFieldEncoding(), m_encoding, 1, nullptr);
}

const String& XmlFormatHeader::getClassNameStatic()
{
    static const String s_name("XmlFormatHeader");
    return s_name;
}

}  // namespace vek
