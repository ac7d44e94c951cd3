// Playback of an element's animation: the clock of the selected action
// (status, cycle, direction) advanced by the frame's elapsed time, and every
// node of the action sampled into the transforms it drives.
#ifndef VEK_ENGINE_ANIMATION_VEK_ANIMATION_PLAYBACK_H
#define VEK_ENGINE_ANIMATION_VEK_ANIMATION_PLAYBACK_H

#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_engine/containers/vek_element_transform_table_3d.h"

namespace vek {

// The element with p_guid: p_root itself or the first found below it, when
// it is a 3D element of the number type; else null.
template <typename T>
IElement3D<T>* vek_findElement3DByGUID(const IElement3D<T>* p_root, const GUID_t& p_guid);

// The action the driver's selected name picks from p_holder's animation
// (the first of the map for an empty name), or null.
template <typename T>
IAnimationAction<T>* vek_findSelectedAnimationAction(IElement3D<T>* p_holder, IElement3D<T>* p_driver);

// The driver's clock for an action of p_duration ms after p_elapsedTime
// seconds: the time clamped into [0, duration], advanced while PLAY (ONCE
// stops at the end, LOOP wraps, PINGPONG folds and turns; other cycles as
// ONCE) and stored back; returns the sample time (mirrored for
// playBackwards). A non-finite elapsed time advances nothing.
template <typename T>
double vek_advanceAnimationClock(IElement3D<T>* p_driver, double p_duration, double p_elapsedTime);

// The element's own animation: nothing when stopped; node targets are the
// references' resolved elements, else found by GUID below the element;
// samples go into their own transforms.
template <typename T>
void vek_playElementAnimation(IElement3D<T>* p_element, double p_elapsedTime);

// An instance's animation, held by its template root and driven by the
// instance's playback state: a stopped instance with a positive time is
// still sampled there. Node targets are found by GUID below the root; the
// samples go into p_overrides, whose missing entries start as copies of the
// targets' own transforms (which stay unchanged).
template <typename T>
void vek_playInstanceAnimation(IElement3D<T>* p_templateRoot, IElement3D<T>* p_instance, double p_elapsedTime,
                               ElementTransformTable3D<T>& p_overrides);

}  // namespace vek

#endif
