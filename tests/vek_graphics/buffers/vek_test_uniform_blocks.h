// Uniform blocks for the layout tests: descriptor and value arrays built
// from type lists, and glslang's own reflection of the same block written
// in GLSL.
#ifndef VEK_TEST_UNIFORM_BLOCKS_H
#define VEK_TEST_UNIFORM_BLOCKS_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/rendering/vek_i_graphics_shader_generator.h"
#include "vek_common/typeinfo/vek_variable_type.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_test_temporary_trees.h"

namespace vek_test {

// Every type with a shader type of its own.
inline std::vector<vek::VariableTypeEnum> uniformBlockTypes()
{
    using namespace vek;
    return {VEK_VARIABLE_BOOL,           VEK_VARIABLE_INT32,           VEK_VARIABLE_UINT32,
            VEK_VARIABLE_FLOAT,          VEK_VARIABLE_DOUBLE,          VEK_VARIABLE_VECTOR2_UINT32,
            VEK_VARIABLE_VECTOR2_INT32,  VEK_VARIABLE_VECTOR2_FLOAT,   VEK_VARIABLE_VECTOR2_DOUBLE,
            VEK_VARIABLE_VECTOR3_UINT32, VEK_VARIABLE_VECTOR3_INT32,   VEK_VARIABLE_VECTOR3_FLOAT,
            VEK_VARIABLE_COLOR_RGB_FLOAT, VEK_VARIABLE_VECTOR3_DOUBLE, VEK_VARIABLE_COLOR_RGB_DOUBLE,
            VEK_VARIABLE_VECTOR4_UINT32, VEK_VARIABLE_VECTOR4_INT32,   VEK_VARIABLE_VECTOR4_FLOAT,
            VEK_VARIABLE_COLOR_RGBA_FLOAT, VEK_VARIABLE_VECTOR4_DOUBLE, VEK_VARIABLE_COLOR_RGBA_DOUBLE,
            VEK_VARIABLE_MATRIX3x3_FLOAT, VEK_VARIABLE_MATRIX4x4_FLOAT};
}

// Descriptors of the given types (NONE stands for a null entry), released
// at the end.
struct UniformDescriptors {
    explicit UniformDescriptors(const std::vector<vek::VariableTypeEnum>& p_types)
    {
        for (vek::VariableTypeEnum type : p_types) {
            vek::VariableDescriptor* descriptor = nullptr;
            if (type != vek::VEK_VARIABLE_NONE) {
                descriptor = new vek::VariableDescriptor(type, vek::VEK_VARIABLE_CATEGORY_UNKNOWN, 0);
            }
            m_array.pushBack(descriptor);
        }
    }
    ~UniformDescriptors()
    {
        for (size_t i = 0; i < m_array.m_size; ++i) {
            if (m_array.m_data[i] != nullptr) {
                m_array.m_data[i]->release();
            }
        }
    }
    UniformDescriptors(const UniformDescriptors&) = delete;
    UniformDescriptors& operator=(const UniformDescriptors&) = delete;

    vek::Array<vek::VariableDescriptor*> m_array;
};

// Values owned by the array, released at the end; null entries allowed.
struct UniformValues {
    UniformValues() = default;
    ~UniformValues()
    {
        for (size_t i = 0; i < m_array.m_size; ++i) {
            if (m_array.m_data[i] != nullptr) {
                m_array.m_data[i]->release();
            }
        }
    }
    UniformValues(const UniformValues&) = delete;
    UniformValues& operator=(const UniformValues&) = delete;

    // Appends a new value of p_type (NONE: a null entry) and returns it.
    vek::VariableValue* add(vek::VariableTypeEnum p_type)
    {
        vek::VariableValue* value = p_type == vek::VEK_VARIABLE_NONE ? nullptr : new vek::VariableValue(p_type);
        m_array.pushBack(value);
        return value;
    }

    vek::Array<vek::VariableValue*> m_array;
};

// What glslang reports of one uniform block.
struct GlslangBlockReflection {
    bool m_ran = false;
    std::vector<long> m_offsets;  // by member, -1 when not reported
    long m_size = -1;
    std::string m_output;
};

inline bool glslangValidatorAvailable()
{
    return std::system("command -v glslangValidator >/dev/null 2>&1") == 0;
}

// Writes one std140 block per type list ("Block<k>" at binding k, members
// m0, m1, ... with the generator's shader type names) into one fragment
// shader, compiles it to SPIR-V with glslangValidator and reads the
// reflection of every block. No type list may be empty.
inline std::vector<GlslangBlockReflection> reflectUniformBlocks(
    vek::IGraphicsShaderGenerator* p_generator, const std::vector<std::vector<vek::VariableTypeEnum>>& p_blocks)
{
    std::vector<GlslangBlockReflection> results(p_blocks.size());
    std::string source = "#version 450\n";
    std::string body;
    for (size_t k = 0; k < p_blocks.size(); ++k) {
        const std::string block = "Block" + std::to_string(k);
        source += "layout(std140, binding = " + std::to_string(k) + ") uniform " + block + " {\n";
        for (size_t i = 0; i < p_blocks[k].size(); ++i) {
            source += "    " + std::string(p_generator->getVariableTypeName(p_blocks[k][i]).getData()) + " m" +
                      std::to_string(i) + ";\n";
        }
        source += "} b" + std::to_string(k) + ";\n";
        // One member read keeps the block active; every member is reflected.
        body += "    if (b" + std::to_string(k) + ".m0 == b" + std::to_string(k) + ".m0) outColor.x += 1.0;\n";
        results[k].m_offsets.assign(p_blocks[k].size(), -1);
    }
    source += "layout(location = 0) out vec4 outColor;\nvoid main() {\n    outColor = vec4(0.0);\n" + body + "}\n";

    const TemporaryDirectory directory("vek_test_glslang");
    if (!directory.made()) {
        return results;
    }
    const std::string shader = directory.file("blocks.frag");
    const std::string output = directory.file("reflection.txt");
    std::ofstream(shader) << source;
    const std::string command = "glslangValidator -V -q --reflect-all-block-variables -o /dev/null " + shader +
                                " > " + output + " 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream stream(output);
    std::string text;
    std::string line;
    while (std::getline(stream, line)) {
        text += line + "\n";
        unsigned long block = 0;
        unsigned long index = 0;
        long value = 0;
        int consumed = 0;
        if (std::sscanf(line.c_str(), "Block%lu.m%lu: offset %ld,", &block, &index, &value) == 3) {
            if (block < results.size() && index < results[block].m_offsets.size()) {
                results[block].m_offsets[index] = value;
            }
        } else if (std::sscanf(line.c_str(), "Block%lu: %n", &block, &consumed) == 1 && consumed > 0 &&
                   block < results.size()) {
            const size_t at = line.find(" size ");
            if (at != std::string::npos && std::sscanf(line.c_str() + at, " size %ld", &value) == 1) {
                results[block].m_size = value;
            }
        }
    }
    for (GlslangBlockReflection& result : results) {
        result.m_ran = status == 0;
        result.m_output = status == 0 ? text : source + text;
    }
    return results;
}

}  // namespace vek_test

#endif
