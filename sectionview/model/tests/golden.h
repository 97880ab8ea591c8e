// Golden files of the tests: compared byte for byte; written anew only when
// TARNIX_REGENERATE_GOLDEN is set in the environment.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

inline std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void expectGolden(const std::string& name, const std::string& actual) {
    const std::string path = std::string(TEST_DATA_DIR) + "/" + name;
    if (std::getenv("TARNIX_REGENERATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        return;
    }
    const std::string expected = readFileBytes(path);
    ASSERT_FALSE(expected.empty()) << "missing golden file " << path;
    EXPECT_TRUE(expected == actual) << "differs from " << path;
}
