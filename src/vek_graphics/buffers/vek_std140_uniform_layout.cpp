/*
 * Places uniform values in a block by std140 alignment and copies their bytes there. compute turns
 * the descriptors into one entry per index, with an offset and a size, and derives the block size;
 * write then uses these entries to fill a caller's block. The two must see the same descriptors in
 * the same order, since entries are matched by index alone. A descriptor that cannot be placed
 * takes no space but keeps its index, so later ones still match.
 */
#include "vek_graphics/buffers/vek_std140_uniform_layout.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/rendering/vek_i_graphics_shader_generator.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"

#include <cstring>

namespace vek {

namespace {

// Both the start value and the rounding unit of the block's alignment, so even an empty layout
// reports 16.
constexpr size_t kUniformLayoutMinBlockAlignment = 16;
// Room for the packed bytes of any value type with a placement.
constexpr size_t kUniformLayoutValueScratchSize = 256;

// Works for any non-zero alignment: 13 with 16 gives 28 / 16 * 16 = 16, and 16 stays 16.
size_t uniformLayoutRoundUp(size_t p_value, size_t p_alignment)
{
    return (p_value + p_alignment - 1) / p_alignment * p_alignment;
}

// The generator's name \"unknown\" marks a type that has no shader counterpart.
bool_t uniformLayoutHasShaderType(IGraphicsShaderGenerator* p_generator, VariableTypeEnum p_type)
{
    return p_generator->getVariableTypeName(p_type) != "unknown";
}

void uniformLayoutTrace(const char* p_function, const char* p_format, size_t p_index)
{
    vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_TRACE, p_function, p_format, static_cast<unsigned long long>(p_index));
}

}  // namespace

// Fills in alignment, then size, in bytes. For a type without a placement it returns 0 and leaves
// p_placement untouched, so the result must be checked first.
bool_t vek_getStd140Placement(VariableTypeEnum p_type, Std140Placement& p_placement)
{
    switch (p_type) {
    case VEK_VARIABLE_BOOL:
    case VEK_VARIABLE_INT32:
    case VEK_VARIABLE_UINT32:
    case VEK_VARIABLE_FLOAT:
        // A bool takes four bytes in the block, which is why write widens it.
        p_placement = {4, 4};
        return 1;
    case VEK_VARIABLE_DOUBLE:
    case VEK_VARIABLE_VECTOR2_UINT32:
    case VEK_VARIABLE_VECTOR2_INT32:
    case VEK_VARIABLE_VECTOR2_FLOAT:
        p_placement = {8, 8};
        return 1;
    case VEK_VARIABLE_VECTOR2_DOUBLE:
        p_placement = {16, 16};
        return 1;
    case VEK_VARIABLE_VECTOR3_UINT32:
    case VEK_VARIABLE_VECTOR3_INT32:
    case VEK_VARIABLE_VECTOR3_FLOAT:
    case VEK_VARIABLE_COLOR_RGB_FLOAT:
        // Aligned like four components but only 12 bytes long, so a following float can use the
        // last four bytes.
        p_placement = {16, 12};
        return 1;
    case VEK_VARIABLE_VECTOR3_DOUBLE:
    case VEK_VARIABLE_COLOR_RGB_DOUBLE:
        p_placement = {32, 24};
        return 1;
    case VEK_VARIABLE_VECTOR4_UINT32:
    case VEK_VARIABLE_VECTOR4_INT32:
    case VEK_VARIABLE_VECTOR4_FLOAT:
    case VEK_VARIABLE_COLOR_RGBA_FLOAT:
        p_placement = {16, 16};
        return 1;
    case VEK_VARIABLE_VECTOR4_DOUBLE:
    case VEK_VARIABLE_COLOR_RGBA_DOUBLE:
        p_placement = {32, 32};
        return 1;
    case VEK_VARIABLE_MATRIX3x3_FLOAT:
        // Three columns, each padded to 16 bytes, make 48 rather than the packed 36.
        p_placement = {16, 48};
        return 1;
    case VEK_VARIABLE_MATRIX4x4_FLOAT:
        p_placement = {16, 64};
        return 1;
    default:
        return 0;
    }
}

Std140UniformLayout::Std140UniformLayout()
    : m_end(0),
      m_blockAlignment(kUniformLayoutMinBlockAlignment),
      m_blockSize(0)
{
}

