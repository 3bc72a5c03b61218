#pragma once

#include <filesystem>
#include <string>

// A content folder in a fresh temporary directory, removed again with the object.
class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& folder() const { return folder_; }
    // Writes `text` to `relative` below the folder, creating its directories.
    void write(const std::string& relative, const std::string& text) const;
    // Copies a fixture folder from tests/engine/content/data.
    void copyFixture(const std::string& name) const;

private:
    std::filesystem::path folder_;
};
