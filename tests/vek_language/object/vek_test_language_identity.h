// The identity check of a family of language classes: class name, GUID,
// the is-a walk and the interface query, by a table of classes.
#ifndef VEK_TEST_LANGUAGE_IDENTITY_H
#define VEK_TEST_LANGUAGE_IDENTITY_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_language.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_test_owned.h"

namespace vek_test {

struct LanguageClass {
    const char* m_name;
    const GUID_t* m_guid;
    vek::IObject* (*m_create)();
    // The classes of the family it is, itself first.
    std::vector<std::string> m_isA;
};

inline bool isOneOf(const LanguageClass& p_class, const std::string& p_name)
{
    for (const std::string& name : p_class.m_isA) {
        if (name == p_name) {
            return true;
        }
    }
    return false;
}

// Every class against every GUID of the family (the query answers the object
// itself), the zero GUID, an unrelated language GUID, and creation by name
// and by (class GUID, "").
inline void checkFamilyIdentities(const std::vector<LanguageClass>& p_family, const GUID_t& p_unrelated)
{
    const GUID_t zero{};
    for (const LanguageClass& languageClass : p_family) {
        SCOPED_TRACE(languageClass.m_name);
        Owned<vek::IObject> object(languageClass.m_create());
        EXPECT_STREQ(object->getClassName().getData(), languageClass.m_name);
        EXPECT_TRUE(object->getTypeName().isEmpty());
        EXPECT_EQ(object->getClassGUID(), *languageClass.m_guid);
        EXPECT_EQ(object->getReferenceCount(), 0u);
        for (const LanguageClass& other : p_family) {
            SCOPED_TRACE(other.m_name);
            const bool is = isOneOf(languageClass, other.m_name);
            EXPECT_EQ(object->findClassGUID(*other.m_guid), is ? 1 : 0);
            if (is && other.m_isA.size() <= languageClass.m_isA.size()) {
                EXPECT_NE(object->queryInterface(*other.m_guid), nullptr);
            } else if (!is) {
                EXPECT_EQ(object->queryInterface(*other.m_guid), nullptr);
            }
        }
        EXPECT_EQ(object->queryInterface(*languageClass.m_guid), object.get());
        EXPECT_EQ(object->findClassGUID(VEK_OBJECT_CLASS_GUID), 1);
        EXPECT_EQ(object->findClassGUID(zero), 0);
        EXPECT_EQ(object->queryInterface(zero), nullptr);
        EXPECT_EQ(object->findClassGUID(p_unrelated), 0);
        EXPECT_EQ(object->queryInterface(p_unrelated), nullptr);

        Owned<vek::IObject> byName(vek_createObjectFromName(vek::String(languageClass.m_name)));
        ASSERT_NE(byName.get(), nullptr);
        EXPECT_EQ(byName->getClassGUID(), *languageClass.m_guid);
        EXPECT_EQ(byName->getReferenceCount(), 0u);
        Owned<vek::IObject> byGUID(vek_createObjectFromGUIDAndTypeName(*languageClass.m_guid, vek::String()));
        ASSERT_NE(byGUID.get(), nullptr);
        EXPECT_STREQ(byGUID->getClassName().getData(), languageClass.m_name);
    }
}

}  // namespace vek_test

#endif
