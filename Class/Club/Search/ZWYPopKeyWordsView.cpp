/*
 * Runs the keyword pad. The constructor adds only the "换一批" button, and each tap on it runs
 * changeSearchKeyWord. That clears the old bubbles, picks a batch, makes one random-sized,
 * random-coloured button per word, plans rows and x positions, and springs each bubble to its
 * target. Tags link these steps: each bubble carries its batch index and the change button carries
 * 100, which every pass skips. Every random choice goes through m_random, in call order.
 */
#include "Class/Club/Search/ZWYPopKeyWordsView.h"

#include "Platform/UI/Text/TextLayout.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <cmath>

namespace {

// Uses the main screen's width, not this view's, both for centring and for fitting rows.
double screenWidth()
{
    return ui::Screen::main().size.width;
}

// The taller phone screens' rows sit 20 points lower.
bool isTallPhoneScreen()
{
    const auto pixels = ui::Screen::main().pixelSize();
    return pixels.width == 640 && pixels.height == 1136;
}

} // namespace

ZWYPopKeyWordsView::ZWYPopKeyWordsView(const ui::Rect& frame, KeyWordRandom random)
    : View(frame)
    , m_random(std::move(random))
{
    setBackgroundColor(ui::Color::white());
    changeBtn = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Centred on the screen, half of its 160-point width to the left of the middle, and 64 points
    // above the frame's bottom.
    changeBtn->setFrame({ screenWidth() / 2 - 80, frame.height() - 64, 160, 45 });
    changeBtn->setBackgroundColor(ui::Color::rgb255(121, 192, 31));
    changeBtn->setTitle(kChangeTitle);
    changeBtn->setTag(kChangeButtonTag);
    changeBtn->addTarget(this, &ZWYPopKeyWordsView::changeSearchKeyWord, ui::ControlEvents::TouchUpInside);
    addSubview(changeBtn);
}

void ZWYPopKeyWordsView::changeSearchKeyWord()
{
    // Works on a copy of the children so that removing views does not disturb the loop.
    const auto children = subviews();
    for (const auto& child : children) {
        if (child->tag() != kChangeButtonTag)
            child->removeFromSuperview();
    }
    const auto words = rondomkeyWordArray();
    std::vector<ui::ButtonPtr> buttons;
    for (size_t i = 0; i < words.size(); ++i) {
        buttons.push_back(keyWordButtonWithTitle(words[i], static_cast<int>(i)));
        addSubview(buttons.back());
    }
    const auto targets = keyWordButtonAnimationFrameWithButtonArray(buttons);
    // A bubble's tag is its index in the batch, so the tag picks its own target; a bubble whose
    // tag has no target stays where it was made.
    for (const auto& child : subviews()) {
        if (child->tag() == kChangeButtonTag)
            continue;
        if (child->tag() >= 0 && static_cast<size_t>(child->tag()) < targets.size())
            showPopWithPopButton(*child, targets[static_cast<size_t>(child->tag())]);
    }
}

// With ten words or fewer, all of them come back in order on every call. With more, the first call
// takes the first ten and each later call takes ten distinct random picks.
std::vector<std::string> ZWYPopKeyWordsView::rondomkeyWordArray()
{
    const size_t n = keyWordArray.size();
    if (n <= kBatchSize)
        return keyWordArray;
    if (isFirst) {
        isFirst = false;
        return { keyWordArray.begin(), keyWordArray.begin() + kBatchSize };
    }
    std::vector<std::string> words;
    for (const size_t index : rondomArrayWithCount(kBatchSize, n))
        words.push_back(keyWordArray[index]);
    return words;
}

// Draws until it holds count distinct indices below totalCount, rejecting repeats; count is capped
// at totalCount, so a total of 0 gives an empty list.
std::vector<size_t> ZWYPopKeyWordsView::rondomArrayWithCount(size_t count, size_t totalCount)
{
    std::vector<size_t> drawn;
    count = std::min(count, totalCount);
    while (drawn.size() < count) {
        const size_t index = m_random.below(static_cast<long long>(totalCount));
        if (std::find(drawn.begin(), drawn.end(), index) == drawn.end())
            drawn.push_back(index);
    }
    return drawn;
}

