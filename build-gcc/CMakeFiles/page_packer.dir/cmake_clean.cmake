file(REMOVE_RECURSE
  "CMakeFiles/page_packer.dir/tools/pack_pages/page_packer.cpp.o"
  "CMakeFiles/page_packer.dir/tools/pack_pages/page_packer.cpp.o.d"
  "libpage_packer.a"
  "libpage_packer.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/page_packer.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
