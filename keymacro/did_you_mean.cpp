#include "keymacro/did_you_mean.h"

#include "generated/keymacro_texts.h"
#include "keymacro/key_names.h"
#include "keymacro/keymacro_texts.h"
#include "keymacro/report.h"

void put_after_refusal(const char* reason) {
  if (reason != keymacro_message(kKeymacroNearKey)) return;
  put_key_name(suggested_key());
  put_byte('?');
}
