// What the instance walk budget tests of the engines share: the stop
// warning, a chain of 2D templates, the records of a whole chain walk, the
// part-of check and the passes past a budget.
#ifndef VEK_TEST_INSTANCE_WALK_BUDGET_H
#define VEK_TEST_INSTANCE_WALK_BUDGET_H

#include <initializer_list>
#include <string>
#include <vector>

#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_i_instance_element_2d.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_engine/resources/vek_instance_walk_budget.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace vek_test {

inline const char* const kInstanceWalkStopMessage = "Instance walks stop here: one pass walks at most";

// The stop warnings logged under "engine".
inline size_t instanceWalkStopWarnings()
{
    size_t count = 0;
    for (const std::string& message : engineMessages()) {
        count += message.find(kInstanceWalkStopMessage) != std::string::npos ? 1 : 0;
    }
    return count;
}

// p_levels 2D templates of number type T in p_fixture's category (or
// p_category): the content of template i is "level<i>" holding p_fanOut
// shared instances of template i + 1; the last one's content is "leaf".
// p_parent shows template 0 through the shared instance "top"; returns the
// templates, first to last.
template <typename T = float>
std::vector<vek::ITemplate2D<T>*> buildTemplateChain2D(TemplatesHandlerFixture& p_fixture, vek::IElement* p_parent,
                                                       int p_levels, int p_fanOut,
                                                       vek::IResourcesCategory* p_category = nullptr)
{
    const auto addSharedInstance = [](vek::IElement* p_in, const std::string& p_name, const GUID_t& p_guid) {
        vek::IInstanceElement2D<T>* instance =
            adopt(p_in, newElementOf<vek::IInstanceElement2D<T>>(p_name.c_str()));
        vek::ObjectGUIDReference reference;
        reference.setGUID(p_guid);
        instance->setReference(reference);
        instance->setMoldedAspect(0);
    };
    std::vector<vek::ITemplate2D<T>*> templates(static_cast<size_t>(p_levels) + 1);
    vek::IElement2D<T>* leaf = newElementOf<vek::IElement2D<T>>("leaf");
    templates[p_levels] = p_fixture.addTemplateOf<vek::ITemplate2D<T>>(leaf, p_category);
    leaf->release();
    for (int level = p_levels - 1; level >= 0; --level) {
        vek::IElement2D<T>* root = newElementOf<vek::IElement2D<T>>(("level" + std::to_string(level)).c_str());
        for (int copy = 0; copy < p_fanOut; ++copy) {
            addSharedInstance(root, "copy" + std::to_string(copy), templates[level + 1]->getGUID());
        }
        templates[level] = p_fixture.addTemplateOf<vek::ITemplate2D<T>>(root, p_category);
        root->release();
    }
    addSharedInstance(p_parent, "top", templates[0]->getGUID());
    return templates;
}

// Whether the last instance ("copy1") of a chain's next-to-last template
// shows the last template's content: the re-linking walk reached the end
// of the chain p_templates (first to last) with instances of class I.
template <class I, class Template>
bool chainEndIsLinked(const std::vector<Template*>& p_templates)
{
    const size_t last = p_templates.size() - 1;
    vek::IElement* content = p_templates[last - 1]->getContent(0);
    I* deepest = dynamic_cast<I*>(content->findByNameAndIndex(vek::String("copy1"), 0, 0));
    return deepest != nullptr && deepest->getUnfoldedAspect() == p_templates[last]->getContent(0);
}

// Records of a whole walk of p_levels templates each showing p_fanOut
// instances of the next, shown through one top instance: "top", then per
// visit of template i its root and its p_fanOut instances, and one per
// leaf.
inline size_t fullChainRecordCount(int p_levels, int p_fanOut)
{
    size_t visits = 1;
    size_t records = 1;
    for (int level = 0; level < p_levels; ++level) {
        records += visits * (1 + static_cast<size_t>(p_fanOut));
        visits *= static_cast<size_t>(p_fanOut);
    }
    return records + visits;
}

// Whether p_part is p_whole with records left out (same order, same
// records).
template <class R>
bool isPartOf(const std::vector<R>& p_part, const std::vector<R>& p_whole)
{
    size_t at = 0;
    for (const R& record : p_part) {
        while (at < p_whole.size() && !(p_whole[at] == record)) {
            ++at;
        }
        if (at == p_whole.size()) {
            return false;
        }
        ++at;
    }
    return true;
}

// For each limit of p_limits, two passes of a chain of p_levels templates of
// p_fanOut instances, each warning once and listing the top instance and at
// most the limit and the instances of the templates being walked when it
// ran out, all records of the whole walk p_whole in its order. p_pass runs
// one pass and gives its records.
template <class R, class Pass>
void expectPassesStopAtTheirBudget(std::initializer_list<uint32_t> p_limits, int p_levels, int p_fanOut,
                                   const std::vector<R>& p_whole, const Pass& p_pass)
{
    for (uint32_t limit : p_limits) {
        SCOPED_TRACE(limit);
        vek::InstanceWalkLimit walkLimit(limit);
        for (int frame = 0; frame < 2; ++frame) {
            LogCapture capture;
            const std::vector<R> part = p_pass();
            EXPECT_EQ(1u, instanceWalkStopWarnings());
            EXPECT_LE(part.size(), size_t(1) + limit + size_t(p_levels + 1) * size_t(p_fanOut));
            EXPECT_GE(part.size(), size_t(1) + (limit > 0 ? 1 : 0));
            EXPECT_TRUE(isPartOf(part, p_whole));
        }
    }
}

}  // namespace vek_test

#endif
