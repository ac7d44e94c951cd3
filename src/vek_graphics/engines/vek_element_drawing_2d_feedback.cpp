// The layout feedback of the text commands: the record goes field by field
// into the temporaries of the text elements the feedback path names.
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_graphics/engines/vek_element_drawing_2d.h"

namespace vek {

namespace {

// Whether p_object is a text element of T; then it holds the record.
template <typename T>
bool storeTextFeedback(IObject* p_object, const Draw2DTextFeedback& p_feedback)
{
    // One failed cast covers two cases, a null p_object and an object that is not a text element
    // of T, and both end in false below.
    ITextElement2D<T>* text = dynamic_cast<ITextElement2D<T>*>(p_object);
    TextElement2DReserved<T>* part = text != nullptr ? text->getTextElement2DReserved() : nullptr;
    if (part == nullptr) {
        // A text element of T without a reserved part still counts as handled, so the caller does
        // not go on to try the other number type.
        return text != nullptr;
    }
    const Rect<float>& rect = p_feedback.rect;
    part->setTempSolvedRect(Rect<T>(rect.x, rect.y, rect.width, rect.height));
    Matrix3x3<T> transform;
    // The record holds floats, so the nine entries are converted one by one to T, which may be
    // double.
    for (uint32_t index = 0; index < 9; ++index) {
        transform.v[index] = static_cast<T>(p_feedback.transform.v[index]);
    }
    part->setTempSolvedTransform(transform);
    part->setTempMaxTextWidth(p_feedback.textWidth);
    part->setTempScreenLines(p_feedback.visibleLineCount);
    part->setTempTotalLines(p_feedback.lineCount);
    part->setTempCursorXPositionInScreenCoords(p_feedback.cursorPosition.x);
    part->setTempCursorYPositionInScreenCoords(p_feedback.cursorPosition.y);
    part->setTempCursorXPositionInRelativeCoords(p_feedback.cursorOffset.x);
    part->setTempCursorYPositionInRelativeCoords(p_feedback.cursorOffset.y);
    part->setTempCursorYPositionInLines(p_feedback.cursorLine);
    part->setTempCursorFeedback(p_feedback.cursorFound);
    part->setTempPointerOnCharInBytes(p_feedback.pointerIndex);
    part->setTempPointerFeedback(p_feedback.pointerTested);
    return true;
}

}  // namespace

// Finds the elements the path names below p_target and stores the same record in each text element
// among them. A target that is null or not a 2D element, a path without a name, or a search
// without result leaves everything as it was.
void ElementDrawing2D::applyTextFeedback(const IObject* p_target, const String& p_path,
                                         const Draw2DTextFeedback& p_feedback)
{
    if (p_target == nullptr || p_path.getSize() <= 1 ||
        !p_target->findClassGUID(IElement2D<float>::getClassGUIDStatic())) {
        return;
    }
    const IElement* target = dynamic_cast<const IElement*>(p_target);
    // The range starts as -2, -2; a bound still at -2 reaches the search as 4294967294 through the
    // cast to uint32_t.
    IndexRange range{-2, -2};
    const String name = vek_getEnclosedSubStringWithRange(p_path, String("nodes"), '[', ']', &range);
    if (target == nullptr || name.isEmpty()) {
        return;
    }
    IListOfObjects* found = target->findElementsByNameAndIndexRange(name, static_cast<uint32_t>(range.m_first),
                                                                    static_cast<uint32_t>(range.m_last), 1, nullptr);
    if (found == nullptr) {
        return;
    }
    for (IListOfObjects::iterator it = found->begin(); it != found->end(); ++it) {
        // The class test lets text elements of both number types through. The float store runs
        // first, and the double one only when the element turned out not to be a float text.
        if (*it != nullptr && (*it)->findClassGUID(VEK_TEXT_ELEMENT_2D_CLASS_GUID) &&
            !storeTextFeedback<float>(*it, p_feedback)) {
            storeTextFeedback<double>(*it, p_feedback);
        }
    }
    // The list the search returned is given up here, after its last use; the returns above leave
    // before there is a list to release.
    found->release();
}

}  // namespace vek
