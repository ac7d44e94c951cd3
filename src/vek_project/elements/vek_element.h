// The node of every element tree: a tree node of children (held by the
// aggregated node of WTreeNodeListOfObjects) with a name, an index, flags,
// the children's draw order, shortcut navigation, attribute collections and
// an embedded resources pack.
#ifndef VEK_PROJECT_ELEMENTS_VEK_ELEMENT_H
#define VEK_PROJECT_ELEMENTS_VEK_ELEMENT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_change_signal_source.h"
#include "vek_common/collections/vek_i_walk_change_signal_source.h"
#include "vek_common/collections/vek_object_change_signal_registry.h"
#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

namespace vek {

class ElementPrivatePart;

// A new element is named "Unnamed" with index 0; enabled, visible, audible
// and collision are set, every other flag is clear and every object member
// null. The object members hold one reference each; the attribute
// collections and the pack are the element's alone and copies clone them.
//
// Steps of a class level (derived classes call the base level's first):
// init_Backwards, release_Backwards, copy_Backwards, readSerialized_Backwards
// and writeSerialized_Backwards. Operations that walk the tree go through
// getTopLevelInterface(), so derived classes and wrappers take part.
class Element : public WTreeNodeListOfObjects,
                public virtual IElement,
                public IChangeSignalSource,
                public IWalkChangeSignalSource {
public:
    Element();
    ~Element() override;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    static const GUID_t& getClassGUIDOf();
    VEK_OBJECT_IDENTITY(Element)
    VEK_CLASS_CLEARING_AND_COPYING(Element)

    // Lifecycle, identity, flags, accessors (vek_element.cpp).
    VEK_I_ELEMENT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // Serialization (vek_element_serialization.cpp).
    bool_t readSerialized(IDeserializer* p_deserializer) override;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    // p_firstPass: the attribute pass of the text encodings; p_withoutNodes
    // writes the children as an absent list.
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers, bool_t p_withoutNodes);
    // Hands each stored field, in stored order, to the visitor.
    template <class Visitor>
    bool_t visitStoredFields(Visitor& p_visitor);

    // GUID walks (vek_element_copy.cpp, with copy_Backwards).
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    // A clone of p_source when it is an ancestor or a descendant of this
    // element (clearing this element would free or change it), else null;
    // the caller copies from the clone and releases it.
    IObject* cloneWhenRelative(const Element* p_source) const;

    // Member paths and lookups (vek_element_lookup.cpp).
    VEK_I_OBJECT_GET_VARIABLE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_OBJECT_SET_VARIABLE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    // Drops the shortcut caches of this element and of every element below
    // it; part of releaseSurroundingReferences.
    void releaseShortcutCaches();
    // The outermost object as an element; this one when that is no element.
    IElement* getOutermostElement() const;
    // A child entry as an element; null for null entries and other nodes.
    static IElement* getElementOfNode(IObject* p_node);

    // Children with the draw-order update (vek_element_draw_order.cpp).
    // pushFront and pushBack refuse the element itself and its ancestors;
    // a null child stays a null entry of the list and answers false; a child
    // that is no element joins the list but not the draw order. The parent
    // operations act only on a direct child carrying the GUID.
    VEK_I_TREE_NODE_LIST_OF_OBJECTS_CHILD_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_TREE_NODE_LIST_OF_OBJECTS_CLEAR_NODES_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The stored order: one record (rank, child GUID) per layer entry, ranks
    // ascending, each layer from its back end. p_function names the caller
    // in assertion lines.
    void collectDrawOrderRecords(Array<RankGUIDPair>& p_records, const char* p_function) const;
    // After reading: each record's direct child moves to the front end of
    // the record's rank, in record order; other records are passed over.
    void applyDrawOrderRecords(const Array<RankGUIDPair>& p_records);
    // After the children are copied: the source's order, by GUID.
    void copyDrawOrderFrom(const Element* p_src, const char* p_function);
    // After the children's GUIDs were replaced: the order again under the
    // new GUIDs (an entry whose GUID is no key keeps it).
    void replaceDrawOrderGUIDs(const HashMap<GUID_t, GUID_t>& p_guids, const char* p_function);
    // Runs releaseSurroundingReferences on every child element; before the
    // children go (clear, clearNodes, destruction).
    void releaseChildrenSurroundingReferences();

    // Gives up what this element and its subtree hold of their surroundings:
    // the shortcut caches, and in 2D elements the objects of the sibling
    // links (GUIDs kept, relocation flag set). Run on a child that leaves
    // its parent and on every child when the parent is cleared or destroyed,
    // so that references between siblings never keep a tree alive.
    virtual void releaseSurroundingReferences();

    // Raised on a change of what the graphics engines read of an element:
    // effective visibility, light, graphics attributes, and in derived
    // classes their own drawn state (also by mutable getters handing it out).
    void addChangeSignal(ObjectChangeSignal* p_signal) override;
    void removeChangeSignal(ObjectChangeSignal* p_signal) override;
    void raiseChangeSignals() { m_changeSignals.raise(); }

