#include "Class/Home/Partners/MiniMusicViewController.h"

#include "Class/Home/Partners/NSString+HMAC_SHA1.h"

#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Uuid.h"
#include "Platform/Net/UrlEncoding.h"

namespace {

MiniMusicViewController::UuidSource& uuidSource()
{
    static MiniMusicViewController::UuidSource source;
    return source;
}

} // namespace

void MiniMusicViewController::setUuidSource(UuidSource source)
{
    uuidSource() = std::move(source);
}

void MiniMusicViewController::viewBuilt()
{
    getherData();
}

void MiniMusicViewController::pageDidLoad()
{
    uuid();
}

void MiniMusicViewController::getherData()
{
    UsageBeacon::send(kUsageBeaconType);
}

std::string MiniMusicViewController::uuid()
{
    m_result = uuidSource() ? uuidSource()() : foundation::makeUuidString();
    // Without a mobile number the message starts with "&": the page then
    // refuses the visitor instead of the app sending a made-up number.
    m_mobile = foundation::UserDefaults::standard().stringForKeyIfPresent("mobile").value_or("");
    m_sign = m_mobile + "&" + m_result;
    gettoken();
    return m_result;
}

void MiniMusicViewController::gettoken()
{
    // Every character outside the unreserved set is escaped, which covers
    // "!*'();:@&=+$,/?%#[]" and turns the Base64 "+", "/" and "=" into %2B, %2F and %3D.
    m_encodedString = net::percentEncode(HmacSha1WithSecret(m_sign, foundation::Settings::get(kMusicKeySetting)));
}

std::string MiniMusicViewController::pageAddress()
{
    // The mobile number and the device id are escaped as values too; neither
    // holds a character that changes.
    url = "http://" + foundation::Settings::get(kMusicHostSetting) + kPagePath + "?mobile1=" + net::percentEncode(m_mobile)
        + "&device1=" + net::percentEncode(m_result) + "&ZDToken=" + m_encodedString;
    return url;
}
