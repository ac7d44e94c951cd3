// Reading and writing one file through one FileStream.
#ifndef VEK_CORE_IO_VEK_IO_STREAM_FILE_H
#define VEK_CORE_IO_VEK_IO_STREAM_FILE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/io/vek_i_io_stream_file.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_io_stream.h"

namespace vek {

class IOStreamFile;

// The private part of an IOStreamFile: no file stream at first, and
// giving up its reference.
class IOStreamFileReserved {
public:
    // Asserts that there is an owner.
    explicit IOStreamFileReserved(IOStreamFile* p_object);
    virtual ~IOStreamFileReserved();
    IOStreamFileReserved(const IOStreamFileReserved&) = delete;
    IOStreamFileReserved& operator=(const IOStreamFileReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    // Deletes the part itself.
    virtual void destroy();

    IOStreamFile* m_object;
};

// The halves are an InputStreamFile and an OutputStreamFile over the one
// file stream, which therefore holds three references while both exist.
class IOStreamFile : public IOStream, public virtual IIOStreamFile {
public:
    IOStreamFile();
    ~IOStreamFile() override;

    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

    // The halves share one position: the file stream is moved once, so an
    // offset from the current position counts once.
    bool_t seek(int64_t p_offset, uint32_t p_origin) override;

    bool_t open(const String& p_path, bool_t p_truncate) override;
    // Replaces a file stream set before and, as open does, gives the
    // object its two halves over the new one.
    void setFileStream(IFileStream* p_fileStream) override;
    IOStreamFileReserved* getIOStreamFileReserved() override;

protected:
    friend class IOStreamFileReserved;

    // One reference held; null until open or setFileStream.
    IFileStream* m_file;

private:
    // Creates the missing halves over m_file, or hands it to existing ones.
    void attachHalves();

    IOStreamFileReserved* m_ioStreamFileReserved;
};

}  // namespace vek

#endif
