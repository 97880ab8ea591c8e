// Checks GAEB 90 and GAEB 2000 files against the format rules that every real tender file keeps.
// Each finding carries the rule id (G90-..., G2K-...), the record or line number and a message.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gaebcheck {

struct Finding {
    std::string rule;
    int line = 0; // 1-based record or line; 0 for the file as a whole
    std::string message;
};

struct Options {
    bool decimalComma = false; // GAEB 2000: numbers must use the decimal comma
};

std::vector<Finding> checkGaeb90(std::string_view bytes, const std::string& fileName);
std::vector<Finding> checkGaeb2000(std::string_view bytes, const std::string& fileName,
                                   const Options& options = {});

// Reads the file and checks it by the generation letter of its extension (D or P).
std::vector<Finding> checkFile(const std::string& path, const Options& options = {});

// One finding per line, for test messages.
std::string describe(const std::vector<Finding>& findings);

} // namespace gaebcheck
