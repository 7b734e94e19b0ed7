#pragma once
// Writing the tool's one line, the result or a message: whole or not at all where the output can
// tell in advance that it would be cut.

#include <cstddef>
#include <string_view>

namespace stddev {

// Writes all of `text` to `fd`; false with errno set when the descriptor refuses it. A descriptor
// left non-blocking by the parent is waited for, not given up on.
bool write_all(int fd, std::string_view text) noexcept;

// 0 when `fd` may take `bytes` more, or the errno that writing them would end with part of them
// written: EFBIG where a regular file's size limit leaves less room, ENOSPC where its file system
// cannot hold them (the room is then reserved, so that the write that follows cannot run short).
int room_for(int fd, std::size_t bytes) noexcept;

}  // namespace stddev
