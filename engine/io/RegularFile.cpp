/*
 * Loads a whole regular file into a string, or returns nothing and puts the reason in `problem`.
 * The file is opened first and judged through its descriptor, so the kind and size checks apply to
 * the very file that is then read. Both public functions classify with kindOf, where an empty
 * string means a regular file.
 */
#include "engine/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string kindOf(mode_t mode) {
    if (S_ISREG(mode)) return "";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

std::string sizeText(std::size_t bytes) {
    constexpr std::size_t kMiB = std::size_t{1024} * 1024;
    // Whole multiples of a MiB are shortened: 16777216 gives "16 MiB", 1000 gives "1000 bytes".
    if (bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::string specialFileKind(const std::filesystem::path& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as a folder. A failed call gives
    // the same empty answer as a regular file.
    if (::stat(path.c_str(), &info) != 0) return "";
    return kindOf(info.st_mode);
}

std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                           std::string& problem) {
    // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        problem = std::string("it cannot be read (") + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat info {};
    std::optional<std::string> bytes;
    if (::fstat(descriptor, &info) != 0) {
        problem = std::string("it cannot be read (") + std::strerror(errno) + ")";
    } else if (const std::string kind = kindOf(info.st_mode); !kind.empty()) {
        problem = "it is " + kind + ", not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        problem = "it is larger than " + sizeText(maxBytes);
    } else {
        // The size was checked above, so the buffer is at most maxBytes long. An empty file skips
        // the loop and returns an empty string, not nullopt.
        std::string text(static_cast<std::size_t>(info.st_size), '\0');
        std::size_t filled = 0;
        // A file that grows while it is read stops at its size when opened.
        while (filled < text.size()) {
            const ssize_t got = ::read(descriptor, text.data() + filled, text.size() - filled);
            // A read interrupted by a signal is retried; end of file or another error leaves
            // `filled` short.
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            filled += static_cast<std::size_t>(got);
        }
        if (filled == text.size()) {
            bytes = std::move(text);
        } else {
            problem =
                std::string("it cannot be read to the end (") + (errno ? std::strerror(errno) : "it shrank") + ")";
        }
    }
    ::close(descriptor);
    return bytes;
}

}  // namespace engine
