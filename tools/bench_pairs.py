#!/usr/bin/env python3
"""Prints docs/performance.md's Summary rows from one run of the benchmark programs.

Usage: python3 tools/bench_pairs.py <folder>

<folder> holds <program>.json, each written by a program of build/bench with
--benchmark_out=<folder>/<program>.json. Each figure is the median
repetition's time (Google Benchmark's "Time" column); ratio = ours / peer.
"""

import json
import os
import sys


def each(pattern, *values):
    """pattern formatted with each value (a tuple for several fields)."""
    return [pattern.format(*(v if isinstance(v, tuple) else (v,))) for v in values]


def row(program, case, ours, peers=None, aim=None, label=None, span=False):
    """One Summary row. A name is "<benchmark>" of program's JSON or
    "<program>:<benchmark>"; "<benchmark>#<counter>" takes a counter (in the
    unit its name ends in, _ns, _us or _ms, else in seconds). peers pairs
    with ours one to one, or is one name for all; aim is a ratio, or a list of
    one per pair. span: the row gives the ratios' range only."""
    if isinstance(peers, str):
        peers = [peers] * len(ours)
    assert peers is None or len(peers) == len(ours), case
    assert not isinstance(aim, list) or len(aim) == len(ours), case
    return dict(program=program, label=label or "`%s`" % program, case=case, ours=ours,
                peers=peers, aim=aim, span=span)


SIZES = (100, 1000, 10000)
CUBES = ((1000, 0), (1000, 1), (10000, 0), (10000, 1))
MOVED = (0, 1)

# Every pair of the programs whose rows the Summary sums up in one range.
HASH_MAP = [("BM_%s<Vek%s>/%s" % (op, kind, n), "BM_%s<Std%s>/%s" % (op, kind, n))
            for op in ("Insert", "FindHit", "FindMiss", "Erase")
            for kind in ("Integer", "Text") for n in (1000, 1000000)]
LIST_ARRAY = [("BM_%s<%s>/%s" % (a, t, n), "BM_%s<%s>/%s" % (b, t, n))
              for a, b in (("ArrayScan", "VectorScan"), ("ListPushBack", "StdListPushBack"),
                           ("ListWalk", "StdListWalk"))
              for t in ("int", "Record32") for n in (1000, 1000000)]
STRING = [("BM_%s_Vek%s" % (op, arg), "BM_%s_Std%s" % (op, arg)) for op, arg in (
    ("AppendShort", ""), ("AppendLong", ""), ("AppendCharacters", ""), ("Copy", "<12>"),
    ("Copy", "<40>"), ("Copy", "<200>"), ("Equal", "<20, true>"), ("Equal", "<20, false>"),
    ("Equal", "<1000, true>"), ("Equal", "<1000, false>"), ("Less", "<20>"), ("Less", "<1000>"),
    ("EqualText", ""), ("FindCharacter", "<64>"), ("FindCharacter", "<1000>"),
    ("FindCharacterFromEnd", "<1000>"), ("FindString", "<64>"), ("FindString", "<1000>"),
    ("FindStringFromEnd", "<1000>"), ("FormatShort", ""), ("FormatMixed", ""))]
UNCHANGED = ([("bench_hash_map:" + a, "bench_hash_map:" + b) for a, b in HASH_MAP] +
             [("bench_list_array:" + a, "bench_list_array:" + b) for a, b in LIST_ARRAY] +
             [("bench_string:" + a, "bench_string:" + b) for a, b in STRING])
OBJECTS = ([("bench_hash_map_of_objects:BM_%s<VekSide<Vek%s>, Vek%s%s>/%s" % (op, k, k, f, n),
             "bench_hash_map_of_objects:BM_%s<StdSide<Std%s>, Std%s%s>/%s" % (op, k, k, f, n))
            for op, f in (("PushBack", ""), ("Iterate", ""), ("Clear", ""), ("Find", ", true"),
                          ("Find", ", false"))
            for k in ("TextKeys", "GUIDKeys") for n in (1000, 100000)] +
           [("bench_hash_multi_map_of_objects:BM_%s<VekSide>/%s" % (op, n),
             "bench_hash_multi_map_of_objects:BM_%s<StdSide>/%s" % (op, n))
            for op in ("PushBack", "CountOf", "Iterate") for n in (1000, 100000)] +
           [("bench_object_containers:BM_%s<%s>/%s" % (op, a, n),
             "bench_object_containers:BM_%s<%s>/%s" % (op, b, n))
            for op, a, b, ns in (("PushBack", "ObjectArray", "SharedVector", (100000,)),
                                 ("Iterate", "ObjectArray", "SharedVector", (1000, 100000)),
                                 ("PushBack", "ObjectList", "SharedList", (1000, 100000)),
                                 ("Iterate", "ObjectList", "SharedList", (1000, 100000)),
                                 ("Clear", "ObjectList", "SharedList", (1000, 100000)))
            for n in ns])
