#pragma once
// The hot-keyword pad of the club search: up to ten club names as coloured
// bubbles of random sizes that spring into loose rows, and a "换一批" button
// that draws the next batch. A tap on a bubble hands its text to the delegate.

#include "Class/Club/Search/KeyWordRandom.h"
#include "Class/Club/Search/ZWYSearchShowViewDelegate.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <memory>
#include <string>
#include <vector>

class ZWYPopKeyWordsView : public ui::View {
public:
    explicit ZWYPopKeyWordsView(const ui::Rect& frame, KeyWordRandom random = KeyWordRandom::system());
    std::string className() const override { return "ZWYPopKeyWordsView"; }

    static constexpr int kChangeButtonTag = 100;
    static constexpr const char* kChangeTitle = "换一批";
    static constexpr size_t kBatchSize = 10;
    static constexpr double kRowSpacing = 50;

    std::vector<std::string> keyWordArray;
    ui::WeakRef<ZWYSearchShowViewDelegate> delegate;
    bool isFirst { true };
    ui::ButtonPtr changeBtn;

    void changeSearchKeyWord();
    std::vector<std::string> rondomkeyWordArray();
    std::vector<size_t> rondomArrayWithCount(size_t count, size_t totalCount);
    // How many bubbles each row of a batch of count takes.
    std::vector<int> keywordRowNoArray(int count);
    static long long keyWordCGFloatToNSInteger(double value);
    ui::ButtonPtr keyWordButtonWithTitle(const std::string& title, int tag);
    static double widthForLableWithText(const std::string& text, double fontSize);
    std::vector<ui::Rect> keyWordButtonAnimationFrameWithButtonArray(const std::vector<ui::ButtonPtr>& buttons);
    std::vector<double> rowKeyWordButtonAnimationWithFrameArray(const std::vector<double>& widths);
    static void showPopWithPopButton(ui::View& button, const ui::Rect& showPosition);
    void keyWordBtnAction(ui::Button& sender);

    // The bubbles of the batch shown, in tag order.
    std::vector<ui::ButtonPtr> bubbles() const;

private:
    KeyWordRandom m_random;
};
