// A diagnostic that a parser collects: where, how serious, a code, the
// message text and the source text to show with it.
#ifndef VEK_COMMON_PARSING_VEK_PARSER_LOG_MESSAGE_H
#define VEK_COMMON_PARSING_VEK_PARSER_LOG_MESSAGE_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/text/vek_text_position.h"

namespace vek {

// Reference-counted: a new message has count 0 and one owner. A creator
// fills it, hands it to addLogMessage of its parser (which adds a
// reference) and releases its own or keeps it in a syntax-tree node.
class ParserLogMessage : public RefCountedData {
public:
    // Value of m_type for an error.
    static constexpr int32_t VEK_PARSER_LOG_ERROR = 2;

    // Both positions zero, type 1, code and value 0, both texts empty.
    ParserLogMessage();
    // Both texts empty.
    ParserLogMessage(const TextPosition& p_start, const TextPosition& p_end, int32_t p_type, int32_t p_code,
                     int32_t p_value);
    ParserLogMessage(const ParserLogMessage& p_src);
    ParserLogMessage& operator=(const ParserLogMessage& p_src);
    ~ParserLogMessage() override;

    // A new message (count 0) with every field copied.
    RefCountedData* clone() const override;
    // Positions reset, type 1, code and value 0, both texts empty.
    virtual void clear();
    virtual const String& getClassName() const;

    // Type 1, code and value 0, both texts empty; the positions stay.
    void init_This();
    // Resets both positions and empties both texts.
    void release_This();
    void copy_Backwards(const ParserLogMessage& p_src);

    TextPosition m_start;
    TextPosition m_end;
    int32_t m_type;
    int32_t m_code;
    int32_t m_value;
    String m_text;
    // The source context shown with the message.
    String m_sourceText;
};

}  // namespace vek

#endif
