// Instructions past the i686 set for the floor check's own test: counts, a
// byte-swapping load and the SSE3 truncating store on ordinary registers,
// and an SSE instruction behind a CPUID check of the program's own, which
// passes only for the C runtime's known paths.
extern "C" __attribute__((noinline)) unsigned cpuid_then_sse(unsigned control) {
    unsigned eax = 1, ebx, ecx, edx;
    asm volatile("cpuid" : "+a"(eax), "=b"(ebx), "=c"(ecx), "=d"(edx));
    if (edx & (1u << 25)) asm volatile("ldmxcsr %0" : : "m"(control));
    return edx;
}

extern "C" __attribute__((noinline)) unsigned beyond_i686(unsigned bits) {
    unsigned ones = 0, zeros = 0, swapped = 0;
    int truncated = 0;
    asm volatile("popcnt %1, %0" : "=r"(ones) : "r"(bits));
    asm volatile("lzcnt %1, %0" : "=r"(zeros) : "r"(bits));
    asm volatile("movbe %1, %0" : "=r"(swapped) : "m"(bits));
    asm volatile("fldz\n\tfisttpl %0" : "=m"(truncated));
    return ones + zeros + swapped + static_cast<unsigned>(truncated);
}

unsigned BeyondI686(unsigned bits) { return beyond_i686(bits) + (cpuid_then_sse(0x1F80u) & 1); }
