/*
 * Copies a record's member names into a heap array of Strings, in table order, and builds the name
 * map from the same table.
 */
#include "vek_common/project/vek_project_record_fields.h"

#include "vek_common/typeinfo/vek_name_index_map.h"

vek::ProjectRecordNames vek_createProjectRecordNames(uint32_t p_count, const char* const p_names[])
{
    vek::String* names = new vek::String[p_count];
    for (uint32_t index = 0; index < p_count; ++index) {
        names[index] = vek::String(p_names[index]);
    }
    return vek::ProjectRecordNames{names, vek_createNameIndexMap(p_count, p_names)};
}
