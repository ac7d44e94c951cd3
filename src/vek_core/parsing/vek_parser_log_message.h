// A diagnostic that a parser collects: where, what kind and what it says.
#ifndef VEK_CORE_PARSING_VEK_PARSER_LOG_MESSAGE_H
#define VEK_CORE_PARSING_VEK_PARSER_LOG_MESSAGE_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_position.h"

namespace vek {

// Reference-counted: a new message has count 0 and one owner. A creator
// fills it, hands it to TextParser::addLogMessage (which adds a reference)
// and releases its own.
class ParserLogMessage : public RefCountedData {
public:
    // Value of m_type for an error.
    static const uint32_t VEK_PARSER_LOG_ERROR = 2;

    // Both positions zero, type 1, code and value 0, both texts empty.
    ParserLogMessage();
    // Both texts empty.
    ParserLogMessage(const TextPosition& p_start, const TextPosition& p_end, uint32_t p_type, uint32_t p_code,
                     uint32_t p_value);
    // Every field.
    ParserLogMessage(const ParserLogMessage& p_source);
    ParserLogMessage& operator=(const ParserLogMessage& p_source);
    ~ParserLogMessage() override;

    // A new message (count 0) with every field copied.
    RefCountedData* clone() const override;
    // Back to the default state.
    virtual void clear();

    static const String& getClassNameStatic();
    const String& getClassName() const { return getClassNameStatic(); }

    TextPosition m_start;
    TextPosition m_end;
    uint32_t m_type;
    uint32_t m_code;
    uint32_t m_value;
    String m_message;
    // A source excerpt around the position.
    String m_context;
};

}  // namespace vek

#endif
