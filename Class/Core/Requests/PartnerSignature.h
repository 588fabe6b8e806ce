#pragma once
// The partner signature: partner pages and the partner share report carry the
// student's mobile and id, a timestamp, and MD5 of the three with the setting
// PARTNER_KEY.

#include "Platform/Net/HttpTypes.h"

#include <optional>
#include <string>

struct PartnerSignature {
    std::string mobile;
    std::string studentid;
    std::string timestamp;
    std::string sign;

    // A missing mobile or id signs and sends "0".
    static PartnerSignature make(const std::optional<std::string>& mobile,
                                 const std::optional<std::string>& studentId, const std::string& timestamp);
    // From the student profile ("mobile", "id") with a fresh timestamp.
    static PartnerSignature fromProfile();

    // The page address followed by "&" (or "?&" when it has no "?") and
    // mobile, studentid, timestamp and sign.
    std::string signedUrl(const std::string& url) const;
    // The same four values as query fields, for the share report.
    net::Fields queryFields() const;
};
