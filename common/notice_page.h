// The maker's notice that ends the first line of each program's usage text
// and of KEYTAPER's title. The help pages' own texts, the notice page
// among them, are text files the build packs (help_pages.cmake).
#ifndef COMMON_NOTICE_PAGE_H
#define COMMON_NOTICE_PAGE_H

#define MAKERS_NOTICE "MIT licensed"

#endif
