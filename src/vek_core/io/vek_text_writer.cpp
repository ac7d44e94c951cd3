#include "vek_core/io/vek_text_writer.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_class_guids_core.h"

namespace vek {

TextWriterReserved::TextWriterReserved(TextWriter* p_object) : m_object(p_object)
{
    VEK_ASSERT(m_object != NULL);
}

TextWriterReserved::~TextWriterReserved() {}

void TextWriterReserved::init_This() {}

void TextWriterReserved::release_This() {}

void TextWriterReserved::copy_This(const IObject* p_src)
{
    m_object->copy_Backwards(dynamic_cast<const TextWriter*>(Object::getObjectOf(p_src)));
}

void TextWriterReserved::destroy()
{
    delete this;
}

TextWriter::TextWriter() : Writer(), m_textWriterReserved(nullptr)
{
    m_textWriterReserved = new TextWriterReserved(this);
    m_textWriterReserved->init_This();
}

TextWriter::~TextWriter()
{
    m_textWriterReserved->release_This();
    m_textWriterReserved->destroy();
    m_textWriterReserved = nullptr;
}

void TextWriter::copyFromSameClass(const IObject* p_src)
{
    copy_Backwards(dynamic_cast<const TextWriter*>(Object::getObjectOf(p_src)));
}

IObject* TextWriter::clone()
{
    TextWriter* writer = new TextWriter();
    writer->copy_Backwards(this);
    return writer;
}

void TextWriter::clear()
{
    m_textWriterReserved->release_This();
    Writer::clear();
    m_textWriterReserved->init_This();
}

const String& TextWriter::getClassName() const
{
    static const String s_className("TextWriter");
    return s_className;
}

const GUID_t& TextWriter::getClassGUID() const
{
    return VEK_TEXT_WRITER_CLASS_GUID;
}

bool_t TextWriter::findClassGUID(const GUID_t& p_classGUID) const
{
    return p_classGUID == VEK_TEXT_WRITER_CLASS_GUID ? 1 : Writer::findClassGUID(p_classGUID);
}

IObject* TextWriter::queryInterface(const GUID_t& p_classGUID)
{
    if (p_classGUID == VEK_TEXT_WRITER_CLASS_GUID) {
        return static_cast<ITextWriter*>(this);
    }
    return Writer::queryInterface(p_classGUID);
}

TextWriterReserved* TextWriter::getTextWriterReserved()
{
    return m_textWriterReserved;
}

void TextWriter::copy_Backwards(const TextWriter* p_src)
{
    VEK_ASSERT(p_src != NULL);
    if (p_src == this) {
        return;
    }
    TextWriter::clear();
    Writer::copy_Backwards(p_src);
}

}  // namespace vek
