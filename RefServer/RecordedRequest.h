#pragma once
// What a listener received, kept in memory so tests can assert on it.

#include <string>
#include <utility>
#include <vector>

namespace refserver {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct UploadedPart {
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string bytes;
};

struct RecordedRequest {
    std::string listener; // "api", "stats" or "partner"
    std::string method;
    std::string path;     // without the leading "/", e.g. "school/index.php/Mobile/Menu/getHomeInferiorPicture"
    Fields fields;        // form fields in the order they arrived (multipart text parts too)
    Fields query;         // query fields in the order they arrived
    Fields headers;
    std::string body;     // the raw body (empty for multipart, whose parts are in `files`)
    std::vector<UploadedPart> files;
    // What the server answered, recorded as the answer is written: 0 before
    // (while it is worked out, held or delayed) and for a dropped connection.
    int status { 0 };

    // The first value of a field, or "" when absent.
    std::string field(const std::string& name) const;
    bool hasField(const std::string& name) const;
    std::string queryValue(const std::string& name) const;
    std::string header(const std::string& name) const; // case-insensitive
};

} // namespace refserver
