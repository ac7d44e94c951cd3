/*
 * Adds the 2D layout level to an element, for float and double: layout inputs, four sibling links,
 * the animation state and the solved results that engines write through the private part. Setters
 * of layout inputs raise the walk signals; mutable getters and path references instead hand a
 * member out, and getHandedOutWalkState reports the bytes that may since change unannounced. Part
 * of the run-time state can be lent to a block owned by the caller. Accessors then work on that
 * block until takeBackRunTimeState copies the values home, so the block must outlive the loan.
 */
#include "vek_project/elements/vek_element_2d.h"

#include <cstring>

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/typeinfo/vek_type_codes.h"
#include "vek_project/elements/vek_element_level_members.h"

namespace vek {

// The 2D element's private part: the layout results the engines write, and
// the steps of the 2D class level.
template <typename T>
class Element2DPrivatePart final : public AggregatedTreeNodeClassPart<Element2D<T>, Element2DReserved<T>> {
public:
    using AggregatedTreeNodeClassPart<Element2D<T>, Element2DReserved<T>>::AggregatedTreeNodeClassPart;

#define VEK_ELEMENT_2D_PART_MEMBER(p_type, p_name, p_member)                        \
    const p_type& get##p_name() override { return this->m_object->p_member; }       \
    p_type& getMutable##p_name() override { return this->m_object->p_member; }      \
    void set##p_name(const p_type& p_value) override { this->m_object->p_member = p_value; }
    // The content rectangle is neither lent nor watched: writing it or handing it out raises no
    // signal. getVariableReferenceByPath treats it the same way by leaving index 10 out of its
    // raise.
    VEK_ELEMENT_2D_PART_MEMBER(Rect<T>, ContentRect, m_contentRect)
#undef VEK_ELEMENT_2D_PART_MEMBER

    // The run-time state, in the lent state while it is lent: a reference
    // handed out is to the member (synced first), a mutable one once the
    // state is taken back.
#define VEK_ELEMENT_2D_RUN_TIME_MEMBER(p_type, p_name, p_member)                    \
    const p_type& get##p_name() override                                            \
    {                                                                               \
        Element2D<T>* object = this->m_object;                                      \
        if (object->m_lentState != nullptr) {                                       \
            object->p_member = object->m_lentState->p_member;                       \
        }                                                                           \
        return object->p_member;                                                    \
    }                                                                               \
    p_type& getMutable##p_name() override                                           \
    {                                                                               \
        this->m_object->takeBackRunTimeState();                                     \
        return this->m_object->p_member;                                            \
    }                                                                               \
    void set##p_name(const p_type& p_value) override                                \
    {                                                                               \
        Element2D<T>* object = this->m_object;                                      \
        (object->m_lentState != nullptr ? object->m_lentState->p_member : object->p_member) = p_value; \
    }
    VEK_ELEMENT_2D_RUN_TIME_MEMBER(Rect<T>, ChildrenContentRect, m_childrenContentRect)
    VEK_ELEMENT_2D_RUN_TIME_MEMBER(T, SolvedDisplayScaling, m_solvedDisplayScaling)
#undef VEK_ELEMENT_2D_RUN_TIME_MEMBER

    // The results a later pass may leave as they are: a change or a
    // reference handed out raises the walk signals.
#define VEK_ELEMENT_2D_SOLVED_MEMBER(p_type, p_name, p_member)                      \
    const p_type& get##p_name() override { return this->m_object->p_member; }       \
    p_type& getMutable##p_name() override                                           \
    {                                                                               \
        this->m_object->handOutSolved();                                            \
        return this->m_object->p_member;                                            \
    }                                                                               \
    void set##p_name(const p_type& p_value) override                                \
    {                                                                               \
        p_type& member = this->m_object->p_member;                                  \
        if (std::memcmp(&member, &p_value, sizeof(p_type)) != 0) {                  \
            this->m_object->raiseWalkChangeSignals();                               \
        }                                                                           \
        member = p_value;                                                           \
    }
    VEK_ELEMENT_2D_SOLVED_MEMBER(Matrix3x3<T>, SolvedMatrix, m_solvedMatrix)
    VEK_ELEMENT_2D_SOLVED_MEMBER(Rect<T>, SolvedParentRect, m_solvedParentRect)
    VEK_ELEMENT_2D_SOLVED_MEMBER(Rect<T>, SolvedRect, m_solvedRect)
    VEK_ELEMENT_2D_SOLVED_MEMBER(Vector2<T>, SolvedOrigin, m_solvedOrigin)
    VEK_ELEMENT_2D_SOLVED_MEMBER(Rect<T>, ResourceRect, m_resourceRect)
    VEK_ELEMENT_2D_SOLVED_MEMBER(Matrix3x3<T>, SolvedRenderMatrix, m_solvedRenderMatrix)
#undef VEK_ELEMENT_2D_SOLVED_MEMBER

