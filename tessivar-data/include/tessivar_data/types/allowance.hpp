#pragma once
#include <string>
#include <string_view>
#include <variant>

#include "tessivar_core/decimal.hpp"
#include "tessivar_core/json/codec.hpp"

namespace tessivar_data::types {

// The amount of one token approval. The exchange sends it as text: "max" for an
// unlimited approval, a plain decimal, or anything else, which is kept as received so
// that nothing the exchange said is lost.
struct Allowance {
    struct Max {
        friend bool operator==(Max, Max) = default;
    };
    std::variant<Max, tessivar_core::Decimal, std::string> amount;

    // "max" exactly, else a plain decimal that fits, else the text itself.
    static Allowance from_text(std::string_view text);

    friend bool operator==(const Allowance&, const Allowance&) = default;
};

}  // namespace tessivar_data::types

namespace tessivar_core::json {

// A JSON string only. Written back as null when unlimited (as an absent amount is), a
// decimal as its plain text, any other text unchanged.
template <>
struct Codec<tessivar_data::types::Allowance> {
    static bool read(Reader& r, tessivar_data::types::Allowance& out);
    static Value write(const tessivar_data::types::Allowance& v);
};

}  // namespace tessivar_core::json
