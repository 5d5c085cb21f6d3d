#pragma once
#include <algorithm>
#include <cassert>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tessivar_core::json {

class Value;

using Array = std::vector<Value>;

// A JSON object whose members are kept in ascending byte order of their keys,
// so a written record always lists its members the same way.
class Object {
  public:
    using Member = std::pair<std::string, Value>;

    Object() = default;

    // Members in any order; a key given more than once keeps its last value.
    static Object from_members(std::vector<Member> members);
    // Members already in ascending key order, no key twice (as a record's writer
    // lays them out from its table); taken as they are.
    static Object from_sorted_members(std::vector<Member> members);

    // Inserts the member, or replaces the value of an existing key.
    void insert_or_assign(std::string key, Value value);
    const Value* find(std::string_view key) const;

    // Defined below, once Value is complete: clang instantiates the member pairs of
    // bodies written here.
    std::vector<Member>::const_iterator begin() const;
    std::vector<Member>::const_iterator end() const;
    std::size_t size() const;
    bool empty() const;
    void reserve(std::size_t n);

    friend bool operator==(const Object& a, const Object& b);

  private:
    std::vector<Member> members_;
};

// One JSON value. Non-negative integers are held unsigned and negative ones signed,
// so the whole range of both 64-bit kinds survives; a double stays a double even
// when its value is whole.
class Value {
  public:
    using Storage = std::variant<std::nullptr_t, bool, std::int64_t, std::uint64_t, double,
                                 std::string, Array, Object>;

    Value() : v_(nullptr) {}
    Value(std::nullptr_t) : v_(nullptr) {}
    Value(bool b) : v_(b) {}
    Value(std::int64_t i) {
        if (i >= 0) {
            v_ = static_cast<std::uint64_t>(i);
        } else {
            v_ = i;
        }
    }
    Value(std::uint64_t u) : v_(u) {}
    Value(int i) : Value(static_cast<std::int64_t>(i)) {}
    Value(unsigned u) : v_(static_cast<std::uint64_t>(u)) {}
    Value(double d) : v_(d) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(Array a) : v_(std::move(a)) {}
    Value(Object o) : v_(std::move(o)) {}

    bool is_null() const { return std::holds_alternative<std::nullptr_t>(v_); }
    bool is_bool() const { return std::holds_alternative<bool>(v_); }
    bool is_int() const { return std::holds_alternative<std::int64_t>(v_); }
    bool is_uint() const { return std::holds_alternative<std::uint64_t>(v_); }
    bool is_double() const { return std::holds_alternative<double>(v_); }
    bool is_string() const { return std::holds_alternative<std::string>(v_); }
    bool is_array() const { return std::holds_alternative<Array>(v_); }
    bool is_object() const { return std::holds_alternative<Object>(v_); }

    bool as_bool() const { return std::get<bool>(v_); }
    std::int64_t as_int() const { return std::get<std::int64_t>(v_); }
    std::uint64_t as_uint() const { return std::get<std::uint64_t>(v_); }
    double as_double() const { return std::get<double>(v_); }
    const std::string& as_string() const { return std::get<std::string>(v_); }
    const Array& as_array() const { return std::get<Array>(v_); }
    const Object& as_object() const { return std::get<Object>(v_); }
    Array& as_array() { return std::get<Array>(v_); }
    Object& as_object() { return std::get<Object>(v_); }

    const Storage& storage() const { return v_; }

    friend bool operator==(const Value&, const Value&) = default;

  private:
    Storage v_;
};

inline std::vector<Object::Member>::const_iterator Object::begin() const {
    return members_.begin();
}
inline std::vector<Object::Member>::const_iterator Object::end() const {
    return members_.end();
}
inline std::size_t Object::size() const {
    return members_.size();
}
inline bool Object::empty() const {
    return members_.empty();
}
inline void Object::reserve(std::size_t n) {
    members_.reserve(n);
}
inline bool operator==(const Object& a, const Object& b) {
    return a.members_ == b.members_;
}

inline void Object::insert_or_assign(std::string key, Value value) {
    // Records are written member by member; most keys arrive out of order, so a
    // binary search keeps insertion cheap for the 100+ members of large records.
    auto lo = members_.begin(), hi = members_.end();
    while (lo < hi) {
        auto mid = lo + (hi - lo) / 2;
        if (mid->first < key) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo != members_.end() && lo->first == key) {
        lo->second = std::move(value);
    } else {
        members_.emplace(lo, std::move(key), std::move(value));
    }
}

inline Object Object::from_members(std::vector<Member> members) {
    // One sort instead of an insertion per member: a record of 140 members or a large
    // object read from text would otherwise shift the vector once per key.
    std::stable_sort(members.begin(), members.end(),
                     [](const Member& a, const Member& b) { return a.first < b.first; });
    Object out;
    out.members_.reserve(members.size());
    for (auto& m : members) {
        if (!out.members_.empty() && out.members_.back().first == m.first) {
            out.members_.back().second = std::move(m.second);
        } else {
            out.members_.push_back(std::move(m));
        }
    }
    return out;
}

inline Object Object::from_sorted_members(std::vector<Member> members) {
    assert(std::adjacent_find(members.begin(), members.end(), [](const Member& a, const Member& b) {
               return !(a.first < b.first);
           }) == members.end());
    Object out;
    out.members_ = std::move(members);
    return out;
}

inline const Value* Object::find(std::string_view key) const {
    auto lo = members_.begin(), hi = members_.end();
    while (lo < hi) {
        auto mid = lo + (hi - lo) / 2;
        if (std::string_view(mid->first) < key) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    if (lo != members_.end() && lo->first == key) return &lo->second;
    return nullptr;
}

// Compact JSON text: no whitespace, members in key order.
void write(const Value& value, std::string& out);
// A string as JSON text: quotes, backslashes and control characters escaped, nothing else.
void write_string(std::string_view s, std::string& out);
std::string to_string(const Value& value);

}  // namespace tessivar_core::json