// Rebuilds the layout from scratch in descriptor order. For float, vector of three floats, float,
// the offsets are 0, 16 and 28, the end is 32 and the block size is 32.
void Std140UniformLayout::compute(const Array<VariableDescriptor*>& p_descriptors,
                                  IGraphicsShaderGenerator* p_generator, const char* p_function)
{
    VEK_ASSERT(p_generator != nullptr);
    m_entries.clear();
    m_end = 0;
    m_blockSize = 0;
    size_t largestAlignment = kUniformLayoutMinBlockAlignment;
    // If the entries cannot be allocated, the layout stays at size 0 and write then copies
    // nothing.
    if (!m_entries.resize(p_descriptors.m_size)) {
        m_blockAlignment = largestAlignment;
        return;
    }
    for (size_t i = 0; i < p_descriptors.m_size; ++i) {
        Std140LayoutEntry& entry = m_entries.m_data[i];
        // Reset first, so an index skipped below does not keep the placement of an earlier
        // compute.
        entry = Std140LayoutEntry();
        const VariableDescriptor* descriptor = p_descriptors.m_data[i];
        if (descriptor == nullptr) {
            uniformLayoutTrace(p_function, "step 1: Skip null uniform descriptor[%llu]", i);
            continue;
        }
        if (!uniformLayoutHasShaderType(p_generator, descriptor->getType())) {
            uniformLayoutTrace(p_function, "step 1: No valid shader compatible variable type for value[%llu]", i);
            continue;
        }
        Std140Placement placement;
        if (!vek_getStd140Placement(descriptor->getType(), placement)) {
            uniformLayoutTrace(p_function, "step 1: No valid std140 layout for value[%llu]", i);
            continue;
        }
        // Skipped descriptors have not moved m_end, so they leave no gap here.
        entry.offset = uniformLayoutRoundUp(m_end, placement.alignment);
        entry.size = placement.size;
        entry.laidOut = 1;
        m_end = entry.offset + placement.size;
        // The strictest member sets the block's alignment; a vector of three doubles raises it to
        // 32.
        if (placement.alignment > largestAlignment) {
            largestAlignment = placement.alignment;
        }
    }
    m_blockAlignment = uniformLayoutRoundUp(largestAlignment, kUniformLayoutMinBlockAlignment);
    // The tail is padded as well: an end of 20 with alignment 16 gives a block of 32 bytes.
    m_blockSize = uniformLayoutRoundUp(m_end, m_blockAlignment);
}

// An index past the end gives a default entry, the same as for a descriptor that was skipped.
Std140LayoutEntry Std140UniformLayout::getEntry(size_t p_index) const
{
    return p_index < m_entries.m_size ? m_entries.m_data[p_index] : Std140LayoutEntry();
}

// p_block must have room for the block size found by compute. Padding and the places of skipped
// values are not written, so they keep the bytes the caller had there.
void Std140UniformLayout::write(const Array<VariableDescriptor*>& p_descriptors,
                                const Array<VariableValue*>& p_values, IGraphicsShaderGenerator* p_generator,
                                const char* p_function, uint8_t* p_block) const
{
    VEK_ASSERT(p_generator != nullptr);
    // Only indices present in the values, the descriptors and the computed entries are visited, so
    // arrays of different lengths are not read past their ends.
    size_t count = p_values.m_size;
    if (p_descriptors.m_size < count) {
        count = p_descriptors.m_size;
    }
    if (m_entries.m_size < count) {
        count = m_entries.m_size;
    }
    for (size_t i = 0; i < count; ++i) {
        const VariableDescriptor* descriptor = p_descriptors.m_data[i];
        const VariableValue* value = p_values.m_data[i];
        if (descriptor == nullptr) {
            uniformLayoutTrace(p_function, "step 2: Skip null uniform descriptor[%llu]", i);
            continue;
        }
        // The place of a missing value stays reserved, so the values after it do not shift.
        if (value == nullptr) {
            uniformLayoutTrace(p_function, "step 2: Skip null uniform value[%llu]", i);
            continue;
        }
        const VariableTypeEnum type = descriptor->getType();
        if (!uniformLayoutHasShaderType(p_generator, type)) {
            uniformLayoutTrace(p_function, "step 2: No valid shader compatible variable type for value[%llu]", i);
            continue;
        }
        const Std140LayoutEntry& entry = m_entries.m_data[i];
        // Also keeps the copy within the block: an entry's full size must fit, even if the value
        // turns out shorter.
        if (!entry.laidOut || entry.offset + entry.size > m_blockSize) {
            uniformLayoutTrace(p_function, "step 2: Skip non-layouted uniform value[%llu]", i);
            continue;
        }
        // A value of another type would write bytes of another size and
        // meaning: it is left out.
        if (value->getType() != type) {
            vek_log(VEK_MODULE_NAME, 0, LOG_LEVEL_WARN, p_function,
                    "Uniform value[%llu] has variable type %u, its descriptor %u. The value is left out",
                    static_cast<unsigned long long>(i), static_cast<uint32_t>(value->getType()),
                    static_cast<uint32_t>(type));
            continue;
        }
        uint8_t* destination = p_block + entry.offset;
        if (type == VEK_VARIABLE_MATRIX3x3_FLOAT) {
            const Matrix3x3<float>& matrix = value->getValueMatrix3x3Float();
            for (size_t column = 0; column < 3; ++column) {
                // The source is packed, three floats per column, while the block's columns start
                // 16 bytes apart: column 1 goes from v[3] to offset 16, column 2 from v[6] to
                // offset 32. Copying the matrix in one piece would misplace both.
                std::memcpy(destination + 16 * column, &matrix.v[3 * column], 3 * sizeof(float));
            }
        } else if (type == VEK_VARIABLE_BOOL) {
            // Written as a full 0 or 1 in four bytes, so no stale bytes remain beside the flag.
            const uint32_t flag = value->getValueBool() ? 1u : 0u;
            std::memcpy(destination, &flag, sizeof(flag));
        } else if (value->getTypeSize() <= kUniformLayoutValueScratchSize) {
            // copyValueData is given no limit, so it writes to a scratch array whose capacity was
            // checked against the type's size.
            uint8_t bytes[kUniformLayoutValueScratchSize] = {};
            uint64_t written = value->copyValueData(bytes);
            // Trimmed to the entry's size, so a longer value cannot run over its neighbour.
            if (written > entry.size) {
                written = entry.size;
            }
            std::memcpy(destination, bytes, static_cast<size_t>(written));
        }
    }
}

}  // namespace vek
