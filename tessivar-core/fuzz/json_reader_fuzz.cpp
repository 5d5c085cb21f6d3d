// Feeds arbitrary bytes to the JSON reader: as a generic value (which must write back to
// text that reads as the same value), skipped, as a record with every kind of member, and
// as the text of an exact decimal.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessivar_core/decimal.hpp"
#include "tessivar_core/json/codec.hpp"
#include "tessivar_core/json/enum.hpp"
#include "tessivar_core/json/reader.hpp"
#include "tessivar_core/json/record.hpp"

namespace fuzz {

enum class Side { Buy, Sell, Other };

struct Leaf {
    std::string text;
    std::optional<bool> flag;
};

struct Node {
    std::string id;
    std::optional<std::uint32_t> u32;
    std::optional<std::int64_t> i64;
    std::optional<double> f64;
    std::vector<Leaf> leaves;
    std::optional<tessivar_core::json::Object> map;
    std::optional<tessivar_core::json::Value> raw;
    std::optional<Side> side;
    std::optional<tessivar_core::Decimal> amount;
    std::map<std::string, std::int32_t> counts;
    std::vector<Node> children;
};

}  // namespace fuzz

namespace tessivar_core::json {
using fuzz::Leaf;
using fuzz::Node;
using fuzz::Side;
template <>
inline constexpr auto enum_wire<Side> = wire_names<Side>({{Side::Buy, "BUY"}, {Side::Sell, "SELL"}},
                                                         Side::Other, "OTHER");
template <>
inline constexpr auto record_fields<Leaf> = fields("Leaf", field("text", &Leaf::text),
                                                   field("flag", &Leaf::flag, defaulted));
template <>
inline constexpr auto record_fields<Node> = fields(
    "Node", field("id", &Node::id), field("u32", &Node::u32), field("i64", &Node::i64),
    field("f64", &Node::f64), field("leaves", &Node::leaves, defaulted), field("map", &Node::map),
    field("raw", &Node::raw), field("side", &Node::side), field("amount", &Node::amount),
    field("counts", &Node::counts, defaulted), field("children", &Node::children, defaulted));
}  // namespace tessivar_core::json

namespace {

using namespace tessivar_core;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// A failure always carries a position inside the text.
void check_error(const json::Reader& r, std::string_view text) {
    const json::Error& e = r.error();
    check(!e.message.empty() && e.line >= 1 && e.column <= text.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    {
        json::Reader r(text);
        json::Value v;
        if (r.read_value(v) && r.finish()) {
            const std::string written = json::to_string(v);
            json::Reader again(written);
            json::Value w;
            check(again.read_value(w) && again.finish() && w == v);
        } else {
            check_error(r, text);
        }
    }
    {
        json::Reader r(text);
        if (!(r.skip_value() && r.finish())) check_error(r, text);
    }
    {
        json::Reader r(text);
        fuzz::Node node;
        if (json::Codec<fuzz::Node>::read(r, node) && r.finish()) {
            (void)json::to_string(json::Codec<fuzz::Node>::write(node));
        } else {
            check_error(r, text);
        }
    }
    if (auto d = Decimal::parse_any(text)) {
        // The plain text of a decimal reads back as the same decimal.
        const std::string s = d->to_string();
        auto again = Decimal::parse(s);
        check(again && *again == *d && again->to_string() == s);
    }
    return 0;
}
