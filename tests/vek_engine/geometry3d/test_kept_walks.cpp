// The transform pass with its walks kept between frames against the pass
// that walks the whole space every frame: the same records, poses and
// element state on a scene changed between frames, and the kept walks
// copied while nothing they read changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "vek_common/elements/vek_w_element_3d.h"
#include "vek_common/engine/vek_w_geometry_engine_3d.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_engine/animation/vek_test_engine_animation.h"
#include "vek_engine/geometry3d/vek_geometry_engine_3d.h"
#include "vek_engine/resources/vek_instance_walk_budget.h"
#include "vek_engine/resources/vek_test_engine_setup.h"
#include "vek_engine/geometry3d/vek_test_matrix_bits.h"

namespace test_kept_walks {

using namespace vek;
using namespace vek_test;

namespace {

const char* nameOf(const IElement* p_element)
{
    // Null becomes a dash, which lets a record without a parent or an instance still print a full
    // row. The const_cast is there because the records hold const pointers while getName is called
    // on a non-const element.
    return p_element != nullptr ? const_cast<IElement*>(p_element)->getName().getData() : "-";
}

// A wrapped room that logs what the walks ask it.
class LoggingRoom3D : public WElement3D<float> {
public:
    const Transform3D<float>& getTransform() override
    {
        // Logged first and then answered by the base class, so the room behaves as an ordinary
        // wrapped element while the order of the questions is kept.
        m_log += " transform";
        return WElement3D<float>::getTransform();
    }
    bool_t isHidden(bool_t p_raw) override
    {
        // Only the call is noted, not the value of p_raw, so the two kinds of question look the
        // same in the log.
        m_log += " hidden";
        return WElement3D<float>::isHidden(p_raw);
    }
    IAnimation<float>* getAnimation() override
    {
        m_log += " animation";
        return WElement3D<float>::getAnimation();
    }
    const String& getShortcutDepartureTargetName() const override
    {
        const_cast<LoggingRoom3D*>(this)->m_log += " shortcut";
        return WElement3D<float>::getShortcutDepartureTargetName();
    }
    std::string m_log;
};

// A wrapped engine that logs the relocations the walks ask it for: the
// template named (by the scene's names) and whether one was found.
class LoggingEngine3D : public WGeometryEngine3D {
public:
    IResource* relocateTemplateReference(ObjectGUIDReference* p_reference) override
    {
        // The base class answers first and the outcome goes into the log with the name: " shared"
        // for a template that was found, " shared(none)" for one that was not. The result is
        // passed on unchanged.
        IResource* found = WGeometryEngine3D::relocateTemplateReference(p_reference);
        const auto named = m_names.find(p_reference->getGUID());
        m_log += std::string(" ") + (named != m_names.end() ? named->second : "unknown") +
                 (found != nullptr ? "" : "(none)");
        return found;
    }
    // Filled once the scene is built, since the GUIDs come from its templates. Logging names keeps
    // GUID values out of the compared text; a GUID missing from the map is logged as unknown.
    std::map<GUID_t, std::string> m_names;
    std::string m_log;
};

// The scene: rooms of plain elements, shared and molded instances, a nested
// instance, a shortcut, an animated element and a looping hull.
struct KeptWalkScene {
    // Builds in an order that matters: each template must exist before an instance can be given
    // its GUID, so shared and other come before outer and the rooms.
    explicit KeptWalkScene(EngineFixture& p_fixture) : m_fixture(p_fixture)
    {
        IElement3D<float>* root = newElement3D("root");
        m_part = addChild3D(root, "part");
        m_part->setParentTransform(1);
        addChild3D(m_part, "leaf")->setParentTransform(1);
        addChild3D(root, "secret")->setHidden(1);
        m_shared = p_fixture.addTemplate(root);
        // Gives back the reference from newElement3D. The template keeps the tree alive from here
        // on, which is why m_part can still be changed by later cases.
        root->release();
        IElement3D<float>* other = newElement3D("otherRoot");
        addChild3D(other, "piece")->setParentTransform(1);
        m_other = p_fixture.addTemplate(other);
        other->release();
        IElement3D<float>* outer = newElement3D("outerRoot");
        // An instance inside a template: room E shows outer, and outer shows shared. A change to
        // shared must therefore reach room E through two levels.
        p_fixture.addInstance(outer, "nested", m_shared->getGUID())->setMoldedAspect(0);
        m_outer = p_fixture.addTemplate(outer);
        outer->release();

        m_roomA = room("roomA", 1);
        m_a1 = addChild3D(m_roomA, "a1");
        m_a1->setParentTransform(1);
        addChild3D(m_a1, "a11")->setParentTransform(1);
        m_a2 = addChild3D(m_roomA, "a2");
        addChild3D(m_a2, "a3")->setHidden(1);
        m_instA = p_fixture.addInstance(m_roomA, "instA", m_shared->getGUID());
        // Not molded, so the snapshot does not visit what this instance unfolds and sees it
        // through records and poses only. The instance in room B is molded and is visited element
        // by element.
        m_instA->setMoldedAspect(0);
        m_instA->setParentTransform(1);

        m_roomB = room("roomB", 2);
        m_b1 = addChild3D(m_roomB, "b1");
        m_b1->setParentTransform(1);
        p_fixture.addInstance(m_roomB, "instB", m_other->getGUID())->setMoldedAspect(1);

        IElement3D<float>* roomC = room("roomC", 3);
        roomC->setShortcutArrivalKeyword(String("arrival"));
        m_c1 = addChild3D(roomC, "c1");
        addChild3D(addChild3D(roomC, "c2"), "c21")->setParentTransform(1);
        // The departure names room C's own keyword and c2 in it. While it is set, room C's walk is
        // not expected to be copied; a later case empties both names, after which it can be.
        m_c1->setShortcutDeparture(String("arrival"), String("c2"), 0);

        IElement3D<float>* roomD = room("roomD", 4);
        IElement3D<float>* mover = addChild3D(roomD, "mover");
        IAnimationAction<float>* action = addAnimationAction<float>(mover, "ramp", 1000);
        IAnimationNode<float>* node = addAnimationNode(action, mover->getGUID());
        setKeys(node->getMutablePositionKeys(),
                {std::pair{0.0, Vector3<float>(0, 0, 0)}, {1000.0, Vector3<float>(1000, 0, 0)}});
        mover->setAnimationStatus(VEK_ANIMATION_STATUS_PLAY);
        // Looping keeps the mover going for the whole list of frames, so room D remains a room
        // that changes on frames where nothing else does.
        mover->setAnimationCycle(VEK_ANIMATION_CYCLE_LOOP);

        m_roomE = room("roomE", 5);
        p_fixture.addInstance(m_roomE, "instE", m_outer->getGUID())->setMoldedAspect(0);

        m_wrapped = new LoggingRoom3D();
        m_wrapped->initObjectInterface();
        m_wrapped->setName(String("wrapped"));
        // Hung into the space like the other rooms, and last, so it follows them in the space's
        // child list. Nothing here releases m_wrapped afterwards.
        adopt(p_fixture.space(), static_cast<IElement3D<float>*>(m_wrapped));
        addChild3D(m_wrapped, "w1")->setParentTransform(1);
    }

