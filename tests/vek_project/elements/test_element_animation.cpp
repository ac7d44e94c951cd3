#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_project/attributes/vek_test_attribute_setup.h"
#include "vek_project/elements/vek_test_animation_doubles.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_project/elements/vek_element_animation.h"

namespace {

using namespace vek;
using namespace vek_test_animation;

template <typename T>
using AnimationHostInterface = IObject;

// A stored object around one animation state, with a field before and one
// after it, so that a reader that takes too much or too little shows.
template <typename T>
class AnimationStateHost : public WObject {
public:
    AnimationStateHost()
    {
        initObjectInterface();
        initMembers();
    }
    ~AnimationStateHost() override { releaseMembers(); }

    VEK_TEST_ANIMATION_DOUBLE_IDENTITY(AnimationStateHost, "AnimationStateHost", 9, AnimationHostInterface)

    ElementAnimationState<T> m_state;
    String m_before;
    bool_t m_after;
    // Not stored: leaves the state's fields out of the writing.
    bool_t m_withoutState;

private:
    void initMembers()
    {
        m_state.init();
        m_before.clear();
        m_after = 0;
        m_withoutState = 0;
    }
    void releaseMembers() { m_state.release(); }
    void copyMembers(const AnimationStateHost& p_source)
    {
        m_state.copy(p_source.m_state);
        m_before = p_source.m_before;
        m_after = p_source.m_after;
    }
    bool_t readMembers(IDeserializer* p_deserializer)
    {
        bool_t exists = 0;
        return p_deserializer->readSingleStringVariable(String("before"), exists, m_before, nullptr) &&
               m_state.readSerialized(p_deserializer) &&
               p_deserializer->readSingleBooleanVariable(String("after"), exists, m_after, nullptr);
    }
    // The state also gets the attribute pass, which must add nothing.
    bool_t writeMembers(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                        bool_t& p_hasObjectMembers)
    {
        if (p_header) {
            return p_serializer->writeHeaderSingleStringVariable(String("before"), m_before, p_hasObjectMembers) &&
                   (m_withoutState || m_state.writeSerialized(p_serializer, p_firstPass, 1, p_hasObjectMembers)) &&
                   p_serializer->writeHeaderSingleBooleanVariable(String("after"), m_after, p_hasObjectMembers);
        }
        if (p_firstPass) {
            return m_withoutState || m_state.writeSerialized(p_serializer, 1, 0, p_hasObjectMembers);
        }
        return p_serializer->writeSingleStringVariable(String("before"), m_before, 0, nullptr) &&
               (m_withoutState || m_state.writeSerialized(p_serializer, 0, 0, p_hasObjectMembers)) &&
               p_serializer->writeSingleBooleanVariable(String("after"), m_after, 0, nullptr);
    }
};

// The core and project modules, the doubles and the hosts registered; every
// test ends with no animation object alive.
class ElementAnimationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerTestAnimationClasses();
        vek_addObjectAllocator<AnimationStateHost<float>>();
        vek_addObjectAllocator<AnimationStateHost<double>>();
        installTestAnimationFactories();
    }
    void TearDown() override
    {
        EXPECT_EQ(0, liveTestAnimations());
        EXPECT_EQ(0, liveTestAnimationActions());
        EXPECT_EQ(0, liveTestAnimationNodes());
    }

    vek_test::AttributeSetup m_setup;
};

// An animation (count 0) with Walk and Run, a null entry, an entry that is
// no action and one that is an action of the other width.
template <typename T>
TestAnimation<T>* makeAnimationForSelection()
{
    TestAnimation<T>* animation = new TestAnimation<T>();
    addTestAnimationEntry<T>(animation, "Walk", makeTestAnimationAction<T>("Walk", 1000.0));
    addTestAnimationEntry<T>(animation, "Run", makeTestAnimationAction<T>("Run", 500.0));
    addTestAnimationEntry<T>(animation, "Empty", nullptr);
    addTestAnimationEntry<T>(animation, "Node", new TestAnimationNode<T>());
    if (sizeof(T) == sizeof(float)) {
        addTestAnimationEntry<T>(animation, "Wide", makeTestAnimationAction<double>("Wide", 1.0));
    } else {
        addTestAnimationEntry<T>(animation, "Wide", makeTestAnimationAction<float>("Wide", 1.0));
    }
    return animation;
}

