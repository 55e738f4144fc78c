// The maker's notice that ends the first line of KEYMACRO's usage text. The
// other programs' texts, the notice page and KEYTAPER's title among them,
// are text files the build packs (help_pages.cmake).
#ifndef COMMON_NOTICE_PAGE_H
#define COMMON_NOTICE_PAGE_H

#define MAKERS_NOTICE "MIT licensed"

#endif
