// An input stream over a file, through a FileStream.
#ifndef VEK_CORE_IO_VEK_INPUT_STREAM_FILE_H
#define VEK_CORE_IO_VEK_INPUT_STREAM_FILE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/io/vek_i_input_stream_file.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_input_stream.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class InputStreamFile;

class InputStreamFileCoreReserved final : public StateObjectPartReserved<InputStreamFile, InputStreamFileReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Without a file stream every read fails; with one it counts as open. The
// file closes when the last reference to the file stream goes.
class InputStreamFile : public InputStream, public virtual IInputStreamFile {
public:
    InputStreamFile();
    ~InputStreamFile() override;

    VEK_OBJECT_IDENTITY(InputStreamFile)

    size_t read(void* p_destination, size_t p_size) override;
    bool_t readString(String& p_text, size_t p_characterCount) override;
    size_t getPosition() override;
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;
    bool_t isOpen() override;

    bool_t open(const String& p_path) override;
    uint64_t getSize() override;
    // Replaces a file stream set before, giving up its reference.
    void setFileStream(IFileStream* p_fileStream) override;
    InputStreamFileReserved* getInputStreamFileReserved() override;

    // No file stream at first; release gives up its reference.
    void init_Backwards();
    void release_Backwards();

protected:
    // One reference held; null until open or setFileStream.
    IFileStream* m_file;

private:
    InputStreamFileReserved* m_inputStreamFileReserved;
};

}  // namespace vek

#endif
