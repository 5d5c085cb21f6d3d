#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "tessivar_core/json/error.hpp"
#include "tessivar_core/json/reader.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_core/result.hpp"

// Records kept as their text. `index<Shape>(text)` reads a whole JSON document exactly as
// `from_str<Shape>` would (the same failures, at the same places) for a Shape of one
// record, a list of records or an optional record, but keeps no member: it keeps the text
// and where each record's members begin in it. A member is read from there when it is
// wanted, by its own codec, which gives what the whole decode would have held.
namespace tessivar_core::json {

// A record whose codec is its table's.
template <class T>
concept TableRecord = Record<T> && requires {
    Codec<T>::from_table;
};

namespace detail {

// A value checked as codec C reads an M, without keeping it.
template <class C, class M>
struct Check {
    static bool check(Reader& r) {
        M scratch{};
        return C::read(r, scratch);
    }
};

template <class C, class M>
bool check_value(Reader& r) {
    return Check<C, M>::check(r);
}

template <>
struct Check<Codec<std::string>, std::string> {
    static bool check(Reader& r) {
        std::string_view text;
        return r.read_str(text);
    }
};

template <class V>
struct Check<Codec<std::optional<V>>, std::optional<V>> {
    static bool check(Reader& r) {
        if (r.peek() == 'n') return r.read_null();
        return check_value<Codec<V>, V>(r);
    }
};

template <class V>
struct Check<Codec<std::vector<V>>, std::vector<V>> {
    static bool check(Reader& r) {
        return walk_list(r, [&] { return check_value<Codec<V>, V>(r); });
    }
};

template <class T, std::size_t I>
bool check_member(Reader& r) {
    constexpr const auto& f = get<I>(record_fields<T>.list);
    using F = std::remove_cvref_t<decltype(f)>;
    return check_value<typename F::codec, typename F::member_type>(r);
}

template <class T>
inline constexpr auto member_checks = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<bool (*)(Reader&), sizeof...(I)>{&check_member<T, I>...};
}
(std::make_index_sequence<RecordTable<T>::size>{});

template <TableRecord T>
struct Check<Codec<T>, T> {
    static bool check(Reader& r) {
        return walk_record<T>(r, [&](std::size_t i) { return member_checks<T>[i](r); });
    }
};

}  // namespace detail

// One record inside an indexed text: its own text and where its members' values begin,
// counted from the text's first byte. Only members present in the text take room: the
// block holds one presence bit per member of the table (in words of 32), then per word
// the count of present members before it, then the offsets of the present ones in
// table order.
struct IndexedRecord {
    std::string_view text;
    const std::uint32_t* members;
};

template <class T>
inline constexpr std::size_t presence_words = (detail::RecordTable<T>::size + 31) / 32;

namespace detail {
// Set bits of a word, without the library call the baseline instruction set compiles
// std::popcount into.
constexpr std::size_t bits_set(std::uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return static_cast<std::size_t>((x * 0x01010101u) >> 24);
}
}  // namespace detail

// The text from member `i`'s value to the end of its record; empty when it is absent.
template <class T>
std::string_view member_text(const IndexedRecord& record, std::size_t i) {
    const std::uint32_t* bits = record.members;
    const std::uint32_t bit = std::uint32_t{1} << (i % 32);
    if ((bits[i / 32] & bit) == 0) return {};
    constexpr std::size_t words = presence_words<T>;
    const std::size_t rank = bits[words + i / 32] + detail::bits_set(bits[i / 32] & (bit - 1));
    return record.text.substr(bits[2 * words + rank]);
}

// The records of one document, pointing into the text it keeps; it stays where it was
// made, so those pointers hold.
struct Indexed {
    Indexed() = default;
    Indexed(const Indexed&) = delete;
    Indexed& operator=(const Indexed&) = delete;

    std::string text;
    std::vector<std::uint32_t> members;  // every record's block, one after another
    std::vector<IndexedRecord> records;
    bool is_list = false;  // a list, possibly empty; else one record or none (null)
};

namespace detail {

template <TableRecord T>
bool index_record(Reader& r, Indexed& out) {
    constexpr std::size_t n = RecordTable<T>::size;
    constexpr std::size_t words = presence_words<T>;
    r.peek();
    const std::size_t start = r.offset();
    // A member's value never starts at its record's first byte: 0 marks it absent.
    std::array<std::uint32_t, n> at{};
    const bool ok = walk_record<T>(r, [&](std::size_t i) {
        r.peek();
        at[i] = static_cast<std::uint32_t>(r.offset() - start);
        return member_checks<T>[i](r);
    });
    if (!ok) return false;
    const std::size_t block = out.members.size();
    out.members.resize(block + 2 * words, 0);
    std::uint32_t present = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i % 32 == 0) out.members[block + words + i / 32] = present;
        if (at[i] == 0) continue;
        out.members[block + i / 32] |= std::uint32_t{1} << (i % 32);
        out.members.push_back(at[i]);
        ++present;
    }
    out.records.push_back({std::string_view(out.text).substr(start, r.offset() - start), nullptr});
    return true;
}

template <class Shape>
struct IndexShape;

template <TableRecord T>
struct IndexShape<T> {
    using record = T;
    static bool read(Reader& r, Indexed& out) { return index_record<T>(r, out); }
};

template <TableRecord T>
struct IndexShape<std::optional<T>> {
    using record = T;
    static bool read(Reader& r, Indexed& out) {
        if (r.peek() == 'n') return r.read_null();
        return index_record<T>(r, out);
    }
};

template <TableRecord T>
struct IndexShape<std::vector<T>> {
    using record = T;
    static bool read(Reader& r, Indexed& out) {
        out.is_list = true;
        return walk_list(r, [&] { return index_record<T>(r, out); });
    }
};

}  // namespace detail

// The Shapes `index` reads: a record read by its table, a list of them, an optional one.
template <class Shape>
concept IndexableShape = requires {
    typename detail::IndexShape<Shape>::record;
};

template <IndexableShape Shape>
using IndexedRecordOf = typename detail::IndexShape<Shape>::record;

// Member offsets are 32-bit: a text of 4 GiB or more is decoded whole instead.
inline bool indexable(std::string_view text) {
    return text.size() < std::numeric_limits<std::uint32_t>::max();
}

// Reads an `indexable` text as one document of Shape and keeps it.
template <IndexableShape Shape>
Result<std::shared_ptr<const Indexed>, Error> index(std::string text) {
    auto out = std::make_shared<Indexed>();
    out->text = std::move(text);
    Reader r(out->text);
    if (!detail::IndexShape<Shape>::read(r, *out) || !r.finish()) return Unexpected(r.take_error());
    // Blocks are laid one after another, each as long as its presence bits say.
    constexpr std::size_t words = presence_words<IndexedRecordOf<Shape>>;
    std::size_t block = 0;
    for (IndexedRecord& record : out->records) {
        record.members = out->members.data() + block;
        const std::size_t present =
            record.members[2 * words - 1] + detail::bits_set(record.members[words - 1]);
        block += 2 * words + present;
    }
    return std::shared_ptr<const Indexed>(std::move(out));
}

}  // namespace tessivar_core::json
