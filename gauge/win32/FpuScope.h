// The x87 control word inside the simulator is the simulator's: Direct3D
// sets single precision unless told otherwise, and a host may change the
// rounding. The gauge's own work (distances, the reload decision, number
// texts) runs with the settings the program has everywhere else: 53-bit
// precision, round to nearest, every exception masked. The simulator's word
// comes back on the way out.
#pragma once

#include <cstdint>

namespace orvalink::gauge {

// Precision 53 bits (PC = 10), round to nearest (RC = 00), all six
// exceptions masked: what Windows gives every new thread.
inline constexpr std::uint16_t kGaugeFpuControlWord = 0x027F;

class TFpuScope {
public:
    TFpuScope() noexcept {
        __asm__ __volatile__("fnstcw %0" : "=m"(saved_) : : "memory");
        const std::uint16_t ours = kGaugeFpuControlWord;
        __asm__ __volatile__("fldcw %0" : : "m"(ours) : "memory");
    }
    ~TFpuScope() {
        // Flags our work raised are ours; left pending they would trap at
        // the host's next x87 instruction should it unmask one.
        __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(saved_) : "memory");
    }
    TFpuScope(const TFpuScope&) = delete;
    TFpuScope& operator=(const TFpuScope&) = delete;

private:
    std::uint16_t saved_ = 0;
};

}  // namespace orvalink::gauge
