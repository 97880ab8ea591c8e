// The call log of the outside stand-ins (module library, database libraries, profwork): when
// $TARNIX_OUTSIDE_TRACE names a file, every call the shell makes into them appends one line
// there, so that a test of the whole program sees which calls came in which order. Lines never
// hold a password.
#pragma once

#include <string>

namespace outside {

void traceCall(const std::string& line);

} // namespace outside
