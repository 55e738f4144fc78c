
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  "CXX"
  )
# The set of files for implicit dependencies of each language:
set(CMAKE_DEPENDS_CHECK_CXX
  "/work/wt/i26/common/bytes.cpp" "/work/wt/i26/build-gcc/freestanding/common_bytes.cpp.o"
  "/work/wt/i26/common/packed_text.cpp" "/work/wt/i26/build-gcc/freestanding/common_packed_text.cpp.o"
  "/work/wt/i26/keyboard/lock_keys.cpp" "/work/wt/i26/build-gcc/freestanding/keyboard_lock_keys.cpp.o"
  "/work/wt/i26/keyboard/type_ahead.cpp" "/work/wt/i26/build-gcc/freestanding/keyboard_type_ahead.cpp.o"
  "/work/wt/i26/keyfeed/inject_macro_file.cpp" "/work/wt/i26/build-gcc/freestanding/keyfeed_inject_macro_file.cpp.o"
  "/work/wt/i26/keyfeed/keyfeed_main.cpp" "/work/wt/i26/build-gcc/freestanding/keyfeed_keyfeed_main.cpp.o"
  "/work/wt/i26/keyfeed/show_injector_help.cpp" "/work/wt/i26/build-gcc/freestanding/keyfeed_show_injector_help.cpp.o"
  "/work/wt/i26/keymacro/arguments.cpp" "/work/wt/i26/build-gcc/freestanding/keymacro_arguments.cpp.o"
  "/work/wt/i26/keymacro/key_list.cpp" "/work/wt/i26/build-gcc/freestanding/keymacro_key_list.cpp.o"
  "/work/wt/i26/keymacro/key_names.cpp" "/work/wt/i26/build-gcc/freestanding/keymacro_key_names.cpp.o"
  "/work/wt/i26/keymacro/keymacro_main.cpp" "/work/wt/i26/build-gcc/freestanding/keymacro_keymacro_main.cpp.o"
  "/work/wt/i26/keymacro/keymacro_tail_main.cpp" "/work/wt/i26/build-gcc/freestanding/keymacro_keymacro_tail_main.cpp.o"
  "/work/wt/i26/keymacro/macro_file.cpp" "/work/wt/i26/build-gcc/freestanding/keymacro_macro_file.cpp.o"
  "/work/wt/i26/keymacro/report.cpp" "/work/wt/i26/build-gcc/freestanding/keymacro_report.cpp.o"
  "/work/wt/i26/keymacro/show_keymacro_usage.cpp" "/work/wt/i26/build-gcc/freestanding/keymacro_show_keymacro_usage.cpp.o"
  "/work/wt/i26/keymacro/show_macro_file.cpp" "/work/wt/i26/build-gcc/freestanding/keymacro_show_macro_file.cpp.o"
  "/work/wt/i26/keymacro/spool_space.cpp" "/work/wt/i26/build-gcc/freestanding/keymacro_spool_space.cpp.o"
  "/work/wt/i26/keyspool/feeder.cpp" "/work/wt/i26/build-gcc/freestanding/keyspool_feeder.cpp.o"
  "/work/wt/i26/keyspool/keyspool_main.cpp" "/work/wt/i26/build-gcc/freestanding/keyspool_keyspool_main.cpp.o"
  "/work/wt/i26/keytaper/keytaper_main.cpp" "/work/wt/i26/build-gcc/freestanding/keytaper_keytaper_main.cpp.o"
  "/work/wt/i26/keytaper/read_key_code.cpp" "/work/wt/i26/build-gcc/freestanding/keytaper_read_key_code.cpp.o"
  "/work/wt/i26/keytaper/show_recorder_help.cpp" "/work/wt/i26/build-gcc/freestanding/keytaper_show_recorder_help.cpp.o"
  "/work/wt/i26/macro/macro_text.cpp" "/work/wt/i26/build-gcc/freestanding/macro_macro_text.cpp.o"
  "/work/wt/i26/macro/spool_macro.cpp" "/work/wt/i26/build-gcc/freestanding/macro_spool_macro.cpp.o"
  "/work/wt/i26/services/console.cpp" "/work/wt/i26/build-gcc/freestanding/services_console.cpp.o"
  "/work/wt/i26/services/file_probe.cpp" "/work/wt/i26/build-gcc/freestanding/services_file_probe.cpp.o"
  "/work/wt/i26/services/files.cpp" "/work/wt/i26/build-gcc/freestanding/services_files.cpp.o"
  "/work/wt/i26/services/playable_name.cpp" "/work/wt/i26/build-gcc/freestanding/services_playable_name.cpp.o"
  "/work/wt/i26/services/program_env.cpp" "/work/wt/i26/build-gcc/freestanding/services_program_env.cpp.o"
  "/work/wt/i26/services/replacement.cpp" "/work/wt/i26/build-gcc/freestanding/services_replacement.cpp.o"
  )
set(CMAKE_CXX_COMPILER_ID "GNU")

# The include file search paths:
set(CMAKE_CXX_TARGET_INCLUDE_PATH
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