    ObjectGUIDReference& getLayoutLink(uint32_t p_index) override
    {
        // The order is the index contract with callers: 0 and 1 are the previous links, horizontal
        // then vertical, and 2 and 3 the next links in the same order.
        Element2D<T>* object = this->m_object;
        ObjectGUIDReference* links[4] = {&object->m_hConstraintPrev, &object->m_vConstraintPrev,
                                         &object->m_hConstraintNext, &object->m_vConstraintNext};
        // An index outside 0 to 3 falls back to the first link, so 7 answers the horizontal
        // previous one. The reference is writable, yet nothing is raised or marked as handed out
        // here.
        return *links[p_index < 4 ? p_index : 0];
    }
    IElement2D<T>* getPreviousElement() override
    {
        // While the state is lent the member is only an old copy, so the lent block has to be
        // asked.
        Element2D<T>* object = this->m_object;
        return object->m_lentState != nullptr ? object->m_lentState->m_previousElement : object->m_previousElement;
    }
    void setPreviousElement(IElement2D<T>* p_element) override
    {
        // Writes to whichever place currently holds the state. No reference is taken and none is
        // released for the old pointer, so whoever sets it must see that the element pointed to
        // lives long enough.
        Element2D<T>* object = this->m_object;
        (object->m_lentState != nullptr ? object->m_lentState->m_previousElement : object->m_previousElement) =
            p_element;
    }

