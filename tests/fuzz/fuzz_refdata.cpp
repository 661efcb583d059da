// Reference database reader and the lookups on whatever it accepted.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "data/AuxiliaryUnit.h"
#include "data/ReferenceData.h"

namespace {

// Answers every prompt with Ignore, without looking at its kind, buttons or text, so reading a
// damaged database never waits for a user.
class IgnorePrompt : public orvalink::IPrompt {
public:
    orvalink::PromptAnswer Show(orvalink::PromptKind, orvalink::PromptButtons, const std::string&) override
    {
        return orvalink::PromptAnswer::Ignore;
    }
};

std::string Folder()
{
    // The static local is initialised on the first call only, so each process makes one temporary
    // directory. If mkdtemp fails, /tmp is used instead, and the result always ends in "/".
    static std::string folder = [] {
        // mkdtemp rewrites the XXXXXX in place, so the template must be a writable array, not a
        // literal.
        char name[] = "/tmp/fuzz_refdata.XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp") + "/";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace orvalink;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string path = Folder() + "orvalink.dat";
    // ReadIcaoCodes takes a path, so the input goes through a file. An input that cannot be
    // written is skipped.
    if (!WriteWholeFile(path, bytes))
        return 0;
    IgnorePrompt prompt;
    ReadIcaoCodes(path, prompt, 200);

    // Probe the lookups with pieces of the input.
    std::vector<std::string> f;
    int n = SplitFields(bytes.substr(0, 200), '/', f, 8);
    // Fields are used from index 1 up to the count SplitFields returns.
    for (int i = 1; i <= n; ++i) {
        AirportName(f[i]);
        CountryOfIcao(f[i]);
        FirName(f[i], true);
        UirOfFir(f[i]);
        ControlAltCode(f[i]);
        AirportTimeZone(f[i]);
        AircraftTypeInfo(f[i]);
        DescribeAircraftCategory(f[i]);
        DecodeCallsign(f[i], Folder());
        CallsignOperator(f[i]);
        // Every field is measured against the first two fields.
        AirportDistance(f[i], f[1], f[2]);
    }
    // The loop runs one index past the last country, so the index beyond the table is probed too.
    for (std::size_t i = 0; i < CountryNames.size() + 1; ++i)
        CountryFlagIndex(static_cast<int>(i));
    TNearestAirport fast = NearestAirportOf(f[1], f[2], static_cast<int>(size % 50));
    TNearestAirport slow = NearestAirportLinear(f[1], f[2], static_cast<int>(size % 50));
    // The indexed search and the linear scan must agree exactly on both index and distance.
    if (fast.index != slow.index || fast.distance != slow.distance)
        __builtin_trap();
    return 0;
}