SORTED_OBJECTS = [("BM_%s<VekSide<VekIntKeys>, VekIntKeys%s>/1000" % (op, f),
                   "BM_%s<StdSide<StdIntKeys>, StdIntKeys%s>/1000" % (op, f))
                  for op, f in (("Insert", ""), ("Iterate", ""), ("Clear", ""),
                                ("Get", ", true"), ("Get", ", false"))]
VALUES = ([("bench_math:" + a, "bench_math:" + b) for a, b in (
    ("BM_Matrix4x4Multiply/affine:0", "BM_PlainMultiply/affine:0"),
    ("BM_Matrix4x4Multiply/affine:1", "BM_PlainMultiply/affine:1"),
    ("BM_Matrix4x4Invert", "BM_PlainInvert"), ("BM_Vector3Normalize", "BM_PlainNormalize"))] +
          [("bench_variable_value:BM_VariableValue" + t, "bench_variable_value:BM_Plain" + t)
           for t in ("Float", "Int32", "Double", "Vector3Float", "String", "RectFloat",
                     "ExtRectFloat")])
SERIALIZATION = [("BM_%s%s%s" % (op, enc, to), peer)
                 for op, to, peer in (("Save", "ToMemory", "BM_Memcpy"),
                                      ("Load", "FromMemory", "BM_Memcpy"),
                                      ("Save", "ToFile", "BM_Fwrite"),
                                      ("Load", "FromFile", "BM_Fread"))
                 for enc in ("Raw", "Vbf")]
AUDIO = [("bench_sample_track:" + a, "bench_sample_track:" + b) for a, b in (
    ("BM_Convert_Int16ToFloat", "BM_PlainLoop_Int16ToFloat"),
    ("BM_Convert_Resample44100To48000", "BM_Speex_Resample44100To48000"),
    ("BM_GetChannel_Surround51", "BM_StridedLoop_GetSurround51"),
    ("BM_SetChannel_Surround51", "BM_StridedLoop_SetSurround51"))] + [
    ("bench_oggVorbis_tracks:BM_Load_ImportFromData", "bench_oggVorbis_tracks:BM_Load_PlainVorbisfile"),
    ("bench_oggVorbis_tracks:BM_Save_ExportToData", "bench_oggVorbis_tracks:BM_Save_PlainVorbisenc")]


def pairs(pair_list):
    return [a for a, _ in pair_list], [b for _, b in pair_list]


ROUTE = "BM_GameRoute{}/iterations:600/manual_time"
TITLE = "BM_GameFrames{}/iterations:600/manual_time"
SCENE = ("BM_RenderSceneLayer", "BM_RenderSceneLayerStageHandedOut", "BM_RenderSceneLayerColourSet")
SLICES = ["BM_UpdateVertexBufferRuns/%d/%d" % (m, n) for n in (2500, 10000, 40000) for m in (0, 1)] + \
         ["BM_UpdateVertexBufferFullRebuild/%d" % n for n in (2500, 10000, 40000)]
XML_JSON = ("mixed", "text", "deep")

