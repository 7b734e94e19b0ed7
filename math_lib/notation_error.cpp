// notation_error's offset, carried by the one type the library throws, which derives from it: a
// member of notation_error itself would change the size of an exported class.

#include "math_lib/notation_error.hpp"

#include "math_lib/detail/notation_failure.hpp"

namespace math_lib {

namespace {

class located_notation_error final : public notation_error {
public:
    located_notation_error(const std::string& message, std::size_t offset)
        : notation_error(message), offset_(offset) {}
    [[nodiscard]] std::size_t where() const noexcept { return offset_; }

private:
    std::size_t offset_;
};

}  // namespace

std::size_t notation_error::offset() const noexcept {
    const auto* located = dynamic_cast<const located_notation_error*>(this);
    return located != nullptr ? located->where() : 0;
}

void detail::throw_notation_error(const std::string& message, std::size_t offset) {
    throw located_notation_error(message, offset);
}

}  // namespace math_lib
