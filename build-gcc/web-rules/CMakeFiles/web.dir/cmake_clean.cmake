file(REMOVE_RECURSE
  "CMakeFiles/web"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/web.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
