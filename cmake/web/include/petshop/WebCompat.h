// Fills in what emscripten's libc++ 13 lacks of the C++20 library the game uses: std::bit_cast,
// to_chars/from_chars for doubles and the few std::ranges algorithms called. The web build
// includes it before every source (-include), so the game's code stays as on the desktop; a newer
// libc++ that has these leaves this header empty.
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <ranges>
#include <system_error>
#include <type_traits>
#include <utility>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000

namespace std
{
// Both types must have the same size and be trivially copyable, since the bytes are taken over
// unchanged; the builtin, unlike memcpy, also works in constant expressions. 1.0f as a 32-bit
// unsigned integer is 0x3F800000.
template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept
{
    return __builtin_bit_cast(To, from);
}

// The standard defines these as printf with the same precision, so snprintf gives the same text.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision)
{
    const char* pattern = format == chars_format::fixed ? "%.*f" : format == chars_format::scientific ? "%.*e" : "%.*g";
    // A dry run that only measures, not counting the terminator: 2.5 in fixed format with
    // precision 2 is "2.50", size 4.
    const int size = std::snprintf(nullptr, 0, pattern, precision, value);
    if (size < 0 || size > last - first)
        return {last, errc::value_too_large};
    // snprintf ends its text with a zero byte, for which the caller's range may have no room, so
    // it writes here and only the characters are copied out. Text of 512 characters or more is
    // refused however large that range is.
    char buffer[512];
    if (size >= static_cast<int>(sizeof(buffer)))
        return {last, errc::value_too_large};
    std::snprintf(buffer, sizeof(buffer), pattern, precision, value);
    std::memcpy(first, buffer, static_cast<size_t>(size));
    return {first + size, errc()};
}

// strtod accepts more than from_chars does (leading blanks, "+", hexadecimal), so those are
// turned away first; the rest is read from a terminated copy.
template <typename Number, typename Parse>
inline from_chars_result PetshopFromChars(const char* first, const char* last, Number& value, Parse parse)
{
    // One leading minus is allowed, so the checks look at what follows it; that also turns away a
    // lone "-" and "-+5".
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || *digits == ' ' || *digits == '\t' || *digits == '\n')
        return {first, errc::invalid_argument};
    char buffer[512];
    size_t length = static_cast<size_t>(last - first);
    if (length >= sizeof(buffer))
        length = sizeof(buffer) - 1;
    std::memcpy(buffer, first, length);
    buffer[length] = '\0';
    // Index of the character after the first digit: 1 for "0x1F", 2 for "-0x1F". Ending the copy
    // at the x makes both read as zero, with the returned pointer at the x.
    const size_t hex = static_cast<size_t>(digits - first) + 1;
    if (length > hex && buffer[hex - 1] == '0' && (buffer[hex] == 'x' || buffer[hex] == 'X'))
        buffer[hex] = '\0';
    // strtod and strtof set errno on a range error but don't clear it on success, so an old ERANGE
    // would be taken for this call's.
    errno = 0;
    char* end = nullptr;
    const Number parsed = parse(buffer, &end);
    if (end == buffer)
        return {first, errc::invalid_argument};
    // Carries the stop position over from the copy to the caller's text: for "12.5,3" it is the
    // comma. For 1e999 the pointer still passes the number, but value keeps its old content.
    const char* at = first + (end - buffer);
    if (errno == ERANGE)
        return {at, errc::result_out_of_range};
    value = parsed;
    return {at, errc()};
}

inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general)
{
    return PetshopFromChars(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

// strtof rather than a narrowed strtod, so the text is rounded once and the range is that of
// float: 1e39 is out of range here but not for double.
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general)
{
    return PetshopFromChars(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}
} // namespace std

namespace std::ranges
{
namespace petshop_compat
{
// Each takes a projection too, applied to an element before the predicate or the comparison.
template <typename Proj, typename Pred> auto Projected(Proj& proj, Pred& pred)
{
    // Holds references, so proj and pred must outlive the returned predicate; the callers below
    // pass their own parameters, which last until the algorithm returns.
    return [&proj, &pred](auto&& element) -> bool { return std::invoke(pred, std::invoke(proj, element)); };
}
struct AnyOf
{
    template <typename Range, typename Pred, typename Proj = std::identity>
    bool operator()(Range&& range, Pred pred, Proj proj = {}) const
    {
        return std::any_of(ranges::begin(range), ranges::end(range), Projected(proj, pred));
    }
};
// True for an empty range, as is NoneOf, while AnyOf gives false.
struct AllOf
{
    template <typename Range, typename Pred, typename Proj = std::identity>
    bool operator()(Range&& range, Pred pred, Proj proj = {}) const
    {
        return std::all_of(ranges::begin(range), ranges::end(range), Projected(proj, pred));
    }
};
struct NoneOf
{
    template <typename Range, typename Pred, typename Proj = std::identity>
    bool operator()(Range&& range, Pred pred, Proj proj = {}) const
    {
        return std::none_of(ranges::begin(range), ranges::end(range), Projected(proj, pred));
    }
};
struct CountIf
{
    template <typename Range, typename Pred, typename Proj = std::identity>
    auto operator()(Range&& range, Pred pred, Proj proj = {}) const
    {
        return std::count_if(ranges::begin(range), ranges::end(range), Projected(proj, pred));
    }
};
// Gives the position of the element itself, not of its projection, or the end if none matches. It
// is a plain iterator even for a temporary range, so the range must outlive it.
struct FindIf
{
    template <typename Range, typename Pred, typename Proj = std::identity>
    auto operator()(Range&& range, Pred pred, Proj proj = {}) const
    {
        return std::find_if(ranges::begin(range), ranges::end(range), Projected(proj, pred));
    }
};
struct Find
{
    template <typename Range, typename T, typename Proj = std::identity>
    auto operator()(Range&& range, const T& value, Proj proj = {}) const
    {
        auto equal = [&value](const auto& projected) { return projected == value; };
        return std::find_if(ranges::begin(range), ranges::end(range), Projected(proj, equal));
    }
};
// Projects both sides of a comparison but moves whole elements; those with equal keys may change
// their order.
struct Sort
{
    template <typename Range, typename Less = ranges::less, typename Proj = std::identity>
    auto operator()(Range&& range, Less less = {}, Proj proj = {}) const
    {
        std::sort(ranges::begin(range), ranges::end(range),
                  [&less, &proj](const auto& a, const auto& b)
                  { return std::invoke(less, std::invoke(proj, a), std::invoke(proj, b)); });
        return ranges::end(range);
    }
};
} // namespace petshop_compat
// Objects rather than function templates, so argument-dependent lookup doesn't find them and they
// can themselves be passed as arguments.
inline constexpr petshop_compat::AnyOf any_of{};
inline constexpr petshop_compat::AllOf all_of{};
inline constexpr petshop_compat::NoneOf none_of{};
inline constexpr petshop_compat::CountIf count_if{};
inline constexpr petshop_compat::Find find{};
inline constexpr petshop_compat::FindIf find_if{};
inline constexpr petshop_compat::Sort sort{};
} // namespace std::ranges

#endif
#endif
