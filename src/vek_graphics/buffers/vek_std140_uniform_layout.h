// The std140 layout of one uniform block: where each value of a uniform
// buffer goes in the block its descriptor describes, the block's size, and
// the block's bytes built from the values.
#ifndef VEK_GRAPHICS_BUFFERS_VEK_STD140_UNIFORM_LAYOUT_H
#define VEK_GRAPHICS_BUFFERS_VEK_STD140_UNIFORM_LAYOUT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/typeinfo/vek_variable_type_enum.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class IGraphicsShaderGenerator;
class VariableDescriptor;
class VariableValue;

// Base alignment and size of one value in a std140 block.
struct Std140Placement {
    uint32_t alignment = 0;
    uint32_t size = 0;
};

// The placement of a variable type that a shader can declare in a uniform
// block; false (p_placement untouched) for every other type.
bool_t vek_getStd140Placement(VariableTypeEnum p_type, Std140Placement& p_placement);

// Where entry i of a descriptor lies in the block; laidOut is 0 for entries
// left out of it (null, no shader type, no placement).
struct Std140LayoutEntry {
    size_t offset = 0;
    size_t size = 0;
    bool_t laidOut = 0;
};

class Std140UniformLayout {
public:
    Std140UniformLayout();

    // Lays the descriptors out in order. An entry is left out, with a TRACE
    // line under p_function, when it is null, when p_generator names no
    // shader type for it ("unknown") or when the type has no placement. The
    // block alignment is the largest member alignment rounded up to 16, the
    // block size the end of the last member rounded up to it (0 when nothing
    // is laid out). p_generator must not be null.
    void compute(const Array<VariableDescriptor*>& p_descriptors, IGraphicsShaderGenerator* p_generator,
                 const char* p_function);

    // Writes value i at entry i's offset into p_block, which holds
    // getBlockSize() bytes; bytes of values left out are not touched (the
    // caller zeroes the block first). Null descriptors or values and
    // entries not laid out are skipped with a TRACE line; a value whose type
    // is not its descriptor's is skipped with a warning. Only the first
    // min(descriptor count, value count, entry count) positions are read.
    void write(const Array<VariableDescriptor*>& p_descriptors, const Array<VariableValue*>& p_values,
               IGraphicsShaderGenerator* p_generator, const char* p_function, uint8_t* p_block) const;

    size_t getEntryCount() const { return m_entries.m_size; }
    // Entry p_index; an empty entry past the count.
    Std140LayoutEntry getEntry(size_t p_index) const;
    // The end of the last member laid out, before the block's padding.
    size_t getEnd() const { return m_end; }
    size_t getBlockAlignment() const { return m_blockAlignment; }
    size_t getBlockSize() const { return m_blockSize; }

private:
    Array<Std140LayoutEntry> m_entries;
    size_t m_end;
    size_t m_blockAlignment;
    size_t m_blockSize;
};

}  // namespace vek

#endif