    bool_t lendRunTimeState(Element2DRunTimeState<T>* p_state, const IElement2D<T>* p_through) override
    {
        // The decision is made in the element itself, which compares p_through with its own
        // address.
        return this->m_object->lendRunTimeState(p_state, p_through);
    }
    void takeBackRunTimeState() override { this->m_object->takeBackRunTimeState(); }
};


// Lifetime and identity.

// What was handed out stays handed out for the object's life: clearing it
// leaves the references pointing into it.
template <typename T>
Element2D<T>::Element2D()
    : Element(),
      m_transformHandedOut(0),
      m_boundaryHandedOut(0),
      m_offsetRectHandedOut(0),
      m_layoutFlagsHandedOut(0),
      m_solvedHandedOut(0),
      m_linksHandedOut(0),
      m_lentState(nullptr),
      m_reservedElement2D(nullptr)
{
    // Allocated separately, unlike the base level's part, which sits inside the element.
    m_reservedElement2D = new Element2DPrivatePart<T>(this);
    // Element's constructor has already run the base step, so this call fills only the fields of
    // this level.
    init_Backwards();
}

VEK_DEFINE_ELEMENT_LEVEL(Element2D, 2D)

// The steps of this level.

template <typename T>
void Element2D<T>::init_Backwards()
{
    // The transform, rectangles, matrices and links are not set here: their constructors give the
    // first values, and release_Backwards puts them back to default ones.
    m_stretchToBoundary = 0;
    m_fitToResourceWidth = VEK_FIT_TO_RESOURCE_NONE;
    m_fitToResourceHeight = VEK_FIT_TO_RESOURCE_NONE;
    m_clipContent = 0;
    m_parentTransform = 1;
    m_integerPixels = 1;
    m_displayScalingWidth = 1;
    m_displayScalingHeight = 1;
    // Paired with m_animationState.release() in release_Backwards; the two steps have to
    // alternate.
    m_animationState.init();
    // The update flag and the graphics update start at 1 and the transform update at 0, since no
    // pass has handled the element yet.
    m_updateFlag = 1;
    m_graphicsUpdateNeeded = 1;
    m_transformUpdated = 0;
    // One is the neutral scale, so an element that no layout has visited is not scaled.
    m_solvedDisplayScaling = T(1);
    // Set to null without a release, because this pointer holds no reference.
    m_previousElement = nullptr;
}

template <typename T>
void Element2D<T>::release_Backwards()
{
    // This has to come first. Run later, it would copy the lent children rectangle over the one
    // just reset; left out, the accessors would go on using the lent block after the element was
    // cleared.
    takeBackRunTimeState();
    m_transform = Transform2D<T>();
    m_boundary = ExtRect<T>();
    m_offsetRect = Rect<T>();
    // Clearing a link drops its GUID along with the object, whereas releaseSurroundingReferences
    // puts the GUID back.
    m_hConstraintPrev.clear();
    m_vConstraintPrev.clear();
    m_hConstraintNext.clear();
    m_vConstraintNext.clear();
    m_animationState.release();
    // The solved results go back to default values too, so nothing from the old layout is left to
    // be read.
    m_solvedMatrix = Matrix3x3<T>();
    m_solvedParentRect = Rect<T>();
    m_solvedRect = Rect<T>();
    m_solvedOrigin = Vector2<T>();
    m_contentRect = Rect<T>();
    m_childrenContentRect = Rect<T>();
    m_resourceRect = Rect<T>();
    m_solvedRenderMatrix = Matrix3x3<T>();
}

// The links take the source's GUIDs only: the copy's siblings are others.
template <typename T>
void Element2D<T>::copy_Backwards(const Element2D* p_src)
{
    // A null source is a caller error; copyFromSameClass looks the source up and asserts it before
    // coming here.
    VEK_ASSERT(p_src != NULL);
    // The base level is copied first, as for each class level, and this level then adds its own
    // fields.
    Element::copy_Backwards(p_src);
    m_transform = p_src->m_transform;
    m_boundary = p_src->m_boundary;
    m_offsetRect = p_src->m_offsetRect;
    m_stretchToBoundary = p_src->m_stretchToBoundary;
    m_fitToResourceWidth = p_src->m_fitToResourceWidth;
    m_fitToResourceHeight = p_src->m_fitToResourceHeight;
    m_clipContent = p_src->m_clipContent;
    m_parentTransform = p_src->m_parentTransform;
    m_integerPixels = p_src->m_integerPixels;
    m_displayScalingWidth = p_src->m_displayScalingWidth;
    m_displayScalingHeight = p_src->m_displayScalingHeight;
    m_hConstraintPrev = p_src->m_hConstraintPrev;
    m_vConstraintPrev = p_src->m_vConstraintPrev;
    m_hConstraintNext = p_src->m_hConstraintNext;
    m_vConstraintNext = p_src->m_vConstraintNext;
    // The animation state has its own copy step rather than an assignment, and relies on the
    // init() done before.
    m_animationState.copy(p_src->m_animationState);
    // Of the solved results only these three are taken over. The two matrices, the content,
    // children and resource rectangles, the display scaling, the update flags and the previous
    // element keep what the target has, which after a clear are the starting values. A loan on the
    // source is not carried over either.
    m_solvedParentRect = p_src->m_solvedParentRect;
    m_solvedRect = p_src->m_solvedRect;
    m_solvedOrigin = p_src->m_solvedOrigin;
}

// GUID walks: the links and the animation are not visited, except that a
// replacement rewrites the links' GUIDs.

template <typename T>
void Element2D<T>::collectResourceGUIDReferences(bool_t p_recursive,
                                                 HashMultiSet<String, GUID_t>& p_references) const
{
    Element::collectResourceGUIDReferences(p_recursive, p_references);
}

template <typename T>
void Element2D<T>::collectGUIDsWhereAvailable(bool_t p_recursive, List<GUID_t>& p_guids) const
{
    Element::collectGUIDsWhereAvailable(p_recursive, p_guids);
}

template <typename T>
void Element2D<T>::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    // The map is passed on as changeable, so the lookups below see it as the base walk leaves it.
    Element::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    ObjectGUIDReference* links[4] = {&m_hConstraintPrev, &m_vConstraintPrev, &m_hConstraintNext,
                                     &m_vConstraintNext};
    for (ObjectGUIDReference* link : links) {
        // A default GUID marks a link that is not set; it must stay unset and is not looked up.
        if (link->getGUID() == GUID_t{}) {
            continue;
        }
        // With a map holding only A to B, a link to A becomes a link to B, while a link to C stays
        // as it is: a sibling outside the replaced set keeps its identity.
        HashMap<GUID_t, GUID_t>::iterator it = p_guids.find(link->getGUID());
        if (it != p_guids.end()) {
            link->setGUID(it->m_second);
        }
    }
}

