// ParserLogMessage: defaults, copies, assignment and clear.
#include <gtest/gtest.h>

#include "vek_common/parsing/vek_parser_log_message.h"
#include "vek_common/text/vek_text_position.h"

namespace test_parser_log_message {

using namespace vek;

TEST(ParserLogMessageTest, AnEmptyMessageHasTheDefaults)
{
    ParserLogMessage message;
    EXPECT_EQ(message.m_type, 1);
    EXPECT_EQ(message.m_code, 0);
    EXPECT_EQ(message.m_value, 0);
    EXPECT_EQ(message.m_start.m_line, 0u);
    EXPECT_EQ(message.m_start.m_begin, nullptr);
    EXPECT_EQ(message.m_end.m_column, 0u);
    EXPECT_TRUE(message.m_text.isEmpty());
    EXPECT_TRUE(message.m_sourceText.isEmpty());
    EXPECT_EQ(message.getReferenceCount(), 0u);
    EXPECT_STREQ(message.getClassName().getData(), "ParserLogMessage");
    // Compares addresses, not characters: two separate instances must hand out the same name
    // object. The temporary lives until the end of the statement, so its call is valid.
    EXPECT_EQ(&message.getClassName(), &ParserLogMessage().getClassName());
}

TEST(ParserLogMessageTest, CopiesAssignmentAndClear)
{
    const char text[] = "a\nbc";
    const TextPosition position(1, 1, text, text + 4, text + 3);
    ParserLogMessage error(position, position, ParserLogMessage::VEK_PARSER_LOG_ERROR, -17, 0);
    error.m_text = "bad";
    error.m_sourceText = "bc";

    // A copy has equal fields and texts of its own.
    ParserLogMessage* copy = static_cast<ParserLogMessage*>(error.clone());
    // The clone starts with a count of its own at 0, and the release at the end of the test is
    // what gives it up.
    EXPECT_EQ(copy->getReferenceCount(), 0u);
    EXPECT_EQ(copy->m_start.m_current, text + 3);
    EXPECT_EQ(copy->m_end.m_line, 1u);
    EXPECT_EQ(copy->m_type, 2);
    EXPECT_EQ(copy->m_code, -17);
    EXPECT_STREQ(copy->m_text.getData(), "bad");
    EXPECT_STREQ(copy->m_sourceText.getData(), "bc");
    // Writing to the copy and then reading the source shows that the two do not share a text
    // buffer.
    copy->m_text = "changed";
    EXPECT_STREQ(error.m_text.getData(), "bad");

    // Self-assignment leaves everything in place.
    ParserLogMessage& self = error;
    // Assigning a text from itself could lose it if the old content were dropped before being
    // read, so texts and positions are both checked afterwards.
    error = self;
    EXPECT_EQ(error.m_code, -17);
    EXPECT_STREQ(error.m_sourceText.getData(), "bc");
    EXPECT_EQ(error.m_start.m_current, text + 3);

    *copy = error;
    EXPECT_STREQ(copy->m_text.getData(), "bad");

    // Clear resets the positions (the text bounds stay) and the fields.
    copy->clear();
    EXPECT_EQ(copy->m_type, 1);
    EXPECT_EQ(copy->m_code, 0);
    EXPECT_TRUE(copy->m_text.isEmpty());
    EXPECT_TRUE(copy->m_sourceText.isEmpty());
    EXPECT_EQ(copy->m_start.m_line, 0u);
    EXPECT_EQ(copy->m_start.m_current, nullptr);
    EXPECT_EQ(copy->m_end.m_column, 0u);
    copy->release();
}

}  // namespace test_parser_log_message
