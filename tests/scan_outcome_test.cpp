// Which failure the scan reports when it met several: the order of the manual page, decided in one
// function.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scan_outcome.hpp"

namespace {

using Status = stddev::ScanOutcome::Status;
using Token = stddev::ScanFacts::Token;

// Builds the facts of one scan. The details 5, 42 and "x" are marks that the test looks for again
// in the outcome, and each is set only along with its own failure.
stddev::ScanFacts facts(bool read_failed, bool changed, bool undecodable, Token token) {
    stddev::ScanFacts f;
    f.read_failed = read_failed;
    f.read_error = read_failed ? 5 : 0;
    f.changed = changed;
    if (undecodable) f.undecodable = 42;
    f.token = token;
    if (token == Token::invalid_number) f.invalid_token = "x";
    return f;
}

TEST(ScanOutcome, TheFirstFailureInTheOrderWins) {
    struct Row {
        stddev::ScanFacts facts;
        Status status;
    };
    // Apart from the first, each row expects the earliest of the failures it sets. An invalid
    // number and exhausted memory never meet in one row, since a single Token holds either.
    const std::vector<Row> rows = {
        {facts(false, false, false, Token::fine), Status::ok},
        {facts(true, true, true, Token::invalid_number), Status::cannot_read},
        {facts(false, true, true, Token::invalid_number), Status::changed},
        {facts(false, true, false, Token::out_of_memory), Status::changed},
        {facts(false, false, true, Token::invalid_number), Status::invalid_utf8},
        {facts(false, false, true, Token::out_of_memory), Status::invalid_utf8},
        {facts(false, false, false, Token::invalid_number), Status::invalid_number},
        {facts(false, false, false, Token::out_of_memory), Status::out_of_memory},
    };
    for (const Row& r : rows) {
        const stddev::ScanOutcome outcome = stddev::decide_outcome(r.facts);
        EXPECT_EQ(outcome.status, r.status) << static_cast<int>(r.status);
        // A detail may come only with its own status: the second row sets all three, yet must give
        // read_error 5, offset 0 and an empty token.
        EXPECT_EQ(outcome.read_error, r.status == Status::cannot_read ? 5 : 0);
        EXPECT_EQ(outcome.invalid_utf8_offset, r.status == Status::invalid_utf8 ? 42U : 0U);
        EXPECT_EQ(outcome.invalid_token, r.status == Status::invalid_number ? "x" : "");
    }
}

}  // namespace