// Gives p_state a new animation (count 0): the state is then its only
// holder.
template <typename T>
TestAnimation<T>* giveTestAnimation(ElementAnimationState<T>& p_state, TestAnimation<T>* p_animation)
{
    p_state.setAnimation(p_animation);
    p_animation->release();
    return p_animation;
}

template <typename T>
IObject* animationEntryNamed(IAnimation<T>* p_animation, const char* p_name)
{
    IHashMapOfObjects<String>* actions = p_animation->getMutableActions(0);
    typename IHashMapOfObjects<String>::iterator found = actions->find(String(p_name));
    return found == actions->end() ? nullptr : found->m_second;
}

template <typename T>
void checkAnimationSelectionTable()
{
    struct Case {
        const char* m_name;
        bool_t m_result;
        // The entry held afterwards; null for none.
        const char* m_held;
    };
    const Case cases[] = {
        {"", 1, nullptr},       {"Run", 1, "Run"},   {"walk", 0, nullptr}, {"Walk", 1, "Walk"},
        {"Missing", 0, nullptr}, {"Empty", 0, nullptr}, {"Node", 0, nullptr}, {"Wide", 0, nullptr},
    };
    ElementAnimationState<T> state;
    TestAnimation<T>* animation = giveTestAnimation(state, makeAnimationForSelection<T>());
    // Each case starts from Run held, so that giving it up shows.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        ASSERT_EQ(1, state.selectAnimationAction(String("Run")));
        state.setAnimationTime(42.0);
        state.setPingPongForward(0);
        state.setAnimationStatus(VEK_ANIMATION_STATUS_PAUSE);
        state.setAnimationCycle(VEK_ANIMATION_CYCLE_PINGPONG);
        state.setPlayBackwards(1);
        EXPECT_EQ(entry.m_result, state.selectAnimationAction(String(entry.m_name)));
        EXPECT_EQ(std::string(entry.m_name), state.getSelectedAnimationAction().getData());
        IObject* held = entry.m_held != nullptr ? animationEntryNamed<T>(animation, entry.m_held) : nullptr;
        EXPECT_EQ(held, dynamic_cast<IObject*>(state.getSelectedAction()));
        // Only the held action carries the state's reference (the map holds
        // the other one of each).
        for (const char* name : {"Walk", "Run"}) {
            const IObject* action = animationEntryNamed<T>(animation, name);
            EXPECT_EQ(action == held ? 1u : 0u, action->getReferenceCount()) << name;
        }
        EXPECT_EQ(0.0, state.getAnimationTime());
        EXPECT_EQ(1, state.isPingPongForward());
        EXPECT_EQ(VEK_ANIMATION_STATUS_PAUSE, state.getAnimationStatus());
        EXPECT_EQ(VEK_ANIMATION_CYCLE_PINGPONG, state.getAnimationCycle());
        EXPECT_EQ(1, state.isPlayBackwards());
    }
}

TEST_F(ElementAnimationTest, SelectionByNameTable)
{
    vek_test::LogCapture capture;
    checkAnimationSelectionTable<float>();
    checkAnimationSelectionTable<double>();
}

