/*
 * Runs the program, unless option parsing already supplies the exit status.
 */
#include "app/Options.h"
#include "app/Program.h"

int main(int argc, char** argv) {
    Options options;
    if (auto status = parseOptions(argc, argv, options)) return *status;
    Program program(std::move(options));
    return program.run();
}