    // Raised on a change of what the geometry engines' walks read of an
    // element (see IWalkChangeSignalSource).
    void addWalkChangeSignal(ObjectChangeSignal* p_signal) override;
    void removeWalkChangeSignal(ObjectChangeSignal* p_signal) override;
    // The flags, once a variable reference handed them out, and the draw
    // order's layers (by the pointer), once its getters handed them out; 3D
    // elements add their transform and world matrix.
    size_t getHandedOutWalkState(HandedOutWalkState* p_states, size_t p_capacity) override;
    void raiseWalkChangeSignals() { m_walkChangeSignals.raise(); }
    // The variable references hand out the flags the walks read.
    void handOutWalkedFlags()
    {
        raiseWalkChangeSignals();
        m_flagsHandedOut = 1;
    }

private:
    // First, with the flags, the draw order and the effective flags below:
    // what a frame's walk reads of every element shares the cache lines of
    // the object's vtable pointer. The private part is made in place here
    // (its vtable pointer and owner).
    alignas(void*) unsigned char m_reservedStorage[2 * sizeof(void*)];
    ElementReserved* m_reservedElement;

protected:
    friend class ElementPrivatePart;

    uint32_t m_index;
    bool_t m_enabled;
    bool_t m_visible;
    bool_t m_audible;
    bool_t m_collision;
    bool_t m_clientPage;
    bool_t m_hidden;
    bool_t m_overlayed;
    bool_t m_hLoop;
    bool_t m_vLoop;
    int32_t m_drawOrderRank;
    // The children by rank; made on first use.
    ISortedMapOfObjects<int>* m_drawOrder;
    // The flattened draw order, kept until the next change.
    IArrayOfObjects* m_unfoldedDrawOrder;
    // Run-time state: neither stored nor copied.
    bool_t m_unfoldedAspect;
    bool_t m_effectivelyEnabled;
    bool_t m_effectivelyVisible;
    bool_t m_effectivelyAudible;
    bool_t m_effectiveCollision;
    bool_t m_effectiveHiddenApplied;
    bool_t m_effectiveHLoop;
    bool_t m_effectiveVLoop;
    String m_name;
    String m_shortcutArrivalKeyword;
    String m_shortcutDepartureTargetParentKeyword;
    String m_shortcutDepartureTargetName;
    uint32_t m_shortcutDepartureTargetIndex;
    uint32_t m_parentToResize;
    uint32_t m_signalEventToParent;
    bool_t m_relevantForContentRect;
    IArrayOfObjects* m_graphicsAttributes;
    IArrayOfObjects* m_physicsAttributes;
    IArrayOfObjects* m_audioAttributes;
    String m_graphicsFeedbackPath;
    uint32_t m_graphicsFeedbackParentCount;
    // Run-time state: neither stored nor copied, unless said otherwise.
    bool_t m_templateSource;
    bool_t m_layoutChanged;
    IObject* m_userObject;
    IListOfObjects* m_minimizedChain;
    // Copied with the element.
    bool_t m_hiddenApplied;
    // Run-time state: a variable reference handed out the flags; the
    // draw order's getters handed out its layers.
    bool_t m_flagsHandedOut;
    bool_t m_drawOrderHandedOut;
    // The last shortcut target found, one reference held.
    IElement* m_shortcutCache;
    IResourcesPack* m_embeddedResourcesPack;
    LazyObjectChangeSignalRegistry m_changeSignals;
    LazyObjectChangeSignalRegistry m_walkChangeSignals;

private:
    // Draw-order helpers (vek_element_draw_order.cpp); p_function names the
    // public operation in log and assertion lines.
    bool_t isSelfOrAncestor(ITreeNodeListOfObjects* p_node);
    bool_t pushChildInDrawOrder(ITreeNodeListOfObjects* p_child, bool_t p_front, const char* p_function);
    IElement* findDrawOrderChild(const GUID_t& p_guid, IElement* p_node, const char* p_function);
    IElement* getDrawOrderParent(const char* p_function);
    void createDrawOrder(const char* p_function);
    void placeChildInDrawOrder(int32_t p_rank, const GUID_t& p_guid, IElement* p_node, bool_t p_front,
                               const char* p_function);
    void moveChildInDrawOrder(const GUID_t& p_guid, IElement* p_node, bool_t p_forward, const char* p_function);
    void takeOutOfDrawOrder(const GUID_t& p_guid, const char* p_function);
    void removeFromDrawOrder(ITreeNodeListOfObjects* p_child, const char* p_function);
};

}  // namespace vek

// The body of copyFromSameClass(const IObject* p_src) of the element class
// p_class: a copy from the element itself keeps everything; a source in the
// same line of the tree (clearing would free a descendant, and an ancestor
// holds this element) is cloned first and the clone copied. A macro, so that
// an assertion names the class's own operation.
#define VEK_ELEMENT_COPY_FROM_SAME_CLASS_BODY(p_class)                 \
    {                                                                  \
        const p_class* source = ::vek::vek_classObjectOf<p_class>(p_src); \
        VEK_ASSERT(source != NULL);                                    \
        if (source == this) {                                          \
            return;                                                    \
        }                                                              \
        ::vek::IObject* held = this->cloneWhenRelative(source);        \
        if (held != nullptr) {                                         \
            source = ::vek::vek_classObjectOf<p_class>(held);          \
            VEK_ASSERT(source != NULL);                                \
        }                                                              \
        this->clear();                                                 \
        this->copy_Backwards(source);                                  \
        if (held != nullptr) {                                         \
            held->release();                                           \
        }                                                              \
    }

#endif
