#pragma once
// The class and college notice pages: a grey page with a "暂无信息" badge
// near the top. No screen opens them yet; a layout may.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"

class NoNoticeController : public SuperViewController {
public:
    static constexpr const char* kBadgeText = "暂无信息";
    static constexpr const char* kBadgePicture = "news_time";

    const std::shared_ptr<ui::ImageView>& badgeImage() const { return m_badgeImage; }
    const std::shared_ptr<ui::Label>& badgeLabel() const { return m_badgeLabel; }

protected:
    virtual std::string pageTitle() const = 0;
    void screenDidLoad() final;

private:
    std::shared_ptr<ui::ImageView> m_badgeImage;
    std::shared_ptr<ui::Label> m_badgeLabel;
};

class ClassesNoticeController : public NoNoticeController {
public:
    SCREEN_CLASS(ClassesNoticeController)

protected:
    std::string pageTitle() const override { return "班级通知"; }
};

class CollegeNoticeController : public NoNoticeController {
public:
    SCREEN_CLASS(CollegeNoticeController)

protected:
    std::string pageTitle() const override { return "院系通知"; }
};