// Members by path.

template <typename T>
VariableReference* Element2D<T>::getVariableReferenceByPath(const String& p_path)
{
    // The position of a name is its case in the switch below: 0 transform, 1 boundary, 2 to 7 the
    // flags, 8 solvedRect, 9 solvedOrigin, 10 contentRect. Inserting a name shifts the ones after
    // it, so the switch, the flag table and the count of 11 must change with it.
    static const char* const s_names[11] = {"transform",     "boundary",           "stretchToBoundary",
                                            "clipContent",   "parentTransform",    "integerPixels",
                                            "displayScalingWidth", "displayScalingHeight", "solvedRect",
                                            "solvedOrigin",  "contentRect"};
    // Built on the first call and then kept for the life of the program, once for float and once
    // for double. The language makes this first initialization happen once even when threads race
    // for it.
    static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(11, s_names);
    String rest;
    uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
    // Afterwards rest holds what follows the member's name and is empty when the path names the
    // member as a whole.
    const uint32_t index = vek_findMemberIndexByPath(p_path, *s_map, rest, arrayIndex);
    // None of these members is an array, so a name with an array index is not answered here. The
    // base level gets the whole path, not the rest, because it starts its own search from the
    // beginning.
    if (index == VEK_NAME_INDEX_NOT_FOUND || arrayIndex != VEK_NAME_INDEX_NOT_FOUND) {
        return Element::getVariableReferenceByPath(p_path);
    }
    // In the order of names 2 to 7, since the default case indexes it with index - 2.
    bool_t* flags[6] = {&m_stretchToBoundary, &m_clipContent,         &m_parentTransform,
                        &m_integerPixels,     &m_displayScalingWidth, &m_displayScalingHeight};
    // A reference hands out what the layout reads or writes (the content
    // rectangle aside).
    if (index != 10) {
        // Raised before the reference exists, because later writes through it pass no setter. It
        // is also raised when the answer turns out to be null.
        this->raiseWalkChangeSignals();
    }
    switch (index) {
    case 0:
        // The mark stays set for good, and from then on getHandedOutWalkState reports the
        // transform's bytes.
        m_transformHandedOut = 1;
        // The transform can be referenced only in part: the bare name answers null, and a longer
        // path is resolved by the transform itself.
        return rest.isEmpty() ? nullptr : m_transform.getVariableReferenceByPath(rest);
    case 1:
        m_boundaryHandedOut = 1;
        // The bare name gives a reference to the whole rectangle, with its type taken from the
        // member; a longer path goes on to one of its fields.
        return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(&m_boundary), &m_boundary)
                              : m_boundary.getVariableReferenceByPath(rest);
    case 8:
        // One mark serves the solved rectangle and the solved origin, as the solved results are
        // reported as a single range.
        m_solvedHandedOut = 1;
        return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(&m_solvedRect), &m_solvedRect)
                              : m_solvedRect.getVariableReferenceByPath(rest);
    case 9:
        m_solvedHandedOut = 1;
        return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(&m_solvedOrigin), &m_solvedOrigin)
                              : m_solvedOrigin.getVariableReferenceByPath(rest);
    case 10:
        // Neither marked nor announced, so a write through this reference goes unnoticed by the
        // walks.
        return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(&m_contentRect), &m_contentRect)
                              : m_contentRect.getVariableReferenceByPath(rest);
    default:
        m_layoutFlagsHandedOut = 1;
        // Index 4, parentTransform, takes flags[2]. A flag has no inner members, so a path that
        // goes on after its name answers null.
        return rest.isEmpty() ? vek_createMemberReference(VEK_VARIABLE_UINT8, flags[index - 2]) : nullptr;
    }
}

