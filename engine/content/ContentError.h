#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A content file that cannot be used. The message names the file, the object path, the component
// and the field; the program prints it and exits with status 2.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
