/*
 * Stores one diagnostic as plain values beside the inherited reference count. Copy construction,
 * assignment and clone all end in copy_Backwards, which copies the data fields and leaves the
 * count alone. Resetting is split: release_This resets the positions, init_This restores type,
 * code and value, so clear runs both to reach the default state.
 */
#include "vek_common/parsing/vek_parser_log_message.h"

namespace vek {

ParserLogMessage::ParserLogMessage()
    : RefCountedData(), m_start(), m_end(), m_type(1), m_code(0), m_value(0), m_text(), m_sourceText()
{
    init_This();
}

ParserLogMessage::ParserLogMessage(const TextPosition& p_start, const TextPosition& p_end, int32_t p_type,
                                   int32_t p_code, int32_t p_value)
    : RefCountedData(),
      m_start(p_start),
      m_end(p_end),
      m_type(p_type),
      m_code(p_code),
      m_value(p_value),
      m_text(),
      m_sourceText()
{
}

// Delegating to the default constructor starts the copy with a fresh base, so it does not take
// over the source's reference count.
ParserLogMessage::ParserLogMessage(const ParserLogMessage& p_src) : ParserLogMessage()
{
    copy_Backwards(p_src);
}

ParserLogMessage& ParserLogMessage::operator=(const ParserLogMessage& p_src)
{
    // Without this check a self-assignment would clear the message first and then copy the emptied
    // fields back.
    if (this != &p_src) {
        clear();
        copy_Backwards(p_src);
    }
    return *this;
}

ParserLogMessage::~ParserLogMessage()
{
    release_This();
}

RefCountedData* ParserLogMessage::clone() const
{
    return new ParserLogMessage(*this);
}

void ParserLogMessage::clear()
{
    release_This();
    init_This();
}

const String& ParserLogMessage::getClassName() const
{
    static const String s_className("ParserLogMessage");
    return s_className;
}

void ParserLogMessage::init_This()
{
    m_type = 1;
    m_code = 0;
    m_value = 0;
    m_text.clear();
    m_sourceText.clear();
}

void ParserLogMessage::release_This()
{
    m_start.reset();
    m_end.reset();
    m_text.clear();
    m_sourceText.clear();
}

void ParserLogMessage::copy_Backwards(const ParserLogMessage& p_src)
{
    m_start = p_src.m_start;
    m_end = p_src.m_end;
    m_type = p_src.m_type;
    m_code = p_src.m_code;
    m_value = p_src.m_value;
    m_text = p_src.m_text;
    m_sourceText = p_src.m_sourceText;
}

}  // namespace vek
