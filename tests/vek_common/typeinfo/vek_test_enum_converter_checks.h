// Checks every name converter table shares: each name both ways, values and
// names it does not list, and the first use of all tables raced by eight
// threads. A table has m_label, m_names (name, value pairs) and m_convert
// (String&, value&, bool_t toValue) -> bool_t.
#ifndef VEK_TEST_ENUM_CONVERTER_CHECKS_H
#define VEK_TEST_ENUM_CONVERTER_CHECKS_H

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

// The failures of one pass over every name of p_table in both directions.
template <class Table>
int countEnumNameFailures(const Table& p_table)
{
    int failures = 0;
    for (const auto& entry : p_table.m_names) {
        vek::String name(entry.first.c_str());
        auto value = entry.second;
        value = 77;
        if (!p_table.m_convert(name, value, 1) || value != entry.second) {
            ++failures;
        }
        vek::String back("untouched");
        value = entry.second;
        if (!p_table.m_convert(back, value, 0) || entry.first != back.getData()) {
            ++failures;
        }
    }
    return failures;
}

// Each of p_values gets a name exactly when p_table lists it; a refused
// value leaves the name as it was, and the value is never changed.
template <class Table, typename V>
void expectOnlyListedValuesNamed(const Table& p_table, const std::vector<V>& p_values)
{
    size_t named = 0;
    for (V value : p_values) {
        bool listed = false;
        for (const auto& entry : p_table.m_names) {
            listed = listed || entry.second == value;
        }
        vek::String name("untouched");
        auto asked = static_cast<typename decltype(p_table.m_names)::value_type::second_type>(value);
        const bool_t known = p_table.m_convert(name, asked, 0);
        named += known ? 1 : 0;
        EXPECT_EQ(listed, known != 0) << p_table.m_label << " " << value;
        if (!listed) {
            EXPECT_STREQ("untouched", name.getData()) << p_table.m_label << " " << value;
        }
        EXPECT_EQ(value, asked);
    }
    EXPECT_EQ(p_table.m_names.size(), named) << p_table.m_label;
}

inline std::string enumNameLowered(const std::string& p_text)
{
    std::string result = p_text;
    for (char& c : result) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return result;
}

// Names are exact: p_texts, and for each table other letter cases, blanks
// around, cut and lengthened names and the names of the other tables, are
// refused unless the table lists them, leaving value and name as they were.
template <class Table>
void expectOnlyListedNamesKnown(const std::vector<Table>& p_tables, const std::vector<std::string>& p_texts)
{
    for (const Table& table : p_tables) {
        std::vector<std::string> texts = p_texts;
        for (const auto& entry : table.m_names) {
            texts.push_back(enumNameLowered(entry.first));
            texts.push_back(entry.first.substr(0, 1) + enumNameLowered(entry.first.substr(1)));
            texts.push_back(" " + entry.first);
            texts.push_back(entry.first + " ");
            texts.push_back(entry.first.substr(0, entry.first.size() - 1));
            texts.push_back(entry.first + "S");
        }
        for (const Table& other : p_tables) {
            for (const auto& entry : other.m_names) {
                texts.push_back(entry.first);
            }
        }
        for (const std::string& text : texts) {
            bool listed = false;
            for (const auto& entry : table.m_names) {
                listed = listed || entry.first == text;
            }
            if (listed) {
                continue;
            }
            vek::String name(text.data(), text.size());
            auto value = table.m_names.front().second;
            value = 77;
            EXPECT_EQ(0, table.m_convert(name, value, 1)) << table.m_label << " '" << text << "'";
            EXPECT_EQ(77, static_cast<int64_t>(value)) << table.m_label << " '" << text << "'";
            EXPECT_EQ(text, std::string(name.getData(), name.getLength())) << table.m_label;
        }
    }
}

// Eight threads start together and convert every name of every table, each
// from another table first; the failures of all of them. Run first in its
// process (each test runs alone), so that the threads race the filling of
// the tables.
template <class Table>
int countConcurrentFirstUseFailures(const std::vector<Table>& p_tables)
{
    std::atomic<bool> go(false);
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (size_t thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&go, &failures, &p_tables, thread] {
            while (!go.load()) {
            }
            for (int round = 0; round < 100; ++round) {
                for (size_t index = 0; index < p_tables.size(); ++index) {
                    failures += countEnumNameFailures(p_tables[(index + thread) % p_tables.size()]);
                }
            }
        });
    }
    go.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
    return failures.load();
}

}  // namespace vek_test

#endif