TEST_F(ElementAnimationTest, SelectionWithoutAnimationOrActionsStoresTheNameOnly)
{
    ElementAnimationState<float> state;
    EXPECT_EQ(1, state.selectAnimationAction(String("Walk")));
    EXPECT_EQ(std::string("Walk"), state.getSelectedAnimationAction().getData());
    EXPECT_EQ(nullptr, state.getSelectedAction());

    // An animation without an action map selects nothing either.
    giveTestAnimation(state, new TestAnimation<float>());
    EXPECT_EQ(1, state.selectAnimationAction(String("Walk")));
    EXPECT_EQ(nullptr, state.getSelectedAction());

    // The name alone does not take the action once it exists.
    TestAnimation<float>* animation = giveTestAnimation(state, makeAnimationForSelection<float>());
    EXPECT_EQ(std::string("Walk"), state.getSelectedAnimationAction().getData());
    EXPECT_EQ(nullptr, state.getSelectedAction());
    EXPECT_EQ(1, state.selectAnimationAction(state.getSelectedAnimationAction()));
    EXPECT_EQ(animationEntryNamed<float>(animation, "Walk"), dynamic_cast<IObject*>(state.getSelectedAction()));
}

TEST_F(ElementAnimationTest, SetAnimationKeepsTheSameOneAndDropsTheSelection)
{
    ElementAnimationState<double> state;
    TestAnimation<double>* animation = giveTestAnimation(state, makeAnimationForSelection<double>());
    EXPECT_EQ(0u, animation->getReferenceCount());
    ASSERT_EQ(1, state.selectAnimationAction(String("Run")));
    state.setAnimationTime(7.0);
    state.setAnimationStatus(VEK_ANIMATION_STATUS_PLAY);

    state.setAnimation(animation);
    EXPECT_EQ(animation, state.getAnimation());
    EXPECT_EQ(0u, animation->getReferenceCount());
    EXPECT_EQ(nullptr, state.getSelectedAction());
    EXPECT_EQ(0u, animationEntryNamed<double>(animation, "Run")->getReferenceCount());
    // The rest of the state stays.
    EXPECT_EQ(std::string("Run"), state.getSelectedAnimationAction().getData());
    EXPECT_EQ(7.0, state.getAnimationTime());
    EXPECT_EQ(VEK_ANIMATION_STATUS_PLAY, state.getAnimationStatus());

    // An animation shared with the caller is given back, not destroyed.
    TestAnimation<double>* other = new TestAnimation<double>();
    state.setAnimation(other);
    EXPECT_EQ(1, liveTestAnimations());
    EXPECT_EQ(1u, other->getReferenceCount());
    state.setAnimation(nullptr);
    EXPECT_EQ(nullptr, state.getAnimation());
    EXPECT_EQ(1, liveTestAnimations());
    other->release();
}

// A name that belongs to the action given up: selecting it again still finds
// the action, although the state held the last reference on it.
TEST_F(ElementAnimationTest, SelectingTheHeldActionsOwnNameAgain)
{
    ElementAnimationState<float> state;
    TestAnimation<float>* animation = giveTestAnimation(state, makeAnimationForSelection<float>());
    ASSERT_EQ(1, state.selectAnimationAction(String("Run")));
    IAnimationAction<float>* run = state.getSelectedAction();
    run->addRef();
    animation->getMutableActions(0)->remove(String("Run"));
    run->release();
    EXPECT_EQ(0, state.selectAnimationAction(run->getName()));
    EXPECT_EQ(std::string("Run"), state.getSelectedAnimationAction().getData());
    EXPECT_EQ(nullptr, state.getSelectedAction());
}

