file(REMOVE_RECURSE
  "CMakeFiles/near_calls_rewriter.dir/tools/near_calls/near_calls.cpp.o"
  "CMakeFiles/near_calls_rewriter.dir/tools/near_calls/near_calls.cpp.o.d"
  "libnear_calls_rewriter.a"
  "libnear_calls_rewriter.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/near_calls_rewriter.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
