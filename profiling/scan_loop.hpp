#pragma once
// The definition of scan_numbers (scan.hpp): the scan's loop over the windows of its input,
// included only where it is instantiated for the tool's sinks, so that its readers are compiled
// once.

#include <cstddef>
#include <string_view>

#include "scan.hpp"
#include "scan_outcome.hpp"
#include "scan_window.hpp"
#include "tokens.hpp"

namespace stddev {

template <class Sink>
ScanOutcome scan_numbers(Input& input, Sink& sink) {
    Window window(input);
    ScanFacts facts;
    // Where the rest of the input is read from once the numbers stop, and whether an undecodable
    // byte in it still decides.
    const char* rest = nullptr;
    for (;;) {
        const Window::Fill fill = window.fill();
        if (fill == Window::Fill::read_failed) {
            facts.read_failed = true;
            facts.read_error = window.read_error();
            return decide_outcome(facts);
        }
        if (fill == Window::Fill::out_of_memory) {
            facts.token = ScanFacts::Token::out_of_memory;
            rest = window.checked();
            break;
        }
        const tokens::Stop stop = tokens::Tokens<Sink>(window, sink).scan();
        if (stop.kind == tokens::Stop::bad_token) {
            facts.token = ScanFacts::Token::invalid_number;
            facts.invalid_token =
                std::string_view(stop.at, static_cast<std::size_t>(stop.token_end - stop.at));
            rest = stop.token_end;
            break;
        }
        if (stop.kind == tokens::Stop::undecodable) {
            facts.undecodable = window.offset_of(stop.at);
            rest = window.end();
            break;
        }
        window.taken(stop.at, stop.checked);
        if (window.final()) break;
    }
    if (rest == nullptr) {
        facts.changed = !window.unchanged();
        return decide_outcome(facts);
    }
    const Window::Rest after = window.read_rest(rest, !facts.undecodable);
    if (after.read_failed) {
        facts.read_failed = true;
        facts.read_error = window.read_error();
        return decide_outcome(facts);
    }
    if (!facts.undecodable) facts.undecodable = after.undecodable;
    facts.changed = !window.unchanged();
    return decide_outcome(facts);
}

}  // namespace stddev
