// What the owner-only check answers for paths of the system's own tree; the
// plugin loader's tests cover files and folders made for the purpose.
#include "vek_common/os/vek_owner_only_path.h"

#include <gtest/gtest.h>

#include <string>

namespace test_owner_only_path {

TEST(OwnerOnlyPathTest, NamesTheFirstEntryOthersCanWriteOrThatCannotBeExamined)
{
    struct Case {
        std::string m_path;
        vek::OwnerOnlyPathEnum m_result;
        std::string m_offender;
    };
    const Case cases[] = {
        {"/usr/bin", vek::VEK_OWNER_ONLY_PATH, ""},
        {"/tmp", vek::VEK_OWNER_ONLY_PATH_WRITABLE_BY_OTHERS, "/tmp"},
        {"/tmp/vek-no-such-entry", vek::VEK_OWNER_ONLY_PATH_WRITABLE_BY_OTHERS, "/tmp"},
        {"/vek-no-such-folder/library.so", vek::VEK_OWNER_ONLY_PATH_UNEXAMINED, "/vek-no-such-folder"},
        {"", vek::VEK_OWNER_ONLY_PATH_UNEXAMINED, ""},
        {std::string("/usr\0/tmp", 9), vek::VEK_OWNER_ONLY_PATH_UNEXAMINED, std::string("/usr\0/tmp", 9)},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_path);
        vek::String offender;
        EXPECT_EQ(vek_checkOwnerOnlyPath(vek::String(entry.m_path.data(), entry.m_path.size()), offender),
                  entry.m_result);
        EXPECT_EQ(std::string(offender.getData(), offender.getLength()), entry.m_offender);
    }
}

}  // namespace test_owner_only_path
