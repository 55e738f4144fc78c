#include "common/notice_page.h"

const char* const kNoticePage[kNoticeLines] = {
    "KEYFEED and KEYTAPER are free software.  You may use, copy, modify,",
    "merge, publish, distribute, sublicense and sell copies of them, and",
    "let others do so, as long as the copyright line and this permission",
    "notice are kept with every copy or substantial portion of them.",
    "",
    "Both programs come under the MIT License; LICENSE.TXT holds its full",
    "text.  No fee is asked for their use, and no registration is needed",
    "to keep using them.",
    "",
    "Reports of faults, questions and ideas are welcome through the",
    "project's issue tracker, where the sources of both programs and",
    "their history are kept.",
    "",
    "Copyright (c) 2026 The KEYFEED Developers.",
    "",
    "THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND,",
    "EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF",
    "MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.",
    "IN NO EVENT SHALL THE AUTHORS BE LIABLE FOR ANY CLAIM, DAMAGES OR",
    "OTHER LIABILITY ARISING FROM THE SOFTWARE OR THE USE OF IT.",
};
