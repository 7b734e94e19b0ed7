// SPDX-License-Identifier: MIT
#pragma once
// Values and whole numbers in {fmt} and std::format under the library's format specification,
// the one math_lib::format takes (Python's): fmt::format("{:,.2f}", value), fmt::format("{:#x}",
// whole), fmt::format("{:>8}", value). The text between ':' and '}' goes to math_lib::format as
// it is, so a precision is a number's precision, never a cut of its text. A width or precision
// given as an argument ("{:{}}") is refused when the format string is checked. A spec that the
// value's kind does not take throws format_spec_error when the value is formatted. The {fmt}
// formatters are compiled only where <fmt/format.h> is found, the standard ones only where the
// standard library has std::format; the library itself needs neither.

#include <algorithm>
#include <string>
#include <string_view>
#include <version>

#include "math_lib/operations.hpp"
#include "math_lib/value.hpp"
#include "math_lib/whole.hpp"

namespace math_lib::detail {

// Where the spec that starts at `first` ends: at the '}' that ends the replacement field, or at a
// nested '{' (a width or precision from the arguments), which the caller refuses.
template <class Iterator>
constexpr Iterator format_spec_end(Iterator first, Iterator last) {
    while (first != last && *first != '}' && *first != '{') ++first;
    return first;
}

// The part of a formatter that {fmt} and std::format share: the spec read off the format string,
// with `FormatError` (fmt::format_error or std::format_error) for a width or precision from the
// arguments, and a value written under it.
template <class FormatError>
struct SpecFormatter {
    std::string_view spec;

    template <class ParseContext>
    constexpr auto parse(ParseContext& ctx) -> decltype(ctx.begin()) {
        const auto first = ctx.begin();
        const auto end = format_spec_end(first, ctx.end());
        if (end != ctx.end() && *end == '{')
            throw FormatError("math_lib values take no width or precision from the arguments");
        spec = std::string_view(first, end);
        return end;
    }
    template <class FormatContext>
    auto write(const Value& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        const std::string text = math_lib::format(value, spec);
        return std::copy(text.begin(), text.end(), ctx.out());
    }
};

}  // namespace math_lib::detail

#if __has_include(<fmt/format.h>)
#include <fmt/format.h>

namespace math_lib::detail {

using FmtFormatter = SpecFormatter<fmt::format_error>;

}  // namespace math_lib::detail

template <>
struct fmt::formatter<math_lib::Value> : math_lib::detail::FmtFormatter {
    template <class FormatContext>
    auto format(const math_lib::Value& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        return write(value, ctx);
    }
};

template <>
struct fmt::formatter<math_lib::Whole> : math_lib::detail::FmtFormatter {
    template <class FormatContext>
    auto format(const math_lib::Whole& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        return write(math_lib::Value(value), ctx);
    }
};
#endif

#if defined(__cpp_lib_format)
#include <format>

namespace math_lib::detail {

using StdFormatter = SpecFormatter<std::format_error>;

}  // namespace math_lib::detail

template <>
struct std::formatter<math_lib::Value, char> : math_lib::detail::StdFormatter {
    template <class FormatContext>
    auto format(const math_lib::Value& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        return write(value, ctx);
    }
};

template <>
struct std::formatter<math_lib::Whole, char> : math_lib::detail::StdFormatter {
    template <class FormatContext>
    auto format(const math_lib::Whole& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        return write(math_lib::Value(value), ctx);
    }
};
#endif
