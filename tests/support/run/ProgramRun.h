#pragma once

#include <nlohmann/json.hpp>

#include <string>

// Runs the built program with arguments and reports what it did.
struct ProgramRun {
    int status = -1;
    std::string output;  // stdout and stderr together

    static ProgramRun start(const std::string& arguments);
};

// A scratch folder under the build tree, emptied when made.
std::string scratchFolder(const std::string& name);
nlohmann::json readJson(const std::string& path);
void writeText(const std::string& path, const std::string& text);
// The report without the figures that measure the machine, not the run (wall time, slowest frame,
// memory, also per level), so two runs of one game compare equal.
nlohmann::json withoutMachineFigures(nlohmann::json report);