template <typename T>
size_t Element2D<T>::getHandedOutWalkState(HandedOutWalkState* p_states, size_t p_capacity)
{
    // The base level fills the front of the array and this level goes on from its count, so both
    // share one capacity: with room for three and two used by the base, one more entry fits.
    size_t count = Element::getHandedOutWalkState(p_states, p_capacity);
    // Entries that are not handed out or find no room are skipped, so the count stays within the
    // capacity. The base writes up to two and this level up to six; eight slots hold everything.
    const auto add = [&](bool_t p_handedOut, const void* p_data, size_t p_size) {
        if (p_handedOut && count < p_capacity) {
            p_states[count++] = HandedOutWalkState{p_data, p_size};
        }
    };
    add(m_transformHandedOut, &m_transform, sizeof(m_transform));
    add(m_boundaryHandedOut, &m_boundary, sizeof(m_boundary));
    add(m_offsetRectHandedOut, &m_offsetRect, sizeof(m_offsetRect));
    // One range covers the members declared from m_stretchToBoundary through
    // m_displayScalingHeight, with any padding between them. The size comes from addresses, so
    // moving a member out of that run silently ends its reporting.
    add(m_layoutFlagsHandedOut, &m_stretchToBoundary,
        static_cast<size_t>(reinterpret_cast<const char*>(&m_displayScalingHeight + 1) -
                            reinterpret_cast<const char*>(&m_stretchToBoundary)));
    // Runs from m_solvedMatrix to the end of m_solvedRenderMatrix, so handing out one solved value
    // has the whole group watched.
    add(m_solvedHandedOut, &m_solvedMatrix,
        static_cast<size_t>(reinterpret_cast<const char*>(&m_solvedRenderMatrix + 1) -
                            reinterpret_cast<const char*>(&m_solvedMatrix)));
    // The four links are reported together as raw bytes: a changed link shows, a change inside the
    // object it refers to does not.
    add(m_linksHandedOut, &m_hConstraintPrev,
        static_cast<size_t>(reinterpret_cast<const char*>(&m_vConstraintNext + 1) -
                            reinterpret_cast<const char*>(&m_hConstraintPrev)));
    return count;
}

template <typename T>
bool_t Element2D<T>::lendRunTimeState(Element2DRunTimeState<T>* p_state, const IElement2D<T>* p_through)
{
    // The address must be this very element's interface. A caller that came through a wrapper
    // passes the wrapper's address and gets 0, with nothing lent.
    if (p_state == nullptr || p_through != static_cast<const IElement2D<T>*>(this)) {
        return 0;
    }
    // Ends an earlier loan so that its values are not lost. If the old block holds a display
    // scaling of 2 and the member still 1, the member becomes 2 first and the new block starts
    // from 2.
    takeBackRunTimeState();
    p_state->m_previousElement = m_previousElement;
    p_state->m_childrenContentRect = m_childrenContentRect;
    p_state->m_solvedDisplayScaling = m_solvedDisplayScaling;
    p_state->m_transformUpdated = m_transformUpdated;
    p_state->m_graphicsUpdateNeeded = m_graphicsUpdateNeeded;
    // Lets the owner of the block see that it is in use; takeBackRunTimeState resets it.
    p_state->m_lent = 1;
    // From this store on the accessors use the block, so it comes after the block has been filled.
    m_lentState = p_state;
    return 1;
}

template <typename T>
void Element2D<T>::takeBackRunTimeState()
{
    Element2DRunTimeState<T>* state = m_lentState;
    if (state == nullptr) {
        // Without a loan there is nothing to do, so callers need not check first.
        return;
    }
    // The same five values that lendRunTimeState copies out. A value added to the lent state has
    // to be added in both places and in its accessors, or it is lost when the loan ends.
    m_previousElement = state->m_previousElement;
    m_childrenContentRect = state->m_childrenContentRect;
    m_solvedDisplayScaling = state->m_solvedDisplayScaling;
    m_transformUpdated = state->m_transformUpdated;
    m_graphicsUpdateNeeded = state->m_graphicsUpdateNeeded;
    // The block is released from duty before the pointer is dropped; afterwards its owner may
    // reuse or free it, and the accessors work on the members again.
    state->m_lent = 0;
    m_lentState = nullptr;
}

