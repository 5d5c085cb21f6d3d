#pragma once
#include <cmath>
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "tessivar_core/json/reader.hpp"
#include "tessivar_core/json/value.hpp"

namespace tessivar_core::json {

// How one C++ type is read from JSON text and written back to a JSON value:
//
//   static bool read(Reader& r, T& out);  // false: `r` holds the error
//   static Value write(const T& v);       // never fails
//
// `read` starts at the value (whitespace not yet skipped) and leaves the reader right
// after it. Specialise it for a type of your own, or give one record member another
// codec with `with<C>` (record.hpp).
template <class T>
struct Codec;

namespace detail {
template <class T>
inline constexpr bool is_char =
    std::same_as<T, char> || std::same_as<T, signed char> || std::same_as<T, unsigned char> ||
    std::same_as<T, wchar_t> || std::same_as<T, char8_t> || std::same_as<T, char16_t> ||
    std::same_as<T, char32_t>;

// A JSON array only (null included is refused); `element()` reads each element in order.
template <class Element>
bool walk_list(Reader& r, Element&& element) {
    const int c = r.peek();
    if (c != '[') return c < 0 ? r.eof_value() : r.invalid_type("a sequence");
    if (!r.enter()) return false;
    bool first = true;
    for (;;) {
        const Next step = r.next_element(first);
        if (step == Next::End) break;
        if (step == Next::Error) return false;
        if (!element()) return false;
    }
    r.leave();
    return r.end_array();
}
}  // namespace detail

template <>
struct Codec<std::string> {
    static bool read(Reader& r, std::string& out) { return r.read_string(out); }
    static Value write(const std::string& v) { return Value(v); }
};

template <>
struct Codec<bool> {
    static bool read(Reader& r, bool& out) { return r.read_bool(out); }
    static Value write(bool v) { return Value(v); }
};

template <std::integral I>
requires(!std::same_as<I, bool> && !detail::is_char<I>) struct Codec<I> {
    static bool read(Reader& r, I& out) { return r.read_int(out, detail::int_name<I>()); }
    static Value write(I v) {
        if constexpr (std::is_signed_v<I>) {
            return Value(static_cast<std::int64_t>(v));
        } else {
            return Value(static_cast<std::uint64_t>(v));
        }
    }
};

// Any JSON number; an integer becomes the nearest float. Written as a float (5 comes back
// as 5.0); JSON has no NaN or infinity, so those are written as null.
template <std::floating_point F>
struct Codec<F> {
    static bool read(Reader& r, F& out) {
        double d;
        if (!r.read_f64(d, sizeof(F) == 4 ? "f32" : "f64")) return false;
        out = static_cast<F>(d);
        return true;
    }
    static Value write(F v) {
        if (!std::isfinite(v)) return Value(nullptr);
        return Value(static_cast<double>(v));
    }
};

// Any JSON value, kept whole.
template <>
struct Codec<Value> {
    static bool read(Reader& r, Value& out) { return r.read_value(out); }
    static Value write(const Value& v) { return v; }
};

// A JSON object of any values; a key given twice keeps its last value.
template <>
struct Codec<Object> {
    static bool read(Reader& r, Object& out) {
        const int c = r.peek();
        if (c != '{') return c < 0 ? r.eof_value() : r.invalid_type("a map");
        Value v;
        if (!r.read_value(v)) return false;
        out = std::move(v.as_object());
        return true;
    }
    static Value write(const Object& v) { return Value(v); }
};

template <class V>
struct Codec<std::map<std::string, V>> {
    static bool read(Reader& r, std::map<std::string, V>& out) {
        const int c = r.peek();
        if (c != '{') return c < 0 ? r.eof_value() : r.invalid_type("a map");
        if (!r.enter()) return false;
        out.clear();
        bool first = true;
        std::string_view key;
        for (;;) {
            const Next step = r.next_key(first, key);
            if (step == Next::End) break;
            if (step == Next::Error) return false;
            std::string k(key);
            V value{};
            if (!r.colon() || !Codec<V>::read(r, value)) return false;
            out.insert_or_assign(std::move(k), std::move(value));
        }
        r.leave();
        return r.end_object();
    }
    static Value write(const std::map<std::string, V>& v) {
        std::vector<Object::Member> members;
        members.reserve(v.size());
        for (const auto& [k, x] : v) members.emplace_back(k, Codec<V>::write(x));
        return Value(Object::from_members(std::move(members)));
    }
};

// null is absent; anything else is read as T. An optional record member may be missing.
template <class T>
struct Codec<std::optional<T>> {
    static constexpr bool optional = true;
    static bool read(Reader& r, std::optional<T>& out) {
        if (r.peek() == 'n') {
            out.reset();
            return r.read_null();
        }
        return Codec<T>::read(r, out.emplace());
    }
    static Value write(const std::optional<T>& v) {
        return v ? Codec<T>::write(*v) : Value(nullptr);
    }
};

// A JSON array only (null included is refused); elements in order.
template <class T>
struct Codec<std::vector<T>> {
    static bool read(Reader& r, std::vector<T>& out) {
        out.clear();
        return detail::walk_list(r, [&] {
            if constexpr (std::same_as<T, bool>) {
                bool b;
                if (!Codec<bool>::read(r, b)) return false;
                out.push_back(b);
                return true;
            } else {
                return Codec<T>::read(r, out.emplace_back());
            }
        });
    }
    static Value write(const std::vector<T>& v) {
        Array a;
        a.reserve(v.size());
        for (const auto& x : v) a.push_back(Codec<T>::write(x));
        return Value(std::move(a));
    }
};

}  // namespace tessivar_core::json
