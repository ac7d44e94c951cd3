// Reading and writing one file through one FileStream.
#ifndef VEK_CORE_IO_VEK_IO_STREAM_FILE_H
#define VEK_CORE_IO_VEK_IO_STREAM_FILE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/io/vek_i_io_stream_file.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_io_stream.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class IOStreamFile;

class IOStreamFileCoreReserved final : public StateObjectPartReserved<IOStreamFile, IOStreamFileReserved> {
public:
    using StateObjectPartReserved::StateObjectPartReserved;
};

// The halves are an InputStreamFile and an OutputStreamFile over the one
// file stream, which therefore holds three references while both exist.
class IOStreamFile : public IOStream, public virtual IIOStreamFile {
public:
    IOStreamFile();
    ~IOStreamFile() override;

    VEK_OBJECT_IDENTITY(IOStreamFile)

    // The halves share one position: the file stream is moved once, so an
    // offset from the current position counts once.
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;

    bool_t open(const String& p_path, bool_t p_truncate) override;
    // Replaces a file stream set before and, as open does, gives the
    // object its two halves over the new one.
    void setFileStream(IFileStream* p_fileStream) override;
    IOStreamFileReserved* getIOStreamFileReserved() override;

    // No file stream at first; release gives up its reference.
    void init_Backwards();
    void release_Backwards();

protected:
    // One reference held; null until open or setFileStream.
    IFileStream* m_file;

private:
    // Creates the missing halves over m_file, or hands it to existing ones.
    void attachHalves();

    IOStreamFileReserved* m_ioStreamFileReserved;
};

}  // namespace vek

#endif
