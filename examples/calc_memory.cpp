/*
 * Routes GMP's allocations through malloc, realloc and free, with a refusal by either of the first
 * two ending in out_of_memory.
 */
#include "calc_memory.hpp"

#include <gmp.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <string_view>

namespace calc {

namespace {

void* allocate(std::size_t size) {
    // malloc(0) may return null, which the next test would take for a refusal.
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) out_of_memory();
    return p;
}

void* reallocate(void* old, std::size_t, std::size_t size) {
    void* p = std::realloc(old, size == 0 ? 1 : size);
    if (p == nullptr) out_of_memory();
    return p;
}

void release(void* p, std::size_t) { std::free(p); }

}  // namespace

void out_of_memory() {
    std::cout.flush();
    // Written as it stands: there may be no memory to make a message in.
    std::string_view left = "calc: out of memory\n";
    while (!left.empty()) {
        const ssize_t n = ::write(STDERR_FILENO, left.data(), left.size());
        if (n <= 0 && errno != EINTR) break;
        if (n > 0) left.remove_prefix(static_cast<std::size_t>(n));
    }
    // Not _exit or abort: exit runs the atexit handlers, among them take_terminal's, which
    // restores the terminal's modes.
    std::exit(1);
}

void end_when_gmp_runs_out() { mp_set_memory_functions(allocate, reallocate, release); }

}  // namespace calc