ROWS = [
    row("bench_vulkan_device_quads", "quads, recorded (100 / 1,000 / 10,000)",
        each("BM_DeviceQuadFrameRecorded/{}/real_time", *SIZES),
        each("bench_vulkan_peer_quads:BM_PeerQuadFrame/{}/real_time", *SIZES), 1.2),
    row("bench_vulkan_device_quads", "quads, replayed",
        each("BM_DeviceQuadFrameReplayed/{}/real_time", *SIZES),
        each("bench_vulkan_peer_quads:BM_PeerQuadFrame/{}/real_time", *SIZES), 1.2),
    row("bench_vulkan_device_quads", "text, recorded",
        each("BM_DeviceQuadTextFrameRecorded/{}/real_time", *SIZES),
        each("bench_vulkan_peer_quads:BM_PeerQuadTextFrame/{}/real_time", *SIZES), 1.2),
    row("bench_vulkan_device_quads", "text, replayed",
        each("BM_DeviceQuadTextFrameReplayed/{}/real_time", *SIZES),
        each("bench_vulkan_peer_quads:BM_PeerQuadTextFrame/{}/real_time", *SIZES), 1.2),
    row("bench_opengl_device_quads", "quads, recorded",
        each("BM_OpenGLDeviceQuadFrameRecorded/{}/real_time", *SIZES),
        each("bench_opengl_peer_quads:BM_OpenGLPeerQuadFrame/{}/real_time", *SIZES), 1.5),
    row("bench_opengl_device_quads", "quads, replayed",
        each("BM_OpenGLDeviceQuadFrameReplayed/{}/real_time", *SIZES),
        each("bench_opengl_peer_quads:BM_OpenGLPeerQuadFrame/{}/real_time", *SIZES), 1.5),
    row("bench_opengl_device_quads", "text, recorded",
        each("BM_OpenGLDeviceQuadTextFrameRecorded/{}/real_time", *SIZES),
        each("bench_opengl_peer_quads:BM_OpenGLPeerQuadTextFrame/{}/real_time", *SIZES), 1.5),
    row("bench_opengl_device_quads", "text, replayed",
        each("BM_OpenGLDeviceQuadTextFrameReplayed/{}/real_time", *SIZES),
        each("bench_opengl_peer_quads:BM_OpenGLPeerQuadTextFrame/{}/real_time", *SIZES), 1.5),
    row("bench_opengl_device_quads", "cubes 1,000 / moving / 10,000 / moving",
        each("BM_OpenGLDeviceCubeFrame/cubes:{}/moving:{}/real_time", *CUBES),
        each("BM_OpenGLPeerCubeFrame/cubes:{}/moving:{}/real_time", *CUBES), 1.5,
        label="both device programs, OpenGL"),
    row("bench_vulkan_device_quads", "cubes 1,000 / moving / 10,000 / moving",
        each("BM_DeviceCubeFrame/cubes:{}/moving:{}/real_time", *CUBES),
        each("BM_VulkanPeerCubeFrame/cubes:{}/moving:{}/real_time", *CUBES), 1.5,
        label="both device programs, Vulkan"),
    row("bench_game_frames", "route, Vulkan, 7 cores: median / 99th (aim also 16.7 / 25 ms)",
        [ROUTE.format("Vulkan"), ROUTE.format("Vulkan") + "#p99_ms"],
        [ROUTE.format("PeerVulkan"), ROUTE.format("PeerVulkan") + "#p99_ms"], 1.5),
    row("bench_game_frames", "route, OpenGL, 7 cores: median / 99th (aim also 16.7 / 25 ms)",
        [ROUTE.format("OpenGL"), ROUTE.format("OpenGL") + "#p99_ms"],
        [ROUTE.format("PeerOpenGL"), ROUTE.format("PeerOpenGL") + "#p99_ms"], 1.5),
    row("bench_game_frames", "title, Vulkan (1280 x 720)", [TITLE.format("Vulkan")],
        [TITLE.format("PeerVulkan")]),
    row("bench_game_frames", "title against the floor, Vulkan / OpenGL",
        [TITLE.format("Vulkan"), TITLE.format("OpenGL")],
        [TITLE.format("FloorVulkan"), TITLE.format("FloorOpenGL")]),
    row("bench_game_frames", "title, OpenGL (1280 x 720)", [TITLE.format("OpenGL")],
        [TITLE.format("PeerOpenGL")]),
    row("bench_game_interface", "HUD and pause menu", ["BM_GameInterfaceHudAndPauseMenu/real_time"],
        ["BM_GameInterfacePeer/real_time"], 1.3),
    row("bench_game_interface", "area map", ["BM_GameInterfaceAreaMap/real_time"],
        ["BM_GameInterfaceAreaMapPeer/real_time"], 1.3),
    row("bench_game_interface", "sky panorama", ["BM_SkyPanoramaBuild/real_time"],
        ["BM_SkyPanoramaPeer/real_time"]),
    row("bench_combat_effects", "one frame", ["BM_CombatEffectsFrame"], ["BM_PlainQuadLoop"], 1.5),
    row("bench_enemy_encounter", "frame, 100 / 400 enemies", each("BM_EncounterUpdate/{}", 100, 400),
        each("BM_PlainPeer/{}", 100, 400), 2),
    row("bench_enemy_encounter", "sight traces, 100 / 400; both distance maps",
        each("BM_EncounterSightTraces/{}", 100, 400) + ["BM_DistanceMapRebuild"],
        each("BM_EncounterSightTracesPeer/{}", 100, 400) + ["BM_DistanceMapRebuildPeer"]),
    row("bench_pickups", "200 pickups, 50 visible", ["BM_UpdatePickups"], ["BM_PlainPeer"], 1.5),
    row("bench_gld_level_runtime", "`updateVertices`, still / moving", ["update/still", "update/moving"],
        ["peer/still", "peer/moving"], 1.5),
    row("bench_gld_level_runtime", "four visibility floods", ["flood"], ["peer/bfs"]),
    row("bench_gld_level_runtime", "176 lights and a refresh", ["lights"], ["peer/lights"]),
    row("bench_gld_level_import", "one room / demo level 13 / 64 x 64",
        ["import/small", "import/demo", "import/half"], ["peer/small", "peer/demo", "peer/half"]),
    row("bench_gld_level_import", "128 x 128 of rooms", ["import/full"], ["peer/full"]),
    row("bench_graphics_engine_3d",
        "level frame, 2,000 / 8,000 elements; stage handed out; a colour set every frame",
        [s + "/" + n for s in SCENE for n in ("2000", "8000")],
        each("BM_PeerDrawLoop/{}", 2000, 8000) * 3, [None, 1.5] * 3),
    row("bench_graphics_engine_3d", "slice updates (modes 0, 1, full rebuild)", SLICES,
        [s.replace("Runs/", "RunsPeer/").replace("Rebuild/", "RebuildPeer/") for s in SLICES],
        span=True),
    row("bench_engine_geometry_3d", "`updateTransforms`, 50 rooms", ["BM_EngineUpdateTransforms/rooms:50"],
        ["BM_EngineUpdateTransformsPeer/rooms:50"], 2),
    row("bench_engine_geometry_3d", "whole frame, 50 / 200 rooms", each("BM_EngineFrame/rooms:{}", 50, 200),
        each("BM_EngineFramePeer/rooms:{}", 50, 200), 2),
    row("bench_engine_geometry_3d", "`updateTransforms`, 10 / 200 rooms",
        each("BM_EngineUpdateTransforms/rooms:{}", 10, 200),
        each("BM_EngineUpdateTransformsPeer/rooms:{}", 10, 200)),
    row("bench_engine_geometry_3d", "whole frame, 50 rooms, one / every room moved",
        each("BM_EngineFrameMoving/rooms:50/moved:{}", 1, 50), "BM_EngineFramePeer/rooms:50", 2),
    row("bench_engine_geometry_3d", "clearing, 10 / 50 / 200 rooms",
        each("BM_EngineSceneDataClear/rooms:{}", 10, 50, 200),
        each("BM_EngineSceneDataClearPeer/rooms:{}", 10, 50, 200)),
    row("bench_compositor", "`updateTransforms`", ["BM_CompositorUpdateTransforms"],
        ["BM_CompositorUpdateTransformsPeer"], 4),
    row("bench_compositor", "whole frame", ["BM_CompositorFrame"]),
    row("bench_engine_animation", "one node", ["BM_EngineNodeSampler#per_node"],
        ["BM_PlainNodeSampler#per_node"], 1.5),
    row("bench_engine_animation", "Euler extraction", ["BM_EulerExtraction#per_node"],
        ["BM_PlainEulerExtraction#per_node"]),
    row("bench_project_aspects", "selected layers, 1,000 elements, each pointer loaded",
        ["BM_SelectedLayersOfBoundElements"], ["BM_PeerLayerPointers"], 3),
    row("bench_project_aspects", "applying an aspect (peer uncached; aim 5 times faster)",
        ["BM_ApplyAspectThroughCache"], ["BM_ApplyAspectBySearching"], 0.2),
    row("bench_project_mesh_normals", "per vertex", ["BM_SliceFromHullWithNormals#per_vertex"],
        ["BM_PeerVectorsWithNormals#per_vertex"], 2),
    row("bench_project_hull_elements", "transformed points, new matrix",
        ["BM_HullElementTransformedPointsNewMatrix"], ["BM_PeerTransformIntoVector"], 1.3),
    row("bench_project_hull_elements", "unchanged matrix", ["BM_HullElementTransformedPointsSameMatrix"]),
    row("bench_project_hull_elements", "`calculateBones`", ["BM_MeshElementCalculateBones"],
        ["BM_PeerCalculateBones"]),
    row("bench_project_scene_unfolding", "one round", ["BM_SceneUnfoldingRound"],
        ["BM_PeerVectorRoundFreeing"], 1.3),
    row("bench_project_scene_unfolding", "100 poses of 50 entries", ["BM_ScenePosesRound"],
        ["BM_PeerListOfMapsRound"], 1.3),
    row("bench_project_container_view_unfold", "no-change call", ["BM_ContainerViewUnfoldNoChange"]),
    row("bench_project_container_view_unfold", "tree rebuild, 100,000 items",
        ["BM_ContainerViewUnfoldRebuild"], ["BM_PlainPreOrderWalkIntoVector"], 3),
    row("bench_project_container_view_query", "query build, 10,000 rows", ["BM_ContainerViewQueryBuild"],
        ["BM_PlainFoldFilterAndStableSort"], 3),
    row("bench_project_container_view_on_screen", "one pass, 1,000 / 100,000 rows",
        each("BM_ContainerViewOnScreenPass/{}/manual_time", 1000, 100000),
        each("BM_ContainerViewOnScreenPeer/{}", 1000, 100000), 3),
    row("bench_project_container_view_on_screen", "100,000 rows / 1,000 rows",
        ["BM_ContainerViewOnScreenPass/100000/manual_time"],
        ["BM_ContainerViewOnScreenPass/1000/manual_time"], 1.2),
    row("bench_project_container_view_on_screen", "whole frame, 1,000 rows",
        ["BM_ContainerViewOnScreenPass/1000/manual_time#frame_ns"]),
    row("bench_project_element_3d_pass", "one pass (kept arrays)", ["BM_Element3DPass"],
        ["BM_Element3DPassPeer"], 2),
    row("bench_project_element_3d_pass", "bare walk", ["BM_Element3DBareWalk"], ["BM_Element3DBareWalkPeer"]),
    row("bench_physics_substep", "(a) level with player", ["BM_PhysicsSubStepLevel"],
        ["BM_PhysicsSubStepLevelPeer"], 2),
    row("bench_physics_substep", "(b) room, 64 / 256 bodies", each("BM_PhysicsSubStepRoom/{}", 64, 256),
        each("BM_PhysicsSubStepRoomPeer/{}", 64, 256), 2),
    row("bench_collision_detector", "capsule against a quad / hull, float / double",
        each("BM_DetectorCapsuleWith{}<{}>", ("Quads", "float"), ("Quads", "double"),
             ("Hull", "float"), ("Hull", "double")),
        each("BM_PeerCapsuleWith{}<{}>", ("Quads", "float"), ("Quads", "double"),
             ("Hull", "float"), ("Hull", "double"))),
    row("bench_shape_tessellation", "triangles (100 / 1,000 / 10,000 points)",
        each("BM_GeneratorTriangles/{}", *SIZES), each("BM_GluTriangles/{}", *SIZES), 1.3),
    row("bench_shape_tessellation", "with outlines", each("BM_GeneratorTrianglesAndOutlines/{}", *SIZES),
        each("BM_GluTrianglesAndBoundary/{}", *SIZES), 1.5),
    row("bench_device_material_resolver", "resolver", ["BM_DeviceMaterialResolver"],
        ["BM_StdUnorderedMapLookups"], 1.5),
    row("bench_graphics_device_material_fill", "relocation and fill, 2,000 nodes",
        ["BM_RelocateAndFill2000Nodes"]),
    row("bench_graphics_command_buffers", "append and clear", ["DeviceCommandBuffer2D/append10000AndClear"],
        ["VectorOfUniquePtr/append10000AndClear"], 2),
    row("bench_gpu_path_data", "Path2D, 1,000 commands / without arcs / circle",
        each("BM_GPUPathData_{}", "Path2D", "Path2DWithoutArcs", "Circle"),
        each("BM_PlainLoop_{}", "Path2D", "Path2DWithoutArcs", "Circle"), 3),
    row("bench_graphics_context_layers", "recording layers: 2D with texts / 2D / 3D",
        ["GraphicsContext/frame2D_rects10000_texts1000", "GraphicsContext/frame2D_rects10000",
         "GraphicsContext/layer3D_opaque10000_blended1000"]),
    row("bench_graphics_gui_box_cache", "hit, 200 boxes", ["GuiBoxBufferCache/hits200"],
        ["StdUnorderedMapList/hits200"], 1.5),
    row("bench_graphics_gui_box_cache", "miss, flattened / region",
        ["GuiBoxBufferCache/missesFlattened200", "GuiBoxBufferCache/missesRegion200"]),
    row("bench_graphics_gui_item_visuals", "unchanged frame / draws alone, per item",
        ["GuiItemVisual2D/unchanged1000/iterations:20#per_item",
         "GuiItemVisual2D/drawOnly1000/iterations:20#per_item"],
        "PlainCommands/unchanged1000/iterations:20#per_item", 2),
    row("bench_graphics_gui_item_visuals", "every colour changed, per item",
        ["GuiItemVisual2D/coloursChanged1000/iterations:20#per_item"]),
    row("bench_opengl_gui_item_frames", "500 items, 256 x 200", ["BM_OpenGLGuiItemFrame/real_time"],
        ["bench_opengl_peer_gui_rects:BM_OpenGLPeerGuiRectFrame/real_time"], 3),
    row("bench_vulkan_gui_item_frames", "500 items, 256 x 200 (peer OpenGL)",
        ["BM_VulkanGuiItemFrame/real_time"],
        ["bench_opengl_peer_gui_rects:BM_OpenGLPeerGuiRectFrame/real_time"], 3),
    row("bench_xml_json", "XML parse, mixed / text / deep", each("BM_XmlParse_Vek/{}", *XML_JSON),
        each("BM_XmlParse_Pugixml/{}", *XML_JSON), 2),
    row("bench_xml_json", "XML write", each("BM_XmlWrite_Vek/{}", *XML_JSON),
        each("BM_XmlWrite_Pugixml/{}", *XML_JSON), 1.5),
    row("bench_xml_json", "JSON parse", each("BM_JsonParse_Vek/{}", *XML_JSON),
        each("BM_JsonParse_RapidJson/{}", *XML_JSON), 1.3),
    row("bench_xml_json", "JSON write", each("BM_JsonWrite_Vek/{}", *XML_JSON),
        each("BM_JsonWrite_RapidJson/{}", *XML_JSON), 1.5),
    row("bench_serialization", "loads and saves, raw / vbf, against copying the bytes",
        *pairs(SERIALIZATION), span=True),
    row("bench_resources_pack", "64 x 128 KB, raw / vbf", each("BM_LoadDynamicPack_{}", "Raw", "Vbf"),
        each("BM_FreadDynamicPack_{}", "Raw", "Vbf"), 5),
    row("bench_resources_pack", "20,000 resources, raw / vbf", each("BM_LoadThumbnailPack_{}", "Raw", "Vbf")),
    row("bench_svg_path", "spaced / compact text, double", each("BM_SVGPath_Read<double>/compact:{}", *MOVED),
        each("BM_SVGPath_Strtod/compact:{}", *MOVED), 3),
    row("bench_svg_path", "spaced / compact text, float", each("BM_SVGPath_Read<float>/compact:{}", *MOVED),
        each("BM_SVGPath_Strtod/compact:{}", *MOVED), 3),
    row("bench_ansi_c_parser", "corpus program, 1,118 lines (peer gcc)", ["BM_AnsiCParserCorpusProgram"],
        ["BM_GccSyntaxOnlyCorpusProgram/real_time"]),
    row("bench_c_script", "sieve of 100,000 / `fib(24)` (aim also 40 ns a node)",
        ["BM_ScriptSieve", "BM_ScriptFib"], ["BM_NativeSieve", "BM_NativeFib"], 400),
    row("bench_c_script", "insertion sort of 1,000 ints / a 47-character text, 1,000 rounds",
        ["BM_ScriptInsertionSort", "BM_ScriptStrings"], ["BM_NativeInsertionSort", "BM_NativeStrings"], 400),
    row("bench_list_array", "`Array` push back, 1,000 ints / records",
        each("BM_ArrayPushBack<{}>/1000", "int", "Record32"),
        each("BM_VectorPushBack<{}>/1000", "int", "Record32"), 1.2),
    row("bench_sorted_map", "`SortedMap<uint64>` set, 1,000 / 10^5",
        each("Set/SortedMap/uint64/{}", 1000, 100000), each("Set/std::map/uint64/{}", 1000, 100000), 1.2),
    row("bench_sorted_map", "`SortedMap<String>` set / get / contains, 1,000",
        each("{}/SortedMap/String/1000", "Set", "Get", "Contains"),
        each("{}/std::map/String/1000", "Set", "Get", "Contains"), 1.2),
    row("bench_hash_map", "the rows unchanged since they landed", *pairs(UNCHANGED), span=True,
        label="`bench_hash_map`, `bench_list_array`, `bench_string`"),
    row("bench_object_containers", "`ArrayOfObjects` push (1e3) / clear (1e3, 1e5)",
        ["BM_PushBack<ObjectArray>/1000", "BM_Clear<ObjectArray>/1000", "BM_Clear<ObjectArray>/100000"],
        ["BM_PushBack<SharedVector>/1000", "BM_Clear<SharedVector>/1000", "BM_Clear<SharedVector>/100000"],
        2),
    row("bench_object_containers", "the other rows", *pairs(OBJECTS), aim=2, span=True,
        label="`bench_hash_map_of_objects`, `bench_hash_multi_map_of_objects`, `bench_object_containers`"),
    row("bench_sorted_map_of_objects", "int keys at 1e3", *pairs(SORTED_OBJECTS), aim=2, span=True),
    row("bench_math", "matrix, vector, value set/get", *pairs(VALUES), span=True,
        label="`bench_math`, `bench_variable_value`"),
    row("bench_rect_solver", "`solveRect` / `solveVector` / `Rect` intersects, clip (int32, float)",
        ["BM_SolveRect", "BM_SolveVector"] +
        each("bench_geometry_rects:BM_Rect{}<{}>", ("Intersects", "int32_t"), ("Intersects", "float"),
             ("Clip", "int32_t"), ("Clip", "float")),
        ["BM_PlainSolveRect", "BM_PlainSolveVector"] +
        each("bench_geometry_rects:BM_Plain{}<{}>", ("Intersects", "int32_t"), ("Intersects", "float"),
             ("Clip", "int32_t"), ("Clip", "float")), 1.2,
        label="`bench_rect_solver`, `bench_geometry_rects`"),
    row("bench_geometry_converters", "name -> code / code -> name",
        ["BM_ConverterNameToCode", "BM_ConverterCodeToName"],
        ["BM_UnorderedMapNameToCode", "BM_UnorderedMapCodeToName"], 2),
    row("bench_polygon_hull", "copy / normals / box / transform",
        each("BM_Hull3D{}", "Copy", "CalculateNormals", "GetBoundingBox", "Transform"),
        ["BM_StdVectorCopy", "BM_PlainCalculateNormals", "BM_PlainBoundingBox", "BM_PlainTransform"], 1.2),
    row("bench_polygon_hull", "`Contour2D::computeNormals`, float / double",
        each("BM_ContourComputeNormals<{}>", "float", "double"),
        each("BM_StdUnorderedMapComputeNormals<{}>", "float", "double"), 1.5),
    row("bench_project_wrappers", "three wrapper getters (transform / material uniform / normals)",
        ["getTransform/wrapped", "bench_project_attribute_wrappers:getMaterialUniform/wrapped",
         "bench_project_mesh_wrappers:getNormals/wrapped"],
        ["getTransform/direct", "bench_project_attribute_wrappers:getMaterialUniform/direct",
         "bench_project_mesh_wrappers:getNormals/direct"], 1.3,
        label="`bench_project_wrappers` and the other wrapper programs"),
    row("bench_picture_codecs", "PNG / JPEG / QOI decode", each("decodeOurs/{}", 0, 1, 2),
        each("decodeLibrary/{}", 0, 1, 2), 1.1),
    row("bench_picture_codecs", "PNG / JPEG / QOI encode", each("encodeOurs/{}", 0, 1, 2),
        each("encodeLibrary/{}", 0, 1, 2), [1.1, 1.15, 1.15]),
    row("bench_picture_qoix", "encode / decode", ["BM_QoixEncode", "BM_QoixDecode"],
        ["BM_QoiEncode", "BM_QoiDecode"], 1.5),
    row("bench_picture_stretch", "linear / nearest (1600 x 900, 512 x 512)",
        each("BM_Stretch{}Image/{}", ("Linear", "1600/900"), ("Linear", "512/512"),
             ("Nearest", "1600/900"), ("Nearest", "512/512")),
        each("BM_Stretch{}/{}", ("LinearStbir", "1600/900"), ("LinearStbir", "512/512"),
             ("NearestLoop", "1600/900"), ("NearestLoop", "512/512"))),
    row("bench_picture_convert", "RGB_24 to RGBA_32 / RGBA_32 to BGRA_32",
        each("BM_Convert_{}", "RGB24ToRGBA32", "RGBA32ToBGRA32"),
        each("BM_HandLoop_{}", "RGB24ToRGBA32", "RGBA32ToBGRA32"), 3),
    row("bench_picture_yuv", "AVX2 against portable: to / from I420, to / from NV12",
        each("{}/{}/AVX2", ("RGBAToYUV", "I420"), ("YUVToRGBA", "I420"), ("RGBAToYUV", "NV12"),
             ("YUVToRGBA", "NV12")),
        each("{}/{}/Portable", ("RGBAToYUV", "I420"), ("YUVToRGBA", "I420"), ("RGBAToYUV", "NV12"),
             ("YUVToRGBA", "NV12"))),
    row("bench_sample_track", "convert, resample, channels, Ogg load and save", *pairs(AUDIO), aim=1.2,
        span=True, label="`bench_sample_track`, `bench_oggVorbis_tracks`"),
    row("bench_openAL_playbacks", "push / volume",
        ["BM_ContextPushChunkInStream<false>/manual_time", "BM_ContextSlotVolume64StereoPlaybacks"],
        ["BM_RawQueueAndUnqueueChunk", "BM_RawGainOf128Sources"], 1.5),
    row("bench_system_x11", "`handleEvents`, 1,000 motions", ["BM_HandleEvents1000Motions"],
        ["BM_XlibDrain1000Motions"], 3),
    row("bench_system_x11", "`isKeyDown` / `convertGlyphToBitmap`",
        ["BM_IsKeyDown", "bench_system_fonts:BM_ConvertGlyphToBitmap"],
        ["BM_XQueryKeymap", "bench_system_fonts:BM_FreeTypeLoadAndCopy"], [1.2, 1.5],
        label="`bench_system_x11`, `bench_system_fonts`"),
    row("bench_wayland_display", "`handleEvents` / `drawImage`", ["BM_HandleEventsEmpty", "BM_DrawImage640x480"],
        ["BM_PlainPrepareReadPollCancel", "BM_MemcpyIntoMapping640x480"], [2, 1.5]),
    row("bench_wayland_input", "per event", ["BM_HandleEventsInput#per_event"],
        ["BM_PlainInput#per_event"], 2),
    row("bench_transport_udp", "1 MiB / 100-byte message",
        each("BM_Transport_{}/real_time", "1MiB", "100B"), each("BM_PlainDatagrams_{}/real_time", "1MiB", "100B"),
        [1.5, 2]),
]

