// The item styles of a container view in a canvas: one precalculated
// element per template of the shown items, relinked through the
// compositor's callback, the aspect variables written by the raised change
// flags in their order, the shortcut column, and the direct write into an
// item element's style set.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/instances/vek_instance_element_2d.h"
#include "vek_project/views/vek_test_container_view_screen.h"
#include "vek_project/views/vek_test_container_views.h"

namespace test_container_view_styles {

using namespace vek;
using namespace vek_test;

// "name=type:value" of a variable handed to an instance element.
std::string variableText(const String& p_name, const VariableValue* p_value)
{
    std::ostringstream text;
    text << p_name.getData() << "=";
    switch (p_value->getType()) {
        case VEK_VARIABLE_BOOL:
            text << "bool:" << (p_value->getValueBool() ? "true" : "false");
            break;
        case VEK_VARIABLE_UINT32:
            text << "uint32:" << p_value->getValueUInt32();
            break;
        case VEK_VARIABLE_FLOAT:
            text << "float:" << p_value->getValueFloat();
            break;
        case VEK_VARIABLE_STRING:
            text << "string:" << p_value->getValueString().getData();
            break;
        case VEK_VARIABLE_GUI_COLOR: {
            const GuiColor& color = p_value->getValueGuiColor();
            text << "color:" << color.color.r << "," << color.color.g << "," << color.color.b << ","
                 << color.color.a << "/" << color.type;
            break;
        }
        case VEK_VARIABLE_GUID:
            text << "guid:" << vek_convertGUIDToString(p_value->getValueGUID()).getData();
            break;
        default:
            text << "type " << int(p_value->getType());
            break;
    }
    return text.str();
}

// An instance element that logs every aspect variable handed to it before
// the real element takes it.
template <typename T>
class RecordingInstance : public InstanceElement2D<T> {
public:
    bool_t setAspectVariableValue(const String& p_name, VariableValue* p_value) override
    {
        m_log.push_back(variableText(p_name, p_value));
        return InstanceElement2D<T>::setAspectVariableValue(p_name, p_value);
    }
    using InstanceElement2D<T>::setAspectVariableValue;
    // Whether the lock counter was up when the compositor unfolded the
    // template into it.
    void setUnfoldedAspect(IElement2D<T>* p_aspect) override
    {
        m_unfoldedInsideLock = this->isInsideUnfoldCallback();
        InstanceElement2D<T>::setUnfoldedAspect(p_aspect);
    }
    std::vector<std::string> m_log;
    int m_unfoldedInsideLock = -1;
};

// A view item whose rows are recording instances; counts how many it made.
template <typename T>
class RecordingItem : public ViewItem<T> {
public:
    IElement2D<T>* createInstanceElementToMatchItem() override
    {
        ++m_created;
        return new RecordingInstance<T>();
    }
    int m_created = 0;
};

template <typename T>
RecordingItem<T>* newRecordingItem(const char* p_name)
{
    RecordingItem<T>* item = new RecordingItem<T>();
    item->setName(String(p_name));
    return item;
}

GUID_t guidOf(uint8_t p_first)
{
    GUID_t guid{};
    guid.m_bytes[0] = p_first;
    guid.m_bytes[15] = 0x5a;
    return guid;
}

std::string guidText(const GUID_t& p_guid)
{
    return vek_convertGUIDToString(p_guid).getData();
}

GuiColor colorOf(float p_red, int32_t p_type)
{
    GuiColor color;
    color.color = ColorRGBA<float>(p_red, 0.5f, 0.25f, 1.0f);
    color.type = p_type;
    return color;
}

template <typename T>
class ContainerViewStylesTest : public testing::Test {
protected:
    ContainerViewScreen<T> m_screen;

    ScreenContainerView<T>* view() { return m_screen.m_view; }

    // The items unfolded (which raises the font flag), then every change
    // flag of the item look (and the layout's) down.
    void lowerChangeFlags()
    {
        m_screen.unfold();
        for (bool_t ContainerViewElement2D<T>::*flag : ContainerViewAccess<T>::changeFlags()) {
            view()->*flag = 0;
        }
    }

