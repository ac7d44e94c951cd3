// The device vertex and index buffers of a mesh slice: the slice's channels
// interleaved in the layout its material asks for, 32-bit triangle indices,
// and only the changed byte ranges uploaded into an existing vertex buffer.
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_graphics/engines/vek_graphics_engine_3d.h"

#include <cstring>

namespace vek {

namespace {

// The sum of the three default attributes: 12 bytes of position plus 8 for each of two texture
// coordinate sets. It must change together with the offsets and sizes in defaultVertexLayout.
constexpr uint32_t kDefaultVertexStride = 28;

// POSITION, TEXCOORD1 and TEXCOORD2: the layout of a material that names none.
const VertexAttributesMap& defaultVertexLayout()
{
    static VertexAttributesMap s_layout;
    // The lambda runs once, on the first call, as the initializer of a function-local static.
    // Later calls return the filled map without setting its entries again, so references to it
    // stay usable for the life of the program.
    static const bool s_filled = [] {
        // Position takes bytes 0 to 11, TEXCOORD1 bytes 12 to 19 and TEXCOORD2 bytes 20 to 27, so
        // the attributes are packed without gaps.
        s_layout.set(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION,
                     VertexAttributeInfo(0, VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 1, 0, 12));
        s_layout.set(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1,
                     VertexAttributeInfo(1, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR2_FLOAT, 1, 12, 8));
        s_layout.set(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2,
                     VertexAttributeInfo(2, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2, VEK_VARIABLE_VECTOR2_FLOAT, 1, 20, 8));
        return true;
    }();
    (void)s_filled;
    return s_layout;
}

// Where one vertex's bytes of a channel start, and how many there are; null
// when the slice has no such channel (its bytes stay zero).
struct ChannelSource {
    const uint8_t* m_data = nullptr;
    // Zero means the format is unsupported, while a null m_data with a nonzero count means a
    // supported channel that the slice leaves empty. fillVertices warns only about the first case.
    uint32_t m_bytes = 0;
};

// A null channel pointer stays null through the cast, which is what lets fillVertices test m_data
// after channelSource has converted it.
template <typename T>
const uint8_t* bytesOf(const T* p_data)
{
    return reinterpret_cast<const uint8_t*>(p_data);
}

// The source of one attribute format; m_bytes 0 for a format the slice does
// not carry (logged by the caller).
ChannelSource channelSource(const IMeshSlice3D<float>* p_slice, int32_t p_format, uint32_t p_size)
{
    ChannelSource source;
    switch (p_format) {
    case VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL:
        return {bytesOf(p_slice->getNormals()), 12};
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT:
        return {bytesOf(p_slice->getTangents()), 12};
    case VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT:
        return {bytesOf(p_slice->getBitangents()), 12};
    case VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1:
    case VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR2:
        // The set index is the distance from COLOR1, so COLOR1 gives set 0 and COLOR2 set 1. This
        // relies on the enum values being consecutive, as the texture coordinate cases below do
        // too.
        return {bytesOf(p_slice->getColors(static_cast<uint32_t>(p_format - VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1))), 16};
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1:
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2:
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD3:
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD4:
        // The layout decides how many bytes of a texture coordinate are used, up to the 16 that
        // one vertex occupies in the slice. A size of 8 copies the first two floats; a size of 20
        // is cut to 16, so the copy does not run into the next vertex.
        return {bytesOf(p_slice->getTexCoords(static_cast<uint32_t>(p_format - VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1))),
                p_size < 16 ? p_size : 16};
    case VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT:
        return {bytesOf(p_slice->getBoneWeights()), 16};
    case VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX:
        return {bytesOf(p_slice->getBoneIndices()), 16};
    case VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL:
        return {bytesOf(p_slice->getBoneTotals()), 4};
    default:
        return source;
    }
}

// The bytes one vertex of the channel takes in the slice (its own stride).
uint32_t channelStride(int32_t p_format)
{
    // This is the step between vertices in the source, which can be larger than the number of
    // bytes copied. A two-float texture coordinate copies 8 bytes but still advances 16, so vertex
    // 3 is read from byte 48.
    switch (p_format) {
    case VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL:
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT:
    case VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT:
        return sizeof(Vector3<float>);
    case VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL:
        return 4;
    default:
        return 16;
    }
}

// Maps an attribute format to the slice's list of changed vertex runs for that channel. A format
// without a case gives null, which both callers treat as nothing changed.
const MeshSliceChangedRanges* changedRanges(const IMeshSlice3D<float>* p_slice, int32_t p_format)
{
    switch (p_format) {
    case VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION:
        return p_slice->getVerticesChangedRanges();
    case VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL:
        return p_slice->getNormalsChangedRanges();
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TANGENT:
        return p_slice->getTangentsChangedRanges();
    case VEK_VERTEX_ATTRIBUTE_FORMAT_BITANGENT:
        return p_slice->getBitangentsChangedRanges();
    case VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1:
    case VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR2:
        return p_slice->getColorsChangedRanges(static_cast<uint32_t>(p_format - VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1));
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1:
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2:
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD3:
    case VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD4:
        return p_slice->getTexCoordsChangedRanges(
            static_cast<uint32_t>(p_format - VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1));
    case VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_WEIGHT:
        return p_slice->getBoneWeightsChangedRanges();
    case VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_INDEX:
        return p_slice->getBoneIndicesChangedRanges();
    case VEK_VERTEX_ATTRIBUTE_FORMAT_BONE_TOTAL:
        return p_slice->getBoneTotalsChangedRanges();
    default:
        return nullptr;
    }
}

// Only channels named by the layout count. A change in a channel the material does not use
// therefore causes no upload by itself.
bool hasChangedRanges(const IMeshSlice3D<float>* p_slice, const VertexAttributesMap& p_layout)
{
    for (auto it = p_layout.begin(); it != p_layout.end(); ++it) {
        const MeshSliceChangedRanges* ranges = changedRanges(p_slice, it->m_value.format);
        if (ranges != nullptr && !ranges->isEmpty()) {
            return true;
        }
    }
    return false;
}

// Covers more than changedRanges can look up: fog coordinates and texture coordinate sets 4 to 7
// are cleared as well, so runs recorded for channels outside the layout do not pile up.
void clearChangedRanges(IMeshSlice3D<float>* p_slice)
{
    p_slice->clearVerticesChangedRanges();
    p_slice->clearNormalsChangedRanges();
    p_slice->clearTangentsChangedRanges();
    p_slice->clearBitangentsChangedRanges();
    p_slice->clearColorsChangedRanges(0);
    p_slice->clearColorsChangedRanges(1);
    p_slice->clearFogCoordsChangedRanges();
    for (uint32_t index = 0; index < 8; ++index) {
        p_slice->clearTexCoordsChangedRanges(index);
    }
    p_slice->clearBoneWeightsChangedRanges();
    p_slice->clearBoneIndicesChangedRanges();
    p_slice->clearBoneTotalsChangedRanges();
}

// The interleaved vertices; a vertex naming a hull point past the hull's
// end gets a zero position (counted in p_outside).
void fillVertices(const PolygonHull3D<float>& p_hull, const IMeshSlice3D<float>* p_slice,
                  const VertexAttributesMap& p_layout, uint32_t p_stride, Array<uint8_t>& p_data, uint32_t& p_outside)
{
    // The caller must have sized p_data to vertexCount * p_stride bytes and zeroed it. Channels
    // without data and gaps between attributes are never written here and keep those zeros.
    const uint32_t vertexCount = p_slice->getNumberOfVertices();
    uint8_t* data = p_data.getData();
    const uint32_t* vertices = p_slice->getVertices();
    const size_t points = p_hull.points.getSize();
    for (auto it = p_layout.begin(); it != p_layout.end(); ++it) {
        const VertexAttributeInfo& info = it->m_value;
        // An attribute starting at or past the stride has no room in the vertex. Skipping it also
        // keeps the unsigned subtraction below from wrapping to a huge value.
        if (info.offset >= p_stride) {
            continue;
        }
        const uint32_t room = p_stride - info.offset;
        if (info.format == VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION) {
            // Every copy is limited to what is left of the vertex, so an attribute cannot spill
            // into the next vertex or, for the last one, past the end of the array. With a stride
            // of 28 and an offset of 20, at most 8 bytes are written.
            const uint32_t bytes = room < 12 ? room : 12;
            for (uint32_t i = 0; i < vertexCount && vertices != nullptr; ++i) {
                float position[3] = {0.0f, 0.0f, 0.0f};
                // A slice vertex holds an index into the hull's points, not a position, so
                // positions are looked up here while the other channels are copied directly.
                if (vertices[i] < points) {
                    const Vector3<float>& point = p_hull.points.m_data[vertices[i]];
                    position[0] = point.x;
                    position[1] = point.y;
                    position[2] = point.z;
                } else {
                    ++p_outside;
                }
                std::memcpy(data + size_t(i) * p_stride + info.offset, position, bytes);
            }
            continue;
        }
        const ChannelSource source = channelSource(p_slice, info.format, info.size);
        if (source.m_bytes == 0) {
            VEK_LOG_WARN("Unsupported vertex attribute format:%d", info.format);
            continue;
        }
        if (source.m_data == nullptr) {
            continue;
        }
        const uint32_t bytes = room < source.m_bytes ? room : source.m_bytes;
        const uint32_t step = channelStride(info.format);
        for (uint32_t i = 0; i < vertexCount; ++i) {
            // The two sides advance differently: the destination by the interleaved stride, the
            // source by the channel's own step.
            std::memcpy(data + size_t(i) * p_stride + info.offset, source.m_data + size_t(i) * step, bytes);
        }
    }
}

// The byte ranges (start, length) of the changed vertex runs, overlapping
// or touching ones merged.
void collectDirtyRanges(const IMeshSlice3D<float>* p_slice, const VertexAttributesMap& p_layout, uint32_t p_stride,
                        uint64_t p_total, Array<Pair<uint64_t, uint64_t>>& p_ranges)
{
    const uint32_t vertexCount = p_slice->getNumberOfVertices();
    for (auto it = p_layout.begin(); it != p_layout.end(); ++it) {
        const VertexAttributeInfo& info = it->m_value;
        const MeshSliceChangedRanges* runs = changedRanges(p_slice, info.format);
        if (runs == nullptr) {
            continue;
        }
        for (size_t index = 0; index < runs->getSize(); ++index) {
            const uint32_t first = runs->m_data[index].m_first;
            uint32_t count = runs->m_data[index].m_second;
            if (count == 0 || first >= vertexCount) {
                continue;
            }
            // Comparing with the remaining count avoids adding first and count, which could
            // overflow 32 bits. With 100 vertices, a run of 20 starting at 90 is cut to 10.
            if (count > vertexCount - first) {
                count = vertexCount - first;
            }
            // The range runs from the attribute in the first changed vertex to its end in the last
            // one. In the default layout, TEXCOORD1 changed for vertices 2 to 4 starts at 2 * 28 +
            // 12 = 68 and ends at 4 * 28 + 12 + 8 = 132, giving (68, 64). Bytes of other channels
            // in between are included, which does no harm because the source array holds complete
            // vertices.
            const uint64_t start = uint64_t(first) * p_stride + info.offset;
            uint64_t end = uint64_t(first + count - 1) * p_stride + info.offset + uint64_t(info.items) * info.size;
            // An attribute whose declared size reaches beyond the stride would otherwise make the
            // last vertex's range end past the buffer.
            if (end > p_total) {
                end = p_total;
            }
            if (end <= start) {
                continue;
            }
            bool merged = false;
            for (size_t known = 0; known < p_ranges.getSize() && !merged; ++known) {
                Pair<uint64_t, uint64_t>& range = p_ranges.m_data[known];
                const uint64_t rangeEnd = range.m_first + range.m_second;
                // Both comparisons are inclusive so that touching ranges join: 68 to 132 and 132
                // to 160 become (68, 92). A new range is merged into the first match only, so the
                // list may still hold overlapping entries; they would upload the same bytes twice
                // with equal content.
                if (range.m_first <= end && start <= rangeEnd) {
                    const uint64_t low = range.m_first < start ? range.m_first : start;
                    const uint64_t high = rangeEnd > end ? rangeEnd : end;
                    range = Pair<uint64_t, uint64_t>(low, high - low);
                    merged = true;
                }
            }
            if (!merged) {
                p_ranges.pushBack(Pair<uint64_t, uint64_t>(start, end - start));
            }
        }
    }
}

}  // namespace

// Builds the interleaved vertices and the index list on the CPU, then creates the slice's device
// buffers or updates the existing ones. It returns 0 only when the device fails to create or
// update a buffer. Having nothing to build counts as success, and those early returns leave the
// slice's change flags and ranges as they were, so a later call can still act on them.
bool_t GraphicsEngine3D::updateVertexBuffer(const PolygonHull3D<float>& p_hull, IMeshSlice3D<float>* p_slice,
                                            IMeshGraphicsAttribute* p_attribute)
{
    const uint32_t vertexCount = p_slice->getNumberOfVertices();
    const Array<MeshTriangle3D<float>>& triangles = p_slice->getTriangles();
    const Array<MeshQuad3D<float>>& quads = p_slice->getQuads();
    if (vertexCount == 0 || (triangles.isEmpty() && quads.isEmpty())) {
        return 1;
    }
    // The cast gives null when the attribute's material object is absent or is not an IMaterial;
    // without a material there is no layout to build for.
    IMaterial* material = dynamic_cast<IMaterial*>(p_attribute->getMaterial().getObject());
    if (material == nullptr) {
        return 1;
    }
    const IVertexAttributesLayout* layout = material->getVertexAttributesLayout();
    // A missing or empty layout falls back to the default one together with its stride. The two
    // must come from the same source, because the offsets are only meaningful within their own
    // stride.
    const bool ownLayout = layout != nullptr && !layout->getVertexAttributes().isEmpty();
    if (ownLayout && layout->getVertexStride() == 0) {
        return 1;
    }
    const VertexAttributesMap& attributes = ownLayout ? layout->getVertexAttributes() : defaultVertexLayout();
    const uint32_t stride = ownLayout ? layout->getVertexStride() : kDefaultVertexStride;

    // Faces are copied as given by model files: one naming a vertex past
    // the slice's end is left out, since the device would read past the
    // vertex buffer.
    Array<uint32_t> indices;
    uint32_t dropped = 0;
    for (size_t index = 0; index < triangles.getSize(); ++index) {
        const uint32_t* face = triangles.m_data[index].indices;
        if (face[0] >= vertexCount || face[1] >= vertexCount || face[2] >= vertexCount) {
            ++dropped;
            continue;
        }
        indices.pushBack(face, 3);
    }
    for (size_t index = 0; index < quads.getSize(); ++index) {
        const uint32_t* face = quads.m_data[index].indices;
        if (face[0] >= vertexCount || face[1] >= vertexCount || face[2] >= vertexCount || face[3] >= vertexCount) {
            ++dropped;
            continue;
        }
        // A quad becomes two triangles sharing the diagonal from corner 0 to corner 2, with the
        // winding kept: corners 10, 11, 12, 13 give 10, 11, 12 and 12, 13, 10.
        const uint32_t split[6] = {face[0], face[1], face[2], face[2], face[3], face[0]};
        indices.pushBack(split, 6);
    }
    if (dropped != 0) {
        VEK_LOG_WARN("Mesh slice 3D:%p has %u faces naming vertices past its %u vertices; they are left out",
                     static_cast<void*>(p_slice), dropped, vertexCount);
    }
    // Reached when every face was dropped. Returning before any device call means no empty index
    // buffer is requested.
    if (indices.isEmpty()) {
        return 1;
    }

    IDeviceVertexBuffer* vertexBuffer = p_slice->getDeviceVertexBuffer(0);
    IDeviceIndexBuffer* indexBuffer = p_slice->getDeviceIndexBuffer(0);
    // Changed runs without the rebuild flag still need their upload.
    if (p_slice->isVertexBufferChanged() || vertexBuffer == nullptr || hasChangedRanges(p_slice, attributes)) {
        // Computed in 64 bits because the product of two 32-bit values can exceed 32 bits.
        const uint64_t total = uint64_t(vertexCount) * stride;
        Array<uint8_t> data;
        data.resize(static_cast<size_t>(total));
        // The whole array is rebuilt even when only some ranges are uploaded, so any byte range
        // taken from it below is valid. Zeroing comes first because fillVertices leaves missing
        // channels untouched.
        std::memset(data.getData(), 0, static_cast<size_t>(total));
        uint32_t outside = 0;
        fillVertices(p_hull, p_slice, attributes, stride, data, outside);
        if (outside != 0) {
            VEK_LOG_WARN("Mesh slice 3D:%p has %u vertices naming hull points past the hull's %u points; they are at "
                         "the origin",
                         static_cast<void*>(p_slice), outside, static_cast<uint32_t>(p_hull.points.getSize()));
        }
        if (vertexBuffer == nullptr) {
            vertexBuffer = m_graphicsContext->createDeviceVertexBuffer(attributes, static_cast<size_t>(total),
                                                                       data.getData());
            if (vertexBuffer == nullptr) {
                return 0;
            }
            p_slice->setDeviceVertexBuffer(vertexBuffer);
            // Gives up the reference from creation once the slice has been handed the buffer; the
            // function does not use the pointer after this.
            vertexBuffer->release();
        } else {
            Array<Pair<uint64_t, uint64_t>> ranges;
            collectDirtyRanges(p_slice, attributes, stride, total, ranges);
            bool_t uploaded = 1;
            // Without usable ranges the whole buffer is sent. This covers a slice flagged as
            // changed with no runs recorded, and runs that collectDirtyRanges discarded entirely.
            if (ranges.isEmpty()) {
                uploaded = m_graphicsContext->updateDeviceVertexBufferSubData(vertexBuffer, 0, static_cast<size_t>(total),
                                                                              data.getData());
            } else if (p_slice->getUpdateRangesMode() == 1 && ranges.getSize() >= 2) {
                // Mode 1 trades bytes for calls by sending one span that covers every range.
                // Ranges (68, 64) and (500, 20) become a single upload of 452 bytes from offset
                // 68; the unchanged bytes between them are rewritten from the full array.
                uint64_t low = ranges.m_data[0].m_first;
                uint64_t high = low + ranges.m_data[0].m_second;
                for (size_t index = 1; index < ranges.getSize(); ++index) {
                    const Pair<uint64_t, uint64_t>& range = ranges.m_data[index];
                    low = range.m_first < low ? range.m_first : low;
                    high = range.m_first + range.m_second > high ? range.m_first + range.m_second : high;
                }
                uploaded = m_graphicsContext->updateDeviceVertexBufferSubData(
                    vertexBuffer, static_cast<size_t>(low), static_cast<size_t>(high - low), data.getData() + low);
            } else {
                // One upload per range, stopping at the first failure so that its result is what
                // the check below sees.
                for (size_t index = 0; index < ranges.getSize() && uploaded; ++index) {
                    const Pair<uint64_t, uint64_t>& range = ranges.m_data[index];
                    uploaded = m_graphicsContext->updateDeviceVertexBufferSubData(
                        vertexBuffer, static_cast<size_t>(range.m_first), static_cast<size_t>(range.m_second),
                        data.getData() + range.m_first);
                }
            }
            // Leaving before the flags and ranges are cleared keeps the changes pending, so the
            // next call tries the upload again.
            if (!uploaded) {
                return 0;
            }
        }
    }
    // Indices depend only on the faces and the vertex count, so changed vertex runs alone do not
    // cause this upload.
    if (p_slice->isIndexBufferChanged() || indexBuffer == nullptr) {
        const size_t bytes = indices.getSize() * sizeof(uint32_t);
        if (indexBuffer == nullptr) {
            indexBuffer = m_graphicsContext->createDeviceIndexBuffer(VEK_VARIABLE_UINT32, bytes, indices.getData());
            if (indexBuffer == nullptr) {
                return 0;
            }
            p_slice->setDeviceIndexBuffer(indexBuffer);
            indexBuffer->release();
        } else if (!m_graphicsContext->updateDeviceIndexBufferSubData(indexBuffer, 0, bytes, indices.getData())) {
            return 0;
        }
    }
    // Must stay after both buffers have been handled: clearing earlier would lose the record of
    // changes if the index upload then failed.
    clearChangedRanges(p_slice);
    p_slice->setVertexBufferChanged(0);
    p_slice->setIndexBufferChanged(0);
    return 1;
}

}  // namespace vek
