// 2D scenes that hold walks leading back to an element being walked (a
// shortcut to the element itself, one to its parent, two elements naming
// each other, an aspect layer naming its owner) and null entries, built and
// loaded from each encoding in both number types: every pass ends and the
// loaded scene lists what the built one listed. With VEK_FUZZ_CORPUS naming
// the fuzz corpus folder (fuzz/corpus) the stored scenes are also written
// as seeds of the engine's fuzz target (first byte: the encoding's index):
//   VEK_FUZZ_CORPUS=$PWD/fuzz/corpus build/dev/tests/vek_engine/vek_engine_tests --gtest_filter='StoredCycles2D*'
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_i_multi_aspect_element_2d.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_engine/geometry2d/vek_test_engine_2d_setup.h"
#include "vek_test_fuzz_seeds.h"

namespace test_stored_cycles_2d {

using namespace vek;
using namespace vek_test;

// The GUID of the template the fuzz target's handler holds.
const char* const kSeedTemplate2DGUID = "5eed2d00-0000-4000-8000-0000000000e1";

// A space (arrival "top") of "outer" (arrival "up") with "self" naming
// itself and "inner" whose child "back" names "outer"; "left" and "right"
// naming each other; "owner" showing an aspect whose layers are its child
// "layer" (naming "owner") and the owner itself; an instance of the seed
// template whose root names the instance's parent; a null entry among the
// space's children.
template <typename T>
void buildCycles(Engine2DFixture<T>& p_fixture)
{
    IElement2D<T>* space = p_fixture.space();
    space->setShortcutArrivalKeyword(String("top"));
    IElement2D<T>* outer = addChild2D<IElement2D<T>>(space, "outer");
    outer->setShortcutArrivalKeyword(String("up"));
    addChild2D<IElement2D<T>>(outer, "self")->setShortcutDeparture(String("up"), String("self"), 0);
    IElement2D<T>* inner = addChild2D<IElement2D<T>>(outer, "inner");
    addChild2D<IElement2D<T>>(inner, "back")->setShortcutDeparture(String("top"), String("outer"), 0);
    space->pushBack(nullptr);
    IElement2D<T>* left = addChild2D<IElement2D<T>>(space, "left");
    left->setShortcutDeparture(String("top"), String("right"), 0);
    addChild2D<IElement2D<T>>(left, "leftChild");
    IElement2D<T>* right = addChild2D<IElement2D<T>>(space, "right");
    right->setShortcutDeparture(String("top"), String("left"), 0);
    addChild2D<IElement2D<T>>(right, "rightChild");

    IMultiAspectElement2D<T>* owner = addChild2D<IMultiAspectElement2D<T>>(space, "owner");
    IElement2D<T>* layer = addChild2D<IElement2D<T>>(owner, "layer");
    layer->setShortcutDeparture(String("top"), String("owner"), 0);
    IElementAspect* aspect = vek_createObject<IElementAspect>();
    aspect->setAction(String("Normal"));
    aspect->setState(String("Normal"));
    aspect->setFeature(String("Normal"));
    aspect->addElementLayer(layer->getGUID());
    EXPECT_EQ(1, owner->pushBackAspect(aspect));
    aspect->release();
    EXPECT_EQ(1, owner->setSelectedAspectAction(String("Normal")));

    IElement2D<T>* root = newElementOf<IElement2D<T>>("root");
    addChild2D<IElement2D<T>>(root, "part")->setShortcutDeparture(String("top"), String("outer"), 0);
    root->pushBack(nullptr);
    ITemplate2D<T>* shown = vek_createObject<ITemplate2D<T>>();
    GUID_t guid{};
    EXPECT_EQ(1, vek_parseGUID(guid, kSeedTemplate2DGUID));
    HashMap<GUID_t, GUID_t> renamed;
    renamed.insert(shown->getGUID(), guid);
    shown->replaceGUIDsWhereAvailable(0, renamed);
    shown->setContent(root);
    root->release();
    EXPECT_EQ(1, p_fixture.m_templates->pushBackResource(shown));
    shown->release();
    p_fixture.addInstance(space, "instance", guid);
}

template <typename T>
class StoredCycles2DTest : public testing::Test {
protected:
    EngineSetup m_setup;
};

typedef testing::Types<float, double> StoredNumberTypes;
TYPED_TEST_SUITE(StoredCycles2DTest, StoredNumberTypes);

TYPED_TEST(StoredCycles2DTest, EveryEncodingRunsThreeFrames)
{
    typedef TypeParam T;
    Engine2DFixture<T> fixture;
    buildCycles(fixture);
    ASSERT_TRUE(fixture.frame());
    const std::vector<std::string> drawn = fixture.records();
    // A walk does not enter an element already on its path: "self" and
    // "back" do not follow their shortcuts, nor "layer" nor "part" (whose
    // "outer" is walked as its target's child once).
    EXPECT_EQ((std::vector<std::string>{"outer<", "self<outer", "inner<outer", "back<inner", "left<",
                                        "rightChild<left", "leftChild<left", "right<", "leftChild<right",
                                        "rightChild<right", "owner<", "layer<owner", "instance<", "root<instance",
                                        "part<root", "self<part", "inner<part", "back<inner"}),
              drawn);

    const char* const encodings[] = {"raw", "vbf", "xml", "json"};
    for (uint8_t encoding = 0; encoding < 4; ++encoding) {
        SCOPED_TRACE(encodings[encoding]);
        Array<unsigned char> bytes;
        ASSERT_EQ(1, vek_saveToData(fixture.m_scene, bytes, String(encodings[encoding]), 0, String("/tmp/")));
        writeFuzzSeed("fuzz_engine_scene_frames",
                      (std::string("cycles2d_") + (sizeof(T) == sizeof(float) ? "float_" : "double_") +
                       encodings[encoding])
                          .c_str(),
                      encoding, std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getSize()));
        IScene2D<T>* loaded =
            dynamic_cast<IScene2D<T>*>(vek_loadFromData(bytes, String(encodings[encoding]), String("/tmp/")));
        ASSERT_NE(nullptr, loaded) << this->m_setup.logText();
        fixture.m_engine->setCurrentScene(loaded);
        IScene2D<T>* built = fixture.m_scene;
        fixture.m_scene = loaded;
        for (int frame = 0; frame < 3; ++frame) {
            ASSERT_TRUE(fixture.frame()) << frame;
        }
        EXPECT_EQ(drawn, fixture.records());
        fixture.m_scene = built;
        fixture.m_engine->setCurrentScene(built);
        loaded->release();
    }
}

}  // namespace test_stored_cycles_2d
