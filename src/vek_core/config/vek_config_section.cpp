#include "vek_core/config/vek_config_section.h"

#include "vek_common/base/vek_log.h"

const vek::String& vek_getVariableTypeName(const vek::ConfigSection*)
{
    static const vek::String s_name("ConfigSection");
    return s_name;
}

namespace vek {

namespace {

// The configuration records report under the common module's name.
void releasePairs(List<ConfigPair*>& p_pairs, const char* p_function)
{
    for (auto it = p_pairs.begin(); it != p_pairs.end(); ++it) {
        if (*it == nullptr) {
            vek_assertionFailed("common", p_function, "*it != NULL");
        }
        (*it)->release();
    }
    p_pairs.clear();
}

}  // namespace

ConfigSection::ConfigSection() : RefCountedData(), m_name(), m_pairs()
{
    init_This();
}

ConfigSection::ConfigSection(const ConfigSection& p_source) : ConfigSection()
{
    copy_This(p_source);
}

ConfigSection& ConfigSection::operator=(const ConfigSection& p_source)
{
    if (this != &p_source) {
        release_This();
        init_This();
        copy_This(p_source);
    }
    return *this;
}

ConfigSection::~ConfigSection()
{
    release_This();
}

ConfigSection* ConfigSection::clone() const
{
    return new ConfigSection(*this);
}

void ConfigSection::clear()
{
    release_This();
    init_This();
}

const String& ConfigSection::getName() const
{
    return m_name;
}

void ConfigSection::setName(const String& p_name)
{
    m_name = p_name;
}

const List<ConfigPair*>& ConfigSection::getPairs() const
{
    return m_pairs;
}

void ConfigSection::addPair(ConfigPair* p_pair)
{
    if (p_pair == nullptr) {
        return;
    }
    p_pair->addRef();
    m_pairs.pushBack(p_pair);
}

void ConfigSection::clearPairs()
{
    releasePairs(m_pairs, __PRETTY_FUNCTION__);
}

const String& ConfigSection::getClassNameStatic()
{
    return vek_getVariableTypeName(static_cast<const ConfigSection*>(nullptr));
}

void ConfigSection::init_This()
{
    m_name = "";
}

void ConfigSection::release_This()
{
    m_name.clear();
    releasePairs(m_pairs, __PRETTY_FUNCTION__);
}

void ConfigSection::copy_This(const ConfigSection& p_source)
{
    m_name = p_source.m_name;
}

}  // namespace vek
