/*
 * Lookups over a recorded request's lists: fields and query match names exactly and give the first
 * value, while headers match ignoring case.
 */
#include "RefServer/RecordedRequest.h"

#include <algorithm>
#include <cctype>

namespace refserver {
namespace {

// Scans in order for the first pair whose name matches exactly; nullptr when none does.
const std::pair<std::string, std::string>* find(const Fields& fields, const std::string& name)
{
    for (const auto& f : fields) {
        if (f.first == name)
            return &f;
    }
    return nullptr;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // Characters are compared as unsigned char, as std::tolower requires for bytes
               // above 127.
               return std::tolower(x) == std::tolower(y);
           });
}

} // namespace

std::string RecordedRequest::field(const std::string& name) const
{
    const auto* f = find(fields, name);
    // An absent field and an empty one both give "", which hasField tells apart.
    return f ? f->second : std::string();
}

bool RecordedRequest::hasField(const std::string& name) const
{
    return find(fields, name) != nullptr;
}

std::string RecordedRequest::queryValue(const std::string& name) const
{
    const auto* f = find(query, name);
    return f ? f->second : std::string();
}

std::string RecordedRequest::header(const std::string& name) const
{
    for (const auto& h : headers) {
        if (equalsIgnoringCase(h.first, name))
            return h.second;
    }
    return {};
}

} // namespace refserver
