// beginIteration's relinking of the space's top-level elements with their
// walks kept between frames: a walk whose watch stayed quiet reaches the
// same instances by the same paths, so only those are relinked again.
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_instance_element_3d.h"
#include "vek_engine/geometry3d/vek_geometry_engine_3d.h"

namespace vek {

namespace {

// A relinking walk that cannot be kept is tried again after this many
// frames.
constexpr uint32_t kPlainRelinksAfterRefusal = 15;

}  // namespace

template <typename T>
void GeometryEngine3D::relinkSpace(IListOfObjects* p_children)
{
    KeptRelinks& relinks = m_relinks;
    for (size_t index = 0; index < relinks.m_order.getSize(); ++index) {
        relinks.m_order.getData()[index].m_second->m_met = false;
    }
    Array<Pair<const void*, KeptRelink*>>& order = relinks.m_next;
    order.setSizeWithinCapacity(0);
    bool twice = false;
    for (IListOfObjects::iterator it = p_children != nullptr ? p_children->begin() : IListOfObjects::iterator();
         p_children != nullptr && it != p_children->end(); ++it) {
        // A child list read from a file may hold null entries: passed over.
        IElement3D<T>* child = castToElement3D<T>(*it);
        if (child == nullptr || child->isHidden(0)) {
            continue;
        }
        const void* key = static_cast<const void*>(child);
        KeptRelink* relink = nullptr;
        auto found = relinks.m_byRoot.find(key);
        if (found != relinks.m_byRoot.end()) {
            relink = found->m_second;
        } else {
            relink = new KeptRelink();
            relinks.m_byRoot.insert(key, relink);
        }
        if (relink->m_met) {
            // Met twice in one list: walked again, and nothing is kept
            // after this frame.
            updateInstanceElementReference<T>(child, nullptr);
            twice = true;
            continue;
        }
        relink->m_met = true;
        order.pushBack(Pair<const void*, KeptRelink*>(key, relink));
        if (relink->m_kept && relink->m_watch.isQuiet()) {
            replayRelink<T>(relink->m_recording);
            ++m_replayedRelinks;
            continue;
        }
        relinkKept<T>(child, *relink);
    }
    // Walks of elements no longer shown let go of what they watched.
    for (size_t index = 0; index < relinks.m_order.getSize(); ++index) {
        KeptRelink* relink = relinks.m_order.getData()[index].m_second;
        if (!relink->m_met) {
            relinks.m_byRoot.remove(relinks.m_order.getData()[index].m_first);
            delete relink;
        }
    }
    relinks.m_order.swap(order);
    if (twice) {
        relinks.drop();
    }
}

template <typename T>
void GeometryEngine3D::relinkKept(IElement3D<T>* p_element, KeptRelink& p_relink)
{
    if (p_relink.m_plainFrames > 0) {
        --p_relink.m_plainFrames;
        updateInstanceElementReference<T>(p_element, nullptr);
        return;
    }
    // Kept from its second walk on: the first's objects were not yet
    // watched while it ran.
    const bool watchedBefore = p_relink.m_walked;
    p_relink.m_walked = true;
    RelinkRecording& recording = p_relink.m_recording;
    if (m_keepWalkArrays && watchedBefore && p_relink.m_course.stays()) {
        // Something the walk reads changed, not its course: the recording
        // stands for it, reading what the watch watches.
        p_relink.m_watch.begin();
        replayRelink<T>(recording);
        const bool quiet = p_relink.m_watch.isQuiet();
        p_relink.m_watch.endAsBefore(!p_relink.m_course.readHandedOut());
        p_relink.m_kept = quiet;
        ++m_coursedRelinks;
        return;
    }
    recording.m_reached.setSizeWithinCapacity(0);
    recording.m_paths.setSizeWithinCapacity(0);
    p_relink.m_watch.begin();
    m_walkWatch = &p_relink.m_watch;
    m_walkRefused = 0;
    m_relinkRecording = &recording;
    if (m_keepWalkArrays) {
        p_relink.m_course.begin();
        m_walkReads = &p_relink.m_course;
    } else if (p_relink.m_course.isKept()) {
        p_relink.m_course.drop();
    }
    updateInstanceElementReference<T>(p_element, nullptr);
    m_walkWatch = nullptr;
    m_walkReads = nullptr;
    m_relinkRecording = nullptr;
    const bool quiet = p_relink.m_watch.isQuiet();
    const bool nothingNew = p_relink.m_watch.end();
    if (m_keepWalkArrays) {
        p_relink.m_course.end(!m_walkRefused);
    }
    p_relink.m_kept = watchedBefore && nothingNew && quiet && !m_walkRefused;
    if (m_walkRefused) {
        // Reading what raises no signals: walked plainly for a while,
        // watching nothing.
        p_relink.m_watch.withdraw();
        p_relink.m_walked = false;
        p_relink.m_plainFrames = kPlainRelinksAfterRefusal;
        recording.m_reached.clear();
        recording.m_paths.clear();
    }
}

template <typename T>
void GeometryEngine3D::replayRelink(const RelinkRecording& p_recording)
{
    const RelinkReached* reached = const_cast<RelinkRecording&>(p_recording).m_reached.getData();
    const void* const* paths = const_cast<RelinkRecording&>(p_recording).m_paths.getData();
    for (size_t index = 0; index < p_recording.m_reached.getSize(); ++index) {
        // The path down to the instance, as the walk had it there.
        m_walkPath.setSizeWithinCapacity(0);
        for (uint32_t step = 0; step < reached[index].m_pathSize; ++step) {
            m_walkPath.pushBack(paths[reached[index].m_pathStart + step]);
        }
        IElement3D<T>* element = static_cast<IElement3D<T>*>(
            const_cast<void*>(paths[reached[index].m_pathStart + reached[index].m_pathSize - 1]));
        IInstanceElement3D<T>* instance =
            static_cast<IInstanceElement3D<T>*>(const_cast<void*>(reached[index].m_instance));
        relinkInstance<T>(instance, element);
    }
    m_walkPath.setSizeWithinCapacity(0);
}

template void GeometryEngine3D::relinkSpace<float>(IListOfObjects*);
template void GeometryEngine3D::relinkSpace<double>(IListOfObjects*);
template void GeometryEngine3D::relinkKept<float>(IElement3D<float>*, KeptRelink&);
template void GeometryEngine3D::relinkKept<double>(IElement3D<double>*, KeptRelink&);
template void GeometryEngine3D::replayRelink<float>(const RelinkRecording&);
template void GeometryEngine3D::replayRelink<double>(const RelinkRecording&);

}  // namespace vek