// Rounds up: 1.5 and 2.0 both give 2, and -0.5 gives 0.
long long ZWYPopKeyWordsView::keyWordCGFloatToNSInteger(double value)
{
    return static_cast<long long>(std::ceil(value));
}

std::vector<int> ZWYPopKeyWordsView::keywordRowNoArray(int count)
{
    std::vector<int> rows;
    if (count <= 0)
        return rows;
    // The random split below holds only from seven bubbles up (it divides by
    // zero and makes rows of minus one below that): fewer go two to a row.
    if (count < 7) {
        // Five bubbles give rows of 2, 2 and 1.
        for (int left = count; left > 0; left -= 2)
            rows.push_back(std::min(left, 2));
        return rows;
    }
    // Makes r + 3 rows, with r from 0 to 2. For 10 bubbles and r = 0, c = 4 and d = 2, so the
    // first row takes 2 to 4, say 3. Then c = 4 and d = 3, so the second takes 3 or 4, say 4. The
    // last row takes the 3 left, giving 3, 4, 3.
    long long c = count / 3 + 1;
    const long long r = m_random.below(3);
    long long d = keyWordCGFloatToNSInteger(static_cast<double>(count - c) / static_cast<double>(r + 2) - 1);
    long long left = count;
    for (long long i = 0; i <= r + 1; ++i) {
        const long long k = d + m_random.below(c - d + 1);
        rows.push_back(static_cast<int>(k));
        left -= k;
        c = std::min<long long>(4, left + i - r - 1);
        if (r + 1 - i > 0)
            d = keyWordCGFloatToNSInteger(static_cast<double>(left - c) / static_cast<double>(r + 1 - i));
    }
    rows.push_back(static_cast<int>(left));
    return rows;
}

double ZWYPopKeyWordsView::widthForLableWithText(const std::string& text, double fontSize)
{
    return ui::measureText(text, ui::Font::systemFont(fontSize), { 0, 0 }, 1, ui::LineBreakMode::Clip).width + 2;
}

ui::ButtonPtr ZWYPopKeyWordsView::keyWordButtonWithTitle(const std::string& title, int tag)
{
    const double fontSize = 15 + m_random.below(11);
    const double width = widthForLableWithText(title, fontSize);
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Every bubble starts at the screen's horizontal middle, 150 points down and 30 high, and
    // springs from there to its target.
    button->setFrame({ screenWidth() / 2, 150, width, 30 });
    button->setTitle(title);
    button->setTitleColor(ui::Color::white());
    button->titleLabel()->setFont(ui::Font::systemFont(fontSize));
    const double red = (m_random.below(246) + 10) / 255.0;
    const double green = (m_random.below(246) + 10) / 255.0;
    const double blue = (m_random.below(246) + 10) / 255.0;
    button->setBackgroundColor({ red, green, blue, 1 });
    // The tag is the word's index in the batch; changeSearchKeyWord uses it to pick the target and
    // bubbles() uses it to sort.
    button->setTag(tag);
    button->addTarget(this, &ZWYPopKeyWordsView::keyWordBtnAction, ui::ControlEvents::TouchUpInside);
    return button;
}

