/*
 * Creates, fills and removes a throwaway content folder for tests.
 */
#include "TempContent.h"

#include <fstream>
#include <random>
#include <stdexcept>

TempContent::TempContent() {
    std::random_device seed;
    folder_ = std::filesystem::temp_directory_path() / ("shopraid-content-" + std::to_string(seed()));
    std::filesystem::create_directories(folder_);
}

TempContent::~TempContent() {
    // The overload with an error code does not throw for file system errors, which must not escape
    // a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

void TempContent::write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = folder_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as given.
    std::ofstream out(path, std::ios::binary);
    // Also catches a failed open, since writing to such a stream fails.
    if (!(out << text)) throw std::runtime_error("cannot write " + path.string());
}

void TempContent::copyFixture(const std::string& name) const {
    std::filesystem::copy(std::filesystem::path(SHOPRAID_SOURCE_DIR) / "tests/engine/content/data" / name, folder_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}
