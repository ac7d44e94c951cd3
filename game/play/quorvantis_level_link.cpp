// The process-wide links of the level's callbacks and the collision filter.
#include "game/play/quorvantis_level_link.h"

namespace quorvantis {

namespace {

GLDLevel* s_currentLevel = nullptr;
const FrameLink* s_frameLink = nullptr;

}  // namespace

GLDLevel* currentLevel()
{
    return s_currentLevel;
}

void setCurrentLevel(GLDLevel* p_level)
{
    s_currentLevel = p_level;
}

void registerFrameLink(const FrameLink* p_link)
{
    s_frameLink = p_link;
}

const FrameLink* frameLink()
{
    return s_frameLink;
}

std::vector<SwitchContact>& switchContacts()
{
    static std::vector<SwitchContact> contacts;
    return contacts;
}

}  // namespace quorvantis
