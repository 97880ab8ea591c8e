/*
 * Creates a randomly named folder on construction, writes test files into it as raw bytes, and
 * deletes it with its contents on destruction.
 */
#include "thermal/model/tests/support/temp_folder.h"

#include <random>

TempFolder::TempFolder() {
    std::random_device rd;
    m_Path = std::filesystem::temp_directory_path() /
             ("tarnix_model_" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(m_Path);
}

TempFolder::~TempFolder() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_Path, ec);
}

std::string TempFolder::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path p = m_Path / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
}
