#pragma once
// What a rule gives: its result, or the reason it refused one. Each rule names its reason where
// it refuses, so that the operations (which hand on the result) and why_no_result (which hands on
// the reason) are answered by the same code. Not installed.

#include <optional>
#include <type_traits>
#include <utility>

#include "math_lib/no_result.hpp"

namespace math_lib::detail {

template <class T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) noexcept(std::is_nothrow_move_constructible_v<T>)  // NOLINT: a result is an outcome
        : value_(std::move(value)) {}
    template <class... Args>
    explicit Outcome(std::in_place_t, Args&&... args) noexcept(std::is_nothrow_constructible_v<T, Args...>)
        : value_(std::in_place, std::forward<Args>(args)...) {}
    Outcome(NoResult why) noexcept : why_(why) {}  // NOLINT: `return NoResult::...;` refuses

    [[nodiscard]] explicit operator bool() const noexcept { return value_.has_value(); }
    [[nodiscard]] T& operator*() & noexcept { return *value_; }
    [[nodiscard]] const T& operator*() const& noexcept { return *value_; }
    [[nodiscard]] T&& operator*() && noexcept { return std::move(*value_); }
    [[nodiscard]] const T* operator->() const noexcept { return &*value_; }

    // The reason; only meaningful where there is no result.
    [[nodiscard]] NoResult why() const noexcept { return why_; }
    // The reason, or none where there is a result.
    [[nodiscard]] std::optional<NoResult> reason() const noexcept {
        if (value_) return std::nullopt;
        return why_;
    }
    // The result as the operations hand it back, the reason dropped.
    [[nodiscard]] std::optional<T> take() && noexcept(std::is_nothrow_move_constructible_v<T>) {
        return std::move(value_);
    }

private:
    std::optional<T> value_;
    NoResult why_{};
};

}  // namespace math_lib::detail
