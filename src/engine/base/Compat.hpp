#pragma once
// Two gaps of older standard libraries, closed in one place so that the rest of the code is
// written against C++20 as it is meant to be. The browser build's libc++ (version 14) offers
// coroutines only as <experimental/coroutine>, and std::from_chars only for whole numbers.
// Everywhere else this header is a plain forward to the standard library.
//
//   eng::coro        the namespace holding coroutine_handle, suspend_always, suspend_never
//   eng::FromChars   std::from_chars for float and double, with the same rules: no leading
//                    blanks or '+', no hexadecimal, the whole text or a prefix of it parsed,
//                    result_out_of_range for a value the type cannot hold

#include <charconv>
#include <system_error>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
namespace eng::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace eng::coro
#else
#include <experimental/coroutine>
namespace eng::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace eng::coro
#endif

#include <cerrno>
#include <cstdlib>
#include <string>

namespace eng {

namespace compat_detail {
// strtod/strtof on a terminated copy, with what they accept beyond from_chars refused first.
// Compiled everywhere, so that the native tests hold it to the standard library's answers. The
// game never changes the C locale, so strtod's decimal point is always '.'.
template <class T, class Parse>
std::from_chars_result ParseDecimal(const char* t_First, const char* t_Last, T& t_Value, Parse t_Parse) {
    const std::from_chars_result invalid{t_First, std::errc::invalid_argument};
    const char* digits = t_First;
    if (digits != t_Last && *digits == '-') ++digits;
    if (digits == t_Last) return invalid;
    const char c = *digits;
    const bool number = (c >= '0' && c <= '9') || c == '.';
    const bool word = c == 'i' || c == 'I' || c == 'n' || c == 'N';  // inf, nan
    if (!number && !word) return invalid;
    if (c == '0' && digits + 1 != t_Last && (digits[1] == 'x' || digits[1] == 'X')) {
        // from_chars reads "0x1" as 0 followed by text; so does this.
        t_Value = static_cast<T>(t_First != digits ? -0.0 : 0.0);
        return {digits + 1, std::errc{}};
    }
    const std::string text(t_First, t_Last);
    char* end = nullptr;
    errno = 0;
    const T value = t_Parse(text.c_str(), &end);
    if (end == text.c_str()) return invalid;
    const char* stop = t_First + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    t_Value = value;
    return {stop, std::errc{}};
}

inline std::from_chars_result StrtofFromChars(const char* t_First, const char* t_Last, float& t_Value) {
    return ParseDecimal(t_First, t_Last, t_Value, [](const char* s, char** e) { return std::strtof(s, e); });
}
inline std::from_chars_result StrtodFromChars(const char* t_First, const char* t_Last, double& t_Value) {
    return ParseDecimal(t_First, t_Last, t_Value, [](const char* s, char** e) { return std::strtod(s, e); });
}
}  // namespace compat_detail

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
inline std::from_chars_result FromChars(const char* t_First, const char* t_Last, float& t_Value) {
    return std::from_chars(t_First, t_Last, t_Value);
}
inline std::from_chars_result FromChars(const char* t_First, const char* t_Last, double& t_Value) {
    return std::from_chars(t_First, t_Last, t_Value);
}
#else
inline std::from_chars_result FromChars(const char* t_First, const char* t_Last, float& t_Value) {
    return compat_detail::StrtofFromChars(t_First, t_Last, t_Value);
}
inline std::from_chars_result FromChars(const char* t_First, const char* t_Last, double& t_Value) {
    return compat_detail::StrtodFromChars(t_First, t_Last, t_Value);
}
#endif

}  // namespace eng
