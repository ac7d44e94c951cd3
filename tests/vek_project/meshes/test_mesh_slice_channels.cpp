// The slice's channels: enabling and disabling with their warnings, the
// vertex count that channels follow, the face setters, copies, clones,
// clearing and the number types of both instances.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <type_traits>
#include <string>
#include <vector>

#include "vek_common/object/vek_object_creation.h"
#include "vek_project/meshes/vek_test_mesh_setup.h"

namespace test_mesh_slice_channels {

using namespace vek;
using namespace vek_test;

// Checks how a slice manages its per-vertex arrays and faces. A table of cases runs each enable or
// disable call on a fresh slice and compares the result, the log line and the contents before and
// after. Further tests resize the vertex count under enabled channels, replace the face lists, and
// copy, clone and clear a full slice whose flags, range lists and device buffers are set up so
// that anything wrongly carried over would show. The last ones cover the float and double
// instances, and a copy from null that has to end the process.
typedef MeshSlice3D<float> Slice;

// One row of the table: a slice with m_vertices vertices is prepared, then m_operation runs on it
// and its answer and log line are compared.
struct ChannelCase {
    // Names the row in the trace of a failure.
    const char* m_what;
    // Set before the preparation, because enabling a channel is refused at 0 vertices.
    uint32_t m_vertices;
    // Run on the slice first (may be null).
    std::function<void(Slice&)> m_prepare;
    // The one call under test. It must not log more than the expected line.
    std::function<bool_t(Slice&)> m_operation;
    bool_t m_result;
    // Empty: no line.
    std::string m_warning;
};

// Refusals warn once (module "project", level 2, no echo) and change nothing
// the slice's contents show; accepted calls log nothing.
TEST(MeshSliceChannels, EnableAndDisableAnswerWithTheirWarnings)
{
    MeshSetup setup;
    // Rows with a set index out of range use 3 vertices, so the index is the only ground for
    // refusal. The count in an "already in use" warning is that of the channel's entries, which
    // for bones is four per vertex: 5 vertices give 20 bone weights.
    const ChannelCase cases[] = {
        {"normals without vertices", 0, nullptr, [](Slice& s) { return s.enableNormals(); }, 0,
         "Number of vertices is 0. Cannot allocate new normals"},
        {"normals", 5, nullptr, [](Slice& s) { return s.enableNormals(); }, 1, ""},
        {"normals twice", 5, [](Slice& s) { s.enableNormals(); }, [](Slice& s) { return s.enableNormals(); }, 0,
         "There are 5 normals already in use"},
        {"tangents twice", 2, [](Slice& s) { s.enableTangentsAndBitangents(); },
         [](Slice& s) { return s.enableTangentsAndBitangents(); }, 0, "There are 2 tangents already in use"},
        {"tangents without vertices", 0, nullptr, [](Slice& s) { return s.enableTangentsAndBitangents(); }, 0,
         "Number of vertices is 0. Cannot allocate new tangents and bitangents"},
        {"colors 2", 3, nullptr, [](Slice& s) { return s.enableColors(2); }, 0,
         "Color index:2 is equal to or greater than 2"},
        {"colors 1", 3, nullptr, [](Slice& s) { return s.enableColors(1); }, 1, ""},
        {"colors 1 twice", 3, [](Slice& s) { s.enableColors(1); }, [](Slice& s) { return s.enableColors(1); }, 0,
         "There are 3 colors with index:1 already in use"},
        {"colors without vertices", 0, nullptr, [](Slice& s) { return s.enableColors(0); }, 0,
         "Number of vertices is 0. Cannot allocate new colors with index:0"},
        {"tex coords 8", 3, nullptr, [](Slice& s) { return s.enableTexCoords(8); }, 0,
         "Tex coords index:8 is equal to or greater than 8"},
        {"tex coords 7", 3, nullptr, [](Slice& s) { return s.enableTexCoords(7); }, 1, ""},
        {"tex coords 7 twice", 3, [](Slice& s) { s.enableTexCoords(7); },
         [](Slice& s) { return s.enableTexCoords(7); }, 0, "There are 3 tex coords with index:7 already in use"},
        {"tex coords without vertices", 0, nullptr, [](Slice& s) { return s.enableTexCoords(3); }, 0,
         "Number of vertices is 0. Cannot allocate new tex coords with index:3"},
        {"fog without vertices", 0, nullptr, [](Slice& s) { return s.enableFogCoords(); }, 0,
         "Number of vertices is 0. Cannot allocate new fog coords"},
        {"fog twice", 4, [](Slice& s) { s.enableFogCoords(); }, [](Slice& s) { return s.enableFogCoords(); }, 0,
         "There are 4 fog coords already in use"},
        {"bones without vertices", 0, nullptr, [](Slice& s) { return s.enableBones(); }, 0,
         "Number of vertices is 0. Cannot allocate new bones"},
        {"bones twice", 5, [](Slice& s) { s.enableBones(); }, [](Slice& s) { return s.enableBones(); }, 0,
         "There are 20 bone weights already in use"},
        {"normals disabled", 3, nullptr, [](Slice& s) { return s.disableNormals(); }, 0, "Normals already disabled"},
        {"tangents disabled", 3, nullptr, [](Slice& s) { return s.disableTangentsAndBitangents(); }, 0,
         "Tangents already disabled"},
        {"colors 2 disabled", 3, nullptr, [](Slice& s) { return s.disableColors(2); }, 0,
         "Color index:2 is equal to or greater than 2"},
        {"colors 0 disabled", 3, nullptr, [](Slice& s) { return s.disableColors(0); }, 0,
         "Colors with index:0 already disabled"},
        {"fog disabled", 3, nullptr, [](Slice& s) { return s.disableFogCoords(); }, 0, "Fog coords already disabled"},
        {"tex coords 8 disabled", 3, nullptr, [](Slice& s) { return s.disableTexCoords(8); }, 0,
         "Tex coords index:8 is equal to or greater than 8"},
        {"tex coords 3 disabled", 3, nullptr, [](Slice& s) { return s.disableTexCoords(3); }, 0,
         "Tex coords with index:3 already disabled"},
        {"tex coords 3", 3, [](Slice& s) { s.enableTexCoords(3); }, [](Slice& s) { return s.disableTexCoords(3); },
         1, ""},
        {"bones disabled", 3, nullptr, [](Slice& s) { return s.disableBones(); }, 0, "Bone weights already disabled"},
        {"bones", 3, [](Slice& s) { s.enableBones(); }, [](Slice& s) { return s.disableBones(); }, 1, ""},
    };
    for (const ChannelCase& item : cases) {
        SCOPED_TRACE(item.m_what);
        Owned<Slice> slice(new Slice());
        slice->setNumberOfVertices(item.m_vertices);
        if (item.m_prepare) {
            item.m_prepare(*slice.get());
        }
        // Taken after the preparation, so that a refused second enable is compared with the state
        // the first one left.
        const auto before = sliceContents<float>(slice.get());
        // Opened only once the slice is prepared, so that the lines counted below are those of the
        // operation.
        LogCapture capture;
        EXPECT_EQ(item.m_result, item.m_operation(*slice.get()));
        // Accepted calls stop here: they are meant to change the slice, so the comparison of
        // contents holds for refusals only.
        if (item.m_warning.empty()) {
            EXPECT_TRUE(loggedLines().empty());
            continue;
        }
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ(item.m_warning, loggedLines()[0].m_message);
        EXPECT_EQ("project", loggedLines()[0].m_module);
        EXPECT_EQ(2, loggedLines()[0].m_level);
        EXPECT_FALSE(loggedLines()[0].m_echo);
        // Searches for the class name only, which leaves the rest of the logged function name free
        // to change.
        EXPECT_NE(std::string::npos, loggedLines()[0].m_function.find("MeshSlice3D"));
        EXPECT_EQ(before, sliceContents<float>(slice.get()));
    }
}

// New channels hold zero entries at the vertex count; bones four per vertex.
TEST(MeshSliceChannels, EnabledChannelsStartZeroAtTheirSize)
{
    MeshSetup setup;
    Owned<Slice> slice(new Slice());
    EXPECT_EQ(nullptr, slice->getNormals());
    slice->setNumberOfVertices(5);
    // The chain stops at the first refused call, so a failure here may leave later channels
    // disabled. ASSERT ends the test before they are read.
    ASSERT_TRUE(slice->enableNormals() && slice->enableFogCoords() && slice->enableBones() &&
                slice->enableColors(1) && slice->enableTexCoords(7));
    // The second argument of channelValues counts entries, while the result lists their
    // components: 5 normals of three components give 15 numbers, and 5 colors of four give 20.
    // Bone weights and indices are single numbers, so their 20 entries are asked for directly.
    EXPECT_EQ(std::vector<double>(15, 0.0), channelValues(slice->getNormals(), 5));
    EXPECT_EQ(std::vector<double>(5, 0.0), channelValues(slice->getFogCoords(), 5));
    EXPECT_EQ(std::vector<double>(20, 0.0), channelValues(slice->getBoneWeights(), 20));
    EXPECT_EQ(std::vector<double>(20, 0.0), channelValues(slice->getBoneIndices(), 20));
    EXPECT_EQ(std::vector<double>(5, 0.0), channelValues(slice->getBoneTotals(), 5));
    EXPECT_EQ(std::vector<double>(20, 0.0), channelValues(slice->getColors(1), 5));
    // Enabling set 1 leaves set 0 null. An index past the last set also answers null, so null
    // alone does not tell a disabled set from one that cannot exist.
    EXPECT_EQ(nullptr, slice->getColors(0));
    EXPECT_EQ(nullptr, slice->getColors(2));
    EXPECT_EQ(nullptr, slice->getTexCoords(8));
    EXPECT_NE(nullptr, slice->getTexCoords(7));
}

TEST(MeshSliceChannels, ChannelsFollowTheVertexCount)
{
    MeshSetup setup;
    Owned<Slice> slice(new Slice());
    slice->setNumberOfVertices(4);
    ASSERT_TRUE(slice->enableNormals() && slice->enableTexCoords(2));
    // Growing has to extend the channels in use without bringing others to life: tex coords 2
    // stays present, while set 0 and the fog coords stay null.
    slice->setNumberOfVertices(10);
    EXPECT_EQ(10u, slice->getNumberOfVertices());
    EXPECT_EQ(30u, channelValues(slice->getNormals(), 10).size());
    EXPECT_NE(nullptr, slice->getTexCoords(2));
    EXPECT_EQ(nullptr, slice->getTexCoords(0));
    EXPECT_EQ(nullptr, slice->getFogCoords());
    // Bones follow the count at four entries per vertex: 40 at 10 vertices, 12 at 3, then 40
    // again. No weight was written, so all of them must read zero after the way down and up.
    ASSERT_TRUE(slice->enableBones());
    slice->setNumberOfVertices(3);
    slice->setNumberOfVertices(10);
    EXPECT_EQ(std::vector<double>(40, 0.0), channelValues(slice->getBoneWeights(), 40));
    EXPECT_EQ(std::vector<double>(10, 0.0), channelValues(slice->getBoneTotals(), 10));

    // 10 and 9 share a capacity of 16: the tenth normal comes back. 5 does
    // not: normals 6 to 10 come back zero.
    for (uint32_t v = 0; v < 10; ++v) {
        // x is the index plus one, so no written normal looks like a zeroed one: index 9 holds 10
        // and index 4 holds 5.
        slice->getMutableNormals()[v] = Vector3<float>(float(v + 1), 0, 1);
    }
    // Shrinking within the same capacity keeps the old entries in storage, and growing back does
    // not zero them. Code that needs zeros after growing again must write them itself.
    slice->setNumberOfVertices(9);
    slice->setNumberOfVertices(10);
    EXPECT_EQ(Vector3<float>(10, 0, 1), slice->getNormals()[9]);
    slice->setNumberOfVertices(5);
    slice->setNumberOfVertices(10);
    // The fifth normal was inside the smaller count all along, so it has to survive the change of
    // storage.
    EXPECT_EQ(Vector3<float>(5, 0, 1), slice->getNormals()[4]);
    for (uint32_t v = 5; v < 10; ++v) {
        EXPECT_EQ(Vector3<float>(0, 0, 0), slice->getNormals()[v]) << v;
    }

    // 0 frees every channel and keeps the faces.
    slice->getMutableTriangles().resize(2);
    // Faces are given different sizes, 2 and 1, so that a mix-up of the two lists would show after
    // the vertices are gone.
    slice->getMutableQuads().resize(1);
    slice->setNumberOfVertices(0);
    EXPECT_EQ(nullptr, slice->getNormals());
    EXPECT_EQ(nullptr, slice->getTexCoords(2));
    EXPECT_EQ(nullptr, slice->getBoneWeights());
    EXPECT_EQ(nullptr, slice->getBoneIndices());
    EXPECT_EQ(nullptr, slice->getBoneTotals());
    EXPECT_EQ(2u, slice->getTriangles().m_size);
    EXPECT_EQ(1u, slice->getQuads().m_size);
}

TEST(MeshSliceChannels, FaceSettersReplaceTheLists)
{
    MeshSetup setup;
    Owned<Slice> slice(new Slice());
    // Starts with more faces than the new list has, so that a setter which only overwrote the
    // front would leave 7.
    slice->getMutableTriangles().resize(7);
    Array<MeshTriangle3D<float>> three;
    three.resize(3);
    // Marks the last entry, which shows that the contents arrive in full and not only the size.
    three.m_data[2].polygonIndex = 9;
    slice->setTriangles(three);
    ASSERT_EQ(3u, slice->getTriangles().m_size);
    EXPECT_EQ(9u, slice->getTriangles().m_data[2].polygonIndex);
    // Different storage means that the slice owns a copy, and the caller's array may change or go
    // away afterwards.
    EXPECT_NE(three.m_data, slice->getTriangles().m_data);
    slice->getMutableQuads().resize(2);
    // An empty list also gives up the storage of the old one: the data pointer becomes null, not
    // just the size 0.
    slice->setQuads(Array<MeshQuad3D<float>>());
    EXPECT_EQ(0u, slice->getQuads().m_size);
    EXPECT_EQ(nullptr, slice->getQuads().m_data);
}

// Arrays, attribute ID and update mode come along; device buffers, range
// lists and cleared flags do not. A channel empty in the source ends empty.
TEST(MeshSliceChannels, CopiesAndClonesTakeTheArraysOnly)
{
    MeshSetup setup;
    Owned<Slice> source(newFullSlice<float>(4));
    // A mode other than the 1 that a cleared slice has, so that a copy which missed it would be
    // noticed.
    source->setUpdateRangesMode(3);
    // The target below is built full, with color set 1 enabled. The copy therefore has to remove a
    // channel, not just fill those the source has.
    ASSERT_TRUE(source->disableColors(1));
    TestVertexBuffer* vertexBuffer = new TestVertexBuffer();
    TestIndexBuffer* indexBuffer = new TestIndexBuffer();
    source->setDeviceVertexBuffer(vertexBuffer);
    source->setDeviceIndexBuffer(indexBuffer);
    // The list is made and then emptied by setChanged(0), but it still exists. A null list in the
    // copies thus shows that not even an empty one is handed on.
    source->getMutableNormalsChangedRanges()->resize(1);
    // Lowers the flags of the source, so the raised flags expected in the copies cannot have come
    // from it.
    source->setChanged(0);

    Owned<Slice> target(newFullSlice<float>(2));
    // Lowered here as well: a flag of 1 afterwards can only be the work of the copy, which has new
    // arrays to upload.
    target->setChanged(0);
    target->copyFromSameClass(source.get());
    // clone answers with a more general type, hence the cast. The new slice belongs to the caller,
    // and Owned takes it over.
    Owned<Slice> clone(dynamic_cast<Slice*>(source->clone()));
    ASSERT_NE(nullptr, clone.get());
    for (Slice* copy : {target.get(), clone.get()}) {
        EXPECT_EQ(sliceContents<float>(source.get()), sliceContents<float>(copy));
        EXPECT_EQ(nullptr, copy->getColors(1));
        // Equal contents at different addresses: each slice has its own arrays, so a change to one
        // does not reach the other.
        EXPECT_NE(source->getNormals(), copy->getNormals());
        EXPECT_EQ(3u, copy->getUpdateRangesMode());
        // This test never sets the ID. The 7 comes with newFullSlice, and the clone can have it
        // only from its source.
        EXPECT_EQ(7u, copy->getGraphicsAttributeID());
        EXPECT_EQ(nullptr, copy->getDeviceVertexBuffer(0));
        EXPECT_EQ(nullptr, copy->getDeviceIndexBuffer(0));
        EXPECT_EQ(nullptr, copy->getNormalsChangedRanges());
        EXPECT_EQ(1, copy->isVertexBufferChanged());
        EXPECT_EQ(1, copy->isIndexBufferChanged());
    }
    // Still the one reference of the source besides the test's own, so neither copy took another.
    EXPECT_EQ(1u, vertexBuffer->getReferenceCount());

    // Clear: as new, buffers given back.
    source->clear();
    // Counts of 0 leave just the test's own references, which the two releases at the end give
    // back.
    EXPECT_EQ(0u, vertexBuffer->getReferenceCount());
    EXPECT_EQ(0u, indexBuffer->getReferenceCount());
    EXPECT_EQ(0u, source->getNumberOfVertices());
    EXPECT_EQ(0u, source->getTriangles().m_size);
    EXPECT_EQ(nullptr, source->getNormals());
    // Clearing removes the list itself, whereas setChanged(0) would have kept it empty.
    EXPECT_EQ(nullptr, source->getNormalsChangedRanges());
    EXPECT_EQ(1u, source->getUpdateRangesMode());
    EXPECT_EQ(0u, source->getGraphicsAttributeID());
    EXPECT_EQ(1, source->isVertexBufferChanged());
    vertexBuffer->release();
    indexBuffer->release();
}

// Fixture for the tests that run once for each number type.
template <typename T>
class MeshSliceIdentity : public testing::Test {
protected:
    // As a member of the fixture it exists before the test body starts and outlasts the slices
    // made in it.
    MeshSetup m_setup;
};

// The type list needs a name, because the comma inside it would split the arguments of the macro
// below.
typedef testing::Types<float, double> SliceTypes;
// Has to come before the first TYPED_TEST of the suite, which is instantiated for the types
// registered here.
TYPED_TEST_SUITE(MeshSliceIdentity, SliceTypes);

// The factory makes the instance of its number type (what the class
// answers is in the module's identity table).
TYPED_TEST(MeshSliceIdentity, TheFactoryMakesTheInstanceOfItsNumberType)
{
    const bool isFloat = std::is_same_v<TypeParam, float>;
    Owned<IMeshSlice3D<TypeParam>> slice(vek_createObject<IMeshSlice3D<TypeParam>>());
    // The factory is asked for the interface only. The cast gives null for any other
    // implementation and for the wrong number type, so it proves which class was made.
    ASSERT_NE(nullptr, dynamic_cast<MeshSlice3D<TypeParam>*>(slice.get()));
    EXPECT_STREQ(isFloat ? "MeshSlice3D{float}" : "MeshSlice3D{double}", slice->getClassName().getData());
    EXPECT_EQ(isFloat ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE, slice->getTypeVariableType());
    EXPECT_EQ(sizeof(TypeParam), slice->getTypeSize());
}

// The other instance answers to the same GUID, but its contents are not
// taken.
TEST(MeshSliceChannels, ACopyFromTheOtherInstanceIsRefused)
{
    MeshSetup setup;
    // A filled source, so that any content taken by mistake would show in the empty target.
    Owned<MeshSlice3D<double>> source(newFullSlice<double>());
    Owned<Slice> target(new Slice());
    LogCapture capture;
    // The call compiles for a slice of the other number type, so the mismatch has to be caught at
    // run time. It returns after one warning and leaves the target at 0 vertices.
    target->copyFromSameClass(source.get());
    EXPECT_EQ(0u, target->getNumberOfVertices());
    ASSERT_EQ(1u, loggedLines().size());
    EXPECT_EQ("Source of the copy is not a MeshSlice3D{float}, nothing copied", loggedLines()[0].m_message);
}

}  // namespace test_mesh_slice_channels

namespace test_mesh_slice_channels {

// A copy without a source is a broken invariant: the process ends with 1.
TEST(MeshSliceChannelsDeathTest, ACopyFromNothingEndsTheProcess)
{
    // The statement runs in a child process, so its exit does not end the test program. The
    // pattern is matched against the child's stderr only, which is why dup2 first points stdout
    // there as well. The parentheses are escaped because the pattern is a regular expression. The
    // slice is not released, since the process is expected to end inside the copy. GoogleTest runs
    // suites named with the DeathTest suffix ahead of the others.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            MeshSetup setup(false);
            Slice* slice = new Slice();
            slice->copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
}

}  // namespace test_mesh_slice_channels
