// The base of the readers: holds the byte array read from.
#ifndef VEK_CORE_IO_VEK_READER_H
#define VEK_CORE_IO_VEK_READER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_i_reader.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_object.h"

namespace vek {

class Reader;

// The private part of a Reader: no array at first, giving up the array, and
// the copy step.
class ReaderReserved {
public:
    // Asserts that there is an owner.
    explicit ReaderReserved(Reader* p_object);
    virtual ~ReaderReserved();
    ReaderReserved(const ReaderReserved&) = delete;
    ReaderReserved& operator=(const ReaderReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    // Reader's copy step from p_src (a Reader, or a wrapper of one).
    virtual void copy_This(const IObject* p_src);
    // Deletes the part itself.
    virtual void destroy();

    Reader* m_object;
};

// The array is shared with its owner; a copy or clone shares it too.
class Reader : public Object, public virtual IReader {
public:
    Reader();
    ~Reader() override;

    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    // Lets go of the array.
    void clear() override;
    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

    Array<unsigned char>* getData() override;
    void setData(Array<unsigned char>* p_data) override;
    ReaderReserved* getReaderReserved() override;

    // Clears this reader, copies the Object part and shares p_src's array.
    // p_src is required; a copy from the reader itself keeps it as it is.
    void copy_Backwards(const Reader* p_src);

protected:
    friend class ReaderReserved;

    // One reference held; null until setData.
    Array<unsigned char>* m_data;

private:
    ReaderReserved* m_readerReserved;
};

}  // namespace vek

#endif
