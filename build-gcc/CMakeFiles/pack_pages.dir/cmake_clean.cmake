file(REMOVE_RECURSE
  "CMakeFiles/pack_pages.dir/common/packed_text.cpp.o"
  "CMakeFiles/pack_pages.dir/common/packed_text.cpp.o.d"
  "CMakeFiles/pack_pages.dir/tools/pack_pages/pack_pages.cpp.o"
  "CMakeFiles/pack_pages.dir/tools/pack_pages/pack_pages.cpp.o.d"
  "pack_pages"
  "pack_pages.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/pack_pages.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
