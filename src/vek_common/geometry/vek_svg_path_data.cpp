/*
 * Turns SVG path text into one callback per complete set of numbers, without building a path or
 * resolving relative coordinates. vek_scanSVGPathData reads a command letter, asks getSetSize how
 * many numbers it takes, and lets a Scanner read set after set until something other than a number
 * follows. The Scanner holds the only read position, which never moves back. Malformed text is not
 * reported to the caller: the scan drops the unfinished set and resumes at the next command
 * letter.
 */
#include "vek_common/geometry/vek_svg_path_data.h"

#include "vek_common/text/vek_double_text.h"

#include <cstddef>

namespace {

// Cannot be 0, which is the set size of the close command.
const uint32_t kNotACommand = 0xFFFFFFFFu;
// The arc's set size; it bounds the values array, so it must grow with any larger size in
// getSetSize.
const uint32_t kMaximumSetSize = 7;

bool isSpace(char p_c) { return p_c == ' ' || p_c == '\t' || p_c == '\r' || p_c == '\n' || p_c == '\f'; }
bool isDigit(char p_c) { return p_c >= '0' && p_c <= '9'; }

// The numbers in one set of the command; kNotACommand for other bytes.
uint32_t getSetSize(char p_letter)
{
    switch (p_letter) {
    case 'M': case 'm': case 'L': case 'l': case 'T': case 't':
        return 2;
    case 'H': case 'h': case 'V': case 'v':
        return 1;
    case 'C': case 'c':
        return 6;
    case 'S': case 's': case 'Q': case 'q':
        return 4;
    case 'A': case 'a':
        return 7;
    case 'Z': case 'z':
        return 0;
    // The letters e and E land here too, so resynchronising runs past exponents.
    default:
        return kNotACommand;
    }
}

// A forward cursor over borrowed text, which must outlive it. peek, skip and startsNumber do not
// check for the end, so callers test atEnd first.
class Scanner {
public:
    // p_data is NUL-terminated after p_size bytes (a String's buffer), so
    // the number parser stops inside it.
    Scanner(const char* p_data, size_t p_size) : m_data(p_data), m_size(p_size), m_position(0) {}

    bool atEnd() const { return m_position >= m_size; }
    char peek() const { return m_data[m_position]; }
    void skip() { ++m_position; }

    void skipSpaces()
    {
        while (!atEnd() && isSpace(peek())) {
            ++m_position;
        }
    }
    // Whitespace, at most one comma, whitespace.
    void skipCommaAndSpaces()
    {
        skipSpaces();
        // In "1,,2" the second comma stays unread, and the number read that follows fails on it.
        if (!atEnd() && peek() == ',') {
            ++m_position;
            skipSpaces();
        }
    }
    // To the next command letter or the end.
    void resynchronise()
    {
        // Stays put when already on a command letter, so that command is not lost.
        while (!atEnd() && getSetSize(peek()) == kNotACommand) {
            ++m_position;
        }
    }

    bool startsNumber() const
    {
        // Only a first guess: a lone "-" or "." passes here and is then refused by readNumber.
        const char c = peek();
        return isDigit(c) || c == '.' || c == '+' || c == '-';
    }