template <typename T>
void expectEqualAnimations(IAnimation<T>* p_expected, IAnimation<T>* p_actual)
{
    ASSERT_NE(nullptr, p_expected);
    ASSERT_NE(nullptr, p_actual);
    EXPECT_EQ(p_expected->getDuration(), p_actual->getDuration());
    const IHashMapOfObjects<String>* expected = p_expected->getActions();
    const IHashMapOfObjects<String>* actual = p_actual->getActions();
    ASSERT_EQ(expected == nullptr, actual == nullptr);
    if (expected == nullptr) {
        return;
    }
    ASSERT_EQ(expected->getCount(), actual->getCount());
    auto other = actual->begin();
    for (auto it = expected->begin(); it != expected->end(); ++it, ++other) {
        EXPECT_EQ(std::string(it->m_first.getData()), other->m_first.getData());
        IAnimationAction<T>* left = dynamic_cast<IAnimationAction<T>*>(it->m_second);
        IAnimationAction<T>* right = dynamic_cast<IAnimationAction<T>*>(other->m_second);
        ASSERT_EQ(left == nullptr, right == nullptr);
        if (left == nullptr) {
            continue;
        }
        EXPECT_NE(left, right);
        EXPECT_EQ(std::string(left->getName().getData()), right->getName().getData());
        EXPECT_EQ(left->getDuration(), right->getDuration());
        const uint64_t nodes = left->getNodes() == nullptr ? 0 : left->getNodes()->getSize();
        ASSERT_EQ(nodes, right->getNodes() == nullptr ? 0 : right->getNodes()->getSize());
        for (uint32_t index = 0; index < nodes; ++index) {
            IAnimationNode<T>* leftNode = dynamic_cast<IAnimationNode<T>*>(left->getNodes()->get(index));
            IAnimationNode<T>* rightNode = dynamic_cast<IAnimationNode<T>*>(right->getNodes()->get(index));
            ASSERT_NE(nullptr, leftNode);
            ASSERT_NE(nullptr, rightNode);
            EXPECT_EQ(std::string(leftNode->getNodeName().getData()), rightNode->getNodeName().getData());
            EXPECT_EQ(leftNode->getNodeRef().getGUID(), rightNode->getNodeRef().getGUID());
        }
    }
}

// A state with every field changed and Run selected.
template <typename T>
TestAnimation<T>* fillAnimationState(ElementAnimationState<T>& p_state)
{
    TestAnimation<T>* animation = new TestAnimation<T>();
    animation->setDuration(1500.0);
    addTestAnimationEntry<T>(animation, "Walk", makeTestAnimationAction<T>("Walk", 1000.0, {"leg", "arm"}));
    addTestAnimationEntry<T>(animation, "Run", makeTestAnimationAction<T>("Run", 500.0));
    giveTestAnimation(p_state, animation);
    EXPECT_EQ(1, p_state.selectAnimationAction(String("Run")));
    p_state.setAnimationTime(125.5);
    p_state.setAnimationStatus(VEK_ANIMATION_STATUS_PAUSE);
    p_state.setAnimationCycle(VEK_ANIMATION_CYCLE_PINGPONG);
    p_state.setPlayBackwards(1);
    p_state.setPingPongForward(0);
    return animation;
}

TEST_F(ElementAnimationTest, CopyClonesTheAnimationAndLeavesNoSelection)
{
    ElementAnimationState<float> source;
    TestAnimation<float>* animation = fillAnimationState(source);
    ElementAnimationState<float> copy;
    giveTestAnimation(copy, new TestAnimation<float>());
    copy.copy(source);
    EXPECT_EQ(2, liveTestAnimations());
    EXPECT_NE(animation, copy.getAnimation());
    expectEqualAnimations<float>(animation, copy.getAnimation());
    EXPECT_EQ(std::string("Run"), copy.getSelectedAnimationAction().getData());
    EXPECT_EQ(nullptr, copy.getSelectedAction());
    EXPECT_EQ(125.5, copy.getAnimationTime());
    EXPECT_EQ(VEK_ANIMATION_STATUS_PAUSE, copy.getAnimationStatus());
    EXPECT_EQ(VEK_ANIMATION_CYCLE_PINGPONG, copy.getAnimationCycle());
    EXPECT_EQ(1, copy.isPlayBackwards());
    EXPECT_EQ(1, copy.isPingPongForward());

    // The copy's animation is its own.
    copy.getAnimation()->setDuration(1.0);
    EXPECT_EQ(1500.0, animation->getDuration());

    // From itself nothing changes; from a state without animation the clone
    // goes.
    copy.copy(copy);
    EXPECT_EQ(1.0, copy.getAnimation()->getDuration());
    ElementAnimationState<float> empty;
    copy.copy(empty);
    EXPECT_EQ(nullptr, copy.getAnimation());
    EXPECT_EQ(1, liveTestAnimations());
}