    // The stage run in the view's on-screen pass over the unfolded items.
    void applyStyles()
    {
        bool_t ran = 0;
        ASSERT_TRUE(m_screen.runInPass([&ran](ScreenContainerView<T>& p_view) {
            ran = p_view.applyItemStyles(p_view.m_container, p_view.m_compositor, p_view.m_updateReference);
        }));
        EXPECT_EQ(1, ran);
    }

    IHashMapOfObjects<IObject*>* precalculated() { return view()->m_precalculatedElements; }

    // The precalculated element of p_template; null when it has none.
    RecordingInstance<T>* precalculatedOf(ITemplate2D<T>* p_template)
    {
        if (precalculated() == nullptr) {
            return nullptr;
        }
        IHashMapOfObjects<IObject*>::iterator it = precalculated()->find(p_template);
        return it == precalculated()->end() ? nullptr : dynamic_cast<RecordingInstance<T>*>(it->m_second);
    }

    // One recording item of a new plain-element template; its element's log.
    ITemplate2D<T>* addRecordedRow()
    {
        ITemplate2D<T>* result = m_screen.addElementTemplate("content");
        m_screen.addItemAs(newRecordingItem<T>("row"), result);
        return result;
    }
};

typedef testing::Types<float, double> StyleTypes;
TYPED_TEST_SUITE(ContainerViewStylesTest, StyleTypes);

// With only the selected background flag raised, an IMAGE type writes its
// four keys and nothing else; the element points at the template without a
// pending relocation, resizes and signals two parents up, names the items
// container as its parent without being its child, and is relinked by the
// compositor inside the lock, which it leaves as it found it.
TYPED_TEST(ContainerViewStylesTest, OnlyTheChangedSelectedImageBackgroundIsWritten)
{
    ITemplate2D<TypeParam>* rowTemplate = this->addRecordedRow();
    this->lowerChangeFlags();
    ScreenContainerView<TypeParam>* view = this->view();
    view->m_itemSelectedBackgroundType = VEK_ITEM_BACKGROUND_TYPE_IMAGE;
    view->m_itemSelectedBackgroundImageGUID = guidOf(0x31);
    view->m_itemSelectedBackgroundSubImageID = 7;
    view->m_itemSelectedBackgroundChanged = 1;
    this->applyStyles();

    RecordingInstance<TypeParam>* element = this->precalculatedOf(rowTemplate);
    ASSERT_NE(nullptr, element);
    EXPECT_EQ((std::vector<std::string>{"Selected_Background_Color_Hidden=bool:true",
                                        "Selected_Background_Image_Hidden=bool:false",
                                        "Selected_Background_Image=guid:" + guidText(guidOf(0x31)),
                                        "Selected_Background_Image_SubImageID=uint32:7"}),
              element->m_log);

    EXPECT_EQ(rowTemplate, element->getReference().getObject());
    EXPECT_EQ(rowTemplate->getGUID(), element->getReference().getGUID());
    EXPECT_EQ(0, element->getReference().isGUIDSet());
    EXPECT_EQ(2u, element->getParentToResize());
    EXPECT_EQ(2u, element->getSignalEventToParent());
    ITreeNodeListOfObjects* parent = element->getParent(1);
    EXPECT_EQ(static_cast<ITreeNodeListOfObjects*>(this->m_screen.m_itemsContainer), parent);
    if (parent != nullptr) {
        parent->release();
    }
    IListOfObjects* children = this->m_screen.m_itemsContainer->getNodes();
    EXPECT_TRUE(children == nullptr || children->find(element) == children->end());
    EXPECT_EQ(1, element->m_unfoldedInsideLock);
    EXPECT_EQ(0, element->isInsideUnfoldCallback());
}

// The background keys of each type, the normal state's flag alone raised;
// a type out of range is written as COLOR_IMAGE.
TYPED_TEST(ContainerViewStylesTest, BackgroundKeysFollowTheType)
{
    const GuiColor color = colorOf(0.75f, 0);
    const std::string colorKey = "Background_Color=color:0.75,0.5,0.25,1/0";
    const std::string imageKey = "Background_Image=guid:" + guidText(guidOf(0x12));
    const std::string subImageKey = "Background_Image_SubImageID=uint32:4";
    const struct {
        int32_t m_type;
        std::vector<std::string> m_keys;
    } cases[] = {
        {VEK_ITEM_BACKGROUND_TYPE_NONE,
         {"Background_Color_Hidden=bool:true", "Background_Image_Hidden=bool:true"}},
        {VEK_ITEM_BACKGROUND_TYPE_COLOR,
         {"Background_Color_Hidden=bool:false", "Background_Image_Hidden=bool:true", colorKey}},
        {VEK_ITEM_BACKGROUND_TYPE_IMAGE,
         {"Background_Color_Hidden=bool:true", "Background_Image_Hidden=bool:false", imageKey, subImageKey}},
        {VEK_ITEM_BACKGROUND_TYPE_COLOR_IMAGE,
         {"Background_Color_Hidden=bool:false", colorKey, "Background_Image_Hidden=bool:false", imageKey,
          subImageKey}},
        {7,
         {"Background_Color_Hidden=bool:false", colorKey, "Background_Image_Hidden=bool:false", imageKey,
          subImageKey}},
    };
    ITemplate2D<TypeParam>* rowTemplate = this->addRecordedRow();
    ScreenContainerView<TypeParam>* view = this->view();
    view->m_itemBackgroundColor = color;
    view->m_itemBackgroundImageGUID = guidOf(0x12);
    view->m_itemBackgroundSubImageID = 4;
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_type);
        this->lowerChangeFlags();
        view->m_itemBackgroundType = static_cast<ItemBackgroundTypeEnum>(entry.m_type);
        view->m_itemBackgroundChanged = 1;
        this->applyStyles();
        RecordingInstance<TypeParam>* element = this->precalculatedOf(rowTemplate);
        ASSERT_NE(nullptr, element);
        EXPECT_EQ(entry.m_keys, element->m_log);
    }
}