// The links hold their siblings: dropping the objects lets a tree go.
template <typename T>
void Element2D<T>::releaseSurroundingReferences()
{
    // The base level gives up the shortcut caches; this level adds the sibling links.
    Element::releaseSurroundingReferences();
    ObjectGUIDReference* links[4] = {&m_hConstraintPrev, &m_vConstraintPrev, &m_hConstraintNext,
                                     &m_vConstraintNext};
    for (ObjectGUIDReference* link : links) {
        // A link without an object holds nothing alive, so it is left untouched.
        if (link->getObject() != nullptr) {
            // Copied by value, because clear() wipes the link's own GUID. Putting it back keeps
            // the link's target known, so that the sibling can be found again.
            const GUID_t guid = link->getGUID();
            link->clear();
            link->setGUID(guid);
        }
    }
}

// Accessors.

// A setter raises the walk signals; a mutable getter hands the member out
// (p_handOut; the layout follows the links through the private part).
#define VEK_ELEMENT_2D_VALUE_ACCESSORS(p_type, p_name, p_member, p_handOut) \
    template <typename T>                                                    \
    const p_type& Element2D<T>::get##p_name()                                \
    {                                                                        \
        return p_member;                                                     \
    }                                                                        \
    template <typename T>                                                    \
    p_type& Element2D<T>::getMutable##p_name()                               \
    {                                                                        \
        p_handOut;                                                           \
        return p_member;                                                     \
    }                                                                        \
    template <typename T>                                                    \
    void Element2D<T>::set##p_name(const p_type& p_value)                    \
    {                                                                        \
        this->raiseWalkChangeSignals();                                      \
        p_member = p_value;                                                  \
    }
// The mutable getters need a mark because a caller may keep the reference and write through it at
// any time. The four links share one mark, matching the single range in getHandedOutWalkState.
VEK_ELEMENT_2D_VALUE_ACCESSORS(Transform2D<T>, Transform, m_transform, handOut(m_transformHandedOut))
VEK_ELEMENT_2D_VALUE_ACCESSORS(ExtRect<T>, Boundary, m_boundary, handOut(m_boundaryHandedOut))
VEK_ELEMENT_2D_VALUE_ACCESSORS(Rect<T>, OffsetRect, m_offsetRect, handOut(m_offsetRectHandedOut))
// A link set from another takes its GUID only, with the relocation flag set.
VEK_ELEMENT_2D_VALUE_ACCESSORS(ObjectGUIDReference, HConstraintPrev, m_hConstraintPrev, handOut(m_linksHandedOut))
VEK_ELEMENT_2D_VALUE_ACCESSORS(ObjectGUIDReference, VConstraintPrev, m_vConstraintPrev, handOut(m_linksHandedOut))
VEK_ELEMENT_2D_VALUE_ACCESSORS(ObjectGUIDReference, HConstraintNext, m_hConstraintNext, handOut(m_linksHandedOut))
VEK_ELEMENT_2D_VALUE_ACCESSORS(ObjectGUIDReference, VConstraintNext, m_vConstraintNext, handOut(m_linksHandedOut))
#undef VEK_ELEMENT_2D_VALUE_ACCESSORS

// p_walked: the layout reads the member (its setter raises the walk
// signals).
#define VEK_ELEMENT_2D_PLAIN_ACCESSORS(p_type, p_getter, p_setter, p_member, p_walked) \
    template <typename T>                                                              \
    p_type Element2D<T>::p_getter()                                                    \
    {                                                                                  \
        return static_cast<p_type>(p_member);                                          \
    }                                                                                  \
    template <typename T>                                                              \
    void Element2D<T>::p_setter(p_type p_value)                                        \
    {                                                                                  \
        if constexpr (p_walked) {                                                      \
            this->raiseWalkChangeSignals();                                            \
        }                                                                              \
        p_member = p_value;                                                            \
    }
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isStretchToBoundary, setStretchToBoundary, m_stretchToBoundary, true)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(FitToResourceEnum, getFitToResourceWidth, setFitToResourceWidth, m_fitToResourceWidth,
                               true)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(FitToResourceEnum, getFitToResourceHeight, setFitToResourceHeight,
                               m_fitToResourceHeight, true)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isClipContent, setClipContent, m_clipContent, true)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isParentTransform, setParentTransform, m_parentTransform, true)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isIntegerPixels, setIntegerPixels, m_integerPixels, true)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isDisplayScalingWidth, setDisplayScalingWidth, m_displayScalingWidth, true)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, isDisplayScalingHeight, setDisplayScalingHeight, m_displayScalingHeight,
                               true)