TEST_F(ElementAnimationTest, ReleaseAndInitGiveEverythingUp)
{
    ElementAnimationState<double> state;
    fillAnimationState(state);
    state.release();
    EXPECT_EQ(0, liveTestAnimationObjects());
    state.init();
    EXPECT_EQ(nullptr, state.getAnimation());
    EXPECT_EQ(nullptr, state.getSelectedAction());
    EXPECT_EQ(std::string(""), state.getSelectedAnimationAction().getData());
    EXPECT_EQ(0.0, state.getAnimationTime());
    EXPECT_EQ(VEK_ANIMATION_STATUS_STOP, state.getAnimationStatus());
    EXPECT_EQ(VEK_ANIMATION_CYCLE_ONCE, state.getAnimationCycle());
    EXPECT_EQ(0, state.isPlayBackwards());
    EXPECT_EQ(1, state.isPingPongForward());
}

TEST_F(ElementAnimationTest, GUIDWalksReachTheNodeTargets)
{
    ElementAnimationState<float> state;
    List<GUID_t> none;
    state.collectGUIDsWhereAvailable(1, none);
    EXPECT_EQ(0u, none.getSize());

    TestAnimation<float>* animation = fillAnimationState(state);
    IAnimationAction<float>* walk =
        dynamic_cast<IAnimationAction<float>*>(animationEntryNamed<float>(animation, "Walk"));
    IAnimationNode<float>* leg = dynamic_cast<IAnimationNode<float>*>(walk->getMutableNodes(0)->get(0));
    GUID_t target{};
    target.m_bytes[0] = 0x11;
    GUID_t replacement{};
    replacement.m_bytes[0] = 0x22;
    leg->getMutableNodeRef().setGUID(target);

    List<GUID_t> guids;
    state.collectGUIDsWhereAvailable(1, guids);
    bool found = false;
    for (auto it = guids.begin(); it != guids.end(); ++it) {
        found = found || *it == target;
    }
    EXPECT_TRUE(found);

    HashMap<GUID_t, GUID_t> map;
    map.insert(target, replacement);
    state.replaceGUIDsWhereAvailable(1, map);
    EXPECT_EQ(replacement, leg->getNodeRef().getGUID());
}

const char* const kElementAnimationEncodings[] = {"raw", "vbf", "xml", "json"};

template <typename T>
void checkAnimationStateRoundTrips()
{
    for (const char* encoding : kElementAnimationEncodings) {
        for (bool withAnimation : {true, false}) {
            SCOPED_TRACE(std::string(encoding) + (withAnimation ? " with" : " without") + " animation");
            AnimationStateHost<T>* host = new AnimationStateHost<T>();
            host->m_before = "in front";
            host->m_after = 1;
            TestAnimation<T>* animation = withAnimation ? fillAnimationState(host->m_state) : nullptr;
            if (!withAnimation) {
                host->m_state.setAnimationTime(3.25);
                // Out of the name table: kept as a number.
                host->m_state.setAnimationStatus(static_cast<AnimationStatusEnum>(7));
                host->m_state.setAnimationCycle(VEK_ANIMATION_CYCLE_LOOP);
            }
            const std::string bytes = vek_test::savedText(host, encoding);
            AnimationStateHost<T>* loaded = vek_test::loadedAs<AnimationStateHost<T>>(bytes, encoding);
            ASSERT_NE(nullptr, loaded);
            const ElementAnimationState<T>& state = loaded->m_state;
            EXPECT_EQ(std::string("in front"), loaded->m_before.getData());
            EXPECT_EQ(1, loaded->m_after);
            EXPECT_EQ(nullptr, state.getSelectedAction());
            ElementAnimationState<T>& read = loaded->m_state;
            if (withAnimation) {
                expectEqualAnimations<T>(animation, read.getAnimation());
                EXPECT_EQ(std::string("Run"), read.getSelectedAnimationAction().getData());
                EXPECT_EQ(125.5, read.getAnimationTime());
                EXPECT_EQ(VEK_ANIMATION_STATUS_PAUSE, read.getAnimationStatus());
                EXPECT_EQ(VEK_ANIMATION_CYCLE_PINGPONG, read.getAnimationCycle());
                EXPECT_EQ(1, read.isPlayBackwards());
            } else {
                EXPECT_EQ(nullptr, read.getAnimation());
                EXPECT_EQ(3.25, read.getAnimationTime());
                EXPECT_EQ(7u, static_cast<uint32_t>(read.getAnimationStatus()));
                EXPECT_EQ(VEK_ANIMATION_CYCLE_LOOP, read.getAnimationCycle());
                EXPECT_EQ(0, read.isPlayBackwards());
            }
            // Selecting by the stored name finds the read action.
            if (withAnimation) {
                EXPECT_EQ(1, read.selectAnimationAction(read.getSelectedAnimationAction()));
                EXPECT_NE(nullptr, read.getSelectedAction());
            }
            loaded->release();
            host->release();
            EXPECT_EQ(0, liveTestAnimationObjects());
        }
    }
}