// With every flag raised (as after construction) the keys come in flag
// order: the font's seven, then per state its text colour and background
// (COLOR by default), for all six prefixes.
TYPED_TEST(ContainerViewStylesTest, AllFlagsWriteTheKeysInFlagOrder)
{
    ITemplate2D<TypeParam>* rowTemplate = this->addRecordedRow();
    ScreenContainerView<TypeParam>* view = this->view();
    view->m_itemTextFont.family = String("Serif");
    view->m_itemTextFont.size = 13.5f;
    view->m_itemTextFont.bold = 1;
    view->m_itemTextFont.raster = 1;
    this->m_screen.unfold();
    this->applyStyles();

    std::vector<std::string> expected = {"Text_Font_Family=string:Serif", "Text_Font_Size=float:13.5",
                                         "Text_Font_Bold=bool:true",      "Text_Font_Italic=bool:false",
                                         "Text_Font_Underline=bool:false", "Text_Font_StrikeOut=bool:false",
                                         "Text_Font_Raster=bool:true"};
    for (const char* prefix : {"", "OutOfFocus_", "MouseOn_", "Selected_", "Selected_OutOfFocus_",
                               "Selected_MouseOn_"}) {
        expected.push_back(std::string(prefix) + "Text_Color");
        expected.push_back(std::string(prefix) + "Background_Color_Hidden=bool:false");
        expected.push_back(std::string(prefix) + "Background_Image_Hidden=bool:true");
        expected.push_back(std::string(prefix) + "Background_Color");
    }
    RecordingInstance<TypeParam>* element = this->precalculatedOf(rowTemplate);
    ASSERT_NE(nullptr, element);
    std::vector<std::string> written = element->m_log;
    // The colour values are the construction defaults; only their keys
    // are compared for those.
    for (std::string& line : written) {
        const size_t colorAt = line.find("=color:");
        if (colorAt != std::string::npos) {
            line.erase(colorAt);
        }
    }
    EXPECT_EQ(expected, written);
}