std::vector<ui::Rect> ZWYPopKeyWordsView::keyWordButtonAnimationFrameWithButtonArray(const std::vector<ui::ButtonPtr>& buttons)
{
    std::vector<ui::Rect> targets;
    const auto rows = keywordRowNoArray(static_cast<int>(buttons.size()));
    size_t next = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
        // Rows are 50 points apart and sit 20 points lower on a 640 by 1136 pixel screen; each
        // bubble also drops a random 0 to 19 points.
        const double y = kRowSpacing * static_cast<double>(j) + (isTallPhoneScreen() ? 20 : 0);
        // The row's end is clamped to the number of buttons, and a negative row count counts as 0.
        const size_t end = std::min(buttons.size(), next + static_cast<size_t>(std::max(0, rows[j])));
        std::vector<double> widths;
        for (size_t b = next; b < end; ++b)
            widths.push_back(std::trunc(buttons[b]->frame().width()));
        const auto xs = rowKeyWordButtonAnimationWithFrameArray(widths);
        for (size_t b = next, m = 0; b < end; ++b, ++m) {
            const auto frame = buttons[b]->frame();
            targets.push_back({ xs[m], y + m_random.below(20), frame.width(), frame.height() });
        }
        next = end;
    }
    return targets;
}

std::vector<double> ZWYPopKeyWordsView::rowKeyWordButtonAnimationWithFrameArray(const std::vector<double>& widths)
{
    std::vector<double> xs;
    const size_t m = widths.size();
    if (m == 0)
        return xs;
    double total = 0;
    for (const double width : widths)
        total += width;
    const long long slack = static_cast<long long>(std::trunc(screenWidth() - total));
    if (slack >= 0) {
        // Each gap is a random part of the unused width shared evenly over the gaps still to draw,
        // so the gaps total at most the slack. For widths 80 and 100 on a 320-point screen the
        // slack is 140: a fraction of 0.5 of 70 gives 35, then 0.2 of 105 gives 21, so the xs are
        // 35 and 136.
        long long unused = slack;
        std::vector<long long> gaps;
        for (size_t j = 1; j <= m; ++j) {
            const long long share = unused / static_cast<long long>(m - j + 1);
            const auto gap = static_cast<long long>(std::trunc(m_random.fraction() * static_cast<double>(share)));
            gaps.push_back(gap);
            unused -= gap;
        }
        double x = static_cast<double>(gaps[0]);
        xs.push_back(x);
        for (size_t j = 1; j < m; ++j) {
            x += widths[j - 1] + static_cast<double>(gaps[j]);
            xs.push_back(x);
        }
    } else {
        // A row wider than the screen is packed with no gaps and shifted left by a random part of
        // its overflow, so it may run past either edge.
        double x = -std::trunc(m_random.fraction() * static_cast<double>(-slack));
        xs.push_back(x);
        for (size_t j = 1; j < m; ++j) {
            x += widths[j - 1];
            xs.push_back(x);
        }
    }
    return xs;
}

void ZWYPopKeyWordsView::showPopWithPopButton(ui::View& button, const ui::Rect& showPosition)
{
    // Bounciness 15 and speed 10 shape only what the painter shows; the frame is the target at once.
    constexpr double kSpringDuration = 0.6;
    constexpr double kSpringDamping = 0.55;
    constexpr double kSpringVelocity = 10;
    auto keep = button.shared_from_this();
    ui::View::animateWithSpring(kSpringDuration, 0, kSpringDamping, kSpringVelocity, ui::AnimationOptions::None,
                                [&] { keep->setFrame(showPosition); });
}

void ZWYPopKeyWordsView::keyWordBtnAction(ui::Button& sender)
{
    // A tap reaches the delegate only while it is alive and takes the callback, and it passes the
    // bubble's current title.
    auto* target = delegate.get();
    if (target && target->answers(ZWYSearchShowViewDelegate::Callback::searchHotTaglibWithKeyWord))
        target->searchHotTaglibWithKeyWord(sender.currentTitle());
}

std::vector<ui::ButtonPtr> ZWYPopKeyWordsView::bubbles() const
{
    // Every child that is a Button, other than the change button, counts; sorting by tag puts the
    // list in batch order.
    std::vector<ui::ButtonPtr> found;
    for (const auto& child : subviews()) {
        if (child->tag() == kChangeButtonTag)
            continue;
        if (auto button = std::dynamic_pointer_cast<ui::Button>(child))
            found.push_back(button);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a->tag() < b->tag(); });
    return found;
}
