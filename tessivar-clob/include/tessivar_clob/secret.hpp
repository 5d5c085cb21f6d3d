#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

namespace tessivar_clob {

// Bytes that must never be shown: an API secret, a passphrase, an HMAC key.
// Every buffer that held them is wiped when it is released, and every text
// form of the value is "<redacted>".
class Secret {
  public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}
    Secret(const Secret& other) : value_(other.value_) {}
    Secret(Secret&& other) noexcept : value_(std::move(other.value_)) { other.wipe(); }
    Secret& operator=(const Secret& other);
    Secret& operator=(Secret&& other) noexcept;
    ~Secret() { wipe(); }

    // The bytes themselves, for the one place that signs or sends them.
    std::string_view expose() const { return value_; }
    bool empty() const { return value_.empty(); }

    std::string debug_string() const { return "<redacted>"; }
    friend std::ostream& operator<<(std::ostream& out, const Secret& secret);

  private:
    void wipe() noexcept;

    std::string value_;
};

}  // namespace tessivar_clob
