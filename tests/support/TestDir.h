/*
 * Gives a test its own empty folder on disk, wiping whatever an earlier call under the same name
 * left there.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace vantor::test {

// A fresh folder for the running test: <tmp>/<prefix>_<pid>/<suite>_<test>, emptied first.
inline std::filesystem::path FreshTestDir(const std::string& prefix) {
    // current_test_info() is null when no test is running, so call this from a test body or its
    // fixture.
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (prefix + "_" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace vantor::test
