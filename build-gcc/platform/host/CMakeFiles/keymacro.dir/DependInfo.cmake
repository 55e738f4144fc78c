
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i26/common/bytes.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/common/bytes.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/common/bytes.cpp.o.d"
  "/work/wt/i26/common/packed_text.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/common/packed_text.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/common/packed_text.cpp.o.d"
  "/work/wt/i26/keymacro/arguments.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/arguments.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/arguments.cpp.o.d"
  "/work/wt/i26/keymacro/key_list.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/key_list.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/key_list.cpp.o.d"
  "/work/wt/i26/keymacro/key_names.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/key_names.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/key_names.cpp.o.d"
  "/work/wt/i26/keymacro/keymacro_main.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/keymacro_main.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/keymacro_main.cpp.o.d"
  "/work/wt/i26/keymacro/macro_file.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/macro_file.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/macro_file.cpp.o.d"
  "/work/wt/i26/keymacro/report.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/report.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/report.cpp.o.d"
  "/work/wt/i26/keymacro/show_keymacro_usage.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/show_keymacro_usage.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/show_keymacro_usage.cpp.o.d"
  "/work/wt/i26/keymacro/show_macro_file.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/show_macro_file.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/show_macro_file.cpp.o.d"
  "/work/wt/i26/keymacro/spool_space.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/spool_space.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/keymacro/spool_space.cpp.o.d"
  "/work/wt/i26/macro/macro_text.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/macro/macro_text.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/macro/macro_text.cpp.o.d"
  "/work/wt/i26/macro/spool_macro.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/macro/spool_macro.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/macro/spool_macro.cpp.o.d"
  "/work/wt/i26/services/playable_name.cpp" "platform/host/CMakeFiles/keymacro.dir/__/__/services/playable_name.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/__/__/services/playable_name.cpp.o.d"
  "/work/wt/i26/platform/host/code_page_437.cpp" "platform/host/CMakeFiles/keymacro.dir/code_page_437.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/code_page_437.cpp.o.d"
  "/work/wt/i26/platform/host/keymacro_entry.cpp" "platform/host/CMakeFiles/keymacro.dir/keymacro_entry.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/keymacro_entry.cpp.o.d"
  "/work/wt/i26/platform/host/os_conventions.cpp" "platform/host/CMakeFiles/keymacro.dir/os_conventions.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/os_conventions.cpp.o.d"
  "/work/wt/i26/platform/host/os_files.cpp" "platform/host/CMakeFiles/keymacro.dir/os_files.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/os_files.cpp.o.d"
  "/work/wt/i26/platform/host/replacement.cpp" "platform/host/CMakeFiles/keymacro.dir/replacement.cpp.o" "gcc" "platform/host/CMakeFiles/keymacro.dir/replacement.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