TEST_F(ElementAnimationTest, RoundTripsInTheFourEncodings)
{
    checkAnimationStateRoundTrips<float>();
    checkAnimationStateRoundTrips<double>();
}

TEST_F(ElementAnimationTest, TextEncodingsWriteTheEnumerationsByName)
{
    AnimationStateHost<float>* host = new AnimationStateHost<float>();
    host->m_state.setAnimationStatus(VEK_ANIMATION_STATUS_PLAY);
    host->m_state.setAnimationCycle(VEK_ANIMATION_CYCLE_PINGPONG);
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::string text = vek_test::savedText(host, encoding);
        EXPECT_NE(std::string::npos, text.find("PINGPONG"));
        EXPECT_NE(std::string::npos, text.find("PLAY"));
        // Each key once: the attribute pass adds none of them.
        for (const char* name : {"selectedAnimationAction", "animationTime", "animationStatus", "animationCycle",
                                 "playBackwards"}) {
            const std::string key = std::string(encoding) == "xml" ? "<" + std::string(name) + ">"
                                                                   : "\"" + std::string(name) + "\"";
            const size_t first = text.find(key);
            EXPECT_NE(std::string::npos, first) << key;
            EXPECT_EQ(std::string::npos, text.find(key, first + 1)) << key;
        }
    }
    host->release();
}

// Files without the six keys read as a new state; the fields around them
// stay in place.
TEST_F(ElementAnimationTest, AbsentKeysReadAsDefaults)
{
    for (const char* encoding : {"vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        AnimationStateHost<double>* host = new AnimationStateHost<double>();
        host->m_before = "b";
        host->m_after = 1;
        host->m_withoutState = 1;
        const std::string bytes = vek_test::savedText(host, encoding);
        AnimationStateHost<double>* loaded = vek_test::loadedAs<AnimationStateHost<double>>(bytes, encoding);
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(std::string("b"), loaded->m_before.getData());
        EXPECT_EQ(1, loaded->m_after);
        EXPECT_EQ(nullptr, loaded->m_state.getAnimation());
        EXPECT_EQ(VEK_ANIMATION_STATUS_STOP, loaded->m_state.getAnimationStatus());
        EXPECT_EQ(VEK_ANIMATION_CYCLE_ONCE, loaded->m_state.getAnimationCycle());
        EXPECT_EQ(0.0, loaded->m_state.getAnimationTime());
        loaded->release();
        host->release();
    }
}

// A status or cycle text that is neither a name nor a number fails the read.
TEST_F(ElementAnimationTest, UnknownEnumerationTextFailsTheRead)
{
    AnimationStateHost<float>* host = new AnimationStateHost<float>();
    host->m_state.setAnimationCycle(VEK_ANIMATION_CYCLE_LOOP);
    std::string text = vek_test::savedText(host, "xml");
    host->release();
    const size_t at = text.find("LOOP");
    ASSERT_NE(std::string::npos, at);
    text.replace(at, 4, "SPIN");
    vek_test::LogCapture capture;
    EXPECT_EQ(nullptr, vek_test::loadedAs<AnimationStateHost<float>>(text, "xml"));
}

}  // namespace
