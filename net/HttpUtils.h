// Pure pieces of the HTTP client: URL splitting, document names, Basic
// credentials and the If-Modified-Since date.
#pragma once

#include <string>

namespace orvalink {

struct ParsedUrl {
    std::string proto, user, pass, host, port, path;
};

// Splits url; base is the path that "./" and "../" references are taken
// relative to.
ParsedUrl ParseURL(const std::string& url, const std::string& base = std::string());

// The "Host:" header value of a URL: its host, with ":" and the port when
// the URL names a port other than its scheme's default.
std::string HostHeaderValue(const ParsedUrl& url);

// Text up to and including the last '/' or ':' before any '?'.
std::string UrlDirectory(const std::string& path);

// File name of a request path: after the last '/', without the query;
// "document.htm" for an empty name.
std::string BuildDocName(const std::string& docName);

std::string Base64Encode(const std::string& data);

// Date-time in days since 30 Dec 1899 as "Wdy, DD Mon YYYY hh:mm:ss" (the
// caller appends " GMT").
std::string RFC1123Date(double dateTime);

}  // namespace orvalink
