#pragma once
// The timetable: one teaching week as a grid of 12 periods by 7 days, with a
// block for each course of the week (one per cell: the course stored last).
// An empty cell opens the course editor to add a course there, a block opens
// it on that course, and the week bar opens the week picker to switch weeks.
// Every visit opens on week 1, the week that stands for the current one.

#include "Class/Curriculum/CurriculumDB.h"
#include "Class/Curriculum/CustomBarButtomView.h"
#include "Class/Curriculum/CustomBlockView.h"
#include "Class/Curriculum/CustomContentView.h"
#include "Class/Curriculum/CustomHeaderView.h"
#include "Class/Curriculum/SettingCurriculumControllerDelegate.h"
#include "Class/Curriculum/WeekCountView.h"

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Lists/ScrollView.h"

#include <memory>
#include <string>
#include <vector>

class CurriculumViewController : public SuperViewController,
                                 public CustomBarButtomViewDelegate,
                                 public CustomContentViewDelegate,
                                 public SettingCurriculumControllerDelegate,
                                 public CustomBlockViewDelegate,
                                 public WeekCountViewDelegate {
public:
    SCREEN_CLASS(CurriculumViewController)

    static constexpr int kUsageBeaconType = 4;
    // The view of the layout's scroll view that grows with the grid.
    static constexpr int kGridHolderTag = 99;
    static constexpr double kGridWidth = 320;
    static constexpr double kGridHeight = 720;
    // The grid's columns (Monday to Sunday) and rows (periods).
    static constexpr int kDays = 7;
    static constexpr int kPeriods = 12;
    static constexpr double kFadeDuration = 0.5;

    int nowWeek { 1 };
    // The layout's scroll view, below the header.
    std::weak_ptr<ui::ScrollView> scrollView;
    std::shared_ptr<CustomHeaderView> headerView;
    std::shared_ptr<CustomBarButtomView> barButtomView;
    std::shared_ptr<WeekCountView> weekCountView;
    std::shared_ptr<ui::View> bgView;
    std::shared_ptr<CurriculumDB> curriculumDB;

    void loadView() override;

    void getherData();
    void getCurriculumData(const std::string& week);
    void closeweekview();

    // CustomContentViewDelegate, CustomBlockViewDelegate
    void selectContentViewAction(ui::Button& cell) override;
    void selectBlockAction(std::int64_t cId) override;
    // CustomBarButtomViewDelegate
    void customBarOnclickAction(ui::Button& arrow, ui::Label& week) override;
    // WeekCountViewDelegate
    void selectWeekCountResult(const std::string& result, bool hasResult, int selectModel) override;
    // SettingCurriculumControllerDelegate
    void saveCurriculumSuccess(int week) override;

    // The blocks now on the grid, in drawing order.
    std::vector<std::shared_ptr<CustomBlockView>> blocks() const;

protected:
    void screenDidLoad() override;

private:
    void buildGrid();
    void buildWeekPicker();
    void openEditor(std::shared_ptr<ui::ViewController> editor);
};
