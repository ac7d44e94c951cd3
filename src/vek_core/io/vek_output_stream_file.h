// An output stream into a file, through a FileStream.
#ifndef VEK_CORE_IO_VEK_OUTPUT_STREAM_FILE_H
#define VEK_CORE_IO_VEK_OUTPUT_STREAM_FILE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/io/vek_i_output_stream_file.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_output_stream.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class OutputStreamFile;

class OutputStreamFileCoreReserved final : public StateObjectPartReserved<OutputStreamFile, OutputStreamFileReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// Without a file stream every write fails; with one it counts as open. The
// file closes when the last reference to the file stream goes.
class OutputStreamFile : public OutputStream, public virtual IOutputStreamFile {
public:
    OutputStreamFile();
    ~OutputStreamFile() override;

    VEK_OBJECT_IDENTITY(OutputStreamFile)

    size_t write(const void* p_source, size_t p_size) override;
    bool_t writeString(const String& p_text) override;
    size_t getPosition() override;
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;
    bool_t isOpen() override;
    bool_t flush() override;

    bool_t open(const String& p_path) override;
    // Replaces a file stream set before, giving up its reference.
    void setFileStream(IFileStream* p_fileStream) override;
    OutputStreamFileReserved* getOutputStreamFileReserved() override;

    // No file stream at first; release gives up its reference.
    void init_Backwards();
    void release_Backwards();

protected:
    // One reference held; null until open or setFileStream.
    IFileStream* m_file;

private:
    OutputStreamFileReserved* m_outputStreamFileReserved;
};

}  // namespace vek

#endif
