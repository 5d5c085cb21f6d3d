#pragma once
#include <cstdint>

#include "tessivar_core/json/record.hpp"

namespace tessivar_clob::api::health {

// The server's clock in Unix seconds. Its answer is a bare JSON integer; it is
// written back as an object with the one member `time`.
struct ServerTimeResponse {
    std::int64_t time = 0;
};

}  // namespace tessivar_clob::api::health

namespace tessivar_core::json {

// The written form's one member; the codec below reads the bare integer.
template <>
inline constexpr auto record_fields<tessivar_clob::api::health::ServerTimeResponse> = fields(
    "ServerTimeResponse", field("time", &tessivar_clob::api::health::ServerTimeResponse::time));

template <>
struct Codec<tessivar_clob::api::health::ServerTimeResponse> {
    static bool read(Reader& r, tessivar_clob::api::health::ServerTimeResponse& out) {
        return r.read_int(out.time, "i64");
    }
    static Value write(const tessivar_clob::api::health::ServerTimeResponse& v) {
        Object object;
        object.insert_or_assign("time", Value(v.time));
        return Value(std::move(object));
    }
};

}  // namespace tessivar_core::json
