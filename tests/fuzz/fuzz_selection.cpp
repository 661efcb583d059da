// Selection definition files of any shape: read by the reader's rules,
// written, and the written file must be whole by the writer's layout, read
// back to the same definitions and be written again byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ui/SelectionDefinitions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    using namespace orvalink;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const TSelectionDefinitions first = ParseSelectionText(text);
    const std::string written = SelectionFileText(first);
    if (!SelectionTextWhole(written)) std::abort();
    const TSelectionDefinitions again = ParseSelectionText(written);
    if (again.SelectionLists != first.SelectionLists || again.PilOperator != first.PilOperator ||
        again.IncludeSup != first.IncludeSup)
        std::abort();
    if (SelectionFileText(again) != written) std::abort();
    return 0;
}
