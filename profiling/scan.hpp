#pragma once
// Splitting the input into tokens and converting each to a real.

#include <cstddef>
#include <string_view>

#include "input_bytes.hpp"
#include "number_list.hpp"

namespace stddev {

struct ScanOutcome {
    enum class Status { ok, invalid_utf8, invalid_number, out_of_memory } status = Status::ok;
    std::size_t invalid_utf8_offset = 0;  // byte offset of the first undecodable byte
    std::string_view invalid_token;  // the first token that is not a number, inside the input
};

// Splits the input's UTF-8 text at runs of white space and converts each token in order into
// `numbers` (replacing what they held), which grow as they fill. Undecodable bytes anywhere in the
// text take precedence over a token that is not a number, as if the whole text were decoded before
// any token is read. A buffer's bytes are given back as the scan passes them, so the numbers are
// written to memory just given back rather than fresh memory.
ScanOutcome scan_numbers(InputBytes& input, NumberList& numbers);

}  // namespace stddev
