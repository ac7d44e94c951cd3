// What the 2D drawing elements and the canvas hold by reference, counted
// through copies, clones, clears, reads and releases: shape values taken
// with and without a reference, path buffers, shared strings, canvas roots
// and drawing list records. Every run ends with no live object (and the
// leak sanitizer sees any that stays).
#include <gtest/gtest.h>

#include <string>

#include "vek_project/elements2d/vek_test_element_2d_kinds.h"
#include "vek_project/scenes/vek_canvas.h"

namespace test_element_2d_kind_counting {

using namespace vek;
using namespace vek_test;

namespace {

// A 2D element that counts its live instances.
class Live2D : public Element2D<float> {
public:
    Live2D() { ++s_alive; }
    ~Live2D() override { --s_alive; }
    static inline int s_alive = 0;
};

}  // namespace

TEST(Element2DKindCountingTest, ShapeValuesBuffersAndStringsEndWithTheirHolders)
{
    ElementSetup setup;
    String* shared = new String("shared");
    shared->addRef();
    Path2D<float>* kept = nullptr;
    {
        Owned<PathElement2D<float>> path(new PathElement2D<float>());
        kept = path->getMutablePath2D(1);
        kept->pushBackMoveTo(ExtVector2<float>());
        path->setDevicePathBuffer(new LivePathBuffer());
        path->getDevicePathBuffer(0)->release();
        Owned<TextElement2D<double>> text(new TextElement2D<double>());
        text->setTextByRef(shared);
        EXPECT_EQ(2u, shared->getReferenceCount());

        // A copy over an element with a value and a buffer of its own gives
        // both up; clones share the string; reads make values of their own.
        Owned<PathElement2D<float>> copy(new PathElement2D<float>());
        copy->getMutablePath2D(0);
        copy->setDevicePathBuffer(new LivePathBuffer());
        copy->getDevicePathBuffer(0)->release();
        copy->copyFromSameClass(path.get());
        EXPECT_EQ(1, LivePathBuffer::s_alive);
        EXPECT_NE(kept, copy->getPath2D());
        Owned<IObject> clone(text->clone());
        EXPECT_EQ(3u, shared->getReferenceCount());
        for (const char* encoding : {"raw", "xml"}) {
            Owned<PathElement2D<float>> read(
                loadedAs<PathElement2D<float>>(savedText(path.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get());
            EXPECT_EQ(1u, read->getPath2D()->getCommands()->getSize());
        }
        copy->clear();
        text->clear();
        EXPECT_EQ(2u, shared->getReferenceCount());

        // The caller's reference on the value outlives the element.
        path.reset(nullptr);
        EXPECT_EQ(0, LivePathBuffer::s_alive);
        EXPECT_EQ(0u, kept->getReferenceCount());
        EXPECT_EQ(1u, kept->getCommands()->getSize());
    }
    kept->release();
    EXPECT_EQ(1u, shared->getReferenceCount());
    shared->release();
    shared->release();
}

TEST(Element2DKindCountingTest, CanvasRootsAndRecordsEndWithTheirHolders)
{
    ElementSetup setup;
    IElement2D<float>* root = nullptr;
    {
        Owned<Canvas<float>> canvas(new Canvas<float>());
        root = canvas->getMutableRoot(1);
        Live2D* child = new Live2D();
        root->pushBack(child);
        child->release();
        Live2D* drawn = new Live2D();
        UnfoldedCanvasData<float>& data = canvas->getCanvasReserved()->getMutableUnfoldedData();
        for (IElement2D<float>* parent : {static_cast<IElement2D<float>*>(nullptr), root}) {
            drawn->addRef();
            if (parent != nullptr) {
                parent->addRef();
            }
            data.m_elements.pushBack(UnfoldedCanvasElementMetadata<float>{VEK_UNFOLDED_CANVAS_ELEMENT, drawn, parent});
        }
        drawn->release();
        Owned<IObject> clone(canvas->clone());
        Owned<Canvas<float>> read(loadedAs<Canvas<float>>(savedText(canvas.get(), "json"), "json"));
        ASSERT_NE(nullptr, read.get());
        EXPECT_EQ(2, Live2D::s_alive);
        canvas->clear();
        EXPECT_EQ(1, Live2D::s_alive);
        EXPECT_EQ(0u, root->getReferenceCount());
    }
    root->release();
    EXPECT_EQ(0, Live2D::s_alive);
}

}  // namespace test_element_2d_kind_counting
