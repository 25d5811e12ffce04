/*
 * Makes a uniquely named directory under the system's temporary path and ties its life to the
 * object; file() builds paths inside it for the static read and write.
 */
#pragma once
// A fresh directory for one test, removed with everything in it when the test ends.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

namespace testsupport {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quobel-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so it needs a writable buffer with its own
        // terminating null.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        path_ = mkdtemp(buffer.data()) ? buffer.data() : "";
    }
    ~TempDir() {
        // With an error_code, a failed removal doesn't throw out of the destructor.
        std::error_code ignored;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ignored);
    }
    // A copy's destructor would remove the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Names of the entries in the directory, sorted.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            names.push_back(e.path().filename().string());
        // Directory iteration order is unspecified.
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        // A file that can't be opened gives an empty string.
        s << in.rdbuf();
        return s.str();
    }
    static void write(const std::string& file, const std::string& content) {
        std::ofstream out(file, std::ios::binary);
        out << content;
    }

private:
    std::string path_;
};

} // namespace testsupport
