#include "common/notice_page.h"

const char* const kNoticePage[kNoticeLines] = {
    "KEYFEED and KEYTAPER are free software",
    "under the MIT License: you may use, copy,",
    "change and pass them on, with or without",
    "a fee, as long as this notice goes along.",
    "",
    "The full terms are in LICENSE.TXT.",
    "No fee is due for using the programs,",
    "and no registration is needed.",
    "",
    "Sources, fault reports and news are in",
    "the project's repository and its issue",
    "tracker.",
    "",
    "Copyright (c) 2026 The KEYFEED Developers.",
    "",
    "NO WARRANTY.  The programs are provided AS IS,",
    "without warranty of any kind, express or",
    "implied.  The authors are not liable for any",
    "claim, damage or other liability arising",
    "from the programs or from their use.",
};
