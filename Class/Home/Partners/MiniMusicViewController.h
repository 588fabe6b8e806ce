#pragma once
// The music page "汇音乐": the music partner's page with the student's
// mobile number, a device id made for this visit and the music token, the
// keyed hash of both under the setting MUSIC_KEY. The token and the key are
// never logged.

#include "Class/Home/Partners/PartnerWebController.h"

#include <functional>

class MiniMusicViewController : public PartnerWebController {
public:
    SCREEN_CLASS(MiniMusicViewController)

    static constexpr const char* kTitle = "汇音乐";
    static constexpr int kUsageBeaconType = 12;
    static constexpr const char* kPagePath = "/service/wap/token/music/index";

    // Makes the device id, the token message and the token; returns the device id.
    std::string uuid();
    // encodedString from sign.
    void gettoken();
    void getherData();

    const std::string& sign() const { return m_sign; }
    const std::string& encodedString() const { return m_encodedString; }
    const std::string& result() const { return m_result; }
    const std::string& mobile() const { return m_mobile; }

    // Where device ids come from (tests fix it); nullptr restores new UUIDs.
    using UuidSource = std::function<std::string()>;
    static void setUuidSource(UuidSource source);

protected:
    std::string barTitle() const override { return kTitle; }
    void viewBuilt() override;
    void pageDidLoad() override;
    std::string pageAddress() override;

private:
    std::string m_sign;
    std::string m_encodedString;
    std::string m_result;
    std::string m_mobile;
};