VEK_ELEMENT_2D_PLAIN_ACCESSORS(bool_t, getUpdateFlag, setUpdateFlag, m_updateFlag, false)
#undef VEK_ELEMENT_2D_PLAIN_ACCESSORS

// The run-time flags, in the lent state while it is lent.
#define VEK_ELEMENT_2D_RUN_TIME_FLAG(p_getter, p_setter, p_member)                                    \
    template <typename T>                                                                            \
    bool_t Element2D<T>::p_getter()                                                                  \
    {                                                                                                \
        return m_lentState != nullptr ? m_lentState->p_member : p_member;                            \
    }                                                                                                \
    template <typename T>                                                                            \
    void Element2D<T>::p_setter(bool_t p_value)                                                      \
    {                                                                                                \
        (m_lentState != nullptr ? m_lentState->p_member : p_member) = p_value;                       \
    }
VEK_ELEMENT_2D_RUN_TIME_FLAG(isGraphicsUpdateNeeded, setGraphicsUpdateNeeded, m_graphicsUpdateNeeded)
VEK_ELEMENT_2D_RUN_TIME_FLAG(isTransformUpdated, setTransformUpdated, m_transformUpdated)
#undef VEK_ELEMENT_2D_RUN_TIME_FLAG

// The animation state's operations.
#define VEK_ELEMENT_2D_ANIMATION_FORWARDER(p_ret, p_name, p_params, p_args, p_qual) \
    template <typename T>                                                           \
    p_ret Element2D<T>::p_name p_params p_qual                                      \
    {                                                                               \
        return m_animationState.p_name p_args;                                      \
    }
VEK_I_ELEMENT_ANIMATION_OPERATIONS(VEK_ELEMENT_2D_ANIMATION_FORWARDER)
#undef VEK_ELEMENT_2D_ANIMATION_FORWARDER

// Positions: (x, y, 1) through the solved matrix, divided by the third
// component.
template <typename T>
Vector2<T> Element2D<T>::convertLocalToScenePosition(const Vector2<T>& p_position) const
{
    // The 1 as third component lets the matrix's translation act. With a scale of 2 and a shift of
    // (10, 5), the point (3, 4) becomes (16, 13, 1).
    const Vector3<T> scene = m_solvedMatrix * Vector3<T>(p_position.x, p_position.y, T(1));
    // The division changes nothing while z is 1 and matters for matrices that produce another z. A
    // z of 0 has no finite position and yields infinity or NaN.
    return Vector2<T>(scene.x / scene.z, scene.y / scene.z);
}

template <typename T>
Vector2<T> Element2D<T>::convertSceneToLocalPosition(const Vector2<T>& p_position) const
{
    // Works on a copy, so the solved matrix stays as the layout left it. The inversion is done
    // anew on each call.
    Matrix3x3<T> inverse(m_solvedMatrix);
    // Needs an invertible matrix; an element scaled to zero width or height has no local position
    // for a scene point.
    inverse.invert();
    // Undoes convertLocalToScenePosition: with the scale of 2 and shift of (10, 5) used there,
    // (16, 13) leads back to (3, 4), apart from rounding.
    const Vector3<T> local = inverse * Vector3<T>(p_position.x, p_position.y, T(1));
    return Vector2<T>(local.x / local.z, local.y / local.z);
}

// The template's members are defined in this source, so other sources can link only against the
// types instantiated here. A further scalar type needs its own line, placed after all the
// definitions.
template class Element2D<float>;
template class Element2D<double>;

}  // namespace vek
