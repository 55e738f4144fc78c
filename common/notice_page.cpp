#include "common/notice_page.h"

const char kNoticeTerms[] =
    "Free software under the MIT License:\0"
    "you may use, copy, change, merge,\0"
    "publish, share and sell copies, as\0"
    "long as this notice goes with them.\0"
    "\0"
    "LICENSE.TXT holds the full terms.\0"
    "There is no fee to pay and\0"
    "nothing to register.\0"
    "\0"
    "Sources and fault reports: the\0"
    "project's repository and its\0"
    "issue tracker.\0"
    "\0";

const char kNoticeDisclaimer[] =
    "Copyright (c) 2026 The KEYFEED Developers.\0"
    "\0"
    "PROVIDED AS IS, WITHOUT WARRANTY OF\0"
    "ANY KIND, EXPRESS OR IMPLIED.  THE\0"
    "AUTHORS ARE NOT LIABLE FOR ANY CLAIM,\0"
    "DAMAGE OR OTHER LIABILITY ARISING\0"
    "FROM THE PROGRAMS OR THEIR USE.\0";
