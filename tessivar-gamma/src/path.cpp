/*
 * Percent-encodes one path segment with Boost.URL, keeping only the unreserved characters as they
 * are.
 */
#include "path.hpp"

#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace tessivar_gamma::detail {

std::string encode_segment(std::string_view value) {
    return boost::urls::encode(value, boost::urls::unreserved_chars);
}

}  // namespace tessivar_gamma::detail
