// Stand-ins for the localisation entry points of the outside libraries `profwork` and
// `profworkedit`, which the shell initialises at start and frees at its end. Each keeps a count
// of open initialisations (a free without an init does nothing); the calls are logged to the outside call
// log.
#pragma once

#define PROFWORK_API __attribute__((visibility("default")))

extern "C" {
PROFWORK_API void Init_ProfworkLocalization();
PROFWORK_API void Free_ProfworkLocalization();
PROFWORK_API void Init_ProfworkEditLocalization();
PROFWORK_API void Free_ProfworkEditLocalization();
}
