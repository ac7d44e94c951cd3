// The public wrapper of IWindow.
#ifndef VEK_COMMON_SYSTEM_VEK_W_WINDOW_H
#define VEK_COMMON_SYSTEM_VEK_W_WINDOW_H

#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"
#include "vek_common/system/vek_i_window.h"

namespace vek {

// Creates its implementation by the interface's class GUID and the empty
// type name and forwards every operation of the interface. Unlike the other
// system wrappers it has no init_Backwards or release_Backwards.
//
// Other names met for the same operations:
//   applyRect                          updateGeometry
//   applyTitle                         updateTitle
//   applyImage                         redrawImage
//   isPointerCursorShown               isPointerCursorVisible
//   isAuxiliaryFlagA                   getSpareFlagA
//   setAuxiliaryFlagA                  setSpareFlagA
//   isAuxiliaryFlagB                   getSpareFlagB
//   setAuxiliaryFlagB                  setSpareFlagB
//   isClipboardMonitored               isClipboardMonitorEnabled
//   setClipboardMonitored              setClipboardMonitorEnabled
//   getBorderWidth                     getBorderSize
//   setBorderWidth                     setBorderSize
//   getFrameWidth                      getFrameSize
//   setFrameWidth                      setFrameSize
//   getInnerBorderWidth                getInnerFrameSize
//   setInnerBorderWidth                setInnerFrameSize
//   getInnerBorderColor                getInnerFrameColor
//   setInnerBorderColor                setInnerFrameColor
//   getResizeMarginWidth               getResizeBorderSize
//   setResizeMarginWidth               setResizeBorderSize
//   isDragActionEnabled                isCustomDecorationSupported
//   isInactive                         isFocusLost
//   isSurfaceReady                     refreshSurface
//   isPointerInside                    isPointerDeltaAvailable
//   isPointerOverWindow                isUnderPointer
//   getClientRect                      getContentRect
//   getDecorationScaling               getIntegerDisplayScaling
//   getBufferScaling                   getDeviceScaling
//   getDisplayScalingRatio             getScalingRatio
//   setAuxiliaryCallbackA              setSpareCallbackA
//   setAuxiliaryCallbackB              setSpareCallbackB
//   setAuxiliaryCallbackC              setSpareCallbackC
//   setMouseButtonDownCallback         setButtonDownCallback
//   setMouseButtonUpCallback           setButtonUpCallback
//   setMouseWheelCallback              setWheelCallback
//   setTimerCallback                   setPointerStateCallback
//   setDisplayScalingCallback          setDisplayScalingChangedCallback
//   setDisplayLayoutChangedCallback    setSpareCallbackD
//   setPointerActivityCallback         setPointerEnterCallback
//   setAuxiliaryCallbackD              setSpareCallbackE
//   setCloseRequestCallback            setCloseRequestedCallback
//   getAuxiliaryCallbackA              getSpareCallbackA
//   getAuxiliaryCallbackB              getSpareCallbackB
//   getAuxiliaryCallbackC              getSpareCallbackC
//   getMouseButtonDownCallback         getButtonDownCallback
//   getMouseButtonUpCallback           getButtonUpCallback
//   getMouseWheelCallback              getWheelCallback
//   getTimerCallback                   getPointerStateCallback
//   getDisplayScalingCallback          getDisplayScalingChangedCallback
//   getDisplayLayoutChangedCallback    getSpareCallbackD
//   getPointerActivityCallback         getPointerEnterCallback
//   getAuxiliaryCallbackD              getSpareCallbackE
//   getCloseRequestCallback            getCloseRequestedCallback
//   setUserData                        setAttachedObject
//   getUserData                        getAttachedObject
//   getOSSecondaryHandle               getOSSpareHandleA
//   getOSTertiaryHandle                getOSSpareHandleB
//   getOwnerThreadId                   getOSVisual
//   noOperation                        refreshTextInput
//   beginTextInput                     startTextInput
//   resetTextInput                     stopTextInput
class WWindow : public WObject, public virtual IWindow {
    VEK_WRAPPER_CLASS(WWindow, IWindow, Window)

    VEK_I_WINDOW_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
};

}  // namespace vek

#endif
