// The common module's whole public interface.
#ifndef VEK_COMMON_VEK_COMMON_H
#define VEK_COMMON_VEK_COMMON_H

#include "vek_common/vek_types.h"
#include "vek_common/vek_memory.h"
#include "vek_common/vek_log.h"
#include "vek_common/vek_registry_key.h"
#include "vek_common/vek_atomic.h"
#include "vek_common/vek_ref_counted_data.h"
#include "vek_common/vek_application_data.h"
#include "vek_common/vek_threading.h"
#include "vek_common/vek_string.h"
#include "vek_common/vek_wrapped_string.h"
#include "vek_common/vek_double_text.h"
#include "vek_common/vek_base64.h"
#include "vek_common/vek_text_escaping.h"
#include "vek_common/vek_list.h"
#include "vek_common/vek_array.h"
#include "vek_common/vek_pair.h"
#include "vek_common/vek_hash.h"
#include "vek_common/vek_hash_map.h"
#include "vek_common/vek_hash_set.h"
#include "vek_common/vek_hash_multi_map.h"
#include "vek_common/vek_hash_multi_set.h"
#include "vek_common/vek_sorted_map.h"
#include "vek_common/vek_tree_node_array.h"
#include "vek_common/vek_tree_node_list.h"
#include "vek_common/vek_tree_node_hash_map.h"
#include "vek_common/vek_tree_node_hash_multi_map.h"

// Versions, type codes and member paths
#include "vek_common/vek_version.h"
#include "vek_common/vek_variable_type_enum.h"
#include "vek_common/vek_type_codes.h"
#include "vek_common/vek_requirement_level.h"
#include "vek_common/vek_name_index_map.h"
#include "vek_common/vek_command_line.h"
#include "vek_common/vek_text_position.h"

// Byte streams and base-128 values
#include "vek_common/vek_base128.h"
#include "vek_common/vek_raw_type.h"
#include "vek_common/vek_reading_block.h"
#include "vek_common/vek_bytes_stream_writer.h"
#include "vek_common/vek_bytes_stream_reader.h"
#include "vek_common/vek_value_noise.h"

// Compression, hashing and GUIDs
#include "vek_common/vek_compression.h"
#include "vek_common/vek_hashing.h"
#include "vek_common/vek_sha1.h"
#include "vek_common/vek_guid.h"
#include "vek_common/vek_class_guids.h"

// Files, libraries, processes and the environment
#include "vek_common/vek_file_description.h"
#include "vek_common/vek_file_system.h"
#include "vek_common/vek_library.h"
#include "vek_common/vek_process.h"
#include "vek_common/vek_environment.h"
#include "vek_common/vek_interprocess_mutex.h"
#include "vek_common/vek_system_root.h"

// Thread pool and task queue
#include "vek_common/vek_thread_data.h"
#include "vek_common/vek_thread_task.h"
#include "vek_common/vek_thread_task_data.h"
#include "vek_common/vek_working_thread_data.h"
#include "vek_common/vek_thread_pool.h"
#include "vek_common/vek_async_data.h"
#include "vek_common/vek_async_task.h"
#include "vek_common/vek_task_queue.h"

// Login sessions, authentication and launched processes
#include "vek_common/vek_login_session_monitor.h"
#include "vek_common/vek_display_manager.h"
#include "vek_common/vek_display_connector.h"
#include "vek_common/vek_user_account.h"
#include "vek_common/vek_user_authentication.h"
#include "vek_common/vek_user_login_session.h"
#include "vek_common/vek_user_process_environment.h"
#include "vek_common/vek_trusted_executable.h"
#include "vek_common/vek_process_launcher.h"
#include "vek_common/vek_session_process_launcher.h"
#include "vek_common/vek_user_process_launch_request.h"
#include "vek_common/vek_process_termination.h"
#include "vek_common/vek_session_cleanup.h"

// Text boundaries
#include "vek_common/vek_text_boundaries.h"

// Math, colour and font value types
#include "vek_common/vek_value_type.h"
#include "vek_common/vek_scalar.h"
#include "vek_common/vek_rational.h"
#include "vek_common/vek_complex.h"
#include "vek_common/vek_vector2.h"
#include "vek_common/vek_vector3.h"
#include "vek_common/vek_vector4.h"
#include "vek_common/vek_matrix3x3.h"
#include "vek_common/vek_matrix4x4.h"
#include "vek_common/vek_color.h"
#include "vek_common/vek_pixel_format.h"
#include "vek_common/vek_font_description.h"
#include "vek_common/vek_text_page.h"

// Object model, serialization interfaces and application data
#include "vek_common/vek_i_object.h"
#include "vek_common/vek_object_reserved.h"
#include "vek_common/vek_w_object.h"
#include "vek_common/vek_i_serializer.h"
#include "vek_common/vek_i_deserializer.h"
#include "vek_common/vek_record_array_serialization.h"
#include "vek_common/vek_factory_table.h"
#include "vek_common/vek_core_factory_slots.h"
#include "vek_common/vek_registries.h"
#include "vek_common/vek_object_creation.h"
#include "vek_common/vek_create_object.h"
#include "vek_common/vek_common_initialize.h"

#endif