    // Each room gets a place and a turn of its own, for example (5, 0, -5) and 75 about y for room
    // E, so a walk copied from another room would show in the matrix bits.
    IElement3D<float>* room(const char* p_name, float p_x)
    {
        IElement3D<float>* element = addChild3D(m_fixture.space(), p_name);
        Transform3D<float> transform;
        transform.position = Vector3<float>(p_x, 0, -p_x);
        transform.rotation = Vector3<float>(0, 15 * p_x, 0);
        element->setTransform(transform);
        return element;
    }

    // Kept by reference because later cases add rooms and instances through it. The fixture must
    // therefore outlive the scene, and both tests declare it first.
    EngineFixture& m_fixture;
    ITemplate3D<float>* m_shared;
    ITemplate3D<float>* m_other;
    ITemplate3D<float>* m_outer;
    IElement3D<float>* m_part;
    IElement3D<float>* m_roomA;
    IElement3D<float>* m_a1;
    IElement3D<float>* m_a2;
    IInstanceElement3D<float>* m_instA;
    IElement3D<float>* m_roomB;
    IElement3D<float>* m_b1;
    IElement3D<float>* m_c1;
    IElement3D<float>* m_roomE;
    LoggingRoom3D* m_wrapped;
    // The members from here on are null until a case fills them, and later cases write through
    // them. The order of the list has to keep each fetch ahead of its use.
    Transform3D<float>* m_handedOut = nullptr;
    Matrix4x4<float>* m_handedOutWorld = nullptr;
    bool_t* m_handedOutFlag = nullptr;
    ObjectGUIDReference* m_handedOutReference = nullptr;
    IElement3D<float>* m_roomF = nullptr;
    IElement3D<float>* m_newPart = nullptr;
};

// Every record (kind, element, parent, instance, the pose's place in the
// scene's list, flags, rectangle and matrix bits), every pose (its entries
// by element name) and the run-time state of every element below the space.
std::string frameSnapshot(EngineFixture& p_fixture)
{
    const UnfoldedScene3DData<float>& data = p_fixture.data();
    // The poses' addresses in list order. Records point at poses, and an address would differ from
    // run to run, so a record prints its pose's position in this list instead.
    std::vector<const InstancePose3D<float>*> poses;
    for (const InstancePose3D<float>& pose : data.m_instancePoses) {
        poses.push_back(&pose);
    }
    std::string snapshot;
    auto* records = const_cast<Array<UnfoldedElement3DMetadata<float>>&>(data.m_elements).getData();
    for (size_t index = 0; index < data.m_elements.getSize(); ++index) {
        const UnfoldedElement3DMetadata<float>& entry = records[index];
        const auto pose = std::find(poses.begin(), poses.end(), entry.m_pose);
        snapshot += "\n" + std::to_string(entry.m_kind) + " " + nameOf(entry.m_element) + " parent " +
                    nameOf(entry.m_parent) + " instance " + nameOf(entry.m_instance) + " pose " +
                    (entry.m_pose != nullptr ? std::to_string(pose - poses.begin()) : "-") + " visible " +
                    std::to_string(entry.m_visible) + " clear " + std::to_string(entry.m_clearDepthBuffer) +
                    " rect " + std::to_string(entry.m_clearDepthRect.x) + " " +
                    std::to_string(entry.m_clearDepthRect.width) + bitsOf(entry.m_matrix);
    }
    for (const InstancePose3D<float>* pose : poses) {
        std::vector<std::string> entries;
        auto& matrices = const_cast<InstancePose3D<float>*>(pose)->m_matrices;
        for (auto it = matrices.begin(); it != matrices.end(); ++it) {
            entries.push_back(std::string(nameOf(it->m_first)) + bitsOf(it->m_second));
        }
        // The entries are keyed by element, and the order in which the container yields them could
        // depend on addresses. Sorting the finished strings makes the text depend on names and
        // matrices alone.
        std::sort(entries.begin(), entries.end());
        snapshot += "\npose";
        for (const std::string& entry : entries) {
            snapshot += " | " + entry;
        }
    }
    // A std::function and not a plain lambda, because the body has to call itself by name.
    std::function<void(IElement*)> visit = [&](IElement* p_element) {
        IElement3D<float>* element = dynamic_cast<IElement3D<float>*>(p_element);
        if (element == nullptr) {
            return;
        }
        ElementReserved* reserved = element->getElementReserved();
        Element3DReserved<float>* reserved3D = element->getElement3DReserved();
        snapshot += std::string("\nstate ") + nameOf(element) + " " + std::to_string(reserved->isEffectiveHiddenApplied()) +
                    std::to_string(reserved->isEffectivelyVisible()) + std::to_string(reserved->hasEffectiveCollision()) +
                    std::to_string(reserved->isEffectivelyEnabled()) + std::to_string(reserved->getEffectiveHLoop()) +
                    std::to_string(reserved->getEffectiveVLoop()) +
                    std::to_string(reserved3D->isInheritedClearDepthBuffer()) +
                    std::to_string(element->getUpdateFlag()) + bitsOf(reserved3D->getWorldMatrix());
        // Cleared after being printed, so that the next snapshot tells whether the next frame set
        // it again. Taking a snapshot thus changes the scene, in the same way for each of the
        // compared runs.
        element->setUpdateFlag(0);
        IListOfObjects* children = element->getNodes();
        for (IListOfObjects::iterator it = children != nullptr ? children->begin() : IListOfObjects::iterator();
             children != nullptr && it != children->end(); ++it) {
            visit(dynamic_cast<IElement*>(*it));
        }
        // What a molded instance unfolds is not reached through its child list, so it is visited
        // separately. The aspect is null as long as nothing has been unfolded.
        if (IInstanceElement3D<float>* instance = dynamic_cast<IInstanceElement3D<float>*>(element)) {
            if (instance->isMoldedAspect() && instance->getUnfoldedAspect() != nullptr) {
                visit(instance->getUnfoldedAspect());
            }
        }
    };
    visit(p_fixture.space());
    return snapshot;
}

using SceneChange = std::function<void(KeptWalkScene&)>;

}  // namespace

// Both ways over the same frames: each change, then a frame; quiet frames
// between the changes let the kept walks be copied.
TEST(KeptWalksTest, KeptWalksMakeTheSameFrames)
{
    EngineSetup setup;
    const SceneChange quiet = [](KeptWalkScene&) {};
    // Each case is one frame on the scene as the cases before left it. A quiet frame after a
    // change shows whether the kept walks go back to copying without dragging the old state along.
    // The names end up in the snapshots, and one of them is looked up by its text further down.
    const std::vector<std::pair<const char*, SceneChange>> changes = {
        {"first", quiet},
        {"second", quiet},
        {"quiet", quiet},
        {"moved", [](KeptWalkScene& p_scene) { p_scene.m_a1->getMutableTransform().position.x = 3; }},
        {"quiet", quiet},
        {"set", [](KeptWalkScene& p_scene) {
             // Copied, altered and set again, which goes through the setter. The earlier case
             // wrote through the mutable transform instead, so both ways of changing a transform
             // are covered.
             Transform3D<float> transform = p_scene.m_b1->getTransform();
             transform.scale = Vector3<float>(2, 2, 2);
             p_scene.m_b1->setTransform(transform);
         }},
        {"quiet", quiet},
        {"hidden", [](KeptWalkScene& p_scene) { p_scene.m_a2->setHidden(1); }},
        {"quiet", quiet},
        {"shown", [](KeptWalkScene& p_scene) { p_scene.m_a2->setHidden(0); }},
        {"invisible", [](KeptWalkScene& p_scene) { p_scene.m_a1->setVisible(0); }},
        {"looping", [](KeptWalkScene& p_scene) { p_scene.m_a1->setHLoop(1); }},
        {"quiet", quiet},
        {"handed out", [](KeptWalkScene& p_scene) { p_scene.m_handedOut = &p_scene.m_b1->getMutableTransform(); }},
        {"quiet", quiet},
        {"written later", [](KeptWalkScene& p_scene) { p_scene.m_handedOut->position.z = 7; }},
        {"quiet", quiet},
        {"world matrix handed out",
         [](KeptWalkScene& p_scene) {
             p_scene.m_handedOutWorld = &p_scene.m_b1->getElement3DReserved()->getMutableWorldMatrix();
         }},
        {"quiet", quiet},
        {"world matrix written later", [](KeptWalkScene& p_scene) { p_scene.m_handedOutWorld->v[12] = 99; }},
        {"quiet", quiet},
        {"flag handed out",
         [](KeptWalkScene& p_scene) {
             VariableReference* reference = p_scene.m_a2->getVariableReferenceByPath(String("visible"));
             ASSERT_NE(nullptr, reference);
             // The flag is later set to 0 through this pointer. No later case makes a2 visible
             // again, so it stays invisible for the rest of the list.
             p_scene.m_handedOutFlag = static_cast<bool_t*>(reference->getValuePointer());
             delete reference;
         }},
        {"quiet", quiet},
        {"flag written later", [](KeptWalkScene& p_scene) { *p_scene.m_handedOutFlag = 0; }},
        {"quiet", quiet},
        {"hiding applied", [](KeptWalkScene& p_scene) { p_scene.m_roomB->getElementReserved()->setHiddenApplied(1); }},
        {"quiet", quiet},
        {"quiet", quiet},
        {"hiding lifted", [](KeptWalkScene& p_scene) { p_scene.m_roomB->getElementReserved()->setHiddenApplied(0); }},
        {"quiet", quiet},
        {"template moved", [](KeptWalkScene& p_scene) { p_scene.m_part->setTransform(Transform3D<float>()); }},
        {"quiet", quiet},
        {"template changed",
         [](KeptWalkScene& p_scene) {
             ObjectGUIDReference reference;
             // From here instA shows the template other in place of shared, until its reference is
             // written again further down.
             reference.setGUID(p_scene.m_other->getGUID());
             p_scene.m_instA->setReference(reference);
         }},
        {"quiet", quiet},
        {"template child added", [](KeptWalkScene& p_scene) { addChild3D(p_scene.m_part, "late"); }},
        {"quiet", quiet},
        {"shortcut changed", [](KeptWalkScene& p_scene) { p_scene.m_c1->setShortcutDeparture(String(), String(), 0); }},
        {"quiet", quiet},
        {"removed",
         [](KeptWalkScene& p_scene) {
             // No reference is taken first, so a1 may be gone after this and no later case may use
             // m_a1.
             EXPECT_TRUE(p_scene.m_roomA->remove(p_scene.m_a1));
         }},
        {"quiet", quiet},
        {"re-parented",
         [](KeptWalkScene& p_scene) {
             // Holds b1 between leaving room B and entering room A. Both rooms change in the same
             // frame, which touches two kept walks at once.
             p_scene.m_b1->addRef();
             EXPECT_TRUE(p_scene.m_roomB->remove(p_scene.m_b1));
             EXPECT_TRUE(p_scene.m_roomA->pushBack(p_scene.m_b1));
             p_scene.m_b1->release();
         }},
        {"quiet", quiet},
        {"draw order", [](KeptWalkScene& p_scene) { p_scene.m_a2->setDrawOrderFront(5); }},
        {"quiet", quiet},
        {"room hidden", [](KeptWalkScene& p_scene) { p_scene.m_roomE->setHidden(1); }},
        {"quiet", quiet},
        {"room shown", [](KeptWalkScene& p_scene) { p_scene.m_roomE->setHidden(0); }},
        {"room removed",
         [](KeptWalkScene& p_scene) {
             // Room B goes for good. The cases after this one must not use m_roomB.
             EXPECT_TRUE(p_scene.m_fixture.space()->remove(p_scene.m_roomB));
         }},
        {"room added", [](KeptWalkScene& p_scene) { p_scene.m_roomF = p_scene.room("roomF", 6); }},
        {"quiet", quiet},
        {"instance hidden", [](KeptWalkScene& p_scene) { p_scene.m_instA->setHidden(1); }},
        {"quiet", quiet},
        {"instance shown", [](KeptWalkScene& p_scene) { p_scene.m_instA->setHidden(0); }},
        {"quiet", quiet},
        {"template marked changed", [](KeptWalkScene& p_scene) { p_scene.m_other->setChanged(1); }},
        {"quiet", quiet},
        {"nested template's content replaced",
         [](KeptWalkScene& p_scene) {
             IElement3D<float>* root = newElement3D("newRoot");
             p_scene.m_newPart = addChild3D(root, "newPart");
             p_scene.m_newPart->setParentTransform(1);
             // instA shows other at this point, so of the instances placed at the start only the
             // one in room E still reaches shared, by way of outer. The old content is replaced
             // here, and later cases use m_newPart, not m_part.
             p_scene.m_shared->setContent(root);
             root->release();
         }},
        {"quiet", quiet},
        {"reference handed out",
         [](KeptWalkScene& p_scene) { p_scene.m_handedOutReference = &p_scene.m_instA->getMutableReference(); }},
        {"quiet", quiet},
        {"reference written later",
         [](KeptWalkScene& p_scene) {
             // Written in place through the pointer fetched two frames before, without
             // setReference. instA now shows outer, so it holds a nested instance as well.
             p_scene.m_handedOutReference->clear();
             p_scene.m_handedOutReference->setGUID(p_scene.m_outer->getGUID());
         }},
        {"quiet", quiet},
        {"instance added",
         [](KeptWalkScene& p_scene) {
             p_scene.m_fixture.addInstance(p_scene.m_roomF, "instF", p_scene.m_shared->getGUID())->setMoldedAspect(0);
         }},
        {"quiet", quiet},
        {"instance re-parented",
         [](KeptWalkScene& p_scene) {
             // The instance moves from room A's own list to a2, which lies in the same room: the
             // room's set of elements stays as it was while its structure changes.
             p_scene.m_instA->addRef();
             EXPECT_TRUE(p_scene.m_roomA->remove(p_scene.m_instA));
             EXPECT_TRUE(p_scene.m_a2->pushBack(p_scene.m_instA));
             p_scene.m_instA->release();
         }},
        {"quiet", quiet},
        {"unknown template",
         [](KeptWalkScene& p_scene) {
             ObjectGUIDReference reference;
             // This GUID belongs to a room and not to one of the three templates, so a relocation
             // asked with it is logged as unknown.
             reference.setGUID(p_scene.m_roomA->getGUID());
             p_scene.m_instA->setReference(reference);
         }},
        {"quiet", quiet},
        {"hidden flag handed out",
         [](KeptWalkScene& p_scene) {
             VariableReference* reference = p_scene.m_a2->getVariableReferenceByPath(String("hidden"));
             ASSERT_NE(nullptr, reference);
             // Takes the place of the pointer to a2's visible flag. The two later writes through
             // it, first 1 and then 0, hide a2 and show it again.
             p_scene.m_handedOutFlag = static_cast<bool_t*>(reference->getValuePointer());
             delete reference;
         }},
        {"quiet", quiet},
        {"hidden flag written later", [](KeptWalkScene& p_scene) { *p_scene.m_handedOutFlag = 1; }},
        {"quiet", quiet},
        {"hidden flag cleared later", [](KeptWalkScene& p_scene) { *p_scene.m_handedOutFlag = 0; }},
        {"quiet", quiet},
        {"template discarded", [](KeptWalkScene& p_scene) { p_scene.m_outer->setFlagged(); }},
        {"quiet", quiet},
        {"room added and removed",
         [](KeptWalkScene& p_scene) {
             IElement3D<float>* passing = p_scene.room("passing", 7);
             p_scene.m_fixture.addInstance(passing, "instP", p_scene.m_shared->getGUID());
             // Three frames, because a walk is done twice before it is copied. The passing room
             // can thus reach the copied state before it is removed, and the frame that follows
             // must carry no trace of it. Its questions and relocations stay in the logs until
             // that frame's snapshot.
             ASSERT_TRUE(p_scene.m_fixture.frame(0.1));
             ASSERT_TRUE(p_scene.m_fixture.frame(0.1));
             ASSERT_TRUE(p_scene.m_fixture.frame(0.1));
             EXPECT_TRUE(p_scene.m_fixture.space()->remove(passing));
         }},
        {"quiet", quiet},
        {"scene data cleared",
         [](KeptWalkScene& p_scene) { p_scene.m_fixture.m_scene->getScene3DReserved()->clearUnfoldedData(); }},
        {"quiet", quiet},
        {"quiet", quiet},
        {"moved on", [](KeptWalkScene& p_scene) { p_scene.m_a2->getMutableTransform().position.y = 1; }},
        {"moved on", [](KeptWalkScene& p_scene) { p_scene.m_a2->getMutableTransform().position.y = 2; }},
        {"moved by a setter", [](KeptWalkScene& p_scene) { p_scene.m_roomA->setTransform(Transform3D<float>()); }},
        {"parent transform dropped", [](KeptWalkScene& p_scene) { p_scene.m_a2->setParentTransform(0); }},
        {"quiet", quiet},
        {"child added", [](KeptWalkScene& p_scene) { addChild3D(p_scene.m_a2, "late2")->setParentTransform(1); }},
        {"quiet", quiet},
        {"child hidden", [](KeptWalkScene& p_scene) { p_scene.m_a2->setHidden(1); }},
        {"quiet", quiet},
        {"child shown and moved",
         [](KeptWalkScene& p_scene) {
             // Two changes before one frame: a2 comes back into the walk already moved, so its old
             // matrix must not reappear.
             p_scene.m_a2->setHidden(0);
             p_scene.m_a2->getMutableTransform().position.x = -4;
         }},
        {"quiet", quiet},
        {"collision and enabling off",
         [](KeptWalkScene& p_scene) {
             // Switched off at two depths, on the room and on a2 inside it. The state lines print
             // the effective flags of every element, so what is inherited below them is compared
             // too.
             p_scene.m_roomA->setCollision(0);
             p_scene.m_a2->setEnabled(0);
         }},
        {"quiet", quiet},
        {"template element moved", [](KeptWalkScene& p_scene) { p_scene.m_newPart->getMutableTransform().position.z = 3; }},
        {"template element hidden", [](KeptWalkScene& p_scene) { p_scene.m_newPart->setVisible(0); }},
        {"quiet", quiet},
        {"room moved with its instance", [](KeptWalkScene& p_scene) { p_scene.m_roomF->getMutableTransform().position.z = 3; }},
        {"quiet", quiet},
        {"quiet", quiet},
        {"animation added",
         [](KeptWalkScene& p_scene) {
             // Gives room A, until now a room that could be kept, an animation that starts playing
             // late in the list.
             IAnimationAction<float>* action = addAnimationAction<float>(p_scene.m_a2, "late", 1000);
             IAnimationNode<float>* node = addAnimationNode(action, p_scene.m_a2->getGUID());
             setKeys(node->getMutablePositionKeys(),
                     {std::pair{0.0, Vector3<float>(0, 0, 0)}, {1000.0, Vector3<float>(0, 1000, 0)}});
             p_scene.m_a2->setAnimationStatus(VEK_ANIMATION_STATUS_PLAY);
         }},
        {"quiet", quiet},
        {"effective state written from outside",
         [](KeptWalkScene& p_scene) { p_scene.m_roomF->getElementReserved()->setEffectivelyVisible(0); }},
        {"quiet", quiet},
    };
    // Not kept; kept with every walk done again through the elements; kept
    // with walks done again over their arrays and relinking walks whose
    // course stays done from their recordings.
    std::vector<std::string> snapshots[3];
    // One count per frame for each way, so the copying can be checked frame by frame and not only
    // as a sum.
    std::vector<size_t> copied[3];
    std::vector<size_t> replayed;
    size_t arrayed = 0;
    size_t coursed = 0;
    for (int keep = 0; keep < 3; ++keep) {
        EngineFixture fixture;
        // The walks' relocations go through a wrapping engine that logs them.
        LoggingEngine3D* wrapper = new LoggingEngine3D();
        // The wrapper is given the handler and the scene before it takes the old engine's place.
        // The old engine is released here, and the wrapper passes into the fixture's hands.
        wrapper->initObjectInterface();
        wrapper->setResourcesHandler(fixture.m_handler);
        wrapper->setCurrentScene(fixture.m_scene);
        fixture.m_engine->release();
        fixture.m_engine = wrapper;
        // The switches and counters belong to the wrapped GeometryEngine3D, so the test reaches
        // through the wrapper for them. Frames still run through the fixture and with it the
        // wrapper.
        GeometryEngine3D* engine = dynamic_cast<GeometryEngine3D*>(wrapper->m_interfaceGeometryEngine3D);
        ASSERT_NE(nullptr, engine);
        // Set before the scene exists and before the first frame, so a run uses one way from start
        // to end.
        engine->m_keepWalks = keep > 0;
        engine->m_keepWalkArrays = keep == 2;
        KeptWalkScene scene(fixture);
        wrapper->m_names = {{scene.m_shared->getGUID(), "shared"},
                            {scene.m_other->getGUID(), "other"},
                            {scene.m_outer->getGUID(), "outer"}};
        for (const auto& change : changes) {
            change.second(scene);
            ASSERT_TRUE(fixture.frame(0.1));
            // The snapshot includes what the wrapped room was asked and which relocations the
            // engine was asked for, in order. Keeping walks may therefore not drop, add or reorder
            // these calls, even where the resulting records would be equal.
            snapshots[keep].push_back(std::string(change.first) + frameSnapshot(fixture) + "\nwrapped asked" +
                                      scene.m_wrapped->m_log + "\nrelocated" + wrapper->m_log);
            scene.m_wrapped->m_log.clear();
            wrapper->m_log.clear();
            copied[keep].push_back(engine->m_copiedWalks);
            if (keep == 1) {
                // Recorded only for the way that works through the elements. The way without
                // keeping must replay nothing, and the array way is judged by its own two sums
                // below.
                replayed.push_back(engine->m_replayedRelinks);
            } else if (keep == 0) {
                EXPECT_EQ(0u, engine->m_replayedRelinks);
            }
            if (keep == 2) {
                arrayed += engine->m_arrayedWalks;
                coursed += engine->m_coursedRelinks;
            } else {
                EXPECT_EQ(0u, engine->m_arrayedWalks);
                EXPECT_EQ(0u, engine->m_coursedRelinks);
            }
        }
        // The records' references go back with the scene's clearing.
        const uint32_t held = scene.m_a2->getReferenceCount();
        fixture.m_scene->getScene3DReserved()->clearUnfoldedData();
        snapshots[keep].push_back("cleared " + std::to_string(held - scene.m_a2->getReferenceCount()));
    }
    for (int keep = 1; keep < 3; ++keep) {
        // Checked first, since the loop indexes both lists by the length of the plain one.
        ASSERT_EQ(snapshots[0].size(), snapshots[keep].size());
        for (size_t index = 0; index < snapshots[0].size(); ++index) {
            EXPECT_EQ(snapshots[0][index], snapshots[keep][index]) << keep << " " << index;
        }
    }
    // Walked twice before a walk is copied; then rooms A, B and E (C has a
    // shortcut, D an animation, the wrapped room raises no signals). After the scene data's clearing A, C (its
    // shortcut gone), E and the new F. The arrays copy the same walks.
    EXPECT_EQ(std::vector<size_t>(copied[1].size(), 0), copied[0]);
    EXPECT_EQ((std::vector<size_t>{0, 0, 3}), std::vector<size_t>(copied[1].begin(), copied[1].begin() + 3));
    // Finds the case by its name, so renaming it has to be done here too. If it is not found the
    // index equals the size of the list, and the check below stops the test.
    const size_t cleared = static_cast<size_t>(
        std::find_if(changes.begin(), changes.end(),
                     [](const auto& p_change) { return std::string(p_change.first) == "scene data cleared"; }) -
        changes.begin());
    ASSERT_LT(cleared + 2, copied[1].size());
    // The clearing starts the count anew: that frame and the next are walked, and the second quiet
    // frame, two further on, is the first that copies.
    EXPECT_EQ(4u, copied[1][cleared + 2]);
    EXPECT_EQ(copied[1], copied[2]);
    // These two sums guard against a silent pass: equal frames would prove nothing about the
    // arrays and courses if neither had been used.
    EXPECT_GT(arrayed, 0u);
    EXPECT_GT(coursed, 0u);
    // The relinking walks of rooms A, B and E are done from their
    // recordings from the third frame on (C has a shortcut, D's animation
    // sets its mover's transform each frame, the wrapped room raises no
    // signals); after the scene data's clearing A, C, E and F.
    EXPECT_EQ((std::vector<size_t>{0, 0, 3}), std::vector<size_t>(replayed.begin(), replayed.begin() + 3));
    EXPECT_EQ(4u, replayed[cleared + 2]);
}

// With room for every instance walk (rooms A and E take 4 and 6 template
// elements), then under budgets that run out in room A, in room E or just
// there: the same frames both ways, the limit changed between frames.
TEST(KeptWalksTest, InstanceBudgetsMakeTheSameFrames)
{
    EngineSetup setup;
    // Both rooms together need 4 + 6 = 10. So 12 and 11 leave some over, 10 is the exact sum, 4 is
    // room A's share alone, 3 falls short inside room A, and 5 leaves one element for room E.
    // Repeated limits let a frame meet walks made under the same budget, and changed ones meet
    // walks made under another. The last entry returns to ample room.
    const std::vector<uint32_t> limits = {65536, 65536, 65536, 12, 12, 4, 4, 10, 10, 11, 11, 11, 3, 5, 65536};
    std::vector<std::string> snapshots[2];
    for (int keep = 0; keep < 2; ++keep) {
        EngineFixture fixture;
        // No wrapper here, so the fixture's own engine is cast directly and its switches are at
        // hand.
        GeometryEngine3D* engine = dynamic_cast<GeometryEngine3D*>(fixture.m_engine);
        ASSERT_NE(nullptr, engine);
        engine->m_keepWalks = keep;
        KeptWalkScene scene(fixture);
        for (uint32_t limit : limits) {
            // Has to be a named object: it lives to the end of the loop's body and so covers the
            // frame, whereas a temporary would be gone before the frame ran.
            InstanceWalkLimit walkLimit(limit);
            ASSERT_TRUE(fixture.frame(0.1));
            snapshots[keep].push_back(std::to_string(limit) + frameSnapshot(fixture));
        }
    }
    // Stops before the element-wise comparison, which takes its length from the run without
    // keeping.
    ASSERT_EQ(snapshots[0].size(), snapshots[1].size());
    for (size_t index = 0; index < snapshots[0].size(); ++index) {
        EXPECT_EQ(snapshots[0][index], snapshots[1][index]) << index;
    }
    // The budgets cut the walks short.
    EXPECT_NE(snapshots[0][0], snapshots[0][5]);
}

}  // namespace test_kept_walks
