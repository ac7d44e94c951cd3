// The ANSI C contents of a program text parser's tables, as data: the
// operators, groupers and builtin types in the order the ANSI C parser adds
// them.
#ifndef VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_TABLES_H
#define VEK_LANGUAGE_ANSI_C_VEK_ANSI_C_TABLES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/language/vek_grouper_descriptor.h"
#include "vek_common/language/vek_operator_descriptor.h"

namespace vek {

class IProgramTextParser;

constexpr size_t VEK_ANSI_C_OPERATOR_COUNT = 48;
constexpr size_t VEK_ANSI_C_GROUPER_COUNT = 3;
constexpr size_t VEK_ANSI_C_BUILTIN_TYPE_COUNT = 7;

// The row p_index of each table (p_index below the table's count).
OperatorDescriptor vek_getAnsiCOperator(size_t p_index);
GrouperDescriptor vek_getAnsiCGrouper(size_t p_index);
BuiltinTypeSpecifier vek_getAnsiCBuiltinType(size_t p_index);

// Adds the three tables to the parser in their order (operators, groupers,
// builtin types), without clearing first.
void vek_addAnsiCTables(IProgramTextParser* p_parser);

}  // namespace vek

#endif
