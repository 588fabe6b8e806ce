/*
 * Builds the partner signature from the student's mobile and id (each "0" when absent), a
 * timestamp, and an MD5 sign over the three joined with the PARTNER_KEY setting. fromProfile feeds
 * make from the stored profile. The two outputs hand on the same four values, either appended to a
 * page address or as query fields.
 */
#include "Class/Core/Requests/PartnerSignature.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Net/UrlEncoding.h"

PartnerSignature PartnerSignature::make(const std::optional<std::string>& mobile,
                                        const std::optional<std::string>& studentId, const std::string& timestamp)
{
    PartnerSignature s;
    s.mobile = mobile.value_or("0");
    s.studentid = studentId.value_or("0");
    s.timestamp = timestamp;
    // The parts are joined with no separator: mobile "0", id "42" and timestamp T sign the MD5 of
    // "042", then T, then the key.
    s.sign = HelpUtil::md5String(s.mobile + s.studentid + s.timestamp + foundation::Settings::get("PARTNER_KEY"));
    return s;
}

PartnerSignature PartnerSignature::fromProfile()
{
    auto& defaults = foundation::UserDefaults::standard();
    return make(defaults.stringForKeyIfPresent("mobile"), defaults.stringForKeyIfPresent("id"),
                HelpUtil::generateTimestemp());
}

std::string PartnerSignature::signedUrl(const std::string& url) const
{
    // The values come from the profile: escape them so none can add fields of its own.
    std::string signedUrl = url;
    // "page?a=1" becomes "page?a=1&mobile=…", while "page" becomes "page?&mobile=…".
    signedUrl += url.find('?') != std::string::npos ? "&" : "?&";
    signedUrl += "mobile=" + net::percentEncode(mobile);
    signedUrl += "&studentid=" + net::percentEncode(studentid);
    signedUrl += "&timestamp=" + net::percentEncode(timestamp);
    signedUrl += "&sign=" + net::percentEncode(sign);
    return signedUrl;
}

net::Fields PartnerSignature::queryFields() const
{
    // Here the values stay raw, without the percent-encoding that signedUrl applies.
    return { { "mobile", mobile }, { "studentid", studentid }, { "timestamp", timestamp }, { "sign", sign } };
}
