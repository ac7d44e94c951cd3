// Where the expression node view's drawing starts: the offset of the
// graph's origin in the view.
#ifndef VEK_COMMON_GUI_WIDGETS_VEK_GUI_EXPRESSION_VIEW_OFFSET_H
#define VEK_COMMON_GUI_WIDGETS_VEK_GUI_EXPRESSION_VIEW_OFFSET_H

namespace vek {

class GuiExpressionViewOffset {
public:
    float m_x = 0;
    float m_y = 0;
};

}  // namespace vek

#endif
