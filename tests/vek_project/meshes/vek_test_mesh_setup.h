// What the mesh tests share: the core and project modules started, slices
// filled with distinct values in every channel, the checks that two slices
// hold the same, and device buffer doubles that only count references.
#ifndef VEK_TEST_MESH_SETUP_H
#define VEK_TEST_MESH_SETUP_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_project/attributes/vek_test_attribute_setup.h"
#include "vek_project/meshes/vek_mesh_slice_3d.h"
#include "vek_test_owned.h"

namespace vek_test {

// Fills mesh slices with recognisable values and flattens them into named lists of numbers, so
// that two slices can be compared with a single equality check. newFullSlice sets the vertex
// count, enables the channels and then writes them; sliceContents reads them back through the
// channelValues overloads, which turn scalars and vectors into doubles. The set-up object the
// tests hold is simply the one the attribute tests use. The two buffer classes at the end stand in
// for device buffers where a test needs an object to reference but no device.
typedef AttributeSetup MeshSetup;

// The messages logged since the capture began, in order.
inline std::vector<std::string> loggedMessages()
{
    std::vector<std::string> messages;
    // Only the message text is taken, so tests can compare against a plain list of strings.
    for (const LoggedLine& line : loggedLines()) {
        messages.push_back(line.m_message);
    }
    return messages;
}

// p_count entries of a channel as numbers (vectors as their components).
template <typename T>
std::vector<double> channelValues(const T* p_values, size_t p_count)
{
    std::vector<double> values;
    // A null pointer ends the loop at once whatever p_count says, so a disabled channel gives an
    // empty list and stays distinct from an enabled one full of zeros. Doubles hold float and
    // 32-bit integer values exactly, so the conversion hides no difference between them.
    for (size_t i = 0; p_values != nullptr && i < p_count; ++i) {
        values.push_back(static_cast<double>(p_values[i]));
    }
    return values;
}

// Chosen over the general template for vector pointers because it is more specialised. p_count
// still counts vectors, so 3 entries give 9 numbers.
template <typename T>
std::vector<double> channelValues(const vek::Vector3<T>* p_values, size_t p_count)
{
    std::vector<double> values;
    for (size_t i = 0; p_values != nullptr && i < p_count; ++i) {
        values.insert(values.end(), {double(p_values[i].x), double(p_values[i].y), double(p_values[i].z)});
    }
    return values;
}

template <typename T>
std::vector<double> channelValues(const vek::Vector4<T>* p_values, size_t p_count)
{
    std::vector<double> values;
    // Each entry adds four numbers, so 3 vertices give 12.
    for (size_t i = 0; p_values != nullptr && i < p_count; ++i) {
        values.insert(values.end(),
                      {double(p_values[i].x), double(p_values[i].y), double(p_values[i].z), double(p_values[i].w)});
    }
    return values;
}

// Every array of a slice as numbers, by stored name; disabled channels give
// empty lists.
template <typename T>
std::vector<std::pair<std::string, std::vector<double>>> sliceContents(vek::IMeshSlice3D<T>* p_slice)
{
    // The vertex count sets the length of every per-vertex channel, while triangles and quads go
    // by their own array sizes.
    const size_t n = p_slice->getNumberOfVertices();
    std::vector<std::pair<std::string, std::vector<double>>> contents;
    contents.push_back({"vertices", channelValues(p_slice->getVertices(), n)});
    std::vector<double> faces;
    const vek::Array<vek::MeshTriangle3D<T>>& triangles = p_slice->getTriangles();
    for (size_t i = 0; i < triangles.m_size; ++i) {
        const vek::MeshTriangle3D<T>& face = triangles.m_data[i];
        // The polygon index follows the corners, so each triangle takes four numbers and each quad
        // five. The triangle from newFullSlice reads 2, 1, 0, 41.
        faces.insert(faces.end(), {double(face.indices[0]), double(face.indices[1]), double(face.indices[2]),
                                   double(face.polygonIndex)});
    }
    contents.push_back({"triangles", faces});
    // The list can be reused for the quads because push_back stored a copy of it.
    faces.clear();
    const vek::Array<vek::MeshQuad3D<T>>& quads = p_slice->getQuads();
    for (size_t i = 0; i < quads.m_size; ++i) {
        const vek::MeshQuad3D<T>& face = quads.m_data[i];
        faces.insert(faces.end(), {double(face.indices[0]), double(face.indices[1]), double(face.indices[2]),
                                   double(face.indices[3]), double(face.polygonIndex)});
    }
    contents.push_back({"quads", faces});
    contents.push_back({"normals", channelValues(p_slice->getNormals(), n)});
    contents.push_back({"tangents", channelValues(p_slice->getTangents(), n)});
    contents.push_back({"bitangents", channelValues(p_slice->getBitangents(), n)});
    for (uint32_t set = 0; set < 2; ++set) {
        // Sets count from 0 but the names from 1: set 0 appears as "colors1". The texture
        // coordinates are named the same way.
        contents.push_back({"colors" + std::to_string(set + 1), channelValues(p_slice->getColors(set), n)});
    }
    contents.push_back({"fogCoords", channelValues(p_slice->getFogCoords(), n)});
    for (uint32_t set = 0; set < 8; ++set) {
        contents.push_back({"texCoords" + std::to_string(set + 1), channelValues(p_slice->getTexCoords(set), n)});
    }
    // Weights and indices are flat arrays with four entries per vertex, so 3 vertices give 12
    // numbers; the totals have one per vertex.
    contents.push_back({"boneWeights", channelValues(p_slice->getBoneWeights(), 4 * n)});
    contents.push_back({"boneIndices", channelValues(p_slice->getBoneIndices(), 4 * n)});
    contents.push_back({"boneTotals", channelValues(p_slice->getBoneTotals(), n)});
    // The single ID is wrapped in a list of one so that it fits the same pair type as the
    // channels.
    contents.push_back({"graphicsAttributeID", {double(p_slice->getGraphicsAttributeID())}});
    return contents;
}

// A slice of p_vertices vertices with every channel enabled and filled with
// values distinct across all channels, one triangle and one quad, and the
// graphics attribute ID 7.
template <typename T>
vek::MeshSlice3D<T>* newFullSlice(uint32_t p_vertices = 3)
{
    vek::MeshSlice3D<T>* slice = new vek::MeshSlice3D<T>();
    // The count comes before the channels are enabled, as the loop below writes every channel for
    // each vertex up to p_vertices - 1.
    slice->setNumberOfVertices(p_vertices);
    // The && chain stops at the first channel that fails, leaving the later ones disabled. EXPECT
    // is used since ASSERT cannot return from a function with a result.
    EXPECT_TRUE(slice->enableNormals() && slice->enableTangentsAndBitangents() && slice->enableColors(0) &&
                slice->enableColors(1) && slice->enableFogCoords() && slice->enableBones());
    for (uint32_t set = 0; set < 8; ++set) {
        EXPECT_TRUE(slice->enableTexCoords(set));
    }
    T next = T(0.5);
    // Adds before it returns, so the first call gives 0.75 and the second 1.0. Each vertex takes
    // 54 values and so moves the sequence on by 13.5. Steps of 0.25 are exact in float at this
    // size, so the float and double slices hold the same numbers.
    auto value = [&next]() { return next += T(0.25); };
    for (uint32_t v = 0; v < p_vertices; ++v) {
        // Gives 100, 103, 106 and so on. These are only markers; a slice that belongs to a hull
        // needs them replaced by real point numbers, as newSkinnedMesh does.
        slice->getMutableVertices()[v] = 100 + 3 * v;
        slice->getMutableNormals()[v] = vek::Vector3<T>(value(), value(), -value());
        slice->getMutableTangents()[v] = vek::Vector3<T>(value(), value(), value());
        slice->getMutableBitangents()[v] = vek::Vector3<T>(value(), -value(), value());
        for (uint32_t set = 0; set < 2; ++set) {
            slice->getMutableColors(set)[v] = vek::Vector4<T>(value(), value(), value(), value());
        }
        slice->getMutableFogCoords()[v] = value();
        for (uint32_t set = 0; set < 8; ++set) {
            slice->getMutableTexCoords(set)[v] = vek::Vector4<T>(value(), value(), value(), -value());
        }
        for (uint32_t k = 0; k < 4; ++k) {
            // Entry k of vertex v lies at 4 * v + k, so vertex 1 uses the entries 4 to 7 and gets
            // the bone indices 1004 to 1007. The weights come from the running sequence and do not
            // add up to 1.
            slice->getMutableBoneWeights()[4 * v + k] = value();
            slice->getMutableBoneIndices()[4 * v + k] = 1000 + 4 * v + k;
        }
        // The remainder keeps the totals between 0 and 4, within the four entries a vertex has.
        slice->getMutableBoneTotals()[v] = v % 5;
    }
    slice->getMutableTriangles().resize(1);
    // The corners 2, 1, 0 need a slice of at least three vertices.
    slice->getMutableTriangles().m_data[0].indices[0] = 2;
    slice->getMutableTriangles().m_data[0].indices[1] = 1;
    slice->getMutableTriangles().m_data[0].indices[2] = 0;
    slice->getMutableTriangles().m_data[0].polygonIndex = 41;
    slice->getMutableQuads().resize(1);
    for (uint32_t k = 0; k < 4; ++k) {
        // The remainder keeps the corners within the slice: three vertices give 1, 2, 0, 1 and
        // four give 1, 2, 3, 0. p_vertices must not be zero here.
        slice->getMutableQuads().m_data[0].indices[k] = (k + 1) % p_vertices;
    }
    slice->getMutableQuads().m_data[0].polygonIndex = 42;
    slice->setGraphicsAttributeID(7);
    return slice;
}

// Buffer doubles over the object base: only their reference counts matter.
class TestVertexBuffer : public vek::WObject, public virtual vek::IDeviceVertexBuffer {
public:
    TestVertexBuffer() { initObjectInterface(); }

