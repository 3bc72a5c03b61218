/*
 * Writes output files so that a reader finds either the old content or the complete new one, and
 * checks beforehand whether a path can be written. For an ordinary target the bytes go to a
 * temporary file, which is synced, given its mode, closed and renamed, in that order; a failure at
 * one of the checked steps skips the rest and removes the temporary file. Special files take the
 * direct path through writeInPlace(). The helpers report through a problem string built from
 * errno.
 */
#include "engine/io/AtomicFile.h"

#include "engine/io/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace engine {

namespace fs = std::filesystem;

namespace {

// Call it straight after the failed system call, before another call can change errno.
std::string reason(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

// write() may take fewer bytes than offered: if it takes 4 of 10, the loop goes on with the other
// 6. An interrupted call is repeated, and a result of 0 counts as failure so that the loop cannot
// spin forever.
bool writeAll(int descriptor, std::string_view bytes, std::string& problem) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(descriptor, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            problem = reason("cannot write");
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

bool writeInPlace(const std::string& path, std::string_view bytes, std::string& problem) {
    // Without O_CREAT, a target that vanished since the check is an error and is not replaced by a
    // new regular file.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0) {
        problem = reason("cannot open it");
        return false;
    }
    const bool wrote = writeAll(descriptor, bytes, problem);
    // A close error is reported only when the write succeeded, so it does not hide the first
    // problem.
    if (::close(descriptor) != 0 && wrote) {
        problem = reason("cannot close it");
        return false;
    }
    return wrote;
}

// The old file's permission bits carry over; a new file gets the usual bits (mkstemp's are 0600).
mode_t modeFor(const std::string& path) {
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
    // The mask can only be read by setting it, so the next call puts it back. With a mask of 022,
    // a new file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string folderOf(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    // A bare name such as "report.json" has an empty parent path, which stands for the current
    // folder.
    return folder.empty() ? "." : folder.string();
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& problem) {
    if (!specialFileKind(path).empty()) return writeInPlace(path, bytes, problem);
    // The temporary file shares the target's folder because rename() cannot cross file systems.
    // For "out/shot.png" the template is "out/.shot.png.XXXXXX", and mkstemp() overwrites the X's
    // in this string with the name it chose.
    std::string temporary =
        (fs::path(folderOf(path)) / ("." + fs::path(path).filename().string() + ".XXXXXX")).string();
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0) {
        problem = reason("cannot create a file beside it");
        return false;
    }
    bool done = writeAll(descriptor, bytes, problem);
    // Syncing before the rename keeps the new name from pointing at data that has not reached the
    // disk.
    if (done && ::fsync(descriptor) != 0) {
        problem = reason("cannot sync it");
        done = false;
    }
    // This comes before the rename, while the path still leads to the old file whose mode is to be
    // kept.
    if (done) ::fchmod(descriptor, modeFor(path));
    if (::close(descriptor) != 0 && done) {
        problem = reason("cannot close it");
        done = false;
    }
    if (done && ::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = reason("cannot replace it");
        done = false;
    }
    if (!done) ::unlink(temporary.c_str());
    return done;
}

bool canWriteFile(const std::string& path, std::string& problem) {
    const std::string kind = specialFileKind(path);
    if (kind == "a folder") {
        problem = "it is a folder";
        return false;
    }
    if (!kind.empty()) {
        // With O_NONBLOCK, a FIFO that has no reader fails at once; a plain open for writing would
        // wait for one.
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) {
            problem = reason("it cannot be opened for writing");
            return false;
        }
        ::close(descriptor);
        return true;
    }
    // A missing folder is made, as the store makes its own; only one that cannot be made refuses.
    const std::string folder = folderOf(path);
    std::error_code failure;
    if (!fs::is_directory(folder) && !fs::create_directories(folder, failure)) {
        problem = "its folder " + folder + " cannot be made (" + (failure ? failure.message() : "not a folder") + ")";
        return false;
    }
    // Adding an entry to a folder takes both write and search permission.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        problem = reason(("its folder " + folder + " takes no new files").c_str());
        return false;
    }
    return true;
}

bool sameFile(const std::string& first, const std::string& second) {
    std::error_code failure;
    if (fs::exists(first, failure) && fs::exists(second, failure)) return fs::equivalent(first, second, failure);
    // weakly_canonical() resolves the part of a path that exists and tidies the rest, so
    // "out/./a.png" and "out/a.png" match before the file is there, provided the folder "out" is.
    return fs::weakly_canonical(first, failure) == fs::weakly_canonical(second, failure);
}

}  // namespace engine
