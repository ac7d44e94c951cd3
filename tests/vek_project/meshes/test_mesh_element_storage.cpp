// The stored form of hull and mesh elements: round trips of a skinned mesh
// in the four encodings, shared members stored as absent, the fields' places
// in the text documents as pugixml and RapidJSON read them, and streams that
// lack fields or name another type for the hull.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>
#include <vector>

#include "vek_project/meshes/vek_test_hull_elements.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_mesh_element_storage {

using namespace vek;
using namespace vek_test;

const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// The fields after the 3D element's, in stored order.
const std::vector<std::string> kMeshFields = {"polygonHull3D", "boneBindings", "skeletonRootNode", "slices",
                                              "uvSeams"};

template <typename T>
class MeshStorageTest : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(0, liveCountedBindings()); }

    MeshSetup m_setup;
};

typedef testing::Types<float, double> StorageTypes;
TYPED_TEST_SUITE(MeshStorageTest, StorageTypes);

// Field by field; the element read owns what it holds, so saving it again
// gives the same bytes.
TYPED_TEST(MeshStorageTest, ASkinnedMeshComesBackFromEveryEncoding)
{
    typedef TypeParam T;
    Owned<MeshElement3D<T>> mesh(newSkinnedMesh<T>());
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        const std::string saved = savedText(mesh.get(), encoding);
        Owned<MeshElement3D<T>> read(loadedAs<MeshElement3D<T>>(saved, encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        expectSameMesh<T>(mesh.get(), read.get());
        EXPECT_EQ(saved, savedText(read.get(), encoding));
    }
    // A hull element alone, and a new mesh element.
    Owned<PolygonHullElement3D<T>> hullElement(new PolygonHullElement3D<T>());
    hullElement->setPolygonHull3D(const_cast<PolygonHull3D<T>*>(mesh->getPolygonHull3D()), 0);
    hullElement->setBoneBindings(mesh->getMutableBoneBindings(0), 0);
    Owned<PolygonHullElement3D<T>> hullRead(
        loadedAs<PolygonHullElement3D<T>>(savedText(hullElement.get(), "vbf"), "vbf"));
    ASSERT_NE(nullptr, hullRead.get());
    EXPECT_TRUE(*hullElement->getPolygonHull3D() == *hullRead->getPolygonHull3D());
    EXPECT_EQ(3u, hullRead->getBoneBindings()->getCount());
    Owned<MeshElement3D<T>> fresh(new MeshElement3D<T>());
    Owned<MeshElement3D<T>> freshRead(loadedAs<MeshElement3D<T>>(savedText(fresh.get(), "json"), "json"));
    ASSERT_NE(nullptr, freshRead.get());
    expectSameMesh<T>(fresh.get(), freshRead.get());
}

// Shared members are their owners' to store: the hull goes as an entry
// with an empty type name in the binary encodings and not at all in the
// text ones, the list and the slices as null objects; they read back as
// none.
TYPED_TEST(MeshStorageTest, SharedMembersAreStoredAsAbsent)
{
    typedef TypeParam T;
    Owned<MeshElement3D<T>> owner(newSkinnedMesh<T>());
    Owned<MeshElement3D<T>> sharer(new MeshElement3D<T>());
    sharer->setPolygonHull3D(owner->getMutablePolygonHull3D(0, 0), 1);
    sharer->setBoneBindings(owner->getMutableBoneBindings(0), 1);
    sharer->setSlices(owner->getMutableSlices(0), 1);
    sharer->getMutableSkeletonRootNode().setGUID(testGUID(4));
    // Stored exactly as an element without them.
    Owned<MeshElement3D<T>> without(new MeshElement3D<T>());
    without->getMutableSkeletonRootNode().setGUID(testGUID(4));
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        const std::string saved = savedText(sharer.get(), encoding);
        EXPECT_EQ(savedText(without.get(), encoding), saved);
        const bool binary = std::string(encoding) == "raw" || std::string(encoding) == "vbf";
        if (!binary) {
            EXPECT_EQ(std::string::npos, saved.find("polygonHull3D"));
        }
        EXPECT_EQ(std::string::npos, saved.find("PolygonHull3D{"));
        Owned<MeshElement3D<T>> read(loadedAs<MeshElement3D<T>>(saved, encoding));
        ASSERT_NE(nullptr, read.get());
        EXPECT_EQ(nullptr, read->getPolygonHull3D());
        EXPECT_EQ(nullptr, read->getBoneBindings());
        EXPECT_EQ(nullptr, read->getSlices());
        EXPECT_EQ(testGUID(4), read->getSkeletonRootNode().getGUID());
    }
}