// One element per template in the order the shown items first use it:
// items sharing a template share it, a hidden item's template, an
// unknown one and an object that is not a template get none. A second
// run drops the old elements and makes new ones.
TYPED_TEST(ContainerViewStylesTest, OneElementPerTemplateOfTheShownItems)
{
    ContainerViewScreen<TypeParam>& screen = this->m_screen;
    ITemplate2D<TypeParam>* shared = screen.addElementTemplate("shared");
    ITemplate2D<TypeParam>* hiddenOnly = screen.addElementTemplate("hidden");
    ITemplate2D<TypeParam>* last = screen.addElementTemplate("last");
    RecordingItem<TypeParam>* first = newRecordingItem<TypeParam>("first");
    RecordingItem<TypeParam>* second = newRecordingItem<TypeParam>("second");
    RecordingItem<TypeParam>* hidden = newRecordingItem<TypeParam>("hidden");
    RecordingItem<TypeParam>* unknown = newRecordingItem<TypeParam>("unknown");
    RecordingItem<TypeParam>* notTemplate = newRecordingItem<TypeParam>("notTemplate");
    RecordingItem<TypeParam>* other = newRecordingItem<TypeParam>("other");
    hidden->setHidden(1);
    screen.addItemAs(hidden, hiddenOnly);
    screen.addItemAs(unknown, nullptr);
    ObjectGUIDReference unknownReference;
    unknownReference.setGUID(guidOf(0x77));
    unknown->setAspectTemplate(unknownReference);
    screen.addItemAs(notTemplate, nullptr);
    ObjectGUIDReference elementReference;
    elementReference.setObject(screen.m_itemsContainer, screen.m_itemsContainer->getGUID());
    notTemplate->setAspectTemplate(elementReference);
    screen.addItemAs(first, shared);
    screen.addItemAs(second, shared);
    screen.addItemAs(other, last);

    screen.unfold();
    this->applyStyles();
    IHashMapOfObjects<IObject*>* map = this->precalculated();
    ASSERT_NE(nullptr, map);
    std::vector<IObject*> keys;
    for (IHashMapOfObjects<IObject*>::iterator it = map->begin(); it != map->end(); ++it) {
        keys.push_back(it->m_first);
        EXPECT_EQ(0u, it->m_second->getReferenceCount());
    }
    EXPECT_EQ((std::vector<IObject*>{shared, last}), keys);
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 0, 1}),
              (std::vector<int>{first->m_created, second->m_created, hidden->m_created, unknown->m_created,
                                notTemplate->m_created, other->m_created}));

    RecordingInstance<TypeParam>* before = this->precalculatedOf(shared);
    before->addRef();
    this->applyStyles();
    EXPECT_EQ(2u, map->getCount());
    EXPECT_EQ(map, this->precalculated());
    EXPECT_NE(before, this->precalculatedOf(shared));
    EXPECT_EQ(0u, before->getReferenceCount());
    before->release();
    EXPECT_EQ(2, first->m_created);
}

// "Shortcut_Offset_X" is the widest item plus 32, after the style keys,
// and is left out while the widest item is 0.
TYPED_TEST(ContainerViewStylesTest, ShortcutOffsetFollowsTheWidestItem)
{
    const struct {
        float m_widest;
        std::vector<std::string> m_keys;
    } cases[] = {
        {0.0f, {"Text_Color=color:0.75,0.5,0.25,1/0"}},
        {50.5f, {"Text_Color=color:0.75,0.5,0.25,1/0", "Shortcut_Offset_X=float:82.5"}},
    };
    ITemplate2D<TypeParam>* rowTemplate = this->addRecordedRow();
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.m_widest);
        this->lowerChangeFlags();
        this->view()->m_itemTextColor = colorOf(0.75f, 0);
        this->view()->m_itemTextColorChanged = 1;
        this->view()->m_widestItemWidth = TypeParam(entry.m_widest);
        this->applyStyles();
        RecordingInstance<TypeParam>* element = this->precalculatedOf(rowTemplate);
        ASSERT_NE(nullptr, element);
        EXPECT_EQ(entry.m_keys, element->m_log);
    }
}

