// Checks every name converter table shares: each name both ways, and the
// first use of all tables raced by eight threads. A table has m_names (name,
// value pairs) and m_convert (String&, value&, bool_t toValue) -> bool_t.
#ifndef VEK_TEST_ENUM_CONVERTER_CHECKS_H
#define VEK_TEST_ENUM_CONVERTER_CHECKS_H

#include <atomic>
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
