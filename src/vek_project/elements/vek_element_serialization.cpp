// The element's stored fields: after the tree node's "guid" and "nodes",
// the element's own fields in one order for every encoding and pass.
#include "vek_project/elements/vek_element.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_array_serialization.h"

namespace vek {

namespace {

// The keys of the element's own fields, built once.
struct ElementFieldKeys {
    // These strings are the stored names. Renaming one makes the field look absent in data already
    // written, and the reader accepts an absent field without an error.
    String m_name{"name"};
    String m_index{"index"};
    String m_enabled{"enabled"};
    String m_visible{"visible"};
    String m_audible{"audible"};
    String m_collision{"collision"};
    String m_clientPage{"clientPage"};
    String m_hidden{"hidden"};
    String m_overlayed{"overlayed"};
    String m_hLoop{"hLoop"};
    String m_vLoop{"vLoop"};
    String m_graphicsAttributes{"graphicsAttributes"};
    String m_physicsAttributes{"physicsAttributes"};
    String m_audioAttributes{"audioAttributes"};
    String m_graphicsFeedbackPath{"graphicsFeedbackPath"};
    String m_graphicsFeedbackParentCount{"graphicsFeedbackParentCount"};
    String m_drawOrderRank{"drawOrderRank"};
    String m_drawOrder{"drawOrder"};
    String m_shortcutArrivalKeyword{"shortcutArrivalKeyword"};
    String m_shortcutDepartureTargetParentKeyword{"shortcutDepartureTargetParentKeyword"};
    String m_shortcutDepartureTargetName{"shortcutDepartureTargetName"};
    String m_shortcutDepartureTargetIndex{"shortcutDepartureTargetIndex"};
    String m_parentToResize{"parentToResize"};
    String m_signalEventToParent{"signalEventToParent"};
    String m_relevantForContentRect{"relevantForContentRect"};
    String m_embeddedResourcesPack{"embeddedResourcesPack"};
    // The default class handed to the reader for the three attribute arrays; the embedded pack is
    // read with m_noClass instead.
    String m_arrayClass{"ArrayOfObjects"};
    String m_noClass;
};

const ElementFieldKeys& vek_getElementFieldKeys()
{
    // Initialised on first use, which C++ makes thread-safe, and never changed, so the returned
    // reference stays valid.
    static const ElementFieldKeys s_keys;
    return s_keys;
}

// Header pass: every field declared, object fields after raising the flag.
class ElementFieldDeclarer {
public:
    // The flag and the records are held by reference, so both must outlive the visitor.
    ElementFieldDeclarer(ISerializer* p_serializer, bool_t& p_hasObjectMembers, Array<RankGUIDPair>& p_records)
        : m_serializer(p_serializer), m_hasObjectMembers(p_hasObjectMembers), m_records(p_records)
    {
    }
    // The unnamed last parameter is the attribute mark. It has no use in a declaration, but all
    // three visitors need the same signatures for visitStoredFields to compile with each.
    bool_t text(const String& p_key, String& p_value, bool_t)
    {
        return m_serializer->writeHeaderSingleStringVariable(p_key, p_value, m_hasObjectMembers);
    }
    bool_t uint32(const String& p_key, uint32_t& p_value, bool_t)
    {
        return m_serializer->writeHeaderSingleUInt32Variable(p_key, p_value, m_hasObjectMembers);
    }
    bool_t int32(const String& p_key, int32_t& p_value)
    {
        return m_serializer->writeHeaderSingleInt32Variable(p_key, p_value, m_hasObjectMembers);
    }
    bool_t boolean(const String& p_key, bool_t& p_value)
    {
        return m_serializer->writeHeaderSingleBooleanVariable(p_key, p_value, m_hasObjectMembers);
    }
    template <typename T>
    bool_t object(const String& p_key, T*& p_member, const String&)
    {
        // Set for a null member as well, and before the call that receives the flag.
        m_hasObjectMembers = 1;
        return m_serializer->writeHeaderSingleObject<T>(p_key, p_member, m_hasObjectMembers);
    }
    bool_t drawOrder(const String& p_key)
    {
        return m_serializer->writeHeaderMultipleRecords<RankGUIDPair>(
            p_key, static_cast<uint32_t>(m_records.getSize()), m_records.getData(), m_hasObjectMembers);
    }

private:
    ISerializer* m_serializer;
    bool_t& m_hasObjectMembers;
    Array<RankGUIDPair>& m_records;
};

// One value run: the attribute fields when p_attributes is set, the others
// when p_values is set; numbers in decimal.
class ElementFieldWriter {
public:
    // At least one of the two switches should be set for a run to write anything; a single-run
    // encoding sets both.
    ElementFieldWriter(ISerializer* p_serializer, bool_t p_attributes, bool_t p_values,
                       Array<RankGUIDPair>& p_records)
        : m_serializer(p_serializer), m_attributes(p_attributes), m_values(p_values), m_records(p_records)
    {
    }
    bool_t text(const String& p_key, String& p_value, bool_t p_asAttribute)
    {
        // A field of the other run reports success, because a 0 would end the && chain in
        // visitStoredFields and lose every field after it.
        if (!belongs(p_asAttribute)) {
            return 1;
        }
        return m_serializer->writeSingleStringVariable(p_key, p_value, p_asAttribute, nullptr);
    }
    bool_t uint32(const String& p_key, uint32_t& p_value, bool_t p_asAttribute)
    {
        if (!belongs(p_asAttribute)) {
            return 1;
        }
        return m_serializer->writeSingleUInt32Variable(p_key, p_value, 0, p_asAttribute, nullptr);
    }
    bool_t int32(const String& p_key, int32_t& p_value)
    {
        // Signed numbers, booleans, objects and the draw order have no attribute form, so they are
        // written in the value run only and count as done in the attribute run.
        return !m_values || m_serializer->writeSingleInt32Variable(p_key, p_value, 0, 0, nullptr);
    }
    bool_t boolean(const String& p_key, bool_t& p_value)
    {
        return !m_values || m_serializer->writeSingleBooleanVariable(p_key, p_value, 0, nullptr);
    }
    template <typename T>
    bool_t object(const String& p_key, T*& p_member, const String&)
    {
        return !m_values || m_serializer->writeSingleObject<T>(p_key, p_member);
    }
    bool_t drawOrder(const String& p_key)
    {
        return !m_values || m_serializer->writeMultipleRecords<RankGUIDPair>(
                                p_key, static_cast<uint32_t>(m_records.getSize()), m_records.getData());
    }

private:
    // In the attribute run a field marked 1 gives 1 and a field marked 0 gives 0; in the value run
    // it is the other way round.
    bool_t belongs(bool_t p_asAttribute) const { return p_asAttribute ? m_attributes : m_values; }

