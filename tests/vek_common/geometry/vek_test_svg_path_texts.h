// Random SVG path data for the tests: a seeded generator of commands and
// their spellings spaced, with commas and compact (no optional separators,
// touching arc flags, exponents, a leading ".").
#ifndef VEK_TEST_SVG_PATH_TEXTS_H
#define VEK_TEST_SVG_PATH_TEXTS_H

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace vek_test {

// One command of a generated path: its letter, its sets, and each number's
// text (the same in every spelling but for a leading "0" before ".").
struct GeneratedCommand {
    char m_letter;
    std::vector<std::vector<std::string>> m_sets;
};

// Multiples of 1/8 between -1000 and 1000, spelled plainly, in exponent
// form or below 1 with a leading "0.".
inline std::string makeNumber(std::mt19937& p_random)
{
    std::uniform_int_distribution<int> eighths(-8000, 8000);
    std::uniform_int_distribution<int> form(0, 3);
    const int value = eighths(p_random) / (form(p_random) == 0 ? 1000 : 1);
    const double number = value / 8.0;
    char buffer[64];
    switch (form(p_random)) {
    case 0: {
        // Mantissa digits with a negative exponent: 37.625 as 37625e-3.
        std::snprintf(buffer, sizeof(buffer), "%.0fe-3", number * 1000);
        break;
    }
    case 1:
        std::snprintf(buffer, sizeof(buffer), "%.3fE0", number);
        break;
    default:
        std::snprintf(buffer, sizeof(buffer), "%g", number);
        break;
    }
    return buffer;
}

// Thousandths between -1000 and 1000 (most not exact in binary), spelled
// with three decimals or as an integer with the exponent -3.
inline std::string makeDecimal(std::mt19937& p_random)
{
    std::uniform_int_distribution<int> thousandths(-1000000, 1000000);
    std::uniform_int_distribution<int> form(0, 3);
    const int value = thousandths(p_random);
    char buffer[64];
    if (form(p_random) == 0) {
        std::snprintf(buffer, sizeof(buffer), "%de-3", value);
    } else {
        std::snprintf(buffer, sizeof(buffer), "%.3f", value / 1000.0);
    }
    return buffer;
}

// Options for texts that SVG itself accepts (a first command M or m, arc
// radii without a sign: the reader is lenient on both), and for numbers of
// makeDecimal in place of makeNumber.
struct GeneratorOptions {
    bool m_startWithMove = false;
    bool m_unsignedRadii = false;
    bool m_decimals = false;
};

inline std::vector<GeneratedCommand> generate(std::mt19937& p_random, const GeneratorOptions& p_options = {})
{
    static const char kLetters[] = "MLHVCSQTAZmlhvcsqtaz";
    std::uniform_int_distribution<int> letterOf(0, 19);
    std::uniform_int_distribution<int> setsOf(1, 3);
    std::uniform_int_distribution<int> commandsOf(1, 12);
    std::uniform_int_distribution<int> bit(0, 1);
    std::vector<GeneratedCommand> commands;
    const int count = commandsOf(p_random);
    for (int c = 0; c < count; ++c) {
        GeneratedCommand command{kLetters[letterOf(p_random)], {}};
        if (command.m_letter != 'Z' && command.m_letter != 'z') {
            const int sets = setsOf(p_random);
            for (int s = 0; s < sets; ++s) {
                std::vector<std::string> numbers;
                const char upper = static_cast<char>(command.m_letter & ~0x20);
                const int size = upper == 'H' || upper == 'V' ? 1 : upper == 'M' || upper == 'L' || upper == 'T' ? 2
                                  : upper == 'C'                 ? 6
                                  : upper == 'A'                 ? 7
                                                                 : 4;
                for (int n = 0; n < size; ++n) {
                    numbers.push_back(upper == 'A' && (n == 3 || n == 4) ? std::to_string(bit(p_random))
                                                                         : p_options.m_decimals ? makeDecimal(p_random)
                                                                                : makeNumber(p_random));
                }
                command.m_sets.push_back(numbers);
            }
        }
        if (p_options.m_startWithMove && c == 0) {
            command.m_letter = bit(p_random) ? 'M' : 'm';
            command.m_sets.assign(1, std::vector<std::string>());
            for (int n = 0; n < 2; ++n) {
                command.m_sets[0].push_back(p_options.m_decimals ? makeDecimal(p_random) : makeNumber(p_random));
            }
        }
        if (p_options.m_unsignedRadii && (command.m_letter & ~0x20) == 'A') {
            for (std::vector<std::string>& numbers : command.m_sets) {
                for (int n = 0; n < 2; ++n) {
                    if (numbers[n][0] == '-') {
                        numbers[n].erase(0, 1);
                    }
                }
            }
        }
        commands.push_back(command);
    }
    return commands;
}

enum Spelling { SPACED, COMMAS, COMPACT };

// The number without a leading "0" before its point.
inline std::string compactNumber(const std::string& p_number)
{
    if (p_number.compare(0, 2, "0.") == 0) {
        return p_number.substr(1);
    }
    if (p_number.compare(0, 3, "-0.") == 0) {
        return "-" + p_number.substr(2);
    }
    return p_number;
}

inline std::string spell(const std::vector<GeneratedCommand>& p_commands, Spelling p_spelling)
{
    std::string text;
    for (const GeneratedCommand& command : p_commands) {
        if (p_spelling == SPACED && !text.empty()) {
            text += ' ';
        }
        text += command.m_letter;
        // The last number written: a following number needs a separator
        // unless its sign or point cannot continue it.
        std::string previous;
        for (size_t s = 0; s < command.m_sets.size(); ++s) {
            for (size_t n = 0; n < command.m_sets[s].size(); ++n) {
                std::string written = command.m_sets[s][n];
                if (p_spelling == SPACED) {
                    text += ' ';
                } else if (p_spelling == COMMAS) {
                    text += (s == 0 && n == 0) ? " " : (n == 0 ? " " : ",");
                } else {
                    written = compactNumber(written);
                    const bool flag = (command.m_letter & ~0x20) == 'A' && (n == 3 || n == 4);
                    const bool previousFlag = (command.m_letter & ~0x20) == 'A' && (n == 4 || n == 5);
                    // The first flag needs its separator; the second flag
                    // and the number after it may touch.
                    const bool touches = (flag && n == 4) || previousFlag;
                    const bool needsSeparator =
                        !previous.empty() && !touches && written[0] != '-' &&
                        !(written[0] == '.' && previous.find_first_of(".eE") != std::string::npos);
                    if (needsSeparator) {
                        text += ' ';
                    }
                }
                text += written;
                previous = written;
            }
        }
    }
    return text;
}

}  // namespace vek_test

#endif
