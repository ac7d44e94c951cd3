// Struct and union layouts against gcc: seeded random definitions with
// every member kind the layout knows are given to gcc in one file, and the
// sizes it computes must be those of one parse of the same definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "vek_language/ansi_c/vek_ansi_c_parser.h"
#include "vek_language/ansi_c/vek_ansi_c_private_part.h"
#include "vek_language/ansi_c/vek_ansi_c_type_sizes.h"
#include "vek_test_ansi_c_layouts.h"
#include "vek_test_ansi_c_parser.h"
#include "vek_test_ansi_c_programs.h"

namespace test_ansi_c_layout_gcc {

using namespace vek;
using vek_test::AnsiCParse;

namespace {

class AnsiCLayoutGccTest : public vek_test::AnsiCParserFixture {};

constexpr size_t kDefinitions = 2000;
constexpr uint32_t kSeed = 20261230;

struct IntegerType {
    const char* m_name;
    unsigned m_bits;
};

const IntegerType kIntegerTypes[] = {
    {"char", 8},           {"signed char", 8}, {"unsigned char", 8},      {"short", 16},
    {"unsigned short", 16}, {"int", 32},        {"unsigned int", 32},      {"long", 64},
    {"unsigned long", 64},  {"long long", 64},  {"unsigned long long", 64},
};

const char* const kOtherTypes[] = {"float", "double", "long double", "void *", "char *", "int **",
                                   "struct Unknown *", "double (*)"};

// Definitions made from one seeded generator; the same seed gives the
// same text everywhere (only the generator's raw output is used).
class LayoutGenerator {
public:
    explicit LayoutGenerator(uint32_t p_seed) : m_random(p_seed), m_member(0), m_index(0), m_depth(0) {}

    // Every fourth definition is a union.
    static bool isUnion(size_t p_index) { return p_index % 4 == 3; }
    static std::string tag(size_t p_index)
    {
        return (isUnion(p_index) ? "union A" : "struct A") + std::to_string(p_index);
    }

    // "struct A12 { ... };"; members may hold earlier definitions.
    std::string definition(size_t p_index)
    {
        m_index = p_index;
        m_depth = 0;
        const std::string text = tag(p_index) + " " + body(0) + ";\n";
        m_tagDepths.push_back(m_depth);
        return text;
    }

private:
    unsigned below(unsigned p_count) { return static_cast<unsigned>(m_random() % p_count); }

    std::string name() { return "m" + std::to_string(m_member++); }

    std::string arraySuffix()
    {
        std::string suffix;
        const unsigned dimensions = below(4) == 0 ? 1 + below(2) : 0;
        for (unsigned i = 0; i < dimensions; ++i) {
            suffix += "[" + std::to_string(1 + below(5)) + "]";
        }
        return suffix;
    }

    // One member declaration; its declarators may share the specifier.
    std::string member(unsigned p_depth, bool& p_named)
    {
        const unsigned kind = below(p_depth < 3 ? 11 : 8);
        if (kind < 3) {
            // A bit-field of any width of its type, unnamed at times; a
            // zero-width one always unnamed.
            const IntegerType& type = kIntegerTypes[below(sizeof kIntegerTypes / sizeof kIntegerTypes[0])];
            const unsigned width = below(type.m_bits + 1);
            if (width == 0 || below(5) == 0) {
                return std::string(type.m_name) + " : " + std::to_string(width) + ";";
            }
            p_named = true;
            return std::string(type.m_name) + " " + name() + " : " + std::to_string(width) + ";";
        }
        p_named = true;
        if (kind < 6) {
            const IntegerType& type = kIntegerTypes[below(sizeof kIntegerTypes / sizeof kIntegerTypes[0])];
            std::string text = std::string(type.m_name) + " " + name() + arraySuffix();
            if (below(4) == 0) {
                text += ", " + name() + arraySuffix();
            }
            return text + ";";
        }
        if (kind < 8) {
            const std::string type = kOtherTypes[below(sizeof kOtherTypes / sizeof kOtherTypes[0])];
            if (type == "double (*)") {
                return "double (*" + name() + ")" + arraySuffix() + ";";
            }
            return type + " " + name() + arraySuffix() + ";";
        }
        const size_t held = m_index > 0 ? below(static_cast<unsigned>(m_index)) : 0;
        if (kind == 10 && m_index > 0 && m_tagDepths[held] < kTagDepth) {
            // An earlier definition held by value, through its tag; chains
            // of them stay short so that the sizes stay small.
            m_depth = std::max(m_depth, m_tagDepths[held] + 1);
            return tag(held) + " " + name() + arraySuffix() + ";";
        }
        // An aggregate held by value, defined in place.
        const std::string keyword = below(3) == 0 ? "union " : "struct ";
        return keyword + body(p_depth + 1) + " " + name() + arraySuffix() + ";";
    }

