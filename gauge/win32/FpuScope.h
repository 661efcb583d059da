// The x87 state inside the simulator is the simulator's: Direct3D sets
// single precision unless told otherwise, a host may change the rounding,
// and it may have exception flags pending that it means to read later. The
// gauge's own work (distances, the reload decision, number texts) runs with
// the settings the program has everywhere else: 53-bit precision, round to
// nearest, every exception masked, no flags raised. The simulator's whole
// environment (control word, status flags, the rest) comes back on the way
// out, so flags it raised stay raised and flags our work raised vanish.
#pragma once

#include <cstdint>

namespace orvalink::gauge {

// Precision 53 bits (PC = 10), round to nearest (RC = 00), all six
// exceptions masked: what Windows gives every new thread.
inline constexpr std::uint16_t kGaugeFpuControlWord = 0x027F;

// The image fnstenv writes in 32-bit protected mode.
struct TX87Environment {
    std::uint32_t controlWord;
    std::uint32_t statusWord;
    std::uint32_t tagWord;
    std::uint32_t instructionPointer;
    std::uint32_t instructionSelector;
    std::uint32_t operandPointer;
    std::uint32_t operandSelector;
};
static_assert(sizeof(TX87Environment) == 28);

// Only around calls that return nothing in an x87 register: the register
// stack must be as deep on the way out as it was on the way in.
class TFpuScope {
public:
    TFpuScope() noexcept {
        const std::uint16_t ours = kGaugeFpuControlWord;
        // fnstenv masks every exception as it stores, so nothing the caller
        // left pending can trap before our own word is in.
        __asm__ __volatile__("fnstenv %0\n\tfnclex\n\tfldcw %1" : "=m"(saved_) : "m"(ours) : "memory");
    }
    ~TFpuScope() {
        // The tags come back too: nothing of ours may live in a register
        // across this.
        __asm__ __volatile__("fldenv %0"
                             :
                             : "m"(saved_)
                             : "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
    }
    TFpuScope(const TFpuScope&) = delete;
    TFpuScope& operator=(const TFpuScope&) = delete;

private:
    TX87Environment saved_{};
};

}  // namespace orvalink::gauge