    ISerializer* m_serializer;
    bool_t m_attributes;
    bool_t m_values;
    Array<RankGUIDPair>& m_records;
};

// Reads every field into its member; an absent field leaves the member as
// clearing left it. The draw-order records apply to the children read.
class ElementFieldReader {
public:
    ElementFieldReader(IDeserializer* p_deserializer, Element* p_element)
        : m_deserializer(p_deserializer), m_element(p_element)
    {
    }
    bool_t text(const String& p_key, String& p_value, bool_t)
    {
        // The exists answer is deliberately not looked at: a missing field is no failure, and the
        // result is only whether reading worked.
        bool_t exists = 0;
        return m_deserializer->readSingleStringVariable(p_key, exists, p_value, nullptr);
    }
    bool_t uint32(const String& p_key, uint32_t& p_value, bool_t)
    {
        bool_t exists = 0;
        return m_deserializer->readSingleUInt32Variable(p_key, exists, p_value, nullptr);
    }
    bool_t int32(const String& p_key, int32_t& p_value)
    {
        bool_t exists = 0;
        return m_deserializer->readSingleInt32Variable(p_key, exists, p_value, nullptr);
    }
    bool_t boolean(const String& p_key, bool_t& p_value)
    {
        bool_t exists = 0;
        return m_deserializer->readSingleBooleanVariable(p_key, exists, p_value, nullptr);
    }
    // An object read in part before a failure is kept too.
    template <typename T>
    bool_t object(const String& p_key, T*& p_member, const String& p_defaultClass)
    {
        // Reads into a local first, so an absent object leaves the member and its reference
        // untouched.
        bool_t exists = 0;
        T* object = nullptr;
        const bool_t read = m_deserializer->readSingleObject<T>(p_key, exists, &object, p_defaultClass);
        if (object != nullptr) {
            // The member holds a reference to its old object, which has to be given up before the
            // pointer is overwritten.
            if (p_member != nullptr) {
                p_member->release();
            }
            // The reference that came with the read object passes to the member, so none is added.
            p_member = object;
        }
        return read;
    }
    // The draw order's own step places the children the records name.
    bool_t drawOrder(const String& p_key)
    {
        Array<RankGUIDPair> records;
        bool_t exists = 0;
        // On a failed read nothing is applied, and the children keep the order in which they were
        // read.
        if (!m_deserializer->readMultipleRecords<RankGUIDPair>(p_key, exists, records)) {
            return 0;
        }
        // Works on children that already exist, which is why the tree node's part has to be read
        // before the element's fields.
        m_element->applyDrawOrderRecords(records);
        return 1;
    }

private:
    IDeserializer* m_deserializer;
    Element* m_element;
};

}  // namespace

// The single list of stored fields. The declarer, the writer and the reader each walk it, so a
// field added here is declared, written and read in the same place. The visitors must offer text,
// uint32, int32, boolean, object and drawOrder.
template <class Visitor>
bool_t Element::visitStoredFields(Visitor& p_visitor)
{
    const ElementFieldKeys& keys = vek_getElementFieldKeys();
    // The && chain runs left to right and stops at the first failure, leaving later fields
    // unvisited. Only name and index are marked 1 and go into the attribute run. Moving an entry
    // changes the order in which fields are written and read alike, so data stored in the old
    // order may no longer match.
    return p_visitor.text(keys.m_name, m_name, 1) && p_visitor.uint32(keys.m_index, m_index, 1) &&
           p_visitor.boolean(keys.m_enabled, m_enabled) && p_visitor.boolean(keys.m_visible, m_visible) &&
           p_visitor.boolean(keys.m_audible, m_audible) && p_visitor.boolean(keys.m_collision, m_collision) &&
           p_visitor.boolean(keys.m_clientPage, m_clientPage) && p_visitor.boolean(keys.m_hidden, m_hidden) &&
           p_visitor.boolean(keys.m_overlayed, m_overlayed) && p_visitor.boolean(keys.m_hLoop, m_hLoop) &&
           p_visitor.boolean(keys.m_vLoop, m_vLoop) &&
           p_visitor.object(keys.m_graphicsAttributes, m_graphicsAttributes, keys.m_arrayClass) &&
           p_visitor.object(keys.m_physicsAttributes, m_physicsAttributes, keys.m_arrayClass) &&
           p_visitor.object(keys.m_audioAttributes, m_audioAttributes, keys.m_arrayClass) &&
           p_visitor.text(keys.m_graphicsFeedbackPath, m_graphicsFeedbackPath, 0) &&
           p_visitor.uint32(keys.m_graphicsFeedbackParentCount, m_graphicsFeedbackParentCount, 0) &&
           p_visitor.int32(keys.m_drawOrderRank, m_drawOrderRank) && p_visitor.drawOrder(keys.m_drawOrder) &&
           p_visitor.text(keys.m_shortcutArrivalKeyword, m_shortcutArrivalKeyword, 0) &&
           p_visitor.text(keys.m_shortcutDepartureTargetParentKeyword, m_shortcutDepartureTargetParentKeyword, 0) &&
           p_visitor.text(keys.m_shortcutDepartureTargetName, m_shortcutDepartureTargetName, 0) &&
           p_visitor.uint32(keys.m_shortcutDepartureTargetIndex, m_shortcutDepartureTargetIndex, 0) &&
           p_visitor.uint32(keys.m_parentToResize, m_parentToResize, 0) &&
           p_visitor.uint32(keys.m_signalEventToParent, m_signalEventToParent, 0) &&
           p_visitor.boolean(keys.m_relevantForContentRect, m_relevantForContentRect) &&
           p_visitor.object(keys.m_embeddedResourcesPack, m_embeddedResourcesPack, keys.m_noClass);
}

bool_t Element::readSerialized(IDeserializer* p_deserializer)
{
    // Clearing first gives absent fields their cleared values; without it they would keep what the
    // element held before.
    clear();
    return readSerialized_Backwards(p_deserializer);
}

// The binary encodings take one run; the text ones an attribute run, then a
// value run.
bool_t Element::writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers)
{
    // The first-pass argument is 0 here, but writeSerialized_Backwards switches both kinds of
    // field on for a binary format, so one run writes them all.
    if (p_serializer->isBinaryFormat()) {
        return writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers, 0);
    }
    // The attribute run has to come first, and if it fails the value run is not started.
    return writeSerialized_Backwards(p_serializer, 1, p_header, p_hasObjectMembers, 0) &&
           writeSerialized_Backwards(p_serializer, 0, p_header, p_hasObjectMembers, 0);
}

