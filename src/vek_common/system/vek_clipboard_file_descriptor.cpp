/*
 * Implements a clipboard file entry as a value record. Copying goes through copyMembers and takes
 * over all four members, while comparison and serialization use three and leave out m_sourcePath.
 * Reading and writing share one table of field names, addressed by index.
 */
#include "vek_common/system/vek_clipboard_file_descriptor.h"

#include "vek_common/system/vek_system_record_fields.h"

namespace vek {

namespace {

// p_index must be 0 to 2. The names are part of the serialized form, so reader and writer have to
// use the same index for the same member.
const String& clipboardFileField(uint32_t p_index)
{
    static const String s_names[3] = {String("relativePath"), String("size"), String("directory")};
    return s_names[p_index];
}

}  // namespace

ClipboardFileDescriptor::ClipboardFileDescriptor() : m_relativePath(), m_sourcePath(), m_size(0), m_directory(0) {}

// Delegating to the default constructor also default-constructs the RefCountedData base, so
// nothing of the source's base part is copied.
ClipboardFileDescriptor::ClipboardFileDescriptor(const ClipboardFileDescriptor& p_source) : ClipboardFileDescriptor()
{
    copyMembers(p_source);
}

ClipboardFileDescriptor& ClipboardFileDescriptor::operator=(const ClipboardFileDescriptor& p_source)
{
    // Without this test a self-assignment would clear the source before its members were copied.
    if (&p_source != this) {
        clear();
        copyMembers(p_source);
    }
    return *this;
}

ClipboardFileDescriptor::~ClipboardFileDescriptor() {}

RefCountedData* ClipboardFileDescriptor::clone() const { return new ClipboardFileDescriptor(*this); }

void ClipboardFileDescriptor::clear()
{
    m_relativePath.clear();
    m_sourcePath.clear();
    m_size = 0;
    m_directory = 0;
}

void ClipboardFileDescriptor::copyMembers(const ClipboardFileDescriptor& p_source)
{
    m_relativePath = p_source.m_relativePath;
    m_sourcePath = p_source.m_sourcePath;
    m_size = p_source.m_size;
    m_directory = p_source.m_directory;
}

bool_t ClipboardFileDescriptor::operator==(const ClipboardFileDescriptor& p_other) const
{
    // Two entries with path "a/b.txt", size 10 and directory 0 are equal even when they lie in
    // different places on the machine.
    return m_relativePath == p_other.m_relativePath && m_size == p_other.m_size &&
           m_directory == p_other.m_directory;
}

bool_t ClipboardFileDescriptor::readSerialized(IDeserializer* p_deserializer)
{
    return readSerialized_This(p_deserializer);
}

bool_t ClipboardFileDescriptor::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
{
    return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
}

bool_t ClipboardFileDescriptor::readSerialized_This(IDeserializer* p_deserializer)
{
    // The chain stops at the first read that returns false. Members after it keep their former
    // values, and nothing already read is undone; m_sourcePath is not touched.
    return vek_readValueMember(p_deserializer, clipboardFileField(0), m_relativePath) &&
           vek_readValueMember(p_deserializer, clipboardFileField(1), m_size) &&
           vek_readValueMember(p_deserializer, clipboardFileField(2), m_directory);
}

bool_t ClipboardFileDescriptor::writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header,
                                                     bool_t& p_flag)
{
    // The literal 1 makes the field an attribute, where DisplayLayout passes 0 for an element. A
    // failed write skips the fields after it.
    return vek_writeSystemRecordField(p_serializer, clipboardFileField(0), m_relativePath, 1, p_firstRun, p_header,
                                      p_flag) &&
           vek_writeSystemRecordField(p_serializer, clipboardFileField(1), m_size, 1, p_firstRun, p_header, p_flag) &&
           vek_writeSystemRecordField(p_serializer, clipboardFileField(2), m_directory, 1, p_firstRun, p_header,
                                      p_flag);
}

}  // namespace vek
