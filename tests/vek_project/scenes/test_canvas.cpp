// The canvas: both instances, the root made on demand, the drawing list and
// its references, copies and clones, the root stored as "root", and the
// GUID walks that continue into the root.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_test_element_setup.h"
#include "vek_project/scenes/vek_canvas.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_owned.h"

namespace test_canvas {

using namespace vek;
using namespace vek_test;

namespace {

// Appends a record holding its own references, as the compositor does.
template <typename T>
void appendRecord(Canvas<T>* p_canvas, uint32_t p_kind, IElement2D<T>* p_element, IElement2D<T>* p_parent)
{
    p_element->addRef();
    if (p_parent != nullptr) {
        p_parent->addRef();
    }
    p_canvas->getCanvasReserved()->getMutableUnfoldedData().m_elements.pushBack(
        UnfoldedCanvasElementMetadata<T>{p_kind, p_element, p_parent});
}

// Fills the drawing list of p_canvas: a clipping element with two
// children; the viewport and view matrix changed.
template <typename T>
void compose(Canvas<T>* p_canvas, IElement2D<T>* p_clip, IElement2D<T>* p_first, IElement2D<T>* p_second)
{
    appendRecord<T>(p_canvas, VEK_UNFOLDED_CANVAS_CLIP_BEGIN, p_clip, nullptr);
    appendRecord<T>(p_canvas, VEK_UNFOLDED_CANVAS_ELEMENT, p_clip, nullptr);
    appendRecord<T>(p_canvas, VEK_UNFOLDED_CANVAS_ELEMENT, p_first, p_clip);
    appendRecord<T>(p_canvas, VEK_UNFOLDED_CANVAS_ELEMENT, p_second, p_clip);
    appendRecord<T>(p_canvas, VEK_UNFOLDED_CANVAS_CLIP_END, p_clip, nullptr);
    UnfoldedCanvasData<T>& data = p_canvas->getCanvasReserved()->getMutableUnfoldedData();
    data.m_viewport = Rect<T>(0, 0, 640, 480);
    data.m_viewMatrix.v[2] = 12;
}

template <typename T>
void expectEmptyDrawingList(Canvas<T>* p_canvas)
{
    const UnfoldedCanvasData<T>& data = p_canvas->getCanvasReserved()->getUnfoldedData();
    EXPECT_EQ(0u, data.m_elements.getSize());
    EXPECT_EQ(nullptr, data.m_elements.m_data);
    EXPECT_TRUE(data.m_viewport == Rect<T>());
    EXPECT_TRUE(data.m_viewMatrix == Matrix3x3<T>());
}

}  // namespace

// Both instances share one class GUID (the module's identity table): the
// number types tell them apart, and a copy from the other one is refused.
TEST(CanvasTest, BothInstancesAndACopyBetweenThem)
{
    ElementSetup setup;
    Owned<Canvas<float>> single(new Canvas<float>());
    Owned<Canvas<double>> wide(new Canvas<double>());
    EXPECT_EQ(VEK_VARIABLE_FLOAT, single->getTypeVariableType());
    EXPECT_EQ(VEK_VARIABLE_DOUBLE, wide->getTypeVariableType());
    EXPECT_EQ(4u, single->getTypeSize());
    EXPECT_EQ(8u, wide->getTypeSize());

    // The other instance answers the class GUID too: a copy from it is
    // refused.
    wide->setName(String("wide"));
    wide->getMutableRoot(0);
    LogCapture capture;
    single->copyFromSameClass(wide.get());
    EXPECT_STREQ("", single->getName().getData());
    EXPECT_EQ(nullptr, single->getRoot());
    EXPECT_TRUE(capture.contains("Source of the copy is not a Canvas{float}, nothing copied"));
}

// No root until asked for; then one element named "root", the same on
// every call, a reference added only when asked for.
TEST(CanvasTest, TheRootIsMadeOnDemand)
{
    ElementSetup setup;
    Owned<Canvas<float>> canvas(new Canvas<float>());
    EXPECT_EQ(nullptr, canvas->getRoot());
    IElement2D<float>* root = canvas->getMutableRoot(0);
    ASSERT_NE(nullptr, root);
    EXPECT_STREQ("root", root->getName().getData());
    EXPECT_NE(nullptr, dynamic_cast<Element2D<float>*>(root));
    EXPECT_EQ(0u, root->getReferenceCount());
    EXPECT_EQ(root, canvas->getMutableRoot(0));
    EXPECT_EQ(root, canvas->getRoot());
    EXPECT_EQ(root, canvas->getMutableRoot(1));
    EXPECT_EQ(root, canvas->getMutableRoot(1));
    EXPECT_EQ(2u, root->getReferenceCount());
    root->release();
    root->release();
    canvas->copyFromSameClass(canvas.get());
    EXPECT_EQ(root, canvas->getRoot());
    canvas->clear();
    EXPECT_EQ(nullptr, canvas->getRoot());
}

// Clearing the drawing list releases both references of every record,
// frees the list and resets the viewport and the view matrix; clearing the
// canvas does it too, and gives the root up.
TEST(CanvasTest, ClearingReleasesEveryRecordsReferences)
{
    ElementSetup setup;
    Owned<Canvas<double>> canvas(new Canvas<double>());
    IElement2D<double>* root = canvas->getMutableRoot(0);
    Owned<Element2D<double>> clip(new Element2D<double>());
    Owned<Element2D<double>> first(new Element2D<double>());
    Owned<Element2D<double>> second(new Element2D<double>());
    compose<double>(canvas.get(), clip.get(), first.get(), second.get());
    EXPECT_EQ(5u, clip->getReferenceCount());
    EXPECT_EQ(1u, first->getReferenceCount());
    canvas->getCanvasReserved()->clearUnfoldedData();
    EXPECT_EQ(0u, clip->getReferenceCount());
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(0u, second->getReferenceCount());
    expectEmptyDrawingList(canvas.get());
    EXPECT_EQ(root, canvas->getRoot());

    compose<double>(canvas.get(), clip.get(), first.get(), second.get());
    canvas->clear();
    EXPECT_EQ(0u, clip->getReferenceCount());
    EXPECT_EQ(0u, second->getReferenceCount());
    expectEmptyDrawingList(canvas.get());
    EXPECT_EQ(nullptr, canvas->getRoot());

    // Destruction releases them as well (the sanitizer sees a lost one).
    Canvas<double>* dropped = new Canvas<double>();
    compose<double>(dropped, clip.get(), first.get(), second.get());
    dropped->release();
    EXPECT_EQ(0u, clip->getReferenceCount());
}

// A clone holds a clone of the root (its own tree) and an empty drawing
// list, whatever the source's list held.
TEST(CanvasTest, AClonesRootIsItsOwn)
{
    ElementSetup setup;
    Owned<Canvas<float>> canvas(new Canvas<float>());
    canvas->setName(String("menu"));
    IElement2D<float>* root = canvas->getMutableRoot(0);
    addChild(root, "button");
    Owned<Element2D<float>> drawn(new Element2D<float>());
    compose<float>(canvas.get(), drawn.get(), drawn.get(), drawn.get());
    Owned<Canvas<float>> clone(dynamic_cast<Canvas<float>*>(canvas->clone()));
    ASSERT_NE(nullptr, clone.get());
    EXPECT_STREQ("menu", clone->getName().getData());
    IElement2D<float>* cloneRoot = clone->getMutableRoot(0);
    EXPECT_NE(root, cloneRoot);
    EXPECT_STREQ("root", cloneRoot->getName().getData());
    EXPECT_EQ(std::vector<std::string>{"button"}, childNames(cloneRoot));
    addChild(cloneRoot, "extra");
    EXPECT_EQ(std::vector<std::string>{"button"}, childNames(root));
    expectEmptyDrawingList(clone.get());
    EXPECT_EQ(5u, canvas->getCanvasReserved()->getUnfoldedData().m_elements.getSize());

    Owned<Canvas<float>> empty(new Canvas<float>());
    Owned<Canvas<float>> emptyClone(dynamic_cast<Canvas<float>*>(empty->clone()));
    EXPECT_EQ(nullptr, emptyClone->getRoot());
}

// The root is stored as "root" after the scene's fields and comes back
// with its tree; a canvas without a root reads back without one.
TEST(CanvasTest, TheRootIsStoredAsRoot)
{
    ElementSetup setup;
    Owned<Canvas<double>> canvas(new Canvas<double>());
    canvas->setName(String("hud"));
    addChild(canvas->getMutableRoot(0), "score");
    Owned<Canvas<double>> empty(new Canvas<double>());
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Owned<Canvas<double>> read(loadedAs<Canvas<double>>(savedText(canvas.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << setup.logText();
        EXPECT_STREQ("hud", read->getName().getData());
        ASSERT_NE(nullptr, read->getRoot());
        IElement2D<double>* root = read->getMutableRoot(0);
        EXPECT_STREQ("root", root->getName().getData());
        EXPECT_EQ(std::vector<std::string>{"score"}, childNames(root));
        Owned<Canvas<double>> readEmpty(loadedAs<Canvas<double>>(savedText(empty.get(), encoding), encoding));
        ASSERT_NE(nullptr, readEmpty.get());
        EXPECT_EQ(nullptr, readEmpty->getRoot());
    }
    const std::string xml = savedText(canvas.get(), "xml");
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size()));
    pugi::xml_node root = document.child("fileObject").child("root");
    ASSERT_TRUE(root) << xml;
    EXPECT_STREQ("Element2D{double}", root.attribute("className").value()) << xml;
    EXPECT_STREQ("root", root.attribute("name").value()) << xml;
}

// The GUID walks go through the scene's part, then into the root's tree.
TEST(CanvasTest, GUIDWalksContinueIntoTheRoot)
{
    ElementSetup setup;
    Owned<Canvas<float>> canvas(new Canvas<float>());
    IElement2D<float>* root = canvas->getMutableRoot(0);
    Element* child = addChild(root, "child");
    const GUID_t rootGUID = root->getGUID();
    const GUID_t childGUID = child->getGUID();
    List<GUID_t> guids;
    canvas->collectGUIDsWhereAvailable(1, guids);
    bool foundRoot = false;
    bool foundChild = false;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        foundRoot = foundRoot || *it == rootGUID;
        foundChild = foundChild || *it == childGUID;
    }
    EXPECT_TRUE(foundRoot);
    EXPECT_TRUE(foundChild);
    GUID_t replacement;
    vek_generateGUID(replacement);
    HashMap<GUID_t, GUID_t> map;
    map.insert(rootGUID, replacement);
    canvas->replaceGUIDsWhereAvailable(1, map);
    EXPECT_TRUE(root->getGUID() == replacement);
}

}  // namespace test_canvas
