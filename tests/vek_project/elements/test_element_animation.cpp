/*
 * Checks how a 3D element's animation state owns its animation, selects an action by name, and is
 * copied, searched for GUIDs, stored and read. The first part works on ElementAnimationState
 * directly, or through AnimationStateHost when a state has to pass through the serializers. The
 * second part copies animations between elements with vek_copyAnimationFromElement3D and checks
 * which nodes are bound to the destination's subtree. Ownership is followed by reference counts,
 * where a new object starts at 0 with one owner, and by counters of living objects that must be
 * back at 0 when a test ends. Selecting an action resets the playback time, so the helpers select
 * first and set the time afterwards.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vek_project/attributes/vek_test_attribute_setup.h"
#include "vek_project/elements/vek_test_animation_counting.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/elements/vek_element_animation.h"
#include "vek_test_temporary_trees.h"

namespace {

using namespace vek;
using namespace vek_test_animation;

// Shared by the float and double hosts, whose class names differ.
inline const GUID_t& animationStateHostGUID()
{
    static const GUID_t s_guid = {{0x7e, 0x57, 0xa1, 0x1a, 0x00, 0x0e, 0x4c, 0x2b, 0x8d, 0x11, 0x5a, 0x17, 0x0e, 0xa0, 0, 9}};
    return s_guid;
}

// A stored object around one animation state, with a field before and one
// after it, so that a reader that takes too much or too little shows.
template <typename T>
class AnimationStateHost : public WObject {
public:
    // The base interface is set up before the members get their starting values.
    AnimationStateHost()
    {
        initObjectInterface();
        initMembers();
    }
    // The animation is given up here, so a host that is released takes its animation with it
    // unless someone else holds a reference.
    ~AnimationStateHost() override { releaseMembers(); }

    const String& getClassName() const override
    {
        static const String s_name(sizeof(T) == 4 ? "AnimationStateHost{float}" : "AnimationStateHost{double}");
        return s_name;
    }
    const String& getTypeName() const override
    {
        static const String s_type(sizeof(T) == 4 ? "float" : "double");
        return s_type;
    }
    const GUID_t& getClassGUID() const override { return animationStateHostGUID(); }
    void clear() override
    {
        // The members are released before they are set back to their starting values; the other
        // way round, initMembers() could lose the pointer to an animation still held.
        releaseMembers();
        WObject::clear();
        initMembers();
    }
    void copyFromSameClass(const IObject* p_src) override
    {
        // The cast also fails for a host of the other width, so the assertion covers a null source
        // and a source of the wrong class alike.
        const AnimationStateHost* source = dynamic_cast<const AnimationStateHost*>(p_src);
        VEK_ASSERT(source != NULL);
        // Must come before clear(), which would otherwise wipe the source and leave nothing to
        // copy.
        if (source == this) {
            return;
        }
        // Leaves no earlier values in this host; the base then takes its own part and
        // copyMembers() the rest.
        clear();
        WObject::copy_This(source);
        copyMembers(*source);
    }
    IObject* clone() override
    {
        // Returned with reference count 0, so it belongs to the caller.
        AnimationStateHost* object = new AnimationStateHost();
        object->copyFromSameClass(this);
        return object;
    }
    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        // Starting from a cleared host is what makes absent keys read as defaults: a field that is
        // not found keeps the value initMembers() gave it. The base fields come first, and a
        // failure there stops the reading of the members.
        clear();
        return WObject::readSerialized_This(p_deserializer) && readMembers(p_deserializer);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        // A binary format is written in one pass. Text formats take two, the first with
        // p_firstPass 1 for attributes and the second for the entries, and a failure in the first
        // skips the second.
        if (p_serializer->isBinaryFormat()) {
            return writePass(p_serializer, 0, p_header, p_hasObjectMembers);
        }
        return writePass(p_serializer, 1, p_header, p_hasObjectMembers) &&
               writePass(p_serializer, 0, p_header, p_hasObjectMembers);
    }

    // The tests set and read these members directly. Written in the order before, state, after,
    // they show whether the state took exactly its own share of the data.
    ElementAnimationState<T> m_state;
    String m_before;
    bool_t m_after;
    // Not stored: leaves the state's fields out of the writing.
    bool_t m_withoutState;

private:
    void initMembers()
    {
        // Also sets m_withoutState back to 0, so a test has to set that flag on a finished host,
        // and neither clear() nor a copy keeps it.
        m_state.init();
        m_before.clear();
        m_after = 0;
        m_withoutState = 0;
    }
    void releaseMembers() { m_state.release(); }
    bool_t writePass(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers)
    {
        return WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers) &&
               writeMembers(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    }
    void copyMembers(const AnimationStateHost& p_source)
    {
        // The state copies itself, which clones the animation; the host must not take over the
        // pointer.
        m_state.copy(p_source.m_state);
        m_before = p_source.m_before;
        m_after = p_source.m_after;
    }
    bool_t readMembers(IDeserializer* p_deserializer)
    {
        // The result in exists is not looked at, so an absent "before" or "after" is no error.
        // Only a failing read ends the chain, and the fields after it are then not read.
        bool_t exists = 0;
        return p_deserializer->readSingleStringVariable(String("before"), exists, m_before, nullptr) &&
               m_state.readSerialized(p_deserializer) &&
               p_deserializer->readSingleBooleanVariable(String("after"), exists, m_after, nullptr);
    }
    // The state also gets the attribute pass, which must add nothing.
    bool_t writeMembers(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                        bool_t& p_hasObjectMembers)
    {
        // The header names the fields in the same order as the value pass below and skips the
        // state under the same condition. The two must agree, or a reader would match values to
        // the wrong fields.
        if (p_header) {
            return p_serializer->writeHeaderSingleStringVariable(String("before"), m_before, p_hasObjectMembers) &&
                   (m_withoutState || m_state.writeSerialized(p_serializer, p_firstPass, 1, p_hasObjectMembers)) &&
                   p_serializer->writeHeaderSingleBooleanVariable(String("after"), m_after, p_hasObjectMembers);
        }
        // The host writes no attributes for its own two fields; it merely passes the call on to
        // the state.
        if (p_firstPass) {
            return m_withoutState || m_state.writeSerialized(p_serializer, 1, 0, p_hasObjectMembers);
        }
        // p_firstPass and p_header are both 0 for the state here, which makes it write its values
        // between the two fields.
        return p_serializer->writeSingleStringVariable(String("before"), m_before, 0, nullptr) &&
               (m_withoutState || m_state.writeSerialized(p_serializer, 0, 0, p_hasObjectMembers)) &&
               p_serializer->writeSingleBooleanVariable(String("after"), m_after, 0, nullptr);
    }
};

// The core and project modules, the doubles and the hosts registered; every
// test ends with no animation object alive.
class ElementAnimationTest : public ::testing::Test {
protected:
    // m_setup is a member and therefore already built, so the core is up when the classes are
    // registered.
    void SetUp() override
    {
        installCountedAnimationClasses();
        vek_addObjectAllocator<AnimationStateHost<float>>();
        vek_addObjectAllocator<AnimationStateHost<double>>();
    }
    void TearDown() override
    {
        // Three separate counts tell which kind of object was leaked. They are taken before
        // m_setup is destroyed.
        EXPECT_EQ(0, liveAnimations());
        EXPECT_EQ(0, liveAnimationActions());
        EXPECT_EQ(0, liveAnimationNodes());
    }

    vek_test::AttributeSetup m_setup;
};

// An animation (count 0) with Walk and Run, a null entry, an entry that is
// no action and one that is an action of the other width.
template <typename T>
CountedAnimation<T>* makeAnimationForSelection()
{
    // Five entries, of which Walk and Run can be selected. The other three each stand for a
    // different way in which a name is found in the map and still gives no usable action.
    CountedAnimation<T>* animation = new CountedAnimation<T>();
    addTestAnimationEntry<T>(animation, "Walk", makeTestAnimationAction<T>("Walk", 1000.0));
    addTestAnimationEntry<T>(animation, "Run", makeTestAnimationAction<T>("Run", 500.0));
    addTestAnimationEntry<T>(animation, "Empty", nullptr);
    addTestAnimationEntry<T>(animation, "Node", new CountedAnimationNode<T>());
    // Picks the width that T is not, so that the entry is a real action but the cast to
    // IAnimationAction<T> fails. Both branches are compiled for either T, and sizeof decides which
    // one runs.
    if (sizeof(T) == sizeof(float)) {
        addTestAnimationEntry<T>(animation, "Wide", makeTestAnimationAction<double>("Wide", 1.0));
    } else {
        addTestAnimationEntry<T>(animation, "Wide", makeTestAnimationAction<float>("Wide", 1.0));
    }
    return animation;
}

// Gives p_holder (a state or an element) a new animation (count 0): the
// holder is then its only owner.
template <typename H, typename A>
A* giveTestAnimation(H& p_holder, A* p_animation)
{
    // setAnimation() raises the count from 0 to 1 and release() brings it back to 0. The returned
    // pointer is borrowed and ends with the holder or with the next animation given to it.
    p_holder.setAnimation(p_animation);
    p_animation->release();
    return p_animation;
}

template <typename T>
IObject* animationEntryNamed(IAnimation<T>* p_animation, const char* p_name)
{
    // The animation must already have an action map, as the pointer is used unchecked. The result
    // is null both for a name that is not found and for an entry whose object is null.
    IHashMapOfObjects<String>* actions = p_animation->getMutableActions(0);
    typename IHashMapOfObjects<String>::iterator found = actions->find(String(p_name));
    return found == actions->end() ? nullptr : found->m_second;
}

template <typename T>
void checkAnimationSelectionTable()
{
    // A row gives the name to select, the expected return value and the entry held afterwards. The
    // empty name succeeds and holds nothing. "walk" fails because names are compared with their
    // case. "Empty", "Node" and "Wide" are in the map but fail as "Missing" does.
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
    CountedAnimation<T>* animation = giveTestAnimation(state, makeAnimationForSelection<T>());
    // Each case starts from Run held, so that giving it up shows.
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        ASSERT_EQ(1, state.selectAnimationAction(String("Run")));
        // These values differ from those of a new state, so the checks below can tell what a
        // selection resets from what it leaves alone.
        state.setAnimationTime(42.0);
        state.setPingPongForward(0);
        state.setAnimationStatus(VEK_ANIMATION_STATUS_PAUSE);
        state.setAnimationCycle(VEK_ANIMATION_CYCLE_PINGPONG);
        state.setPlayBackwards(1);
        EXPECT_EQ(entry.m_result, state.selectAnimationAction(String(entry.m_name)));
        // The name is stored even when the selection fails, so the stored name alone does not say
        // that an action is held.
        EXPECT_EQ(std::string(entry.m_name), state.getSelectedAnimationAction().getData());
        IObject* held = entry.m_held != nullptr ? animationEntryNamed<T>(animation, entry.m_held) : nullptr;
        EXPECT_EQ(held, dynamic_cast<IObject*>(state.getSelectedAction()));
        // Only the held action carries the state's reference (the map holds
        // the other one of each).
        for (const char* name : {"Walk", "Run"}) {
            // With counts starting at 0, an action held by the map alone shows 0, and one also
            // held by the state shows 1. The row "Run" selects the action already held and must
            // still end at 1, not 2. After a failed selection both show 0, because the former
            // action is given up in any case.
            const IObject* action = animationEntryNamed<T>(animation, name);
            EXPECT_EQ(action == held ? 1u : 0u, action->getReferenceCount()) << name;
        }
        // Whether or not the name was found, the time goes from 42 to 0 and the ping-pong
        // direction back to forward. Status, cycle and the backwards flag stay as they were set.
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
    // The instantiations differ in more than precision: the "Wide" entry is a double action in the
    // first and a float action in the second.
    checkAnimationSelectionTable<float>();
    checkAnimationSelectionTable<double>();
}

TEST_F(ElementAnimationTest, SelectionWithoutAnimationOrActionsStoresTheNameOnly)
{
    // Without an animation there is nothing to search, and the selection reports success with just
    // the name stored. This differs from a name missing in an existing map, which reports 0.
    ElementAnimationState<float> state;
    EXPECT_EQ(1, state.selectAnimationAction(String("Walk")));
    EXPECT_EQ(std::string("Walk"), state.getSelectedAnimationAction().getData());
    EXPECT_EQ(nullptr, state.getSelectedAction());

    // An animation without an action map selects nothing either.
    giveTestAnimation(state, new CountedAnimation<float>());
    EXPECT_EQ(1, state.selectAnimationAction(String("Walk")));
    EXPECT_EQ(nullptr, state.getSelectedAction());

    // The name alone does not take the action once it exists.
    CountedAnimation<float>* animation = giveTestAnimation(state, makeAnimationForSelection<float>());
    EXPECT_EQ(std::string("Walk"), state.getSelectedAnimationAction().getData());
    EXPECT_EQ(nullptr, state.getSelectedAction());
    // The argument is the state's own stored name, so a selection must cope with being given the
    // string that it is about to overwrite.
    EXPECT_EQ(1, state.selectAnimationAction(state.getSelectedAnimationAction()));
    EXPECT_EQ(animationEntryNamed<float>(animation, "Walk"), dynamic_cast<IObject*>(state.getSelectedAction()));
}

TEST_F(ElementAnimationTest, SetAnimationKeepsTheSameOneAndDropsTheSelection)
{
    // The state holds the sole reference here, as the count of 0 shows.
    ElementAnimationState<double> state;
    CountedAnimation<double>* animation = giveTestAnimation(state, makeAnimationForSelection<double>());
    EXPECT_EQ(0u, animation->getReferenceCount());
    ASSERT_EQ(1, state.selectAnimationAction(String("Run")));
    state.setAnimationTime(7.0);
    state.setAnimationStatus(VEK_ANIMATION_STATUS_PLAY);

    // Setting the same animation again must not free it. Releasing the old pointer before taking
    // the new one would drop the last reference and leave the state with a destroyed object.
    state.setAnimation(animation);
    EXPECT_EQ(animation, state.getAnimation());
    EXPECT_EQ(0u, animation->getReferenceCount());
    EXPECT_EQ(nullptr, state.getSelectedAction());
    // Run is back to the map's reference alone, so the selected action was really released and not
    // just forgotten.
    EXPECT_EQ(0u, animationEntryNamed<double>(animation, "Run")->getReferenceCount());
    // The rest of the state stays.
    EXPECT_EQ(std::string("Run"), state.getSelectedAnimationAction().getData());
    EXPECT_EQ(7.0, state.getAnimationTime());
    EXPECT_EQ(VEK_ANIMATION_STATUS_PLAY, state.getAnimationStatus());

    // An animation shared with the caller is given back, not destroyed.
    CountedAnimation<double>* other = new CountedAnimation<double>();
    // The first animation had no other owner and is destroyed, which leaves one alive. The new one
    // shows count 1 because the test still has its own reference.
    state.setAnimation(other);
    EXPECT_EQ(1, liveAnimations());
    EXPECT_EQ(1u, other->getReferenceCount());
    state.setAnimation(nullptr);
    EXPECT_EQ(nullptr, state.getAnimation());
    EXPECT_EQ(1, liveAnimations());
    // The test's reference is the last one, and TearDown would report the animation without this
    // call.
    other->release();
}

// A name that belongs to the action given up: selecting it again still finds
// the action, although the state held the last reference on it.
TEST_F(ElementAnimationTest, SelectingTheHeldActionsOwnNameAgain)
{
    ElementAnimationState<float> state;
    CountedAnimation<float>* animation = giveTestAnimation(state, makeAnimationForSelection<float>());
    ASSERT_EQ(1, state.selectAnimationAction(String("Run")));
    IAnimationAction<float>* run = state.getSelectedAction();
    // The steps leave the state as the last holder: selected the count is 1, addRef() makes it 2,
    // removal from the map 1 and release() 0.
    run->addRef();
    animation->getMutableActions(0)->remove(String("Run"));
    run->release();
    // The argument is the name inside the action that this call frees. The state must therefore
    // take the name over before it gives the action up, or it would read freed memory. The map no
    // longer has the entry, so the result is 0, while the name "Run" is still stored. After this
    // call run must not be used.
    EXPECT_EQ(0, state.selectAnimationAction(run->getName()));
    EXPECT_EQ(std::string("Run"), state.getSelectedAnimationAction().getData());
    EXPECT_EQ(nullptr, state.getSelectedAction());
}

template <typename T>
void expectEqualAnimations(IAnimation<T>* p_expected, IAnimation<T>* p_actual)
{
    // The ASSERT checks leave this helper at the first difference that would make later steps
    // unusable, such as a null pointer or lists of unequal length. The calling test continues.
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
    // The two maps are walked side by side, so their entries must come in the same order as well
    // as match. The equal counts checked before keep other from running past its end.
    auto other = actual->begin();
    for (auto it = expected->begin(); it != expected->end(); ++it, ++other) {
        EXPECT_EQ(std::string(it->m_first.getData()), other->m_first.getData());
        IAnimationAction<T>* left = dynamic_cast<IAnimationAction<T>*>(it->m_second);
        IAnimationAction<T>* right = dynamic_cast<IAnimationAction<T>*>(other->m_second);
        // Entries that are no actions of this width must be so on both sides; they are then passed
        // over.
        ASSERT_EQ(left == nullptr, right == nullptr);
        if (left == nullptr) {
            continue;
        }
        // Equal content in the same object would mean that the action was shared and not copied.
        EXPECT_NE(left, right);
        EXPECT_EQ(std::string(left->getName().getData()), right->getName().getData());
        EXPECT_EQ(left->getDuration(), right->getDuration());
        // An action without a node list counts as one with no nodes, so a missing list and an
        // empty one are equal here.
        const uint64_t nodes = left->getNodes() == nullptr ? 0 : left->getNodes()->getSize();
        ASSERT_EQ(nodes, right->getNodes() == nullptr ? 0 : right->getNodes()->getSize());
        for (uint32_t index = 0; index < nodes; ++index) {
            IAnimationNode<T>* leftNode = dynamic_cast<IAnimationNode<T>*>(left->getNodes()->get(index));
            IAnimationNode<T>* rightNode = dynamic_cast<IAnimationNode<T>*>(right->getNodes()->get(index));
            ASSERT_NE(nullptr, leftNode);
            ASSERT_NE(nullptr, rightNode);
            EXPECT_EQ(std::string(leftNode->getNodeName().getData()), rightNode->getNodeName().getData());
            // The target is compared by GUID, since the node it names need not exist in these
            // tests.
            EXPECT_EQ(leftNode->getNodeRef().getGUID(), rightNode->getNodeRef().getGUID());
        }
    }
}

// A state with every field changed and Run selected.
template <typename T>
CountedAnimation<T>* fillAnimationState(ElementAnimationState<T>& p_state)
{
    // Makes five animation objects: the animation, two actions and the nodes "leg" and "arm" of
    // Walk. Run has no nodes, so comparisons meet an action with a node list and one made without
    // names. The returned pointer is borrowed from the state.
    CountedAnimation<T>* animation = new CountedAnimation<T>();
    animation->setDuration(1500.0);
    addTestAnimationEntry<T>(animation, "Walk", makeTestAnimationAction<T>("Walk", 1000.0, {"leg", "arm"}));
    addTestAnimationEntry<T>(animation, "Run", makeTestAnimationAction<T>("Run", 500.0));
    giveTestAnimation(p_state, animation);
    // Comes before the setters below, because a selection puts the time back to 0 and the
    // ping-pong direction back to 1, which would undo two of them.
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
    CountedAnimation<float>* animation = fillAnimationState(source);
    ElementAnimationState<float> copy;
    // The destination starts with an animation of its own. Two alive after the copy are the
    // source's and the clone, so this earlier one was freed.
    giveTestAnimation(copy, new CountedAnimation<float>());
    copy.copy(source);
    EXPECT_EQ(2, liveAnimations());
    EXPECT_NE(animation, copy.getAnimation());
    expectEqualAnimations<float>(animation, copy.getAnimation());
    EXPECT_EQ(std::string("Run"), copy.getSelectedAnimationAction().getData());
    // The name is copied but the action is not taken up; it has to be selected again in the cloned
    // animation.
    EXPECT_EQ(nullptr, copy.getSelectedAction());
    EXPECT_EQ(125.5, copy.getAnimationTime());
    EXPECT_EQ(VEK_ANIMATION_STATUS_PAUSE, copy.getAnimationStatus());
    EXPECT_EQ(VEK_ANIMATION_CYCLE_PINGPONG, copy.getAnimationCycle());
    EXPECT_EQ(1, copy.isPlayBackwards());
    // The source had 0 here. The direction of a ping-pong run is not copied and starts forward.
    EXPECT_EQ(1, copy.isPingPongForward());

    // The copy's animation is its own.
    copy.getAnimation()->setDuration(1.0);
    EXPECT_EQ(1500.0, animation->getDuration());

    // From itself nothing changes; from a state without animation the clone
    // goes.
    copy.copy(copy);
    // Had the copy cleared itself first, the animation with this duration would be gone.
    EXPECT_EQ(1.0, copy.getAnimation()->getDuration());
    ElementAnimationState<float> empty;
    copy.copy(empty);
    EXPECT_EQ(nullptr, copy.getAnimation());
    // The one left is the first source's; the clone was freed although the empty state offered
    // nothing in its place.
    EXPECT_EQ(1, liveAnimations());
}

TEST_F(ElementAnimationTest, ReleaseAndInitGiveEverythingUp)
{
    ElementAnimationState<double> state;
    fillAnimationState(state);
    // Everything must be gone right here, while the state object still exists, and not only when
    // its destructor runs.
    state.release();
    EXPECT_EQ(0, liveAnimationObjects());
    // Called after release(), it sets the state to its starting values. These are the same
    // defaults that a read with absent keys is expected to give.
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

// The walks reach the animation's objects: their own GUIDs are collected,
// the nodes' targets are not, and a replacement re-keys the targets.
TEST_F(ElementAnimationTest, GUIDWalksReachTheNodes)
{
    ElementAnimationState<float> state;
    List<GUID_t> none;
    // A state without an animation has nothing to walk and adds nothing to the list.
    state.collectGUIDsWhereAvailable(1, none);
    EXPECT_EQ(0u, none.getSize());

    CountedAnimation<float>* animation = fillAnimationState(state);
    IAnimationAction<float>* walk =
        dynamic_cast<IAnimationAction<float>*>(animationEntryNamed<float>(animation, "Walk"));
    // Index 0 is "leg", the first name fillAnimationState() gives to Walk.
    IAnimationNode<float>* leg = dynamic_cast<IAnimationNode<float>*>(walk->getMutableNodes(0)->get(0));
    GUID_t target{};
    target.m_bytes[0] = 0x11;
    GUID_t replacement{};
    replacement.m_bytes[0] = 0x22;
    // The target is a bare GUID that belongs to no object. The test can thus tell a node's own
    // GUID from the one it points at.
    leg->getMutableNodeRef().setGUID(target);

    // Asked for before the walk, so that the node has a GUID to be found.
    const GUID_t own = leg->getGUID();
    List<GUID_t> guids;
    state.collectGUIDsWhereAvailable(1, guids);
    bool ownFound = false;
    bool targetFound = false;
    for (auto it = guids.begin(); it != guids.end(); ++it) {
        ownFound = ownFound || *it == own;
        targetFound = targetFound || *it == target;
    }
    EXPECT_TRUE(ownFound);
    // Targets are references to other objects, so they do not belong in a list of what the
    // animation itself consists of.
    EXPECT_FALSE(targetFound);

    HashMap<GUID_t, GUID_t> map;
    // The map goes from the old GUID to the new one. Although targets are not collected, they are
    // still replaced, so references follow when the objects they name get new GUIDs.
    map.insert(target, replacement);
    state.replaceGUIDsWhereAvailable(1, map);
    EXPECT_EQ(replacement, leg->getNodeRef().getGUID());
}

const char* const kElementAnimationEncodings[] = {"raw", "vbf", "xml", "json"};

template <typename T>
void checkAnimationStateRoundTrips()
{
    // Four encodings with and without an animation make eight round trips for each width.
    for (const char* encoding : kElementAnimationEncodings) {
        for (bool withAnimation : {true, false}) {
            SCOPED_TRACE(std::string(encoding) + (withAnimation ? " with" : " without") + " animation");
            AnimationStateHost<T>* host = new AnimationStateHost<T>();
            host->m_before = "in front";
            host->m_after = 1;
            CountedAnimation<T>* animation = withAnimation ? fillAnimationState(host->m_state) : nullptr;
            if (!withAnimation) {
                // Without an animation the state is filled with other values, so that this half
                // also covers the LOOP cycle and a status outside the known names.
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
            // The selection is stored as a name; reading brings back the name and the animation
            // but does not connect the two.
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
                // The number 7 has no name, and the text encodings must carry it through as a
                // number and not reject it or turn it into a default.
                EXPECT_EQ(7u, static_cast<uint32_t>(read.getAnimationStatus()));
                EXPECT_EQ(VEK_ANIMATION_CYCLE_LOOP, read.getAnimationCycle());
                EXPECT_EQ(0, read.isPlayBackwards());
            }
            // Selecting by the stored name finds the read action.
            if (withAnimation) {
                // This is the step a user of a loaded state has to take before an action is held.
                EXPECT_EQ(1, read.selectAnimationAction(read.getSelectedAnimationAction()));
                EXPECT_NE(nullptr, read.getSelectedAction());
            }
            loaded->release();
            host->release();
            // Checked in each turn, so that a leak is reported with the encoding that caused it.
            // The host's objects and the loaded ones must both be gone.
            EXPECT_EQ(0, liveAnimationObjects());
        }
    }
}

TEST_F(ElementAnimationTest, RoundTripsInTheFourEncodings)
{
    checkAnimationStateRoundTrips<float>();
    checkAnimationStateRoundTrips<double>();
}

// An animation with a file of its own is stored as a reference to that file,
// which is saved beside, and reads back as the animation loaded from it.
TEST_F(ElementAnimationTest, AnimationInAFileOfItsOwn)
{
    const vek_test::TemporaryDirectory folder("vek_element_animation");
    ASSERT_TRUE(folder.made());
    const String directory(folder.directory().c_str());
    for (const char* encoding : kElementAnimationEncodings) {
        SCOPED_TRACE(encoding);
        AnimationStateHost<float>* host = new AnimationStateHost<float>();
        CountedAnimation<float>* animation = fillAnimationState(host->m_state);
        // Each encoding gets its own file name, such as "walk.xml", so no turn finds the file of
        // an earlier one.
        const std::string fileName = std::string("walk.") + encoding;
        animation->setFilePath(String(fileName.c_str()));
        Array<unsigned char> bytes;
        ASSERT_EQ(1, vek_saveToData(host, bytes, String(encoding), 1, directory));
        const std::string text(reinterpret_cast<const char*>(bytes.m_data), bytes.m_size);
        // "Walk" is the name of an action and must not appear when the animation is stored
        // elsewhere. The search respects case, so the file name "walk.xml" does not match it.
        // "Run" would be no use here, because the state itself stores it as the selected name.
        EXPECT_EQ(std::string::npos, text.find("Walk"));
        // The same directory is given for saving and loading, since the stored file name is
        // relative to it.
        IObject* object = vek_loadFromData(bytes, String(encoding), directory);
        AnimationStateHost<float>* loaded = dynamic_cast<AnimationStateHost<float>*>(object);
        ASSERT_NE(nullptr, loaded);
        expectEqualAnimations<float>(animation, loaded->m_state.getAnimation());
        const String* path = loaded->m_state.getAnimation()->getFilePath();
        ASSERT_NE(nullptr, path);
        // The loaded animation remembers its file, so saving it again can store the reference once
        // more.
        EXPECT_EQ(fileName, path->getData());
        loaded->release();
        host->release();
    }
}

TEST_F(ElementAnimationTest, TextEncodingsWriteTheEnumerationsByName)
{
    // A host without an animation is enough, which also keeps the text free of further animation
    // entries.
    AnimationStateHost<float>* host = new AnimationStateHost<float>();
    host->m_state.setAnimationStatus(VEK_ANIMATION_STATUS_PLAY);
    host->m_state.setAnimationCycle(VEK_ANIMATION_CYCLE_PINGPONG);
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::string text = vek_test::savedText(host, encoding);
        EXPECT_NE(std::string::npos, text.find("PINGPONG"));
        // The capitals cannot be matched by the key "playBackwards", so this finds the status
        // value.
        EXPECT_NE(std::string::npos, text.find("PLAY"));
        // Each key once: the attribute pass adds none of them.
        for (const char* name : {"selectedAnimationAction", "animationTime", "animationStatus", "animationCycle",
                                 "playBackwards"}) {
            // The brackets or quotes belong to the searched text, so a key inside a longer word is
            // not counted.
            const std::string key = std::string(encoding) == "xml" ? "<" + std::string(name) + ">"
                                                                   : "\"" + std::string(name) + "\"";
            const size_t first = text.find(key);
            EXPECT_NE(std::string::npos, first) << key;
            // The second search starts one character after the first hit. Finding the key again
            // would mean that the attribute pass wrote it as well as the value pass.
            EXPECT_EQ(std::string::npos, text.find(key, first + 1)) << key;
        }
    }
    host->release();
}

// Files without the six keys read as a new state; the fields around them
// stay in place.
TEST_F(ElementAnimationTest, AbsentKeysReadAsDefaults)
{
    // Raw is not among the encodings tried here.
    for (const char* encoding : {"vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        AnimationStateHost<double>* host = new AnimationStateHost<double>();
        host->m_before = "b";
        host->m_after = 1;
        // Leaves the state out of the header, the attribute pass and the value pass alike, so the
        // saved data has just the host's two own fields.
        host->m_withoutState = 1;
        const std::string bytes = vek_test::savedText(host, encoding);
        AnimationStateHost<double>* loaded = vek_test::loadedAs<AnimationStateHost<double>>(bytes, encoding);
        ASSERT_NE(nullptr, loaded);
        EXPECT_EQ(std::string("b"), loaded->m_before.getData());
        // "after" follows the place where the state would have been, so its value shows that
        // looking for the absent keys did not use up or skip any data.
        EXPECT_EQ(1, loaded->m_after);
        EXPECT_EQ(nullptr, loaded->m_state.getAnimation());
        EXPECT_EQ(VEK_ANIMATION_STATUS_STOP, loaded->m_state.getAnimationStatus());
        EXPECT_EQ(VEK_ANIMATION_CYCLE_ONCE, loaded->m_state.getAnimationCycle());
        EXPECT_EQ(0.0, loaded->m_state.getAnimationTime());
        loaded->release();
        host->release();
    }
}

// Malformed texts fail the whole read, in the state's own fields and deep
// inside the animation; whatever was read of the animation is freed with the host.
TEST_F(ElementAnimationTest, MalformedTextsFailTheRead)
{
    // The first place where m_from occurs is replaced by m_to. The first two rows use unknown
    // enumeration names; the last two put "zz", which are no hexadecimal digits, in front of a
    // GUID.
    struct Case {
        const char* m_encoding;
        const char* m_from;
        const char* m_to;
    };
    const Case cases[] = {
        {"xml", "<animationCycle> PINGPONG", "<animationCycle> SPIN"},
        {"json", "\"animationStatus\":\"PAUSE\"", "\"animationStatus\":\"HALT\""},
        // The node's target GUID, deep inside the animation.
        {"xml", "<nodeRef guidRef=\"", "<nodeRef guidRef=\"zz"},
        {"json", "\"nodeRef\":{\"guidRef\":\"", "\"nodeRef\":{\"guidRef\":\"zz"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_to);
        AnimationStateHost<float>* host = new AnimationStateHost<float>();
        fillAnimationState(host->m_state);
        std::string text = vek_test::savedText(host, entry.m_encoding);
        // Released before the read, so that the count checked at the end concerns only what the
        // failed read had created.
        host->release();
        const size_t at = text.find(entry.m_from);
        // If the pattern were missing, the text would be read unchanged and the row would test
        // nothing, so the test stops and prints the text.
        ASSERT_NE(std::string::npos, at) << text;
        text.replace(at, std::string(entry.m_from).size(), entry.m_to);
        vek_test::LogCapture capture;
        EXPECT_EQ(nullptr, vek_test::loadedAs<AnimationStateHost<float>>(text, entry.m_encoding));
        // Where the error lies inside the animation, some of its objects may already exist. They
        // must be freed along with the host that is not returned.
        EXPECT_EQ(0, liveAnimationObjects());
    }
}

}  // namespace

namespace {

// A 3D element that counts the living ones.
template <typename T>
class CountedAnimationElement3D : public Element3D<T> {
public:
    // The count is a static member of a class template, so float and double elements are counted
    // separately.
    CountedAnimationElement3D() { ++s_alive; }
    ~CountedAnimationElement3D() override { --s_alive; }
    static int s_alive;
};

template <typename T>
int CountedAnimationElement3D<T>::s_alive = 0;

// A new child of p_parent (which then holds it alone) named p_name.
template <typename E>
E* addAnimationTreeChild(IElement* p_parent, E* p_child, const char* p_name)
{
    // Afterwards the parent holds the only reference, and the returned pointer lasts as long as
    // the parent keeps the child. E may be a plain Element or a 3D one; the tree below uses both.
    p_child->setName(String(p_name));
    p_parent->pushBack(p_child);
    p_child->release();
    return p_child;
}

// The destination tree: root with the 3D child "leg" (its 3D child "toe")
// and the plain element "flat".
template <typename T>
struct AnimationCopyTree {
    AnimationCopyTree()
    {
        // The tree owns root alone. The other three pointers are borrowed, and releasing root in
        // the destructor frees the elements they point to.
        m_root = new CountedAnimationElement3D<T>();
        m_root->setName(String("root"));
        m_leg = addAnimationTreeChild(m_root, new CountedAnimationElement3D<T>(), "leg");
        // A plain Element with a name the animation uses, so that a lookup by name alone would
        // wrongly bind it.
        m_flat = addAnimationTreeChild(m_root, new Element(), "flat");
        m_toe = addAnimationTreeChild(m_leg, new CountedAnimationElement3D<T>(), "toe");
    }
    ~AnimationCopyTree() { m_root->release(); }

    CountedAnimationElement3D<T>* m_root;
    CountedAnimationElement3D<T>* m_leg;
    Element* m_flat;
    CountedAnimationElement3D<T>* m_toe;
};

// A source 3D element (count 0) whose animation has Walk (1000, nodes
// naming leg, flat, nobody, toe and root, each with a stale target GUID)
// and Run (500).
template <typename T>
CountedAnimationElement3D<T>* makeAnimationSource(const GUID_t& p_staleGUID)
{
    CountedAnimationElement3D<T>* source = new CountedAnimationElement3D<T>();
    CountedAnimation<T>* animation = new CountedAnimation<T>();
    // Equal to the sum of the two actions, 1000 and 500.
    animation->setDuration(1500.0);
    CountedAnimationAction<T>* walk =
        makeTestAnimationAction<T>("Walk", 1000.0, {"leg", "flat", "nobody", "toe", "root"});
    // The 5 matches the number of names given above. The GUID set here belongs to no element, so
    // the copy has to replace or clear it in each node.
    for (uint32_t index = 0; index < 5; ++index) {
        dynamic_cast<IAnimationNode<T>*>(walk->getMutableNodes(0)->get(index))
            ->getMutableNodeRef()
            .setGUID(p_staleGUID);
    }
    addTestAnimationEntry<T>(animation, "Walk", walk);
    addTestAnimationEntry<T>(animation, "Run", makeTestAnimationAction<T>("Run", 500.0));
    source->setAnimation(animation);
    // The element is then the animation's only holder and frees it when it is released itself.
    animation->release();
    return source;
}

template <typename T>
void checkAnimationCopyFromElement3D()
{
    GUID_t stale{};
    stale.m_bytes[3] = 0x5a;
    {
        // The inner block ends the tree's life before the count of living elements is checked at
        // the end.
        AnimationCopyTree<T> tree;
        CountedAnimationElement3D<T>* source = makeAnimationSource<T>(stale);
        IElement3D<T>* destination = tree.m_root;
        // The root has no animation yet, so this stores just the name. The time is set after it
        // because a selection would put it back to 0.
        destination->selectAnimationAction(String("Jump"));
        destination->setAnimationTime(5.0);
        destination->setAnimationStatus(VEK_ANIMATION_STATUS_PLAY);

        ASSERT_EQ(1, vek_copyAnimationFromElement3D<T>(destination, source));
        IAnimation<T>* animation = destination->getAnimation();
        ASSERT_NE(nullptr, animation);
        // Made through the project table; the element is its only holder.
        EXPECT_NE(nullptr, dynamic_cast<CountedAnimation<T>*>(animation));
        EXPECT_EQ(0u, animation->getReferenceCount());
        // The destination had no animation, so this is the sum of the copied actions, 1000 plus
        // 500.
        EXPECT_EQ(1500.0, animation->getDuration());
        ASSERT_EQ(2u, animation->getActions()->getCount());
        IObject* walkEntry = animationEntryNamed<T>(animation, "Walk");
        IObject* runEntry = animationEntryNamed<T>(animation, "Run");
        // The entry must be a clone. If it were shared, binding its nodes below would change the
        // source too.
        EXPECT_NE(animationEntryNamed<T>(source->getAnimation(), "Walk"), walkEntry);
        IAnimationAction<T>* walk = dynamic_cast<IAnimationAction<T>*>(walkEntry);
        ASSERT_NE(nullptr, walk);
        ASSERT_EQ(5u, walk->getNodes()->getSize());

        // Only the 3D elements of the subtree are bound; the rest are cleared.
        const GUID_t zero{};
        struct Binding {
            const char* m_name;
            IElement* m_target;
        };
        // "toe" sits two levels below root, so the search goes deeper than direct children. "flat"
        // is found but is no 3D element, "nobody" does not exist, and "root" is the destination
        // itself, which is not part of what is searched.
        const Binding bindings[] = {
            {"leg", tree.m_leg}, {"flat", nullptr}, {"nobody", nullptr}, {"toe", tree.m_toe}, {"root", nullptr},
        };
        for (uint32_t index = 0; index < 5; ++index) {
            SCOPED_TRACE(bindings[index].m_name);
            IAnimationNode<T>* node = dynamic_cast<IAnimationNode<T>*>(walk->getNodes()->get(index));
            ASSERT_NE(nullptr, node);
            EXPECT_EQ(std::string(bindings[index].m_name), node->getNodeName().getData());
            IObject* target = bindings[index].m_target;
            EXPECT_EQ(target, node->getNodeRef().getObject());
            EXPECT_EQ(target != nullptr ? target->getGUID() : zero, node->getNodeRef().getGUID());
        }
        // The source keeps its own nodes as they were.
        IAnimationAction<T>* sourceWalk =
            dynamic_cast<IAnimationAction<T>*>(animationEntryNamed<T>(source->getAnimation(), "Walk"));
        for (uint32_t index = 0; index < 5; ++index) {
            IAnimationNode<T>* node = dynamic_cast<IAnimationNode<T>*>(sourceWalk->getNodes()->get(index));
            // The stale GUID is still there, so the cleaning and binding touched the clones and
            // not these nodes.
            EXPECT_EQ(stale, node->getNodeRef().getGUID());
            EXPECT_EQ(nullptr, node->getNodeRef().getObject());
        }
        EXPECT_EQ(1500.0, source->getAnimation()->getDuration());
        // The selection and playback state stay.
        EXPECT_EQ(std::string("Jump"), destination->getSelectedAnimationAction().getData());
        EXPECT_EQ(5.0, destination->getAnimationTime());
        EXPECT_EQ(VEK_ANIMATION_STATUS_PLAY, destination->getAnimationStatus());

        // Again: the present actions stay, the duration still grows.
        ASSERT_EQ(1, vek_copyAnimationFromElement3D<T>(destination, source));
        // The existing animation is added to, not replaced.
        EXPECT_EQ(animation, destination->getAnimation());
        // The durations are added without regard to whether an action was new: 1500 plus 1000 and
        // 500 gives 3000. The entries are the same objects as before, so bindings made earlier are
        // kept.
        EXPECT_EQ(3000.0, animation->getDuration());
        EXPECT_EQ(2u, animation->getActions()->getCount());
        EXPECT_EQ(walkEntry, animationEntryNamed<T>(animation, "Walk"));
        EXPECT_EQ(runEntry, animationEntryNamed<T>(animation, "Run"));

        // From itself: nothing added, the actions' durations added again.
        ASSERT_EQ(1, vek_copyAnimationFromElement3D<T>(destination, destination));
        EXPECT_EQ(4500.0, animation->getDuration());
        EXPECT_EQ(2u, animation->getActions()->getCount());
        source->release();
    }
    // The tree has been destroyed and the source released, so a remaining element would be held by
    // a reference that the copy took and never gave back.
    EXPECT_EQ(0, CountedAnimationElement3D<T>::s_alive);
}

TEST_F(ElementAnimationTest, CopyFromElement3DBindsNodesToTheSubtree)
{
    checkAnimationCopyFromElement3D<float>();
    checkAnimationCopyFromElement3D<double>();
}

TEST_F(ElementAnimationTest, CopyFromElement3DWithNothingToCopy)
{
    AnimationCopyTree<float> tree;
    // A null source is the one case here that reports 0. Having nothing to copy counts as success.
    EXPECT_EQ(0, vek_copyAnimationFromElement3D<float>(tree.m_root, nullptr));
    // A source without animation, then one whose animation has no actions.
    EXPECT_EQ(1, vek_copyAnimationFromElement3D<float>(tree.m_root, tree.m_leg));
    CountedAnimation<float>* bare = new CountedAnimation<float>();
    tree.m_leg->setAnimation(bare);
    bare->release();
    EXPECT_EQ(1, vek_copyAnimationFromElement3D<float>(tree.m_root, tree.m_leg));
    // The destination must not be given an empty animation when there was no action to put into
    // it.
    EXPECT_EQ(nullptr, tree.m_root->getAnimation());
}

// Null entries, entries that are no actions and actions of the other width
// are skipped with a warning each; the rest is copied.
TEST_F(ElementAnimationTest, CopyFromElement3DSkipsEntriesThatAreNoActions)
{
    AnimationCopyTree<float> tree;
    CountedAnimationElement3D<float>* source = new CountedAnimationElement3D<float>();
    CountedAnimation<float>* animation = giveTestAnimation(*source, makeAnimationForSelection<float>());
    // Five go in and two are expected to come out, so three warnings are checked below.
    ASSERT_EQ(5u, animation->getActions()->getCount());
    vek_test::LogCapture capture;
    EXPECT_EQ(1, vek_copyAnimationFromElement3D<float>(tree.m_root, source));
    IAnimation<float>* copied = tree.m_root->getAnimation();
    ASSERT_NE(nullptr, copied);
    EXPECT_EQ(2u, copied->getActions()->getCount());
    EXPECT_NE(nullptr, animationEntryNamed<float>(copied, "Walk"));
    EXPECT_NE(nullptr, animationEntryNamed<float>(copied, "Run"));
    // The sum of Walk and Run, 1000 and 500. The duration of 1 that the "Wide" action has is not
    // added, so a skipped entry has no effect on the total. This source never set a duration,
    // which shows that the value is built from the actions.
    EXPECT_EQ(1500.0, copied->getDuration());
    std::vector<std::string> warned;
    for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
        // Messages of other levels or modules are passed over, so that unrelated logging does not
        // change the count.
        if (line.m_level == LOG_LEVEL_WARN && line.m_module == "project") {
            warned.push_back(line.m_message);
        }
    }
    ASSERT_EQ(3u, warned.size());
    // Looks for the entry's name anywhere in a warning, whatever its order or wording. Together
    // with the count of 3 this means that no skipped entry went without a message.
    for (const char* name : {"Empty", "Node", "Wide"}) {
        bool named = false;
        for (const std::string& message : warned) {
            named = named || message.find(name) != std::string::npos;
        }
        EXPECT_TRUE(named) << name;
    }
    source->release();
}

}  // namespace
