// The common base of the text writers; adds nothing but its private part.
#ifndef VEK_CORE_IO_VEK_TEXT_WRITER_H
#define VEK_CORE_IO_VEK_TEXT_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_text_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_writer.h"

namespace vek {

class TextWriter;

// The private part of a TextWriter: nothing to initialise or release, and
// the copy step.
class TextWriterReserved {
public:
    // Asserts that there is an owner.
    explicit TextWriterReserved(TextWriter* p_object);
    virtual ~TextWriterReserved();
    TextWriterReserved(const TextWriterReserved&) = delete;
    TextWriterReserved& operator=(const TextWriterReserved&) = delete;

    virtual void init_This();
    virtual void release_This();
    // TextWriter's copy step from p_src (a TextWriter, or a wrapper of one).
    virtual void copy_This(const IObject* p_src);
    // Deletes the part itself.
    virtual void destroy();

    TextWriter* m_object;
};

class TextWriter : public Writer, public virtual ITextWriter {
public:
    TextWriter();
    ~TextWriter() override;

    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;
    void clear() override;
    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_classGUID) const override;
    IObject* queryInterface(const GUID_t& p_classGUID) override;

    TextWriterReserved* getTextWriterReserved() override;

    // Clears this writer and copies the Object part; no array is taken over.
    // p_src is required; a copy from the writer itself keeps it as it is.
    void copy_Backwards(const TextWriter* p_src);

private:
    TextWriterReserved* m_textWriterReserved;
};

}  // namespace vek

#endif
