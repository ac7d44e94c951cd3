// A named section of a configuration file with its pairs.
#ifndef VEK_CORE_CONFIG_VEK_CONFIG_SECTION_H
#define VEK_CORE_CONFIG_VEK_CONFIG_SECTION_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/config/vek_config_pair.h"

namespace vek {
class ConfigSection;
}  // namespace vek

// "ConfigSection", the type name of the class: the same object on every call.
const vek::String& vek_getVariableTypeName(const vek::ConfigSection*);

namespace vek {

// Reference-counted record holding one reference on each of its pairs, in
// the order they were added. Copies take the name only.
class ConfigSection : public RefCountedData {
public:
    ConfigSection();
    ConfigSection(const ConfigSection& p_source);
    ConfigSection& operator=(const ConfigSection& p_source);
    ~ConfigSection() override;

    // A new section (count 0) with the same name and no pairs.
    ConfigSection* clone() const override;
    // Releases the pairs and empties the name.
    virtual void clear();
    virtual const String& getName() const;
    virtual void setName(const String& p_name);
    virtual const List<ConfigPair*>& getPairs() const;
    // Adds a reference to the pair (the caller keeps its own); null is ignored.
    virtual void addPair(ConfigPair* p_pair);
    // Releases every pair; the name stays.
    virtual void clearPairs();

    static const String& getClassNameStatic();

    void init_This();
    void release_This();
    void copy_This(const ConfigSection& p_source);

protected:
    String m_name;
    List<ConfigPair*> m_pairs;
};

}  // namespace vek

#endif
