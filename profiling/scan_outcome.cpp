#include "scan_outcome.hpp"

namespace stddev {

// The order of the failures, the first that holds decides: the manual page lists it under "Which
// failure is reported" (stddev.1), and the two change together.
ScanOutcome decide_outcome(const ScanFacts& facts) noexcept {
    ScanOutcome outcome;
    if (facts.read_failed) {
        outcome.status = ScanOutcome::Status::cannot_read;
        outcome.read_error = facts.read_error;
    } else if (facts.changed) {
        outcome.status = ScanOutcome::Status::changed;
    } else if (facts.undecodable) {
        outcome.status = ScanOutcome::Status::invalid_utf8;
        outcome.invalid_utf8_offset = *facts.undecodable;
    } else if (facts.token == ScanFacts::Token::invalid_number) {
        outcome.status = ScanOutcome::Status::invalid_number;
        outcome.invalid_token = facts.invalid_token;
    } else if (facts.token == ScanFacts::Token::out_of_memory) {
        outcome.status = ScanOutcome::Status::out_of_memory;
    }
    return outcome;
}

}  // namespace stddev