NOT_RUN = "not run"
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


class Results:
    """The median aggregates of the folder's programs, in nanoseconds."""

    def __init__(self, folder):
        self.m_folder = folder
        self.m_programs = {}

    def program(self, name):
        if name not in self.m_programs:
            medians = {}
            try:
                with open(os.path.join(self.m_folder, name + ".json")) as stream:
                    for bench in json.load(stream).get("benchmarks", []):
                        if bench.get("aggregate_name") == "median" and not bench.get("error_occurred"):
                            medians[bench.get("run_name")] = bench
            except (OSError, ValueError, AttributeError) as error:
                print("%s: %s" % (name, error), file=sys.stderr)
            self.m_programs[name] = medians
        return self.m_programs[name]

    def time_ns(self, default_program, spec):
        """The median of spec in ns, or None when it is not in the folder."""
        program, name = "", spec
        if spec.startswith("bench_") and ":" in spec.split("/")[0]:
            program, _, name = spec.partition(":")
        name, _, counter = name.partition("#")
        bench = self.program(program or default_program).get(name)
        if bench is None:
            return None
        if counter:
            value, unit = bench.get(counter), counter.rsplit("_", 1)[-1]
            unit = unit if unit in UNIT_NS else "s"
        else:
            value, unit = bench.get("real_time"), bench.get("time_unit", "ns")
        if not isinstance(value, (int, float)) or unit not in UNIT_NS:
            return None
        return value * UNIT_NS[unit]


