// The common base of the text writers; adds nothing but its private part.
#ifndef VEK_CORE_IO_VEK_TEXT_WRITER_H
#define VEK_CORE_IO_VEK_TEXT_WRITER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/io/vek_i_text_writer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/io/vek_writer.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {
class TextWriter;
}  // namespace vek

// "TextWriter", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::TextWriter*);

namespace vek {

class TextWriter;

class TextWriterCoreReserved final : public CopyableObjectPartReserved<TextWriter, TextWriterReserved> {
public:
    using CopyableObjectPartReserved::CopyableObjectPartReserved;
};

class TextWriter : public Writer, public virtual ITextWriter {
public:
    TextWriter();
    ~TextWriter() override;

    VEK_OBJECT_IDENTITY(TextWriter)
    // Nothing of its own to initialise or release.
    VEK_OBJECT_CLEARING(TextWriter)
    // A copy or clone takes no array; a copy from the writer itself keeps it
    // as it is. p_src is required.
    VEK_OBJECT_COPYING(TextWriter)

    TextWriterReserved* getTextWriterReserved() override;

private:
    TextWriterReserved* m_textWriterReserved;
};

}  // namespace vek

#endif
