// State of the update library, from its loading to its unloading; set by upd_initUpdCheck.
#pragma once

#include "langupdate/multilang/mlwrapper.h"

#include <string>

namespace revprobe {

// The language file of the library's dialogs and messages: language 1 and no file until set up.
extern multilang::langfile updateLangFile;
// The caller's application key; empty until set up.
extern std::string appKey;

} // namespace revprobe
