#pragma once
// calc's history file: the lines typed at a terminal, kept across sessions and shared by the
// sessions open at once. The format is libedit's (its H_SAVE and H_LOAD): a first line
// "_HiStOrY_V2_", then one line each, oldest first, encoded by strvis(3) with VIS_WHITE so that
// no line holds a newline, a space at either end or a lone backslash. The file is only ever
// replaced whole, by a new file renamed over it, under a lock on the file beside it named
// "<history>.lock", so that a reader never sees half of it and no session writes over lines
// another one added since it read them.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// Lines kept across sessions: enough to find last week's, small enough to load at once.
inline constexpr std::size_t history_bound = 1000;

struct HistoryRead {
    std::vector<std::string> lines;  // oldest first, as typed
    std::string failure;  // why the file could not be read ("Is a directory"); empty when it was
};

// The newest `bound` lines of the history file at `path`; none where there is no file yet. A
// symbolic link there is followed: it is the user's own folder, and reading through a link
// changes nothing (adding replaces the link by a file that holds the lines read through it). A
// line that does not decode, an empty one, and a last line cut short before its newline, are
// skipped. A file that is not a history (another first line) is a failure, so that it is never
// written over.
[[nodiscard]] HistoryRead read_history(const std::string& path, std::size_t bound);

// Adds `line` as the newest line of the history file at `path`, after the lines that other
// sessions added to it, and keeps the newest `bound`: an empty string when it was kept, else
// why not. A line the same as the newest is not added again. The file is replaced whole, mode
// 0600, by a new one renamed over it: never written through a link or in place.
[[nodiscard]] std::string add_to_history(const std::string& path, std::string_view line, std::size_t bound);

// `line` as the line editor can recall it: each byte that is not part of valid UTF-8, and each
// NUL, becomes U+FFFD, which calc refuses where it stands, so that a line from an older file or
// another program is recalled, still to be fixed, and never cut short.
[[nodiscard]] std::string recallable(std::string_view line);

}  // namespace calc
