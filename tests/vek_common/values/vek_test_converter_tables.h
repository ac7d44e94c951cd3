// What the tests of the enumerations' text converters share: a converter
// with every name in value order, the requirement names, and the check of
// every name both ways, also from several threads at once.
#ifndef VEK_TEST_CONVERTER_TABLES_H
#define VEK_TEST_CONVERTER_TABLES_H

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

typedef bool_t (*Converter)(vek::String&, uint8_t&, bool_t);

inline std::string toText(const vek::String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// "NONE", "OPTIONAL", "MANDATORY", then "OPTIONAL_n" and "MANDATORY_n" for
// n = 1 to 16.
inline std::vector<std::string> requirementNames()
{
    std::vector<std::string> names = {"NONE", "OPTIONAL", "MANDATORY"};
    for (int level = 1; level <= 16; ++level) {
        names.push_back("OPTIONAL_" + std::to_string(level));
        names.push_back("MANDATORY_" + std::to_string(level));
    }
    return names;
}

// A converter with every text name in value order (value = index).
struct ConverterTable {
    const char* m_label;
    Converter m_convert;
    std::vector<std::string> m_names;
};

// Every name both ways; the number of failures.
inline int convertEveryName(const ConverterTable& p_table)
{
    int failures = 0;
    for (size_t value = 0; value < p_table.m_names.size(); ++value) {
        vek::String name(p_table.m_names[value].c_str());
        uint8_t read = 0xEE;
        if (!p_table.m_convert(name, read, 1) || read != value) {
            ++failures;
        }
        vek::String written("before");
        uint8_t code = static_cast<uint8_t>(value);
        if (!p_table.m_convert(written, code, 0) || toText(written) != p_table.m_names[value] || code != value) {
            ++failures;
        }
    }
    return failures;
}

// Every name of every table both ways, p_rounds times on each of
// p_threadCount threads at once; the failures of each thread.
inline std::vector<int> convertEveryNameOnThreads(const std::vector<ConverterTable>& p_tables, int p_threadCount,
                                                  int p_rounds)
{
    std::vector<std::thread> threads;
    std::vector<int> failures(static_cast<size_t>(p_threadCount), 0);
    for (int thread = 0; thread < p_threadCount; ++thread) {
        threads.emplace_back([thread, p_rounds, &p_tables, &failures]() {
            for (int round = 0; round < p_rounds; ++round) {
                for (const ConverterTable& table : p_tables) {
                    failures[static_cast<size_t>(thread)] += convertEveryName(table);
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return failures;
}

}  // namespace vek_test

#endif
