#include "vek_core/io/vek_text_writer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

const vek::String& vek_getVariableTypeName(const vek::TextWriter*)
{
    static const vek::String s_name("TextWriter");
    return s_name;
}

namespace vek {

TextWriter::TextWriter() : Writer(), m_textWriterReserved(nullptr)
{
    m_textWriterReserved = new TextWriterCoreReserved(this);
    init_Backwards();
}

TextWriter::~TextWriter()
{
    release_Backwards();
    m_textWriterReserved->destroy();
    m_textWriterReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(TextWriter, Writer, ITextWriter, VEK_TEXT_WRITER_CLASS_GUID)
VEK_DEFINE_OBJECT_CLEARING(TextWriter, Writer)
VEK_DEFINE_OBJECT_COPYING(TextWriter)

TextWriterReserved* TextWriter::getTextWriterReserved()
{
    return m_textWriterReserved;
}

void TextWriter::init_Backwards() {}

void TextWriter::release_Backwards() {}

void TextWriter::copy_Backwards(const TextWriter* p_src)
{
    VEK_ASSERT(p_src != NULL);
    Writer::copy_Backwards(p_src);
}

}  // namespace vek