def figure(value):
    """Three significant figures, thousands separated."""
    if value >= 100:
        return "{:,.0f}".format(value)
    if value >= 10:
        return "{:.1f}".format(value)
    if value >= 1:
        return "{:.2f}".format(value)
    return "{:.3g}".format(value)


def with_unit(values):
    """One unit for the cell's figures, the one that suits the smallest."""
    known = [v for v in values if v is not None]
    if not known:
        return NOT_RUN
    unit = "ns"
    for name in ("us", "ms", "s"):
        if min(known) >= UNIT_NS[name]:
            unit = name
    cells = [NOT_RUN if v is None else figure(v / UNIT_NS[unit]) for v in values]
    return " / ".join(cells) + " " + unit


def ratio(value):
    return "{:.0f}".format(value) if value >= 100 else "{:.1f}".format(value) if value >= 10 \
        else "{:.2f}".format(value)


def ratio_cell(ratios, span):
    known = [r for r in ratios if r is not None]
    if span:
        if not known:
            return NOT_RUN
        text = ratio(min(known)) + " to " + ratio(max(known))
        missing = len(ratios) - len(known)
        return text + ("" if not missing else " (%d not run)" % missing)
    return " / ".join(NOT_RUN if r is None else ratio(r) for r in ratios)


def met_cell(ratios, aims, span):
    judged = [(r, a) for r, a in zip(ratios, aims) if a is not None]
    if not judged:
        return ""
    if span:
        known = [(r, a) for r, a in judged if r is not None]
        if not known:
            return NOT_RUN
        over = sum(1 for r, a in known if r > a)
        return "yes" if not over else "no (%d of %d over)" % (over, len(known))
    words = [NOT_RUN if r is None else ("yes" if r <= a else "no") for r, a in judged]
    return words[0] if len(set(words)) == 1 else " / ".join(words)


