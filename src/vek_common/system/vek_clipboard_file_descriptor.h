// One file or directory of a file list on the clipboard: a value record that
// copies deeply and reads and writes itself as named fields.
#ifndef VEK_COMMON_SYSTEM_VEK_CLIPBOARD_FILE_DESCRIPTOR_H
#define VEK_COMMON_SYSTEM_VEK_CLIPBOARD_FILE_DESCRIPTOR_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/system/vek_system_type_names.h"
#include "vek_common/text/vek_string.h"

#include <cstdint>

namespace vek {

// Fields "relativePath", "size", "directory", all attributes. The local
// source path is neither written, read nor compared.
class ClipboardFileDescriptor : public RefCountedData {
public:
    ClipboardFileDescriptor();
    ClipboardFileDescriptor(const ClipboardFileDescriptor& p_source);
    // clear, then every member copied.
    ClipboardFileDescriptor& operator=(const ClipboardFileDescriptor& p_source);
    ~ClipboardFileDescriptor() override;

    RefCountedData* clone() const override;
    // Every member back to its default.
    virtual void clear();
    virtual bool_t readSerialized(IDeserializer* p_deserializer);
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag);

    bool_t readSerialized_This(IDeserializer* p_deserializer);
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag);

    bool_t operator==(const ClipboardFileDescriptor& p_other) const;
    bool_t operator!=(const ClipboardFileDescriptor& p_other) const { return !(*this == p_other); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<ClipboardFileDescriptor*>(nullptr));
    }

    String m_relativePath;  // components separated by "/"
    String m_sourcePath;    // where the entry lies on this machine
    uint64_t m_size;        // 0 for a directory
    bool_t m_directory;

private:
    void copyMembers(const ClipboardFileDescriptor& p_source);
};

}  // namespace vek

#endif
