// What the file-driven bench commands share: option lookup, loading the
// reference files, and a status load host that takes whatever the data are.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/AuxiliaryUnit.h"
#include "data/FirBoundaries.h"
#include "data/DataEvents.h"
#include "base/Prompt.h"
#include "data/ReferenceData.h"
#include "data/StatusParser.h"

namespace orvalink::bench {

class QuietPrompt : public IPrompt {
public:
    PromptAnswer Show(PromptKind, PromptButtons, const std::string&) override { return PromptAnswer::Ignore; }
};

// Takes whatever the data are; a question means the file holds nothing usable.
class AcceptingHost : public IStatusLoadHost {
public:
    int AskServerErrorChoice(int, const std::string& message, const std::string&) override
    {
        std::fprintf(stderr, "question: %s\n", message.c_str());
        return 2;
    }
    int DownloadStatusData(int&) override { return 2; }
};

inline std::string OptionValue(const std::vector<std::string>& args, const std::string& name, const std::string& def)
{
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == name) return args[i + 1];
    return def;
}

inline bool HasOption(const std::vector<std::string>& args, const std::string& name)
{
    return std::find(args.begin(), args.end(), name) != args.end();
}

// The database reader writes its log beside the file: read a copy.
inline bool LoadReference(const std::string& dir)
{
    std::string bytes;
    const std::string folder = (std::filesystem::temp_directory_path() / "orvalink-bench-ref").string() + "/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (!ReadWholeFile(dir + "/orvalink.dat", bytes) || !WriteWholeFile(folder + "orvalink.dat", bytes)) {
        std::fprintf(stderr, "cannot read %s/orvalink.dat\n", dir.c_str());
        return false;
    }
    QuietPrompt prompt;
    if (!ReadIcaoCodes(folder + "orvalink.dat", prompt, 300)) {
        std::fprintf(stderr, "reference database not loaded\n");
        return false;
    }
    if (ReadFirBoundaries(dir + "/fir.dat") == FirReadResult::NotFound) {
        std::fprintf(stderr, "cannot read %s/fir.dat\n", dir.c_str());
        return false;
    }
    return true;
}

}  // namespace orvalink::bench