    // Both getters return the same stored map, so changes made through the mutable one are seen by
    // the other. The setter below ignores its argument.
    const vek::VertexAttributesMap& getVertexAttributes() const override { return m_attributes; }
    vek::VertexAttributesMap& getMutableVertexAttributes() override { return m_attributes; }
    void setVertexAttributes(const vek::VertexAttributesMap&) override {}
    // Returns null whatever the flag says, so a caller never has a device reference to release.
    vek::IObject* getGraphicsDevice(bool_t) override { return nullptr; }
    void setGraphicsDevice(vek::IObject*) override {}
    vek::DeviceVertexBufferReserved* getDeviceVertexBufferReserved() override { return nullptr; }

private:
    vek::VertexAttributesMap m_attributes;
};

// Answers with fixed values: no indices, and 32-bit unsigned ones whatever type was set before.
// Code that reads the type back after setIndexType does not get its own value.
class TestIndexBuffer : public vek::WObject, public virtual vek::IDeviceIndexBuffer {
public:
    TestIndexBuffer() { initObjectInterface(); }

    uint32_t getIndexCount() const override { return 0; }
    vek::VariableTypeEnum getIndexType() const override { return vek::VEK_VARIABLE_UINT32; }
    void setIndexType(vek::VariableTypeEnum) override {}
    vek::IObject* getGraphicsDevice(bool_t) override { return nullptr; }
    void setGraphicsDevice(vek::IObject*) override {}
    vek::DeviceIndexBufferReserved* getDeviceIndexBufferReserved() override { return nullptr; }
};

}  // namespace vek_test

#endif
