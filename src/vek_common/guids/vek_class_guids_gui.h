// Class GUIDs of the GUI interfaces.
// An interface IX and its class X share one class GUID; a class template has
// one for all its instances. Each constant has its text form beside it
// (NAME_TEXT). The values are part of the saved-file formats.
// VEK_GUI_CLASS_GUIDS lists them once; the constants and
// VEK_GUI_CLASS_GUID_TABLE are expanded from it.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_GUI_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUIDS_GUI_H

#include "vek_common/guids/vek_class_guid_lists.h"

#define VEK_GUI_CLASS_GUIDS(X)                                                            \
    X(VEK_BUTTON_WIDGET_CLASS_GUID,               "06bc67b9-b576-4d0d-afe5-6a4d87ae20ce") \
    X(VEK_COMBO_BOX_WIDGET_CLASS_GUID,            "890b6d90-8be5-4aa1-95a0-1d5990d6c8db") \
    X(VEK_DOCKING_LAYOUT_WIDGET_CLASS_GUID,       "ecdc9f1d-f631-49da-ba91-52d8a0ad86a2") \
    X(VEK_EXPRESSION_NODE_ITEM_CLASS_GUID,        "b9eb9243-2215-4f76-b0cf-a2a61e3730b8") \
    X(VEK_EXPRESSION_NODE_VIEW_WIDGET_CLASS_GUID, "5430939d-dc9d-408a-bf48-35e18efbcadc") \
    X(VEK_FORM_WINDOW_WIDGET_CLASS_GUID,          "89ab00de-005b-4f10-8156-e084931b8940") \
    X(VEK_FRAME_BOX_WIDGET_CLASS_GUID,            "fc87271f-482f-413d-a241-55afc96fa4a7") \
    X(VEK_FRAME_WINDOW_WIDGET_CLASS_GUID,         "1ebf5d00-4034-4db9-a88e-aa02aad63a2e") \
    X(VEK_GUI_ENGINE_CLASS_GUID,                  "78a08ec9-f825-455b-afc9-ec477ae162eb") \
    X(VEK_GUI_PAGE_CLASS_GUID,                    "660eebc0-0096-48e2-aa5f-93c476485a84") \
    X(VEK_LIST_ITEM_CLASS_GUID,                   "55b34867-ab57-4761-9a41-f43550fd6f5c") \
    X(VEK_LIST_COLUMN_2D_CLASS_GUID,              "db3ee1f2-05cf-43ab-9e80-a401ac8a5fff") \
    X(VEK_LIST_VIEW_WIDGET_CLASS_GUID,            "d6cfdd2c-7a98-44ac-85ac-0edba8ec9dee") \
    X(VEK_MDI_CLIENT_WIDGET_CLASS_GUID,           "035bf6fb-2032-4aae-8a64-340a437d9d40") \
    X(VEK_MENU_ITEM_CLASS_GUID,                   "fbfcd125-4856-4df6-b3ef-5401116a7131") \
    X(VEK_MENU_BOX_WIDGET_CLASS_GUID,             "ce1ebf52-5fb2-43c2-876b-e894d5eddc87") \
    X(VEK_NUMBER_BOX_WIDGET_CLASS_GUID,           "9a979828-638a-41df-840b-25c1f887fdfe") \
    X(VEK_PICTURE_BOX_WIDGET_CLASS_GUID,          "5bdb7bd5-3b67-4611-9a12-6083f7dc34e7") \
    X(VEK_PROGRESS_BAR_WIDGET_CLASS_GUID,         "0b400897-0c9e-4788-8506-8bf1f51c32bc") \
    X(VEK_PROPERTY_ITEM_CLASS_GUID,               "96283e54-6e55-4bae-a071-5067f07b1e5c") \
    X(VEK_BOOLEAN_PROPERTY_ITEM_CLASS_GUID,       "f44de9e2-5430-4e30-881e-40c0451e5614") \
    X(VEK_NUMBER_PROPERTY_ITEM_CLASS_GUID,        "96c1d5b0-e1f1-452e-aded-ec4ccbcb738c") \
    X(VEK_TEXT_PROPERTY_ITEM_CLASS_GUID,          "0371d1f4-602c-4ebd-9025-6e6b9b7085b0") \
    X(VEK_LIST_PROPERTY_ITEM_CLASS_GUID,          "1d03daba-4f38-4a55-802b-c7f39762c158") \
    X(VEK_PROPERTY_VIEW_WIDGET_CLASS_GUID,        "24107e24-96cc-4411-acc4-2f64756dd87c") \
    X(VEK_SCREEN_GUI_ENGINE_CLASS_GUID,           "ce556b37-98a6-4fcb-b58a-4048fce884db") \
    X(VEK_SCROLL_BAR_WIDGET_CLASS_GUID,           "c5e5e037-0881-41fd-981a-0ca64fa57d48") \
    X(VEK_SCROLL_CLIENT_AREA_WIDGET_CLASS_GUID,   "692a8d91-0bf7-48af-adae-1c83ee7dd606") \
    X(VEK_SEPARATOR_WIDGET_CLASS_GUID,            "bd98aabb-98f1-4c6c-80f6-b2ea57467aef") \
    X(VEK_GUI_SKIN_CLASS_GUID,                    "cfbbad9f-826d-4106-bb10-5a8e0b101cd7") \
    X(VEK_TABLE_WIDGET_CLASS_GUID,                "c2ede656-2405-4198-8f12-bff97ca27553") \
    X(VEK_TAB_PAGE_ITEM_CLASS_GUID,               "cbe1a018-11f5-413b-ab35-87c20d178fd4") \
    X(VEK_TAB_STRIP_WIDGET_CLASS_GUID,            "1fe78829-85f5-4b7b-bb1d-88d150d38a66") \
    X(VEK_TEXT_BOX_WIDGET_CLASS_GUID,             "95204b50-7c2c-42cd-8f2f-b2a96b1afe4c") \
    X(VEK_TOOL_BAR_WIDGET_CLASS_GUID,             "1e9078a3-9178-462f-9a4c-e7174e165cc8") \
    X(VEK_TREE_ITEM_CLASS_GUID,                   "9228a512-40f6-4003-b2a5-42bb8355534f") \
    X(VEK_TREE_VIEW_WIDGET_CLASS_GUID,            "eb389047-2cdc-445d-a992-3f183990ed30") \
    X(VEK_WIDGET_ITEM_CLASS_GUID,                 "fd73408e-2558-4bb5-871e-f2709b062ca4") \
    X(VEK_WIDGET_COLUMN_2D_CLASS_GUID,            "df6e6d8f-ce76-4aa9-92e7-fc36476ef7b9") \
    X(VEK_WIDGET_CLASS_GUID,                      "2800dc9c-6e00-4831-b5bf-1d2e4e584357")

VEK_GUI_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_GUI_CLASS_GUID_TABLE, VEK_GUI_CLASS_GUIDS);

#endif
