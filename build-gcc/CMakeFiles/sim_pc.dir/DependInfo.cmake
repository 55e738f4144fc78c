
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i26/common/bytes.cpp" "CMakeFiles/sim_pc.dir/common/bytes.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/common/bytes.cpp.o.d"
  "/work/wt/i26/common/packed_text.cpp" "CMakeFiles/sim_pc.dir/common/packed_text.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/common/packed_text.cpp.o.d"
  "/work/wt/i26/keyboard/lock_keys.cpp" "CMakeFiles/sim_pc.dir/keyboard/lock_keys.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keyboard/lock_keys.cpp.o.d"
  "/work/wt/i26/keyboard/type_ahead.cpp" "CMakeFiles/sim_pc.dir/keyboard/type_ahead.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keyboard/type_ahead.cpp.o.d"
  "/work/wt/i26/keyfeed/inject_macro_file.cpp" "CMakeFiles/sim_pc.dir/keyfeed/inject_macro_file.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keyfeed/inject_macro_file.cpp.o.d"
  "/work/wt/i26/keyfeed/keyfeed_main.cpp" "CMakeFiles/sim_pc.dir/keyfeed/keyfeed_main.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keyfeed/keyfeed_main.cpp.o.d"
  "/work/wt/i26/keyfeed/show_injector_help.cpp" "CMakeFiles/sim_pc.dir/keyfeed/show_injector_help.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keyfeed/show_injector_help.cpp.o.d"
  "/work/wt/i26/keymacro/arguments.cpp" "CMakeFiles/sim_pc.dir/keymacro/arguments.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keymacro/arguments.cpp.o.d"
  "/work/wt/i26/keymacro/key_list.cpp" "CMakeFiles/sim_pc.dir/keymacro/key_list.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keymacro/key_list.cpp.o.d"
  "/work/wt/i26/keymacro/key_names.cpp" "CMakeFiles/sim_pc.dir/keymacro/key_names.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keymacro/key_names.cpp.o.d"
  "/work/wt/i26/keymacro/keymacro_main.cpp" "CMakeFiles/sim_pc.dir/keymacro/keymacro_main.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keymacro/keymacro_main.cpp.o.d"
  "/work/wt/i26/keymacro/keymacro_tail_main.cpp" "CMakeFiles/sim_pc.dir/keymacro/keymacro_tail_main.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keymacro/keymacro_tail_main.cpp.o.d"
  "/work/wt/i26/keymacro/macro_file.cpp" "CMakeFiles/sim_pc.dir/keymacro/macro_file.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keymacro/macro_file.cpp.o.d"
  "/work/wt/i26/keymacro/report.cpp" "CMakeFiles/sim_pc.dir/keymacro/report.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keymacro/report.cpp.o.d"
  "/work/wt/i26/keymacro/show_keymacro_usage.cpp" "CMakeFiles/sim_pc.dir/keymacro/show_keymacro_usage.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keymacro/show_keymacro_usage.cpp.o.d"
  "/work/wt/i26/keymacro/show_macro_file.cpp" "CMakeFiles/sim_pc.dir/keymacro/show_macro_file.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keymacro/show_macro_file.cpp.o.d"
  "/work/wt/i26/keymacro/spool_space.cpp" "CMakeFiles/sim_pc.dir/keymacro/spool_space.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keymacro/spool_space.cpp.o.d"
  "/work/wt/i26/keyspool/feeder.cpp" "CMakeFiles/sim_pc.dir/keyspool/feeder.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keyspool/feeder.cpp.o.d"
  "/work/wt/i26/keyspool/keyspool_main.cpp" "CMakeFiles/sim_pc.dir/keyspool/keyspool_main.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keyspool/keyspool_main.cpp.o.d"
  "/work/wt/i26/keytaper/keytaper_main.cpp" "CMakeFiles/sim_pc.dir/keytaper/keytaper_main.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keytaper/keytaper_main.cpp.o.d"
  "/work/wt/i26/keytaper/read_key_code.cpp" "CMakeFiles/sim_pc.dir/keytaper/read_key_code.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keytaper/read_key_code.cpp.o.d"
  "/work/wt/i26/keytaper/show_recorder_help.cpp" "CMakeFiles/sim_pc.dir/keytaper/show_recorder_help.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/keytaper/show_recorder_help.cpp.o.d"
  "/work/wt/i26/macro/macro_text.cpp" "CMakeFiles/sim_pc.dir/macro/macro_text.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/macro/macro_text.cpp.o.d"
  "/work/wt/i26/macro/spool_macro.cpp" "CMakeFiles/sim_pc.dir/macro/spool_macro.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/macro/spool_macro.cpp.o.d"
  "/work/wt/i26/platform/sim/bda.cpp" "CMakeFiles/sim_pc.dir/platform/sim/bda.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/bda.cpp.o.d"
  "/work/wt/i26/platform/sim/dos_state.cpp" "CMakeFiles/sim_pc.dir/platform/sim/dos_state.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/dos_state.cpp.o.d"
  "/work/wt/i26/platform/sim/interrupts.cpp" "CMakeFiles/sim_pc.dir/platform/sim/interrupts.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/interrupts.cpp.o.d"
  "/work/wt/i26/platform/sim/key_bios.cpp" "CMakeFiles/sim_pc.dir/platform/sim/key_bios.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/key_bios.cpp.o.d"
  "/work/wt/i26/platform/sim/os_console.cpp" "CMakeFiles/sim_pc.dir/platform/sim/os_console.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/os_console.cpp.o.d"
  "/work/wt/i26/platform/sim/os_conventions.cpp" "CMakeFiles/sim_pc.dir/platform/sim/os_conventions.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/os_conventions.cpp.o.d"
  "/work/wt/i26/platform/sim/os_files.cpp" "CMakeFiles/sim_pc.dir/platform/sim/os_files.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/os_files.cpp.o.d"
  "/work/wt/i26/platform/sim/os_probe.cpp" "CMakeFiles/sim_pc.dir/platform/sim/os_probe.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/os_probe.cpp.o.d"
  "/work/wt/i26/platform/sim/os_program.cpp" "CMakeFiles/sim_pc.dir/platform/sim/os_program.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/os_program.cpp.o.d"
  "/work/wt/i26/platform/sim/resident.cpp" "CMakeFiles/sim_pc.dir/platform/sim/resident.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/resident.cpp.o.d"
  "/work/wt/i26/platform/sim/screen.cpp" "CMakeFiles/sim_pc.dir/platform/sim/screen.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/screen.cpp.o.d"
  "/work/wt/i26/platform/sim/sim_keyboard.cpp" "CMakeFiles/sim_pc.dir/platform/sim/sim_keyboard.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/sim_keyboard.cpp.o.d"
  "/work/wt/i26/platform/sim/sim_pc.cpp" "CMakeFiles/sim_pc.dir/platform/sim/sim_pc.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/sim_pc.cpp.o.d"
  "/work/wt/i26/platform/sim/sim_spool.cpp" "CMakeFiles/sim_pc.dir/platform/sim/sim_spool.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/platform/sim/sim_spool.cpp.o.d"
  "/work/wt/i26/services/console.cpp" "CMakeFiles/sim_pc.dir/services/console.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/services/console.cpp.o.d"
  "/work/wt/i26/services/file_probe.cpp" "CMakeFiles/sim_pc.dir/services/file_probe.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/services/file_probe.cpp.o.d"
  "/work/wt/i26/services/files.cpp" "CMakeFiles/sim_pc.dir/services/files.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/services/files.cpp.o.d"
  "/work/wt/i26/services/playable_name.cpp" "CMakeFiles/sim_pc.dir/services/playable_name.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/services/playable_name.cpp.o.d"
  "/work/wt/i26/services/program_env.cpp" "CMakeFiles/sim_pc.dir/services/program_env.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/services/program_env.cpp.o.d"
  "/work/wt/i26/services/replacement.cpp" "CMakeFiles/sim_pc.dir/services/replacement.cpp.o" "gcc" "CMakeFiles/sim_pc.dir/services/replacement.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
