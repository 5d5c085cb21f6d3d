// The build checks of record classes, tried on small records: this unit compiling is the
// test passing. Each check that refuses a class is tried through the predicate behind its
// static_assert, since a refused class cannot be compiled.
#include <optional>
#include <string>
#include <string_view>

#include "frame/record.hpp"

namespace tessivar_py::testing {
namespace {

// One record under several class declarations.
template <int Declaration>
struct Noted {
    std::string id;
    std::optional<std::string> text;
    std::string note;
    std::string stray;  // in no table
};
using Gap = Noted<0>;
using LeftOutNote = Noted<1>;
using Both = Noted<2>;
using Stray = Noted<3>;

struct Derived {
    std::string id;
    std::optional<std::string> condition_id;
    double volume_24hr = 0;
    std::string chain_id;
};

}  // namespace
}  // namespace tessivar_py::testing

namespace tessivar_core::json {
namespace t = tessivar_py::testing;
template <class R>
inline constexpr auto gap_fields = fields("Gap", field("id", &R::id), field("textKey", &R::text),
                                          field("note", &R::note));
template <>
inline constexpr auto record_fields<t::Gap> = gap_fields<t::Gap>;
template <>
inline constexpr auto record_fields<t::LeftOutNote> = gap_fields<t::LeftOutNote>;
template <>
inline constexpr auto record_fields<t::Both> = gap_fields<t::Both>;
template <>
inline constexpr auto record_fields<t::Stray> = gap_fields<t::Stray>;
template <>
inline constexpr auto record_fields<t::Derived> =
    fields("Derived", field("id", &t::Derived::id), field("conditionId", &t::Derived::condition_id),
           field("volume24hr", &t::Derived::volume_24hr), field("chain_id", &t::Derived::chain_id));
}  // namespace tessivar_core::json

namespace tessivar_py::frame {
namespace t = tessivar_py::testing;
template <>
inline constexpr auto record_class<t::Gap> = properties("Gap", property("id", &t::Gap::id),
                                                        property("text_key", &t::Gap::text));
template <>
inline constexpr auto record_class<t::LeftOutNote> = [] {
    using R = t::LeftOutNote;
    return properties("LeftOutNote", left_out(&R::note), property("id", &R::id),
                      property("text_key", &R::text));
}();
template <>
inline constexpr auto record_class<t::Both> = [] {
    using R = t::Both;
    return properties("Both", left_out(&R::note), property("id", &R::id),
                      property("text_key", &R::text), property("note", &R::note));
}();
template <>
inline constexpr auto record_class<t::Stray> = [] {
    using R = t::Stray;
    return properties("Stray", left_out(&R::stray), property("id", &R::id),
                      property("text_key", &R::text), property("note", &R::note));
}();
template <>
inline constexpr auto record_class<t::Derived> = all_properties("Derived");
}  // namespace tessivar_py::frame

namespace tessivar_py::testing {
namespace {

using frame::detail::Shown;
using frame::detail::shown;

// A member with no property and not left out is refused; left out, it is taken.
static_assert(shown<Gap, 0>() == Shown::property && shown<Gap, 1>() == Shown::property);
static_assert(shown<Gap, 2>() == Shown::neither);
static_assert(shown<LeftOutNote, 2>() == Shown::left_out);
static_assert(frame::detail::every_member_shown<LeftOutNote>());
static_assert(frame::detail::left_out_named<LeftOutNote>());
static_assert(frame::detail::property_defs<LeftOutNote>.size() == 2);

// A member both shown and left out is refused, and so is leaving out a member the table
// does not name.
static_assert(shown<Both, 2>() == Shown::both);
static_assert(!frame::detail::left_out_named<Stray>());

// A name and the written key it leads to, both ways.
static_assert(frame::detail::snake_name("conditionId") == "condition_id");
static_assert(frame::detail::snake_name("volume24hr") == "volume_24hr");
static_assert(frame::detail::snake_name("a1b2") == "a_1b_2");
static_assert(frame::detail::snake_name("chain_id") == "chain_id");
static_assert(frame::detail::camel_name("volume_24hr") == "volume24hr");

// A derived class: every member, in table order, each under its key's name.
constexpr std::string_view derived_name(std::size_t i) {
    return frame::detail::property_defs<Derived>[i].name;
}
static_assert(frame::detail::property_defs<Derived>.size() == 4);
static_assert(derived_name(0) == "id" && derived_name(1) == "condition_id" &&
              derived_name(2) == "volume_24hr" && derived_name(3) == "chain_id");
static_assert(frame::detail::property_defs<Derived>[3].member == 3);

}  // namespace
}  // namespace tessivar_py::testing
