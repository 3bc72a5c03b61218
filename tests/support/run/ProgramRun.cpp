/*
 * Runs the built program through a shell and collects its exit status and text, with helpers for
 * the files such runs read and write. A test usually makes a scratch folder, writes its input
 * there, starts the program and reads back what it left.
 */
#include "tests/support/run/ProgramRun.h"

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

ProgramRun ProgramRun::start(const std::string& arguments) {
    const std::string command = std::string(SHOPRAID_BINARY_DIR) + "/app/shopraid " + arguments + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    // If no pipe opens, the status stays -1 and the output empty.
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int raw = pclose(pipe);
    // Only a normal exit has a code; a run ended by a signal gives -1, so it can't pass for status
    // 0.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string scratchFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(SHOPRAID_BINARY_DIR) / "scratch" / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string();
}

nlohmann::json readJson(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

void writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

// The report is taken by value, so the caller's copy keeps its figures. Erasing a key that is
// absent does nothing.
nlohmann::json withoutMachineFigures(nlohmann::json report) {
    for (const char* key : {"wall_seconds", "slowest_frame_ms", "peak_rss_kb"}) report.erase(key);
    if (report.contains("levels")) {
        for (auto& level : report["levels"]) {
            level.erase("peak_rss_kb");
            level.erase("wall_seconds");
        }
    }
    return report;
}
