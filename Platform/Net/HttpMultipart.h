#pragma once
// The multipart/form-data body of a one-file upload.

#include "Platform/Net/HttpTypes.h"

#include <string>

namespace net {

// A fresh random boundary, the file's boundaryPrefix then random hex digits,
// that does not occur in the file's bytes.
std::string makeBoundary(const MultipartFile& file);

// The body: one part with Content-Disposition (name, filename) and
// Content-Type, then the closing delimiter. CR, LF and '"' in the names are
// percent-escaped so a name can never end the header line or the quoted text.
std::string multipartBody(const MultipartFile& file, const std::string& boundary);

// "multipart/form-data; boundary=<boundary>"
std::string multipartContentType(const std::string& boundary);

} // namespace net
