// Subcommands of orvalink-bench register themselves here:
//   static orvalink::bench::Command reg("status", "FILE [--repeat N]", &RunStatus);
#pragma once

#include <string>
#include <vector>

namespace orvalink::bench {

using CommandFn = int (*)(const std::vector<std::string>& args);

struct Command {
    Command(const char* name, const char* usage, CommandFn run);
};

struct CommandEntry {
    const char* name;
    const char* usage;
    CommandFn run;
};

std::vector<CommandEntry>& Commands();

}  // namespace orvalink::bench
