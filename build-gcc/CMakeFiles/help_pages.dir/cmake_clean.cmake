file(REMOVE_RECURSE
  "CMakeFiles/help_pages"
  "generated/keyfeed_texts.h"
  "generated/keyfeed_texts.sizes"
  "generated/keymacro_texts.h"
  "generated/keymacro_texts.sizes"
  "generated/keyspool_texts.h"
  "generated/keyspool_texts.sizes"
  "generated/keytaper_texts.h"
  "generated/keytaper_texts.sizes"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/help_pages.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
