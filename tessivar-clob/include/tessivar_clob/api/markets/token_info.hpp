#pragma once
#include <cstdint>
#include <string>

#include "tessivar_core/json/reader.hpp"
#include "tessivar_core/json/record.hpp"

// What the exchange tells about a token's trading terms: its fee rate, whether it
// belongs to a negative-risk market, and its tick size.
namespace tessivar_clob::api::markets {

struct FeeRateResponse {
    std::uint32_t base_fee = 0;
};

struct NegRiskResponse {
    bool neg_risk = false;
};

struct TickSizeResponse {
    // Read by `deserialize_tick_size`: a string as it is, a number as its text.
    std::string minimum_tick_size;
};

// Reads a tick size sent as a string (kept as written, "0.010" included) or as a
// number: an integer as its digits, anything else as the shortest text of its float
// (1.0, 0.00001, 1e-6, 1e+16). Other values fail with "expected string or number for
// tick size".
bool deserialize_tick_size(tessivar_core::json::Reader& reader, std::string& out);

// The shortest text that reads back as `value`: fixed notation for decimal exponents
// -5 to 15 (with ".0" for a whole number), exponent notation otherwise.
std::string float_text(double value);

// `minimum_tick_size`'s member codec.
struct TickSizeText {
    static bool read(tessivar_core::json::Reader& r, std::string& out) {
        return deserialize_tick_size(r, out);
    }
    static tessivar_core::json::Value write(const std::string& v) {
        return tessivar_core::json::Value(v);
    }
};

}  // namespace tessivar_clob::api::markets

namespace tessivar_core::json {

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::FeeRateResponse> = fields(
    "FeeRateResponse", field("base_fee", &tessivar_clob::api::markets::FeeRateResponse::base_fee));

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::NegRiskResponse> = fields(
    "NegRiskResponse", field("neg_risk", &tessivar_clob::api::markets::NegRiskResponse::neg_risk));

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::TickSizeResponse> = fields(
    "TickSizeResponse",
    field("minimum_tick_size", &tessivar_clob::api::markets::TickSizeResponse::minimum_tick_size,
          with<tessivar_clob::api::markets::TickSizeText>));

}  // namespace tessivar_core::json