// A template showing an item element gets the font, the six text and
// background colours and the six background-hidden flags in its style set
// with no flag raised, and no aspect variable at all, the shortcut offset
// included; the images stay out.
TYPED_TEST(ContainerViewStylesTest, ItemElementTemplateAlwaysReceivesFontAndColours)
{
    ContainerViewScreen<TypeParam>& screen = this->m_screen;
    ITemplate2D<TypeParam>* itemTemplate = screen.addItemElementTemplate("item");
    screen.addItemAs(newRecordingItem<TypeParam>("row"), itemTemplate);
    this->lowerChangeFlags();
    ScreenContainerView<TypeParam>* view = this->view();
    view->m_widestItemWidth = TypeParam(40);
    view->m_itemTextFont.family = String("Mono");
    view->m_itemTextFont.size = 17.0f;
    view->m_itemTextFont.italic = 1;
    // State s gets text colour (0.1 s, type s) and background (0.1 s + 0.05,
    // type 10 + s); the types cycle NONE, COLOR, IMAGE, COLOR_IMAGE.
    GuiColor* texts[] = {&view->m_itemTextColor,         &view->m_itemOutOfFocusTextColor,
                         &view->m_itemMouseOnTextColor,  &view->m_itemSelectedTextColor,
                         &view->m_itemSelectedOutOfFocusTextColor, &view->m_itemSelectedMouseOnTextColor};
    GuiColor* backgrounds[] = {&view->m_itemBackgroundColor,
                               &view->m_itemOutOfFocusBackgroundColor,
                               &view->m_itemMouseOnBackgroundColor,
                               &view->m_itemSelectedBackgroundColor,
                               &view->m_itemSelectedOutOfFocusBackgroundColor,
                               &view->m_itemSelectedMouseOnBackgroundColor};
    ItemBackgroundTypeEnum* types[] = {&view->m_itemBackgroundType,
                                       &view->m_itemOutOfFocusBackgroundType,
                                       &view->m_itemMouseOnBackgroundType,
                                       &view->m_itemSelectedBackgroundType,
                                       &view->m_itemSelectedOutOfFocusBackgroundType,
                                       &view->m_itemSelectedMouseOnBackgroundType};
    for (int state = 0; state < 6; ++state) {
        *texts[state] = colorOf(0.1f * state, state);
        *backgrounds[state] = colorOf(0.1f * state + 0.05f, 10 + state);
        *types[state] = static_cast<ItemBackgroundTypeEnum>(state % 4);
    }
    view->m_itemSelectedBackgroundImageGUID = guidOf(0x44);
    this->applyStyles();

    RecordingInstance<TypeParam>* element = this->precalculatedOf(itemTemplate);
    ASSERT_NE(nullptr, element);
    EXPECT_TRUE(element->m_log.empty()) << element->m_log.front();
    IItemElement2D<TypeParam>* itemElement = dynamic_cast<IItemElement2D<TypeParam>*>(element->getUnfoldedAspect());
    ASSERT_NE(nullptr, itemElement);
    const GuiItemStyleSet* styleSet = itemElement->getItemStyle();
    EXPECT_EQ(std::string("Mono"), styleSet->styles.base.font.family.getData());
    EXPECT_EQ(17.0f, styleSet->styles.base.font.size);
    EXPECT_EQ(1, styleSet->styles.base.font.italic);
    const GuiItemStyle* written[] = {&styleSet->styles.base,           &styleSet->styles.inactive.style,
                                     &styleSet->styles.hover.style,    &styleSet->styles.selected.style,
                                     &styleSet->selectedInactive.style, &styleSet->selectedHover.style};
    const bool_t hiddenByType[] = {1, 0, 1, 0, 1, 0};
    for (int state = 0; state < 6; ++state) {
        SCOPED_TRACE(state);
        EXPECT_EQ(texts[state]->type, written[state]->foreground.type);
        EXPECT_EQ(texts[state]->color.r, written[state]->foreground.color.r);
        EXPECT_EQ(backgrounds[state]->type, written[state]->background.type);
        EXPECT_EQ(backgrounds[state]->color.r, written[state]->background.color.r);
        EXPECT_EQ(hiddenByType[state], styleSet->backgroundHidden[state]);
    }
    EXPECT_EQ(0.0f, styleSet->shortcutOffsetX);
}

}  // namespace test_container_view_styles