// Reads into the element as it is, without clearing it, so a caller that wants a fresh state goes
// through readSerialized.
bool_t Element::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    raiseChangeSignals();
    raiseWalkChangeSignals();
    // The base reads the guid and the child nodes, which have to be there before the draw-order
    // records can be applied to them.
    if (!WTreeNodeListOfObjects::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    ElementFieldReader reader(p_deserializer, this);
    return visitStoredFields(reader);
}

// Performs one run: the tree node's part, then either the declarations or the values of the
// element's fields. For text formats p_firstPass selects the attribute run.
bool_t Element::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                          bool_t& p_hasObjectMembers, bool_t p_withoutNodes)
{
    if (!WTreeNodeListOfObjects::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers,
                                                           p_withoutNodes)) {
        return 0;
    }
    // Declared outside the branches because both visitors keep a reference to it while they walk
    // the fields.
    Array<RankGUIDPair> records;
    collectDrawOrderRecords(records, __PRETTY_FUNCTION__);
    // A header run only declares and returns before any value is written.
    if (p_header) {
        ElementFieldDeclarer declarer(p_serializer, p_hasObjectMembers, records);
        return visitStoredFields(declarer);
    }
    const bool_t singlePass = p_serializer->isBinaryFormat();
    // Binary gives attributes 1 and values 1. A text format gives 1 and 0 in the first pass and 0
    // and 1 in the second, so over both passes each field is written exactly once.
    ElementFieldWriter writer(p_serializer, singlePass || p_firstPass, singlePass || !p_firstPass, records);
    return visitStoredFields(writer);
}

}  // namespace vek
