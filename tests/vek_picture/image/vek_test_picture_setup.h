// A process-wide application data with the picture module initialised
// through the module chain, as the start-up code does it.
#ifndef VEK_TEST_PICTURE_SETUP_H
#define VEK_TEST_PICTURE_SETUP_H

#include "vek_core/vek_test_core_setup.h"
#include "vek_picture/vek_picture_initialize.h"

namespace vek_test {

class PictureSetup : public CoreSetup {
public:
    explicit PictureSetup(bool p_logToFile = true) : CoreSetup(false, p_logToFile)
    {
        get()->m_pictureInitialize = &vek::pictureInitialize;
        EXPECT_EQ(get()->pictureInitialize(), 1);
    }
};

}  // namespace vek_test

#endif
