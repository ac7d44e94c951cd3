// The base of the writers: holds the byte array written to.
#ifndef VEK_CORE_IO_VEK_WRITER_H
#define VEK_CORE_IO_VEK_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"

namespace vek {

class Writer;

// The private part of a Writer: no array at first, giving up the array, and
// the copy step.
class WriterReserved {
public:
    // Asserts that there is an owner.
    explicit WriterReserved(Writer* p_object);
    virtual ~WriterReserved();
    WriterReserved(const WriterReserved&) = delete;
    WriterReserved& operator=(const WriterReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    // Writer's copy step from p_src (a Writer, or a wrapper of one).
    virtual void copy_This(const IObject* p_src);
    // Deletes the part itself.
    virtual void destroy();

    Writer* m_object;
};

// The array is shared with its owner, which keeps the written bytes when the
// writer goes. A copy or clone takes no array: it has none until setData.
class Writer : public Object, public virtual IWriter {
public:
    Writer();
    ~Writer() override;

    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    // Lets go of the array.
    void clear() override;
    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

    Array<unsigned char>* getData(bool_t p_addReference) override;
    void setData(Array<unsigned char>* p_data) override;
    WriterReserved* getWriterReserved() override;

    // Clears this writer and copies the Object part. p_src is required; a
    // copy from the writer itself keeps it as it is.
    void copy_Backwards(const Writer* p_src);

protected:
    friend class WriterReserved;

    // One reference held; null until setData.
    Array<unsigned char>* m_data;

private:
    WriterReserved* m_writerReserved;
};

}  // namespace vek

#endif
