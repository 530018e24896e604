// A temporary directory of a test's own, removed when the test is done.

#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h> // mkdtemp, which macOS declares here and not in <cstdlib>

namespace utf8hex::harness {

// A directory of the test's own, made by mkdtemp under TMPDIR (else /tmp),
// and removed with all it holds when the test is done with it. path() is
// empty where it could not be made.
class temporary_directory {
public:
    temporary_directory() {
        const char* root = std::getenv("TMPDIR");
        std::string pattern =
            std::string(root != nullptr && *root != '\0' ? root : "/tmp") + "/utf8hex-test-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
        }
    }
    temporary_directory(const temporary_directory&) = delete;
    temporary_directory& operator=(const temporary_directory&) = delete;
    temporary_directory(temporary_directory&&) = delete;
    temporary_directory& operator=(temporary_directory&&) = delete;
    ~temporary_directory() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }

    [[nodiscard]] const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace utf8hex::harness
