// The stored and path keys of the container view's item look, in their
// order: the normal state's text colour and font, then its background
// (colour, image GUID, sub-image id, type), then for each other state its
// text colour and background.
#ifndef VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_STYLE_KEYS_H
#define VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_STYLE_KEYS_H

#define VEK_CONTAINER_VIEW_BACKGROUND_KEYS(p_state)                                          \
    "item" p_state "BackgroundColor", "item" p_state "BackgroundImageGUID",                  \
        "item" p_state "BackgroundSubImageID", "item" p_state "BackgroundType"
#define VEK_CONTAINER_VIEW_STATE_KEYS(p_state) \
    "item" p_state "TextColor", VEK_CONTAINER_VIEW_BACKGROUND_KEYS(p_state)

// 31 keys, comma separated, for a name table.
#define VEK_CONTAINER_VIEW_STYLE_KEYS                                                               \
    "itemTextColor", "itemTextFont", VEK_CONTAINER_VIEW_BACKGROUND_KEYS(""),                        \
        VEK_CONTAINER_VIEW_STATE_KEYS("OutOfFocus"), VEK_CONTAINER_VIEW_STATE_KEYS("MouseOn"),       \
        VEK_CONTAINER_VIEW_STATE_KEYS("Selected"), VEK_CONTAINER_VIEW_STATE_KEYS("SelectedOutOfFocus"), \
        VEK_CONTAINER_VIEW_STATE_KEYS("SelectedMouseOn")

#endif