// The mesh fields are the last children of the XML element, in order; the
// hull names its type, the root's GUID is an attribute, one seam per line.
TYPED_TEST(MeshStorageTest, TheTextDocumentsPlaceTheFields)
{
    typedef TypeParam T;
    Owned<MeshElement3D<T>> mesh(newSkinnedMesh<T>());
    const std::string type = sizeof(T) == 4 ? "float" : "double";
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(savedText(mesh.get(), "xml").c_str()));
    pugi::xml_node object = xml.child("fileObject");
    std::vector<std::string> children;
    for (pugi::xml_node child : object.children()) {
        children.push_back(child.name());
    }
    ASSERT_LE(kMeshFields.size(), children.size());
    EXPECT_EQ(kMeshFields, std::vector<std::string>(children.end() - kMeshFields.size(), children.end()));
    EXPECT_EQ("PolygonHull3D{" + type + "}", std::string(object.child("polygonHull3D").attribute("struct").value()));
    EXPECT_EQ(vek_convertGUIDToString(testGUID(0x51)).getData(),
              std::string(object.child("skeletonRootNode").attribute("guidRef").value()));
    const std::string seams = object.child("uvSeams").text().get();
    EXPECT_NE(std::string::npos, seams.find("18446744073709551615"));
    size_t lines = 0;
    for (char c : seams) {
        lines += c == '\n' ? 1 : 0;
    }
    EXPECT_LE(3u, lines);

    rapidjson::Document json;
    const std::string text = rapidJsonText(savedText(mesh.get(), "json"));
    ASSERT_FALSE(json.Parse(text.c_str()).HasParseError());
    const std::vector<std::string> members = vek_test::memberNames(json["fileObject"]);
    ASSERT_LE(kMeshFields.size(), members.size());
    EXPECT_EQ(kMeshFields, std::vector<std::string>(members.end() - kMeshFields.size(), members.end()));
    ASSERT_TRUE(json["fileObject"]["uvSeams"].IsArray());
    EXPECT_EQ(3u, json["fileObject"]["uvSeams"].Size());
}

// p_text with the first p_from replaced by p_to.
std::string replaced(std::string p_text, const std::string& p_from, const std::string& p_to)
{
    const size_t at = p_text.find(p_from);
    EXPECT_NE(std::string::npos, at) << p_from;
    if (at != std::string::npos) {
        p_text.replace(at, p_from.size(), p_to);
    }
    return p_text;
}

// Without "skeletonRootNode" the reference stays empty; a hull stored under
// the name of another registered type fails the read; a name nothing is
// registered under reads as a plain hull.
TYPED_TEST(MeshStorageTest, MissingFieldsAndOtherHullTypes)
{
    typedef TypeParam T;
    Owned<MeshElement3D<T>> mesh(newSkinnedMesh<T>());
    const std::string type = sizeof(T) == 4 ? "float" : "double";
    const std::string xml = savedText(mesh.get(), "xml");
    const size_t begin = xml.find("<skeletonRootNode");
    const size_t end = xml.find('>', begin) + 1;
    ASSERT_NE(std::string::npos, begin);
    const std::string withoutRoot = xml.substr(0, begin) + xml.substr(end);
    Owned<MeshElement3D<T>> rootless(loadedAs<MeshElement3D<T>>(withoutRoot, "xml"));
    ASSERT_NE(nullptr, rootless.get());
    EXPECT_EQ(GUID_t{}, rootless->getSkeletonRootNode().getGUID());
    EXPECT_EQ(2u, rootless->getSlices()->getSize());

    const std::string hullType = "PolygonHull3D{" + type + "}";
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::string saved = savedText(mesh.get(), encoding);
        LogCapture capture;
        const std::string foreign = replaced(saved, hullType, "LineToPath2DCommand{" + type + "}");
        EXPECT_EQ(nullptr, loadedAs<IObject>(foreign, encoding));
        EXPECT_TRUE(capture.contains("is a LineToPath2DCommand{" + type + "}, not a " + hullType));
        const std::string unknown = replaced(saved, hullType, "Mystery3D{" + type + "}");
        Owned<MeshElement3D<T>> read(loadedAs<MeshElement3D<T>>(unknown, encoding));
        ASSERT_NE(nullptr, read.get());
        ASSERT_NE(nullptr, read->getPolygonHull3D());
        EXPECT_TRUE(*mesh->getPolygonHull3D() == *read->getPolygonHull3D());
    }
}

}  // namespace test_mesh_element_storage
