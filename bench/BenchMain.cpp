/*
 * Keeps a registry of bench commands, which each Command object joins when it is constructed. main
 * runs the command named by the first argument with the remaining arguments; a missing or unknown
 * name prints every registered usage and returns 2.
 */
#include <cstdio>
#include <cstring>

#include "bench/BenchCommand.h"

namespace orvalink::bench {

std::vector<CommandEntry>& Commands() {
    // The registry is built on first use, so Command objects in other files can register during
    // their own static initialisation.
    static std::vector<CommandEntry> commands;
    return commands;
}

Command::Command(const char* name, const char* usage, CommandFn run) {
    Commands().push_back({name, usage, run});
}

}  // namespace orvalink::bench

int main(int argc, char** argv) {
    using namespace orvalink::bench;
    if (argc >= 2) {
        for (const auto& command : Commands()) {
            if (std::strcmp(command.name, argv[1]) == 0)
                return command.run(std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    std::fprintf(stderr, "usage: orvalink-bench COMMAND ...\n");
    for (const auto& command : Commands()) std::fprintf(stderr, "  %s %s\n", command.name, command.usage);
    return 2;
}
