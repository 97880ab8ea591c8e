// Helpers shared by the two format checks.
#pragma once

#include "outside/gaebcheck/gaebcheck.h"

#include <string>
#include <string_view>
#include <vector>

namespace gaebcheck::detail {

bool isValidUtf8WithHighBytes(std::string_view bytes);
// Splits into lines; reports mixed line ends under the given rule id.
std::vector<std::string> splitLines(std::string_view bytes, const char* eolRule, std::vector<Finding>& out);
std::string extensionOf(const std::string& fileName);
bool digits(std::string_view s);

} // namespace gaebcheck::detail
