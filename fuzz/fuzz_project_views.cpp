// Arbitrary bytes loaded as a stored object through vek_loadFromData with the
// project classes registered; the first byte picks the encoding (raw, vbf,
// xml, json by its two low bits). The rest lies in an exactly sized array so
// that the sanitizer sees any read outside it. A view column that loads
// checks a few edited texts against its read edit rules, hands its variables
// to an instance element, is cloned and copied, its GUIDs replaced in the
// clone, and both are saved again and must load back as their class. A view
// item that loads gets its cell record again, is cloned, copied and copied
// from its first child (which the copy must hold across its clear), its
// GUIDs replaced in the clone, and the clone saved and loaded back. A
// container view that loads answers a few member paths, clears the
// transform flags below itself, is cloned and copied, its GUIDs replaced in
// the clone, and the clone saved and loaded back; everything is released.
#include <cstdint>

#include "fuzz_project_loading.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_container_view_element_2d.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/elements/vek_i_view_item.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_project/views/vek_container_view_element_2d.h"

namespace {

const vek::String& viewFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-view-fuzz/");
    return s_directory;
}

template <typename T>
void exerciseColumn(vek::IViewColumn<T>* p_column, const vek::String& p_format)
{
    static const char* const s_texts[] = {"", " 42 ", "0x1p3", "1e999", "Red", "\xE2\x82\xAC\xE2\x82\xAC", "\f"};
    vek::String message;
    for (const char* text : s_texts) {
        p_column->validateEditValue(vek::String(text), message);
    }
    vek::IInstanceElement2D<T>* instance = vek_createObject<vek::IInstanceElement2D<T>>();
    vek_fuzz::check(instance != nullptr);
    p_column->setChanged(1);
    p_column->copyAspectVariablesToInstanceElement(instance);
    instance->release();

    vek::IObject* clone = p_column->clone();
    vek_fuzz::check(clone != nullptr);
    vek_fuzz::check(clone->copy(p_column) == 1);
    vek_fuzz::turnAroundGUIDs(clone);
    vek_fuzz::reloadObject(clone, p_format, viewFuzzDirectory());
    clone->release();
}

template <typename T>
void exerciseItem(vek::IViewItem<T>* p_item, const vek::String& p_format)
{
    vek::ViewCellData cell = p_item->getCellData();
    p_item->setCellData(cell);
    cell.checked = cell.checked ? 0 : 1;
    p_item->setCellData(cell);

    vek::IObject* clone = p_item->clone();
    vek_fuzz::check(clone != nullptr);
    vek_fuzz::check(clone->copy(p_item) == 1);
    vek::IViewItem<T>* copy = dynamic_cast<vek::IViewItem<T>*>(clone);
    vek_fuzz::check(copy != nullptr);
    vek::IListOfObjects* nodes = copy->getNodes();
    if (nodes != nullptr && !nodes->isEmpty() && nodes->front() != nullptr) {
        copy->copyFromSameClass(nodes->front());
    }
    vek_fuzz::turnAroundGUIDs(clone);
    vek_fuzz::reloadObject(clone, p_format, viewFuzzDirectory());
    clone->release();
}

template <typename T>
void exerciseContainerView(vek::IContainerViewElement2D<T>* p_view, const vek::String& p_format)
{
    static const char* const s_paths[] = {"viewMode.x", "itemTextFont.size", "itemSelectedTextColor.color",
                                          "offsetPosition.y", "queryBuilds", "containerView", "marginLeft.x"};
    for (const char* path : s_paths) {
        delete p_view->getVariableReferenceByPath(vek::String(path));
    }
    vek::ContainerViewElement2D<T>::resetTransformUpdated(p_view);
    vek::IListOfObjects* items = p_view->getViewItems();
    if (items != nullptr && !items->isEmpty() && items->front() != nullptr) {
        p_view->findViewItemByNameAndIndex(vek::String("a"), 0xFFFFFFFE, 1);
    }

    vek::IObject* clone = p_view->clone();
    vek_fuzz::check(clone != nullptr);
    vek_fuzz::check(clone->copy(p_view) == 1);
    vek_fuzz::turnAroundGUIDs(clone);
    vek_fuzz::reloadObject(clone, p_format, viewFuzzDirectory());
    clone->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietProject s_project;
    vek_fuzz::loadAndExercise(p_data, p_size, viewFuzzDirectory(), [](vek::IObject* p_object,
                                                                      const vek::String& p_format) {
        if (auto* column = dynamic_cast<vek::IViewColumn<float>*>(p_object)) {
            exerciseColumn(column, p_format);
        } else if (auto* wide = dynamic_cast<vek::IViewColumn<double>*>(p_object)) {
            exerciseColumn(wide, p_format);
        } else if (auto* item = dynamic_cast<vek::IViewItem<float>*>(p_object)) {
            exerciseItem(item, p_format);
        } else if (auto* wideItem = dynamic_cast<vek::IViewItem<double>*>(p_object)) {
            exerciseItem(wideItem, p_format);
        } else if (auto* view = dynamic_cast<vek::IContainerViewElement2D<float>*>(p_object)) {
            exerciseContainerView(view, p_format);
        } else if (auto* wideView = dynamic_cast<vek::IContainerViewElement2D<double>*>(p_object)) {
            exerciseContainerView(wideView, p_format);
        }
    });
    return 0;
}
