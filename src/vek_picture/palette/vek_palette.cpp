/*
 * Keeps a colour table as a count, a pixel format and a byte array, and stores, resizes and
 * converts it. Sizes go through one helper that works in bits with a 32-bit limit, used alike for
 * allocating and for checking data that was read. Conversion resolves both formats to entry
 * layouts and hands the bytes to the entry converter; a change of format moves the old bytes into
 * a temporary palette, allocates anew and converts back from it. Because init returns no result,
 * callers learn of a failure only from the fields.
 */
#include "vek_picture/palette/vek_palette.h"

#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/picture/vek_pixel_format_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_picture/palette/vek_palette_entries.h"

#include <cmath>
#include <cstring>

namespace vek {

namespace {

// The three name functions serve reading and writing alike, so a stored palette is found again
// under the same names. Each string is built on its first use, independent of the order in which
// other static objects are set up.
const String& numOfIndicesField()
{
    static const String s_name("numOfIndices");
    return s_name;
}

const String& formatField()
{
    static const String s_name("format");
    return s_name;
}

const String& dataField()
{
    static const String s_name("data");
    return s_name;
}

// The byte size of p_count entries of p_bitsPerPixel; false from 2^32 bits on.
bool_t entryBytes(uint32_t p_count, uint32_t p_bitsPerPixel, size_t& p_size)
{
    // The product is taken in 64 bits so that it cannot wrap before the check. 256 entries of 32
    // bits are 8192 bits, or 1024 bytes; 2^27 such entries reach 2^32 bits and are refused with
    // p_size unchanged.
    const uint64_t bits = uint64_t(p_count) * p_bitsPerPixel;
    if (bits > UINT32_MAX) {
        return 0;
    }
    p_size = static_cast<size_t>(bits / 8);
    return 1;
}

// The entries a byte array of p_size holds in a format of p_bitsPerPixel.
uint64_t entriesHeld(size_t p_size, uint32_t p_bitsPerPixel)
{
    // Counts whole entries only: 10 bytes hold 2 entries of 32 bits. A width of 0 gives none
    // instead of a division by zero.
    return p_bitsPerPixel == 0 ? 0 : uint64_t(p_size) * 8 / p_bitsPerPixel;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(Palette, WObject, PaletteReserved, getPaletteReserved, VEK_PALETTE_CLASS_GUID,
                                        WObject::initObjectInterface())

// A palette whose data does not hold exactly its entries is refused and
// left cleared.
bool_t Palette::readSerialized(IDeserializer* p_deserializer)
{
    clear();
    if (!readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    PixelFormatDescriptor descriptor = {};
    size_t expected = 0;
    // The descriptor has to be filled before its bit width is used, hence the order of the tests.
    // The size must match exactly: 256 entries of 32 bits need 1024 data bytes, neither more nor
    // fewer.
    if (!vek_getPixelFormatDescriptor(m_format, descriptor) ||
        !entryBytes(m_numOfIndices, descriptor.m_bitsPerPixel, expected) || expected != m_data.m_size) {
        VEK_LOG_WARN("Unable to read palette: %u entries of format:%d do not match %zu data bytes", m_numOfIndices,
                     static_cast<int>(m_format), static_cast<size_t>(m_data.m_size));
        clear();
        return 0;
    }
    return 1;
}

VEK_DEFINE_CLASS_WRITE(Palette)

void Palette::init_Backwards()
{
    m_numOfIndices = 0;
    // changeSize keeps the current format, so a new palette given only a count gets entries of
    // this one.
    m_format = VEK_PIXEL_FORMAT_ABGR_32;
}

void Palette::release_Backwards()
{
    m_data.clear();
}

void Palette::copy_Backwards(const Palette* p_src)
{
    VEK_ASSERT(p_src != NULL);
    // The base part is copied first, then the palette's own fields.
    WObject::copy_This(p_src);
    m_numOfIndices = p_src->m_numOfIndices;
    m_format = p_src->m_format;
    m_data.copy(p_src->m_data);
}

// The first failing read ends it; what was read before keeps its new value.
bool_t Palette::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    if (!p_deserializer->readSingleUInt32Variable(numOfIndicesField(), exists, m_numOfIndices, nullptr)) {
        return 0;
    }
    // Read into a plain integer, as the reader works on int32 values, and stored in m_format only
    // after the read succeeded.
    int32_t format = VEK_PIXEL_FORMAT_NONE;
    if (!p_deserializer->readSingleInt32Variable(formatField(), exists, format, &vek_convertPixelFormatEnum)) {
        return 0;
    }
    m_format = static_cast<PixelFormatEnum>(format);
    return p_deserializer->readMultipleUInt8Variables(dataField(), exists, m_data, nullptr);
}

// Writes in one of three ways. With p_header it writes header entries for the three fields and
// returns. Otherwise the count and format are written in the first pass, or in whichever pass a
// binary format runs, and the bytes only outside the first pass. A binary write outside the first
// pass thus holds all three fields, while text spreads them over two passes.
bool_t Palette::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                          bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const uint32_t byteCount = static_cast<uint32_t>(m_data.m_size);
    if (p_header) {
        const int32_t format = m_format;
        return p_serializer->writeHeaderSingleUInt32Variable(numOfIndicesField(), m_numOfIndices,
                                                             p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleInt32Variable(formatField(), format, p_hasObjectMembers) &&
               p_serializer->writeHeaderMultipleUInt8Variables(dataField(), byteCount, m_data.m_data,
                                                               p_hasObjectMembers);
    }
    if (p_serializer->isBinaryFormat() || p_firstPass) {
        int32_t format = m_format;
        if (!p_serializer->writeSingleUInt32Variable(numOfIndicesField(), m_numOfIndices, 0, 1, nullptr) ||
            !p_serializer->writeSingleInt32Variable(formatField(), format, 0, 1, &vek_convertPixelFormatEnum)) {
            return 0;
        }
    }
    if (p_firstPass) {
        return 1;
    }
    // Lays the bytes out as a rough square: 1024 bytes give 32 per line.
    const uint32_t perLine = static_cast<uint32_t>(std::sqrt(static_cast<double>(byteCount)));
    return p_serializer->writeMultipleUInt8Variables(dataField(), byteCount, m_data.m_data, perLine, 0);
}

// Counts whose size reaches 2^32 bits are refused.
void Palette::init(uint32_t p_numOfIndices, PixelFormatEnum p_format)
{
    PixelFormatDescriptor descriptor = {};
    if (!vek_getPixelFormatDescriptor(p_format, descriptor)) {
        return;
    }
    size_t size = 0;
    if (!entryBytes(p_numOfIndices, descriptor.m_bitsPerPixel, size)) {
        VEK_LOG_WARN("Unable to init palette: %u entries of format:%d exceed 32 bits", p_numOfIndices,
                     static_cast<int>(p_format));
        return;
    }
    if (!m_data.resize(size)) {
        VEK_LOG_WARN("Unable to init palette: cannot allocate %zu bytes", size);
        return;
    }
    m_numOfIndices = p_numOfIndices;
    m_format = p_format;
}

void Palette::changeSize(uint32_t p_numOfIndices)
{
    init(p_numOfIndices, m_format);
}

// Converts as many entries as both palettes have, into the format p_dst already has; further
// entries of p_dst keep their bytes. A source of 256 entries and a destination of 16 convert 16.
bool_t Palette::convert(IPalette* p_dst) const
{
    VEK_ASSERT(p_dst != NULL);
    // Only needed to compare this palette with p_dst, which is not const.
    IPalette* self = const_cast<Palette*>(this);
    PixelFormatDescriptor source = {};
    PixelFormatDescriptor destination = {};
    const PixelFormatEnum dstFormat = p_dst->getFormat();
    if (!vek_getPixelFormatDescriptor(m_format, source) || !vek_getPixelFormatDescriptor(dstFormat, destination)) {
        return 0;
    }
    uint64_t count = m_numOfIndices < p_dst->getNumOfIndices() ? m_numOfIndices : p_dst->getNumOfIndices();
    const uint64_t srcHeld = entriesHeld(m_data.m_size, source.m_bitsPerPixel);
    const uint64_t dstHeld = entriesHeld(p_dst->getDataSize(), destination.m_bitsPerPixel);
    // The byte arrays limit the count too, so that a count larger than the data cannot lead to
    // access beyond either array.
    count = count < srcHeld ? count : srcHeld;
    count = count < dstHeld ? count : dstHeld;
    // Tested before the layouts, so with nothing to convert even a format without an entry layout
    // succeeds.
    if (count == 0) {
        return 1;
    }
    PaletteEntryLayout srcLayout = {};
    PaletteEntryLayout dstLayout = {};
    if (!vek_getPaletteEntryLayout(source, srcLayout)) {
        VEK_LOG_WARN("Unsupported pixel format:%d", static_cast<int>(m_format));
        return 0;
    }
    if (!vek_getPaletteEntryLayout(destination, dstLayout)) {
        VEK_LOG_WARN("Unsupported dst pixel format:%d", static_cast<int>(dstFormat));
        return 0;
    }
    if (p_dst == self) {
        // Entries of one array are converted through a copy of the source.
        Array<unsigned char> copy(m_data);
        // A copy of another size was not made in full and must not be read.
        if (copy.m_size != m_data.m_size) {
            return 0;
        }
        vek_convertPaletteEntries(copy.m_data, srcLayout, p_dst->getData(), dstLayout, static_cast<uint32_t>(count));
        return 1;
    }
    vek_convertPaletteEntries(m_data.m_data, srcLayout, p_dst->getData(), dstLayout, static_cast<uint32_t>(count));
    return 1;
}

// Both formats are checked before anything changes.
bool_t Palette::convertFormat(PixelFormatEnum p_format)
{
    PixelFormatDescriptor oldDescriptor = {};
    PixelFormatDescriptor newDescriptor = {};
    if (!vek_getPixelFormatDescriptor(m_format, oldDescriptor) ||
        !vek_getPixelFormatDescriptor(p_format, newDescriptor)) {
        return 0;
    }
    // Taken from the bytes held, not from m_numOfIndices, and it becomes the new count. 1024 bytes
    // at 32 bits are 256 entries, which need 768 bytes at 24 bits.
    const uint64_t count = entriesHeld(m_data.m_size, oldDescriptor.m_bitsPerPixel);
    size_t newSize = 0;
    if (count > UINT32_MAX || !entryBytes(static_cast<uint32_t>(count), newDescriptor.m_bitsPerPixel, newSize)) {
        VEK_LOG_WARN("Unable to convert palette: %llu entries of format:%d exceed 32 bits",
                     static_cast<unsigned long long>(count), static_cast<int>(p_format));
        return 0;
    }
    if (count != 0) {
        // Filled only to learn whether both formats have a layout; convert works out its own.
        // Testing here, before the swap, keeps an unsupported format from costing the old entries.
        PaletteEntryLayout layout = {};
        if (!vek_getPaletteEntryLayout(oldDescriptor, layout)) {
            VEK_LOG_WARN("Unsupported pixel format:%d", static_cast<int>(m_format));
            return 0;
        }
        if (!vek_getPaletteEntryLayout(newDescriptor, layout)) {
            VEK_LOG_WARN("Unsupported dst pixel format:%d", static_cast<int>(p_format));
            return 0;
        }
    }
    Palette* old = new Palette();
    // The swap hands the old bytes over without copying and leaves this palette empty for init.
    // The count and format go along because convert reads them from the old palette; it is given
    // up by release on both ways out.
    old->m_data.swap(m_data);
    old->m_numOfIndices = m_numOfIndices;
    old->m_format = m_format;
    init(static_cast<uint32_t>(count), p_format);
    if (m_format != p_format || m_numOfIndices != count) {
        // Allocation failed: the old entries come back.
        m_data.swap(old->m_data);
        old->release();
        return 0;
    }
    const bool_t result = old->convert(this);
    old->release();
    return result;
}

uint32_t Palette::getNumOfIndices()
{
    return m_numOfIndices;
}

// The array stays the palette's own. init, changeSize and convertFormat can replace it, so a
// pointer fetched earlier must not be used after them.
uint8_t* Palette::getData()
{
    return m_data.m_data;
}

size_t Palette::getDataSize()
{
    return m_data.m_size;
}

PixelFormatEnum Palette::getFormat()
{
    return m_format;
}

}  // namespace vek
