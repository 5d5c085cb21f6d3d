#pragma once
#include <array>
#include <cmath>
#include <concepts>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "frame/convert.hpp"
#include "tessivar_core/json/record.hpp"

namespace tessivar_py::frame {

namespace json = tessivar_core::json;

// A native value as the Python objects its written JSON value converts to: the same
// result as `json_to_python(C::write(value))`, without building the JSON value for the
// codecs below. Any other codec (adapters, enumerations) goes through its writer. Lock
// held; a null Ref with a Python error on failure.
template <class C, class M>
Ref written_to_python(const M& value);

namespace detail {

template <class T>
Ref member_to_python(std::size_t i, const T& record);

// A record as a dict: every member under its written key, in the writer's key order.
template <class T>
Ref record_to_python(const T& record) {
    using Table = json::detail::RecordTable<T>;
    Ref dict = Ref::steal(PyDict_New());
    if (!dict) return {};
    for (const std::size_t i : Table::write_order) {
        Ref key = new_str(Table::write_keys[i]);
        if (!key) return {};
        Ref value = member_to_python(i, record);
        if (!value || PyDict_SetItem(dict.get(), key.get(), value.get()) < 0) return {};
    }
    return dict;
}

template <class T, std::size_t I>
Ref member_of(const T& record) {
    constexpr const auto& f = json::detail::get<I>(json::record_fields<T>.list);
    using F = std::remove_cvref_t<decltype(f)>;
    return written_to_python<typename F::codec>(record.*(f.member));
}

// The converter of every member of T, by table index.
template <class T>
inline constexpr auto member_converters = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Ref (*)(const T&), sizeof...(I)>{&member_of<T, I>...};
}
(std::make_index_sequence<json::detail::RecordTable<T>::size>{});

template <class T>
Ref member_to_python(std::size_t i, const T& record) {
    return member_converters<T>[i](record);
}

template <class C, class M>
struct Written {
    static Ref convert(const M& value) { return json_to_python(C::write(value)); }
};

template <>
struct Written<json::Codec<std::string>, std::string> {
    static Ref convert(const std::string& value) { return new_str(value); }
};
template <>
struct Written<json::Codec<bool>, bool> {
    static Ref convert(bool value) { return Ref::borrow(value ? Py_True : Py_False); }
};
template <class I>
requires std::integral<I> &&(!std::same_as<I, bool>)struct Written<json::Codec<I>, I> {
    static Ref convert(I value) {
        if constexpr (std::is_signed_v<I>) {
            return Ref::steal(PyLong_FromLongLong(static_cast<long long>(value)));
        } else {
            return Ref::steal(PyLong_FromUnsignedLongLong(static_cast<unsigned long long>(value)));
        }
    }
};
template <std::floating_point F>
struct Written<json::Codec<F>, F> {
    // JSON has no NaN or infinity: the writer gives null.
    static Ref convert(F value) {
        if (!std::isfinite(value)) return Ref::borrow(Py_None);
        return Ref::steal(PyFloat_FromDouble(static_cast<double>(value)));
    }
};
template <>
struct Written<json::Codec<json::Value>, json::Value> {
    static Ref convert(const json::Value& value) { return json_to_python(value); }
};
template <>
struct Written<json::Codec<json::Object>, json::Object> {
    static Ref convert(const json::Object& value) { return object_to_python(value); }
};
template <class V>
struct Written<json::Codec<std::optional<V>>, std::optional<V>> {
    static Ref convert(const std::optional<V>& value) {
        if (!value) return Ref::borrow(Py_None);
        return written_to_python<json::Codec<V>>(*value);
    }
};
template <class V>
struct Written<json::Codec<std::vector<V>>, std::vector<V>> {
    static Ref convert(const std::vector<V>& values) {
        Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(values.size())));
        if (!list) return {};
        Py_ssize_t i = 0;
        for (const auto& v : values) {
            Ref item = written_to_python<json::Codec<V>>(static_cast<const V&>(v));
            if (!item) return {};
            PyList_SetItem(list.get(), i++, item.release());
        }
        return list;
    }
};
// A map is ordered by byte order of its keys, as a written object is.
template <class V>
struct Written<json::Codec<std::map<std::string, V>>, std::map<std::string, V>> {
    static Ref convert(const std::map<std::string, V>& values) {
        Ref dict = Ref::steal(PyDict_New());
        if (!dict) return {};
        for (const auto& [k, v] : values) {
            Ref key = new_str(k);
            if (!key) return {};
            Ref value = written_to_python<json::Codec<V>>(v);
            if (!value || PyDict_SetItem(dict.get(), key.get(), value.get()) < 0) return {};
        }
        return dict;
    }
};
template <json::Record T>
struct Written<json::Codec<T>, T> {
    static Ref convert(const T& record) { return record_to_python(record); }
};

}  // namespace detail

template <class C, class M>
Ref written_to_python(const M& value) {
    return detail::Written<C, M>::convert(value);
}

}  // namespace tessivar_py::frame
