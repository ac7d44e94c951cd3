// The stored fields of a view item or a view column, one pass at a time.
#ifndef VEK_PROJECT_VIEWS_VEK_VIEW_RECORD_FIELDS_H
#define VEK_PROJECT_VIEWS_VEK_VIEW_RECORD_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/project/vek_reference_array_fields.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

namespace vek {

// The fields of one pass: declared in the header pass; in a value pass an
// attribute goes with the first pass of a text encoding, an element with
// the second, and both with the one pass of a binary encoding. References
// and variables are always elements.
class ViewRecordFieldWriter {
public:
    ViewRecordFieldWriter(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag)
        : m_serializer(p_serializer),
          m_header(p_header),
          m_attributes(p_serializer->isBinaryFormat() || p_firstPass),
          m_elements(p_serializer->isBinaryFormat() || !p_firstPass),
          m_flag(p_flag)
    {
    }

    bool_t text(const String& p_key, const String& p_value, bool_t p_attribute)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleStringVariable(p_key, p_value, m_flag);
        }
        return !takes(p_attribute) || m_serializer->writeSingleStringVariable(p_key, p_value, p_attribute);
    }
    bool_t boolean(const String& p_key, bool_t p_value, bool_t p_attribute)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleBooleanVariable(p_key, p_value, m_flag);
        }
        return !takes(p_attribute) || m_serializer->writeSingleBooleanVariable(p_key, p_value, p_attribute);
    }
    bool_t real(const String& p_key, float p_value, bool_t p_attribute)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleFloatVariable(p_key, p_value, m_flag);
        }
        return !takes(p_attribute) || m_serializer->writeSingleFloatVariable(p_key, p_value, p_attribute);
    }
    bool_t real(const String& p_key, double p_value, bool_t p_attribute)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleDoubleVariable(p_key, p_value, m_flag);
        }
        return !takes(p_attribute) || m_serializer->writeSingleDoubleVariable(p_key, p_value, p_attribute);
    }
    // A decimal word, by name in the text encodings when p_names is given.
    bool_t word(const String& p_key, uint32_t p_value, ValueTextConverter<uint32_t> p_names, bool_t p_attribute)
    {
        if (m_header) {
            return m_serializer->writeHeaderSingleUInt32Variable(p_key, p_value, m_flag);
        }
        return !takes(p_attribute) || m_serializer->writeSingleUInt32Variable(p_key, p_value, 0, p_attribute, p_names);
    }
    bool_t reference(const String& p_key, ObjectGUIDReference& p_reference)
    {
        if (m_header) {
            return vek_writeStructureFieldHeader(m_serializer, p_key, p_reference, m_flag);
        }
        return !m_elements || vek_writeStructureField(m_serializer, p_key, p_reference);
    }
    // The variables vek_collectStoredAspectVariables keeps, in map order.
    bool_t variables(const String& p_key, const AspectVariableMap* p_variables)
    {
        if (!m_header && !m_elements) {
            return 1;
        }
        Array<AspectVariable*> stored;
        vek_collectStoredAspectVariables(p_variables, stored);
        const uint32_t count = static_cast<uint32_t>(stored.getSize());
        if (m_header) {
            return vek_writeAspectVariablesHeader(m_serializer, p_key, count, stored.getData(), m_flag);
        }
        return vek_writeAspectVariables(m_serializer, p_key, count, stored.getData());
    }

protected:
    bool_t takes(bool_t p_attribute) const { return p_attribute ? m_attributes : m_elements; }

    ISerializer* m_serializer;
    bool_t m_header;
    bool_t m_attributes;
    bool_t m_elements;
    bool_t& m_flag;
};

}  // namespace vek

#endif
