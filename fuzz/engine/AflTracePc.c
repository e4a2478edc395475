/* Edge coverage for AFL++ from GCC's own instrumentation.
 *
 * Code built with -fsanitize-coverage=trace-pc calls __sanitizer_cov_trace_pc() at the start of
 * every basic block. This turns the calling block's address into an AFL++ edge: the block's
 * hash, mixed with the previous block's, counts into the coverage map that AFL++'s runtime
 * (afl-compiler-rt.o) shares with afl-fuzz. The runtime also brings the fork server and the
 * persistent loop that AFL++'s libFuzzer driver (libAFLDriver.a) runs the entry point in.
 *
 * This file is compiled without the instrumentation (it would call itself). */

#include <stdint.h>

extern uint8_t* __afl_area_ptr;
extern uint32_t __afl_map_size;

static __thread uintptr_t previous;

void __sanitizer_cov_trace_pc(void)
{
    uintptr_t block = (uintptr_t)__builtin_return_address(0);
    block ^= block >> 17;
    block *= 0x9E3779B97F4A7C15ull;
    block >>= 40;
    const uint32_t size = __afl_map_size ? __afl_map_size : 65536;
    const uintptr_t edge = (block ^ previous) % size;
    __afl_area_ptr[edge]++;
    previous = block >> 1;
}
