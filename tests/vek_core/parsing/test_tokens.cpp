#include <gtest/gtest.h>

#include "vek_common/text/vek_text_position.h"
#include "vek_common/text/vek_wrapped_string.h"
#include "vek_core/parsing/vek_token.h"

namespace test_tokens {

using namespace vek;

namespace {

const char kText[] = "alpha beta";

Token makeFilledToken()
{
    TextPosition position(3, 7, kText, kText + sizeof(kText) - 1, kText + 6);
    Token token(VEK_TOKEN_STRING_LITERAL, WrappedString(kText, 5), WrappedString(kText + 6, 4), position);
    token.m_stringLiteralType = 2;
    token.m_literalBase = 1;
    token.m_literalLongCount = 1;
    return token;
}

}  // namespace

TEST(TokenTest, DefaultTokenIsAnEmptyIdentifierWithANonNullText)
{
    Token token;
    EXPECT_EQ(token.m_type, VEK_TOKEN_IDENTIFIER);
    EXPECT_NE(token.m_text.getData(), nullptr);
    EXPECT_EQ(token.m_text.getLength(), 0u);
    EXPECT_NE(token.m_extraText.getData(), nullptr);
    EXPECT_EQ(token.m_position.m_line, 0u);
    EXPECT_EQ(token.m_position.m_column, 0u);
    EXPECT_EQ(token.m_position.m_begin, nullptr);
    EXPECT_EQ(token.m_position.m_current, nullptr);
    EXPECT_EQ(token.m_integerLiteralType + token.m_floatLiteralType + token.m_characterLiteralType +
                  token.m_stringLiteralType + token.m_literalBase,
              0u);
    EXPECT_EQ(token.m_literalUnsigned + token.m_literalLongCount, 0);
}

TEST(TokenTest, FullConstructorZeroesTheLiteralFields)
{
    TextPosition position(1, 2, kText, kText + 10, kText + 3);
    Token token(VEK_TOKEN_KEYWORD, WrappedString(kText, 1), WrappedString(kText + 3, 2), position);
    EXPECT_EQ(token.m_type, VEK_TOKEN_KEYWORD);
    EXPECT_EQ(token.m_extraText.getData(), kText);
    EXPECT_EQ(token.m_text.getData(), kText + 3);
    EXPECT_EQ(token.m_text.getLength(), 2u);
    EXPECT_EQ(token.m_position.m_column, 2u);
    EXPECT_EQ(token.m_stringLiteralType, 0u);
    EXPECT_EQ(token.m_literalLongCount, 0);
}

// Copies and assignments share the viewed bytes instead of copying them.
TEST(TokenTest, CopiesShareTheViewedBytes)
{
    Token source = makeFilledToken();
    Token copy(source);
    Token assigned;
    assigned = source;
    for (const Token* token : {&copy, &assigned}) {
        EXPECT_EQ(token->m_text.getData(), source.m_text.getData());
        EXPECT_EQ(token->m_text.getLength(), source.m_text.getLength());
        EXPECT_EQ(token->m_extraText.getData(), kText);
        EXPECT_EQ(token->m_type, VEK_TOKEN_STRING_LITERAL);
        EXPECT_EQ(token->m_stringLiteralType, 2u);
        EXPECT_EQ(token->m_literalLongCount, 1);
        EXPECT_EQ(token->m_position.m_line, 3u);
        EXPECT_EQ(token->m_position.m_current, kText + 6);
    }
}

TEST(TokenTest, SelfAssignmentKeepsTheToken)
{
    Token token = makeFilledToken();
    Token& alias = token;
    token = alias;
    EXPECT_EQ(token.m_type, VEK_TOKEN_STRING_LITERAL);
    EXPECT_EQ(token.m_text.getData(), kText + 6);
    EXPECT_EQ(token.m_text.getLength(), 4u);
    EXPECT_EQ(token.m_position.m_column, 7u);
}

TEST(TokenTest, ReleaseKeepsOnlyTheTextRangeOfThePosition)
{
    Token token = makeFilledToken();
    token.release_This();
    EXPECT_EQ(token.m_type, VEK_TOKEN_IDENTIFIER);
    EXPECT_EQ(token.m_text.getLength(), 0u);
    EXPECT_NE(token.m_text.getData(), nullptr);
    EXPECT_EQ(token.m_extraText.getLength(), 0u);
    EXPECT_EQ(token.m_stringLiteralType, 0u);
    EXPECT_EQ(token.m_literalLongCount, 0);
    EXPECT_EQ(token.m_position.m_line, 0u);
    EXPECT_EQ(token.m_position.m_column, 0u);
    EXPECT_EQ(token.m_position.m_current, nullptr);
    EXPECT_EQ(token.m_position.m_begin, kText);
    EXPECT_EQ(token.m_position.m_end, kText + sizeof(kText) - 1);
}

TEST(TokenTest, ClassNameIsOneSharedString)
{
    Token token;
    EXPECT_STREQ(Token::getClassNameStatic().getData(), "Token");
    EXPECT_EQ(&token.getClassName(), &Token::getClassNameStatic());
}

}  // namespace test_tokens
