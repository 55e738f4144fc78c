file(REMOVE_RECURSE
  "CMakeFiles/freestanding_core"
  "freestanding/common_bytes.cpp.o"
  "freestanding/common_packed_text.cpp.o"
  "freestanding/keyboard_lock_keys.cpp.o"
  "freestanding/keyboard_type_ahead.cpp.o"
  "freestanding/keyfeed_inject_macro_file.cpp.o"
  "freestanding/keyfeed_keyfeed_main.cpp.o"
  "freestanding/keyfeed_show_injector_help.cpp.o"
  "freestanding/keymacro_arguments.cpp.o"
  "freestanding/keymacro_key_list.cpp.o"
  "freestanding/keymacro_key_names.cpp.o"
  "freestanding/keymacro_keymacro_main.cpp.o"
  "freestanding/keymacro_keymacro_tail_main.cpp.o"
  "freestanding/keymacro_macro_file.cpp.o"
  "freestanding/keymacro_report.cpp.o"
  "freestanding/keymacro_show_keymacro_usage.cpp.o"
  "freestanding/keymacro_show_macro_file.cpp.o"
  "freestanding/keymacro_spool_space.cpp.o"
  "freestanding/keyspool_feeder.cpp.o"
  "freestanding/keyspool_keyspool_main.cpp.o"
  "freestanding/keytaper_keytaper_main.cpp.o"
  "freestanding/keytaper_read_key_code.cpp.o"
  "freestanding/keytaper_show_recorder_help.cpp.o"
  "freestanding/macro_macro_text.cpp.o"
  "freestanding/macro_spool_macro.cpp.o"
  "freestanding/services_console.cpp.o"
  "freestanding/services_file_probe.cpp.o"
  "freestanding/services_files.cpp.o"
  "freestanding/services_playable_name.cpp.o"
  "freestanding/services_program_env.cpp.o"
  "freestanding/services_replacement.cpp.o"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/freestanding_core.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
