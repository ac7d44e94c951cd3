// An input stream over a file, through a FileStream.
#ifndef VEK_CORE_IO_VEK_INPUT_STREAM_FILE_H
#define VEK_CORE_IO_VEK_INPUT_STREAM_FILE_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_file_stream.h"
#include "vek_common/io/vek_i_input_stream_file.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_input_stream.h"

namespace vek {

class InputStreamFile;

// The private part of an InputStreamFile: no file stream at first, and
// giving up its reference.
class InputStreamFileReserved {
public:
    // Asserts that there is an owner.
    explicit InputStreamFileReserved(InputStreamFile* p_object);
    virtual ~InputStreamFileReserved();
    InputStreamFileReserved(const InputStreamFileReserved&) = delete;
    InputStreamFileReserved& operator=(const InputStreamFileReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    // Deletes the part itself.
    virtual void destroy();

    InputStreamFile* m_object;
};

// Without a file stream every read fails; with one it counts as open. The
// file closes when the last reference to the file stream goes.
class InputStreamFile : public InputStream, public virtual IInputStreamFile {
public:
    InputStreamFile();
    ~InputStreamFile() override;

    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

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

protected:
    friend class InputStreamFileReserved;

    // One reference held; null until open or setFileStream.
    IFileStream* m_file;

private:
    InputStreamFileReserved* m_inputStreamFileReserved;
};

}  // namespace vek

#endif