def aim_cell(aims):
    shown = [a for a in aims if a is not None]
    if not shown:
        return ""
    if len(set(shown)) == 1:
        shown = shown[:1]
    return " / ".join("{:g}".format(a) for a in shown)


def print_row(results, spec):
    ours = [results.time_ns(spec["program"], name) for name in spec["ours"]]
    peers = [results.time_ns(spec["program"], name) for name in spec["peers"] or []]
    aims = spec["aim"] if isinstance(spec["aim"], list) else [spec["aim"]] * len(ours)
    cells = [spec["label"], spec["case"]]
    if spec["span"]:
        cells += ["", ""]
    else:
        cells += [with_unit(ours), with_unit(peers) if peers else ""]
    if peers:
        ratios = [None if o is None or p is None or p == 0 else o / p for o, p in zip(ours, peers)]
        cells += [ratio_cell(ratios, spec["span"]), aim_cell(aims), met_cell(ratios, aims, spec["span"])]
    else:
        cells += ["", "", ""]
    print("| " + " | ".join(cells) + " |")


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: bench_pairs.py <folder of <program>.json>", file=sys.stderr)
        return 2
    results = Results(argv[1])
    print("| program | case | ours | peer | ratio | aim | met? |")
    print("|---|---|---|---|---|---|---|")
    for spec in ROWS:
        print_row(results, spec)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
