#pragma once
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include <boost/url/url.hpp>

#include "tessivar_core/result.hpp"
#include "tessivar_core/url_error.hpp"

namespace tessivar_core::url {

using QueryPair = std::pair<std::string, std::string>;

// An absolute URL in the form browsers give it: scheme and host in lower case,
// default port dropped, dot segments removed, every character that may not stand
// in a URL percent-encoded, and "/" as the least path of an http(s) URL. Unlike a
// browser, only literal "." and ".." are dot segments: an escaped dot ("%2E") is
// data, which is how a route key of dots keeps its place in the path.
class Url {
  public:
    // Parses an absolute URL. Text without a scheme fails with
    // RelativeUrlWithoutBase; a bad host or port with the matching error.
    static Result<Url, UrlError> parse(std::string_view text);

    // Resolves a reference against this URL: a reference that begins with "/"
    // replaces the whole path and drops the query; one with a scheme stands alone.
    Result<Url, UrlError> join(std::string_view reference) const;

    // Appends the pairs to the query, form-encoded (application/x-www-form-urlencoded),
    // after any query already there. No pairs leave the URL untouched, without "?".
    void append_query_pairs(std::span<const QueryPair> pairs);

    std::string_view as_str() const { return url_.buffer(); }
    std::string_view scheme() const { return url_.scheme(); }
    std::string_view host() const { return url_.encoded_host(); }
    std::string_view path() const { return url_.encoded_path(); }
    std::string_view query() const { return url_.encoded_query(); }
    bool has_query() const { return url_.has_query(); }

    friend bool operator==(const Url& a, const Url& b) { return a.as_str() == b.as_str(); }

  private:
    explicit Url(boost::urls::url url) : url_(std::move(url)) {}

    boost::urls::url url_;
};

// A value as one opaque path segment: ASCII letters, digits and "-._~" stay, every
// other byte becomes "%" and two upper-case hex digits, and a value of exactly "." or
// ".." has its dots escaped as well ("%2E", "%2E%2E"). So no value can open, close or
// climb out of a segment of its route. Every API's route keys go through it.
std::string encode_segment(std::string_view value);

// A URL as it may be shown in texts: a password in its user information is replaced
// by "xxxxx" (the user name stays); anything else is unchanged.
std::string redacted(std::string_view url);

// Serializes pairs as application/x-www-form-urlencoded: space as "+", letters,
// digits and "*-._" unchanged, every other byte as "%" and two upper-case hex digits.
void form_urlencode(std::span<const QueryPair> pairs, std::string& out);

}  // namespace tessivar_core::url
