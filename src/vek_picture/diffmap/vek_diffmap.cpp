/*
 * Lays out, resizes, stores and reloads a grid of byte blocks over an image. Layout starts from a
 * cleared grid and sets the sizes only once the bytes exist; resizing builds the new bytes aside
 * and swaps them in after the last step that can fail. Reading takes sizes, counts and bytes from
 * the input and then checks them against each other. Filling, counting and resizing ask
 * getWalkableBlocks first, so a grid whose bytes are missing behaves as one without blocks.
 */
#include "vek_picture/diffmap/vek_diffmap.h"

#include "vek_common/object/vek_class_macros.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

#include <cmath>
#include <cstring>

namespace vek {

namespace {

// Indices 0 to 5 follow the order of the sizes arrays in the read and write methods, and 6 is the
// data; a change of order must be made in all three places. The strings are built once, on the
// first call.
const String& fieldName(uint32_t p_index)
{
    static const String s_names[7] = {String("imageWidth"),  String("imageHeight"), String("hBlocks"),
                                      String("vBlocks"),     String("blockWidth"),  String("blockHeight"),
                                      String("data")};
    return s_names[p_index];
}

// Blocks along one side of p_size pixels; a partial block counts whole.
uint32_t blocksAlong(uint32_t p_size, uint32_t p_blockSize)
{
    // 100 pixels in blocks of 16 give 99 / 16 + 1 = 7, and 96 pixels give 95 / 16 + 1 = 6. Both
    // arguments must be above 0: a size of 0 would wrap and a block size of 0 would divide by
    // zero. Subtracting first also avoids the overflow that rounding up by addition could cause.
    return (p_size - 1) / p_blockSize + 1;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(Diffmap, WObject, DiffmapReserved, getDiffmapReserved, VEK_DIFFMAP_CLASS_GUID,
                                        WObject::initObjectInterface())

// A grid whose sizes, block counts and data disagree is refused and left
// cleared.
bool_t Diffmap::readSerialized(IDeserializer* p_deserializer)
{
    // Clearing first keeps values of the former grid from mixing with those read.
    clear();
    if (!readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    // Block counts come from the input instead of being computed, so they are checked before the
    // grid is accepted.
    if (!isConsistent()) {
        VEK_LOG_WARN("Unable to read diffmap: image %ux%u in blocks of %ux%u does not give %ux%u blocks in %zu "
                     "data bytes",
                     m_imageWidth, m_imageHeight, m_blockWidth, m_blockHeight, m_hBlocks, m_vBlocks,
                     static_cast<size_t>(m_data.m_size));
        // Comes after the warning, which prints the refused values.
        clear();
        return 0;
    }
    return 1;
}

VEK_DEFINE_CLASS_WRITE(Diffmap)

void Diffmap::init_Backwards()
{
    // Only the numbers are reset here; release_Backwards empties the bytes. A cleared grid needs
    // both to pass the all-zero case of isConsistent.
    m_imageWidth = 0;
    m_imageHeight = 0;
    m_hBlocks = 0;
    m_vBlocks = 0;
    m_blockWidth = 0;
    m_blockHeight = 0;
}

void Diffmap::release_Backwards()
{
    m_data.clear();
}

// The copy's storage is owned, whatever the source's mode; without memory
// the sizes are copied and the grid has no blocks.
void Diffmap::copy_Backwards(const Diffmap* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_imageWidth = p_src->m_imageWidth;
    m_imageHeight = p_src->m_imageHeight;
    m_hBlocks = p_src->m_hBlocks;
    m_vBlocks = p_src->m_vBlocks;
    m_blockWidth = p_src->m_blockWidth;
    m_blockHeight = p_src->m_blockHeight;
    // If the bytes can't be copied, a 4 x 3 grid is left with 12 blocks but 0 bytes, and
    // getWalkableBlocks answers 0.
    m_data.copy(p_src->m_data);
}

// The first failing read ends it; what was read before keeps its new value.
bool_t Diffmap::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    uint32_t* sizes[6] = {&m_imageWidth, &m_imageHeight, &m_hBlocks, &m_vBlocks, &m_blockWidth, &m_blockHeight};
    bool_t exists = 0;
    for (uint32_t index = 0; index < 6; ++index) {
        // The exists result is not examined; whether the values fit together is left to
        // isConsistent.
        if (!p_deserializer->readSingleUInt32Variable(fieldName(index), exists, *sizes[index], nullptr)) {
            return 0;
        }
    }
    return p_deserializer->readMultipleUInt8Variables(fieldName(6), exists, m_data, nullptr);
}

bool_t Diffmap::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributePass, bool_t p_header,
                                          bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_attributePass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const uint32_t sizes[6] = {m_imageWidth, m_imageHeight, m_hBlocks, m_vBlocks, m_blockWidth, m_blockHeight};
    // A grid accepted by init, changeSize or a successful read has at most UINT32_MAX bytes, so
    // the cast loses nothing.
    const uint32_t byteCount = static_cast<uint32_t>(m_data.m_size);
    // The header pass describes all seven fields and writes no values.
    if (p_header) {
        for (uint32_t index = 0; index < 6; ++index) {
            if (!p_serializer->writeHeaderSingleUInt32Variable(fieldName(index), sizes[index], p_hasObjectMembers)) {
                return 0;
            }
        }
        return p_serializer->writeHeaderMultipleUInt8Variables(fieldName(6), byteCount, m_data.m_data,
                                                               p_hasObjectMembers);
    }
    // Text output takes two calls: the attribute pass writes the six sizes and stops, and the next
    // writes only the data. A binary call outside the attribute pass writes both, sizes first.
    if (p_attributePass || p_serializer->isBinaryFormat()) {
        for (uint32_t index = 0; index < 6; ++index) {
            if (!p_serializer->writeSingleUInt32Variable(fieldName(index), sizes[index], 0, 1, nullptr)) {
                return 0;
            }
        }
    }
    if (p_attributePass) {
        return 1;
    }
    // Makes the printed data roughly square: 100 bytes give 10 per line. This is layout only and
    // doesn't follow the grid's rows.
    const uint32_t perLine = static_cast<uint32_t>(std::sqrt(static_cast<double>(byteCount)));
    return p_serializer->writeMultipleUInt8Variables(fieldName(6), byteCount, m_data.m_data, perLine, 0);
}

uint32_t Diffmap::getWalkableBlocks() const
{
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32.
    const uint64_t count = uint64_t(m_hBlocks) * m_vBlocks;
    return count == m_data.m_size && count <= UINT32_MAX ? static_cast<uint32_t>(count) : 0;
}

// Either nothing at all, or a whole grid of fewer than 2^32 blocks.
bool_t Diffmap::isConsistent() const
{
    // Accepts a diffmap without a grid, so one that was stored cleared can be read back.
    if (m_imageWidth == 0 && m_imageHeight == 0 && m_hBlocks == 0 && m_vBlocks == 0 && m_blockWidth == 0 &&
        m_blockHeight == 0 && m_data.m_size == 0) {
        return 1;
    }
    // Must precede the block computation, which can't take a 0.
    if (m_imageWidth == 0 || m_imageHeight == 0 || m_blockWidth == 0 || m_blockHeight == 0) {
        return 0;
    }
    // An image of 100x50 in blocks of 16x16 must state 7x4 blocks, and the data must then hold 28
    // bytes.
    if (m_hBlocks != blocksAlong(m_imageWidth, m_blockWidth) || m_vBlocks != blocksAlong(m_imageHeight, m_blockHeight)) {
        return 0;
    }
    const uint64_t count = uint64_t(m_hBlocks) * m_vBlocks;
    return count <= UINT32_MAX && count == m_data.m_size;
}

// A refused or failed layout leaves the diffmap cleared.
bool_t Diffmap::init(uint32_t p_imageWidth, uint32_t p_imageHeight, uint32_t p_blockWidth, uint32_t p_blockHeight,
                     uint8_t p_value)
{
    // Runs before the arguments are checked, so a refused call also drops the former grid.
    clear();
    if (p_imageWidth == 0) {
        VEK_LOG_WARN("imageWidth is 0");
        return 0;
    }
    if (p_imageHeight == 0) {
        VEK_LOG_WARN("imageHeight is 0");
        return 0;
    }
    if (p_blockWidth == 0) {
        VEK_LOG_WARN("blockWidth is 0");
        return 0;
    }
    if (p_blockHeight == 0) {
        VEK_LOG_WARN("blockHeight is 0");
        return 0;
    }
    const uint32_t hBlocks = blocksAlong(p_imageWidth, p_blockWidth);
    const uint32_t vBlocks = blocksAlong(p_imageHeight, p_blockHeight);
    const uint64_t count = uint64_t(hBlocks) * vBlocks;
    // Checked before the allocation, so that block counts and indices fit uint32_t throughout.
    if (count > UINT32_MAX) {
        VEK_LOG_WARN("Unable to init diffmap: hBlocks:%u x vBlocks:%u exceed 32 bits", hBlocks, vBlocks);
        return 0;
    }
    if (!m_data.resize(static_cast<size_t>(count))) {
        VEK_LOG_WARN("Unable to allocate system memory for diffmap with hBlocks:%d, vBlocks:%d",
                     static_cast<int>(hBlocks), static_cast<int>(vBlocks));
        return 0;
    }
    // Set only after the resize succeeded; until then the numbers stay at the zeros left by
    // clear().
    m_imageWidth = p_imageWidth;
    m_imageHeight = p_imageHeight;
    m_blockWidth = p_blockWidth;
    m_blockHeight = p_blockHeight;
    m_hBlocks = hBlocks;
    m_vBlocks = vBlocks;
    std::memset(m_data.m_data, p_value, m_data.m_size);
    return 1;
}

// Overwrites the blocks and keeps the layout, unlike clear(), which drops the grid.
void Diffmap::clearWithValue(uint8_t p_value)
{
    const uint32_t count = getWalkableBlocks();
    if (count != 0) {
        std::memset(m_data.m_data, p_value, count);
    }
}

// Sizes of 0 and grids of 2^32 blocks or more are refused; nothing changes
// then.
bool_t Diffmap::changeSize(uint32_t p_imageWidth, uint32_t p_imageHeight)
{
    // The block size is kept from the earlier layout, so there must have been one.
    if (m_blockWidth == 0 || m_blockHeight == 0) {
        VEK_LOG_WARN("Block size is 0. Probably diffmap is not initialized yet");
        return 0;
    }
    if (p_imageWidth == 0 || p_imageHeight == 0) {
        VEK_LOG_WARN("Unable to change diffmap size to %ux%u: a side is 0", p_imageWidth, p_imageHeight);
        return 0;
    }
    const uint32_t hBlocks = blocksAlong(p_imageWidth, m_blockWidth);
    const uint32_t vBlocks = blocksAlong(p_imageHeight, m_blockHeight);
    const uint64_t count = uint64_t(hBlocks) * vBlocks;
    if (count > UINT32_MAX) {
        VEK_LOG_WARN("Unable to change diffmap size: hBlocks:%u x vBlocks:%u exceed 32 bits", hBlocks, vBlocks);
        return 0;
    }
    Array<unsigned char> blocks;
    // The new array takes over the storage settings before the swap, so a resize doesn't lose what
    // setDataStorageMode chose.
    blocks.setStorageMode(m_data.getStorageMode(), m_data.getGrowthPolicy());
    if (!blocks.resize(static_cast<size_t>(count))) {
        VEK_LOG_WARN("Unable to allocate system memory for diffmap with hBlocks:%d, vBlocks:%d",
                     static_cast<int>(hBlocks), static_cast<int>(vBlocks));
        return 0;
    }
    // Blocks outside the old grid start unset.
    std::memset(blocks.m_data, 0, blocks.m_size);
    if (getWalkableBlocks() != 0) {
        const uint32_t rows = vBlocks < m_vBlocks ? vBlocks : m_vBlocks;
        const uint32_t columns = hBlocks < m_hBlocks ? hBlocks : m_hBlocks;
        for (uint32_t row = 0; row < rows; ++row) {
            // Copied row by row because the row length changes: going from 4 to 3 columns, row 1
            // moves from offset 4 to offset 3 and its last block is dropped.
            std::memcpy(blocks.m_data + size_t(row) * hBlocks, m_data.m_data + size_t(row) * m_hBlocks, columns);
        }
    }
    // The old bytes go to the local array and are released when it leaves scope.
    m_data.swap(blocks);
    m_imageWidth = p_imageWidth;
    m_imageHeight = p_imageHeight;
    m_hBlocks = hBlocks;
    m_vBlocks = vBlocks;
    return 1;
}

void Diffmap::setDataStorageMode(uint32_t p_mode, uint32_t p_growthPolicy)
{
    m_data.setStorageMode(p_mode, p_growthPolicy);
}

bool_t Diffmap::isEmpty()
{
    // True for a grid whose blocks are all 0 as well as for no grid at all.
    return getNumOfSetBlocks() == 0;
}

uint32_t Diffmap::getNumOfSetBlocks()
{
    const uint32_t count = getWalkableBlocks();
    uint32_t set = 0;
    for (uint32_t index = 0; index < count; ++index) {
        // Any non-zero byte counts as one set block, whatever its value.
        set += m_data.m_data[index] != 0 ? 1u : 0u;
    }
    return set;
}

uint32_t Diffmap::getImageWidth()
{
    return m_imageWidth;
}

uint32_t Diffmap::getImageHeight()
{
    return m_imageHeight;
}

uint32_t Diffmap::getHBlocks()
{
    return m_hBlocks;
}

uint32_t Diffmap::getVBlocks()
{
    return m_vBlocks;
}

uint32_t Diffmap::getBlockWidth()
{
    return m_blockWidth;
}

uint32_t Diffmap::getBlockHeight()
{
    return m_blockHeight;
}

uint8_t* Diffmap::getData()
{
    // Points at the live bytes, not a copy. A later init, changeSize or clear can replace them, so
    // fetch the pointer again after those calls.
    return m_data.m_data;
}

size_t Diffmap::getDataSize()
{
    // Can differ from the product of the block counts, for example after a copy that ran out of
    // memory, so compare it before indexing by blocks.
    return m_data.m_size;
}

}  // namespace vek
