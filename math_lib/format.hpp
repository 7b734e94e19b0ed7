// SPDX-License-Identifier: MIT
#pragma once
// Values and whole numbers in {fmt} and std::format, written as to_string writes them, with the
// fill, alignment, width and precision of a string: fmt::format("{:>8}", value). The {fmt}
// formatters are compiled only where <fmt/format.h> is found, the standard ones only where the
// standard library has std::format; the library itself needs neither.

#include <string>
#include <string_view>
#include <version>

#include "math_lib/operations.hpp"
#include "math_lib/value.hpp"
#include "math_lib/whole.hpp"

#if __has_include(<fmt/format.h>)
#include <fmt/format.h>

template <>
struct fmt::formatter<math_lib::Value> : fmt::formatter<fmt::string_view> {
    template <class FormatContext>
    auto format(const math_lib::Value& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        const std::string text = math_lib::to_string(value);
        return fmt::formatter<fmt::string_view>::format(fmt::string_view(text.data(), text.size()), ctx);
    }
};

template <>
struct fmt::formatter<math_lib::Whole> : fmt::formatter<fmt::string_view> {
    template <class FormatContext>
    auto format(const math_lib::Whole& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        const std::string text = value.to_string();
        return fmt::formatter<fmt::string_view>::format(fmt::string_view(text.data(), text.size()), ctx);
    }
};
#endif

#if defined(__cpp_lib_format)
#include <format>

template <>
struct std::formatter<math_lib::Value, char> : std::formatter<std::string_view, char> {
    template <class FormatContext>
    auto format(const math_lib::Value& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        return std::formatter<std::string_view, char>::format(math_lib::to_string(value), ctx);
    }
};

template <>
struct std::formatter<math_lib::Whole, char> : std::formatter<std::string_view, char> {
    template <class FormatContext>
    auto format(const math_lib::Whole& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        return std::formatter<std::string_view, char>::format(value.to_string(), ctx);
    }
};
#endif
