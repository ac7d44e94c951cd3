// The 2D shape element of a graph of values.
#ifndef VEK_COMMON_SHAPES_VEK_I_GRAPH_ELEMENT_2D_H
#define VEK_COMMON_SHAPES_VEK_I_GRAPH_ELEMENT_2D_H

#include "vek_common/geometry/vek_graph2d.h"
#include "vek_common/shapes/vek_i_shape_element_2d.h"

// The operations IGraphElement2D<T> adds after the redeclared ones, in
// order. Stored: the shape under "graph2D", the count (16 in a new element)
// under "segments".
#define VEK_I_GRAPH_ELEMENT_2D_OPERATIONS(X)                           \
    VEK_I_SHAPE_KIND_2D_VALUE_OPERATIONS(X, Graph2D)                   \
    VEK_I_SHAPE_KIND_2D_SEGMENT_OPERATIONS(X, Segments)                \
    X(GraphElement2DReserved<T>*, getGraphElement2DReserved, (), (), )

VEK_DECLARE_SHAPE_KIND_ELEMENT_2D(Graph, GRAPH, VEK_I_GRAPH_ELEMENT_2D_OPERATIONS)

#endif
