
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/wt/i26/common/packed_text.cpp" "CMakeFiles/pack_pages.dir/common/packed_text.cpp.o" "gcc" "CMakeFiles/pack_pages.dir/common/packed_text.cpp.o.d"
  "/work/wt/i26/tools/pack_pages/pack_pages.cpp" "CMakeFiles/pack_pages.dir/tools/pack_pages/pack_pages.cpp.o" "gcc" "CMakeFiles/pack_pages.dir/tools/pack_pages/pack_pages.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  "/work/wt/i26/build-gcc/CMakeFiles/page_packer.dir/DependInfo.cmake"
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
