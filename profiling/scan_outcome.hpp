#pragma once
// Which failure a scan reports, decided in one place from everything the scan met.

#include <cstdint>
#include <optional>
#include <string_view>

namespace stddev {

// What a scan reports: success, or the one failure decided below and what it names.
struct ScanOutcome {
    enum class Status {
        ok,
        invalid_utf8,
        invalid_number,
        cannot_read,
        out_of_memory,
        changed
    } status = Status::ok;
    std::uint64_t invalid_utf8_offset = 0;  // from the first byte read
    std::string_view invalid_token;  // the first token that is not a number, inside the input's window
    int read_error = 0;  // errno of a read that failed
};

// What the scan met on its way through the input, each failure as it first met it.
struct ScanFacts {
    bool read_failed = false;  // a read failed (the scan stopped there)
    int read_error = 0;  // its errno
    bool changed = false;  // the whole input read, the file no longer holds what it gave
    std::optional<std::uint64_t> undecodable;  // the offset of the first undecodable byte
    // The first token that is not a number, or that memory was refused for, whichever came first.
    enum class Token { fine, invalid_number, out_of_memory } token = Token::fine;
    std::string_view invalid_token;  // inside the input's window
};

// The failure reported, as if the whole input were in memory: the first of the facts that holds,
// in the order of scan_outcome.cpp, which the manual page gives under "Which failure is reported".
ScanOutcome decide_outcome(const ScanFacts& facts) noexcept;

}  // namespace stddev