    std::string body(unsigned p_depth)
    {
        std::string text = "{";
        const unsigned count = 1 + below(6);
        bool named = false;
        for (unsigned i = 0; i < count; ++i) {
            text += " " + member(p_depth, named);
        }
        if (!named) {
            text += " char " + name() + ";";
        }
        return text + " }";
    }

    static constexpr unsigned kTagDepth = 3;

    std::mt19937 m_random;
    size_t m_member;
    size_t m_index;
    // Per definition: the longest chain of tags it holds by value.
    std::vector<unsigned> m_tagDepths;
    unsigned m_depth;
};

// The gcc on the search path when it runs, else empty.
std::string runnableGcc()
{
    const std::string gcc = vek_test::findProgram({"gcc"});
    return !gcc.empty() && vek_test::runCommand("'" + gcc + "' --version > /dev/null 2>&1") == 0 ? gcc
                                                                                                     : std::string();
}

// The ".quad" values after the label "sizes:" of gcc's assembly.
std::vector<unsigned long long> readSizes(const std::string& p_assembly)
{
    std::vector<unsigned long long> sizes;
    std::istringstream lines(p_assembly);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line == "sizes:") {
            inside = true;
            continue;
        }
        if (!inside) {
            continue;
        }
        const size_t quad = line.find(".quad");
        if (quad == std::string::npos) {
            break;
        }
        sizes.push_back(std::strtoull(line.c_str() + quad + 5, nullptr, 10));
    }
    return sizes;
}

// gcc's sizeof of every definition, or a message why there is none.
bool gccSizes(const std::string& p_gcc, const std::string& p_definitions, const std::vector<std::string>& p_names,
              std::vector<unsigned long long>& p_sizes, std::string& p_error)
{
    vek_test::TemporaryDirectory folder("vek_layout_gcc");
    if (!folder.made()) {
        p_error = "no temporary folder";
        return false;
    }
    const std::string source = folder.file("layouts.c");
    const std::string assembly = folder.file("layouts.s");
    const std::string errors = folder.file("errors.txt");
    {
        std::ofstream out(source);
        out << p_definitions << "unsigned long sizes[] = {\n";
        for (const std::string& name : p_names) {
            out << "    sizeof(" << name << "),\n";
        }
        out << "};\n";
    }
    const int status = vek_test::runCommand("'" + p_gcc + "' -std=c99 -w -S -o '" + assembly + "' '" + source +
                                            "' > '" + errors + "' 2>&1");
    p_sizes = readSizes(vek_test::readWholeFile(assembly));
    if (status != 0) {
        p_error = "gcc failed: " + vek_test::readWholeFile(errors).substr(0, 2000);
        return false;
    }
    return true;
}

TEST_F(AnsiCLayoutGccTest, MatchesGccSizes)
{
    const std::string gcc = runnableGcc();
    if (gcc.empty()) {
        GTEST_SKIP() << "gcc cannot run here: the layouts are not compared";
    }
    LayoutGenerator generator(kSeed);
    std::string definitions;
    std::vector<std::string> names;
    for (size_t i = 0; i < kDefinitions; ++i) {
        definitions += generator.definition(i);
        names.push_back(LayoutGenerator::tag(i));
    }
    std::vector<unsigned long long> expected;
    std::string error;
    ASSERT_TRUE(gccSizes(gcc, definitions, names, expected, error)) << error;
    ASSERT_EQ(expected.size(), kDefinitions);

    AnsiCParse c(definitions);
    ASSERT_TRUE(c.run());
    EXPECT_TRUE(c.diagnostics().empty()) << c.diagnostics().front();
    // The size the parse recorded, and the layout of the specifier again.
    AnsiCParserPrivatePart* part = vek_getAnsiCParserPrivatePart(c.parser());
    size_t mismatches = 0;
    for (size_t i = 0; i < kDefinitions && mismatches < 10; ++i) {
        TypeNameASTNode* specifier = vek_test::specifierAt(c, i);
        ASSERT_NE(specifier, nullptr) << names[i];
        AnsiCTypeSize size = {0, 1};
        const uint32_t status = vek_computeAnsiCStructLayout(part, specifier, size, nullptr);
        if (status != VEK_ANSI_C_INTEGER_CONSTANT_KNOWN || size.m_size != expected[i] ||
            specifier->m_structSize != expected[i]) {
            ++mismatches;
            ADD_FAILURE() << names[i] << ": gcc " << expected[i] << ", status " << status << " size "
                          << size.m_size << ", recorded " << specifier->m_structSize << "\n"
                          << vek_test::dumpJson(specifier).substr(0, 3000);
        }
    }
    EXPECT_GE(c.unit()->m_typeNames.getSize(), kDefinitions);
}

}  // namespace

}  // namespace test_ansi_c_layout_gcc
