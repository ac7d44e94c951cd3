#include "vek_core/parsing/vek_parser_log_message.h"

namespace vek {

ParserLogMessage::ParserLogMessage()
    : RefCountedData(), m_start(), m_end(), m_type(1), m_code(0), m_value(0), m_message(), m_context()
{
}

ParserLogMessage::ParserLogMessage(const TextPosition& p_start, const TextPosition& p_end, uint32_t p_type,
                                   uint32_t p_code, uint32_t p_value)
    : RefCountedData(),
      m_start(p_start),
      m_end(p_end),
      m_type(p_type),
      m_code(p_code),
      m_value(p_value),
      m_message(),
      m_context()
{
}

ParserLogMessage::ParserLogMessage(const ParserLogMessage& p_source)
    : RefCountedData(),
      m_start(p_source.m_start),
      m_end(p_source.m_end),
      m_type(p_source.m_type),
      m_code(p_source.m_code),
      m_value(p_source.m_value),
      m_message(p_source.m_message),
      m_context(p_source.m_context)
{
}

ParserLogMessage& ParserLogMessage::operator=(const ParserLogMessage& p_source)
{
    if (this != &p_source) {
        m_start = p_source.m_start;
        m_end = p_source.m_end;
        m_type = p_source.m_type;
        m_code = p_source.m_code;
        m_value = p_source.m_value;
        m_message = p_source.m_message;
        m_context = p_source.m_context;
    }
    return *this;
}

ParserLogMessage::~ParserLogMessage() {}

RefCountedData* ParserLogMessage::clone() const
{
    return new ParserLogMessage(*this);
}

void ParserLogMessage::clear()
{
    m_start = TextPosition();
    m_end = TextPosition();
    m_type = 1;
    m_code = 0;
    m_value = 0;
    m_message.clear();
    m_context.clear();
}

const String& ParserLogMessage::getClassNameStatic()
{
    static const String s_className("ParserLogMessage");
    return s_className;
}

}  // namespace vek
