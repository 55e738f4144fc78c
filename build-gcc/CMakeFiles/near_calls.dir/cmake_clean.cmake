file(REMOVE_RECURSE
  "CMakeFiles/near_calls.dir/tools/near_calls/main.cpp.o"
  "CMakeFiles/near_calls.dir/tools/near_calls/main.cpp.o.d"
  "near_calls"
  "near_calls.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/near_calls.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
