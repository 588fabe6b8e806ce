#pragma once
// What a tab of the campus pages pager has: the weak reference to the pager,
// which its pages are pushed on.

#include "Platform/UI/Controllers/ViewController.h"

#include <memory>

class PagerTab {
public:
    virtual ~PagerTab() = default;
    void setPerSVC(const std::shared_ptr<ui::ViewController>& pager) { m_perSVC = pager; }
    std::shared_ptr<ui::ViewController> perSVC() const { return m_perSVC.lock(); }

private:
    std::weak_ptr<ui::ViewController> m_perSVC;
};