    // A sign (whitespace may follow it), digits with an optional fraction
    // (at least one digit in all), an exponent when digits follow its
    // letter. False, nothing consumed, for anything else.
    bool readNumber(double& p_value)
    {
        // The scan advances a local copy; m_position changes only on success.
        size_t position = m_position;
        bool negative = false;
        if (position < m_size && (m_data[position] == '+' || m_data[position] == '-')) {
            negative = m_data[position] == '-';
            ++position;
            while (position < m_size && isSpace(m_data[position])) {
                ++position;
            }
        }
        // The parser starts after the sign and its whitespace, so "- 5" reads as -5.
        const size_t body = position;
        size_t digits = 0;
        for (; position < m_size && isDigit(m_data[position]); ++position) {
            ++digits;
        }
        // Only one point is taken, so "1.5.5" yields 1.5 and then .5.
        if (position < m_size && m_data[position] == '.') {
            ++position;
            for (; position < m_size && isDigit(m_data[position]); ++position) {
                ++digits;
            }
        }
        if (digits == 0) {
            return false;
        }
        if (position < m_size && (m_data[position] == 'e' || m_data[position] == 'E')) {
            // Looks ahead without committing: in "2e" no digit follows, so the number is 2 and the
            // e stays unread.
            size_t exponent = position + 1;
            if (exponent < m_size && (m_data[exponent] == '+' || m_data[exponent] == '-')) {
                ++exponent;
            }
            if (exponent < m_size && isDigit(m_data[exponent])) {
                for (position = exponent; position < m_size && isDigit(m_data[position]); ++position) {
                }
            }
        }
        // The parser reads the same grammar, so it stops where the scan did.
        const double magnitude = vek_parseDouble(m_data + body);
        p_value = negative ? -magnitude : magnitude;
        m_position = position;
        return true;
    }

    // The single character 0 or 1, else any number.
    bool readFlag(double& p_value)
    {
        // Taking one character lets flags run together: in "A5 5 0 0110 20" the text "0110" gives
        // the flags 0 and 1, then the number 10.
        if (!atEnd() && (peek() == '0' || peek() == '1')) {
            p_value = peek() - '0';
            ++m_position;
            return true;
        }
        return readNumber(p_value);
    }

private:
    const char* m_data;
    size_t m_size;
    size_t m_position;
};

}  // namespace

// Calls p_function synchronously, in text order. The values it receives live in a local array, so
// it must copy what it wants to keep.
void vek_scanSVGPathData(const vek::String& p_text, vek::SVGPathSetFunction p_function, void* p_context)
{
    Scanner scanner(p_text.getData(), p_text.getLength());
    for (;;) {
        scanner.skipSpaces();
        if (scanner.atEnd()) {
            return;
        }
        const char letter = scanner.peek();
        const uint32_t size = getSetSize(letter);
        if (size == kNotACommand) {
            // The current byte is no command, so this moves at least one byte and the loop cannot
            // stall.
            scanner.resynchronise();
            continue;
        }
        scanner.skip();
        if (size == 0) {
            p_function(p_context, letter, nullptr, 0);
            continue;
        }
        const bool isArc = letter == 'A' || letter == 'a';
        bool first = true;
        for (;;) {
            // A comma directly after the letter is not skipped, so "M,1 2" reports nothing.
            if (first) {
                scanner.skipSpaces();
            } else {
                scanner.skipCommaAndSpaces();
            }
            // A letter with no numbers after it ends without a callback.
            if (scanner.atEnd()) {
                return;
            }
            // Anything else ends the command; the outer loop takes a
            // command letter or resynchronises.
            if (!scanner.startsNumber()) {
                break;
            }
            double values[kMaximumSetSize];
            bool complete = true;
            for (uint32_t i = 0; i < size && complete; ++i) {
                if (i > 0) {
                    scanner.skipCommaAndSpaces();
                }
                // The text ended inside a set: "L1 2 3" reports (1, 2) and drops the 3.
                if (scanner.atEnd()) {
                    return;
                }
                // The fourth and fifth numbers of an arc are its flags.
                complete = isArc && (i == 3 || i == 4) ? scanner.readFlag(values[i]) : scanner.readNumber(values[i]);
            }
            if (!complete) {
                scanner.resynchronise();
                break;
            }
            // Further sets of a move are lines: "M0 0 10 10" reports M (0, 0), then L (10, 10).
            // letter itself stays unchanged for the next round.
            char reported = letter;
            if (!first && letter == 'M') {
                reported = 'L';
            } else if (!first && letter == 'm') {
                reported = 'l';
            }
            p_function(p_context, reported, values, size);
            first = false;
        }
    }
}
