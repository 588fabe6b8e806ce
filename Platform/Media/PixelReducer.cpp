#include "Platform/Media/PixelReducer.h"

#include <algorithm>

namespace media {

namespace {

// The first of source lines past those that target line index covers.
int boundaryAfter(int index, int source, int target)
{
    return static_cast<int>(static_cast<long long>(index + 1) * source / target);
}

} // namespace

PixelBox coverSize(int width, int height, PixelBox box)
{
    if (!box.isKnown() || width <= 0 || height <= 0)
        return { width, height };
    if (box.width >= width || box.height >= height)
        return { width, height };
    // In whole numbers: the side that needs the larger factor takes the box's
    // side exactly, the other its share rounded up.
    const auto ceilDiv = [](long long a, long long b) { return static_cast<int>((a + b - 1) / b); };
    if (static_cast<long long>(box.width) * height >= static_cast<long long>(box.height) * width)
        return { box.width, std::clamp(ceilDiv(static_cast<long long>(height) * box.width, width), 1, height) };
    return { std::clamp(ceilDiv(static_cast<long long>(width) * box.height, height), 1, width), box.height };
}

PixelReducer::PixelReducer(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight)
    : m_sourceWidth(sourceWidth)
    , m_sourceHeight(sourceHeight)
    , m_columnOf(static_cast<size_t>(sourceWidth))
    , m_sums(static_cast<size_t>(targetWidth) * 4)
    , m_counts(static_cast<size_t>(targetWidth))
{
    m_out.width = targetWidth;
    m_out.height = targetHeight;
    m_out.argb.reserve(static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight));
    // Target column x covers source columns up to boundaryAfter(x): with no
    // more targets than sources every source column lies in exactly one.
    int column = 0;
    for (int sx = 0; sx < sourceWidth; ++sx) {
        while (column + 1 < targetWidth && sx >= boundaryAfter(column, sourceWidth, targetWidth))
            ++column;
        m_columnOf[static_cast<size_t>(sx)] = column;
    }
    m_rowEnd = targetHeight > 0 ? boundaryAfter(0, sourceHeight, targetHeight) : sourceHeight;
}

void PixelReducer::addRow(const uint32_t* row)
{
    if (m_targetRow >= m_out.height)
        return;
    if (m_out.width == m_sourceWidth && m_out.height == m_sourceHeight) {
        m_out.argb.insert(m_out.argb.end(), row, row + m_sourceWidth);
        ++m_sourceRow;
        ++m_targetRow;
        return;
    }
    for (int sx = 0; sx < m_sourceWidth; ++sx) {
        const uint32_t pixel = row[sx];
        const size_t column = static_cast<size_t>(m_columnOf[static_cast<size_t>(sx)]);
        uint64_t* sums = m_sums.data() + column * 4;
        sums[0] += pixel & 0xFFu;
        sums[1] += (pixel >> 8) & 0xFFu;
        sums[2] += (pixel >> 16) & 0xFFu;
        sums[3] += pixel >> 24;
        ++m_counts[column];
    }
    ++m_sourceRow;
    if (m_sourceRow >= m_rowEnd || m_sourceRow >= m_sourceHeight)
        emitRow();
}

void PixelReducer::emitRow()
{
    for (size_t x = 0; x < m_counts.size(); ++x) {
        const uint64_t count = std::max<uint64_t>(m_counts[x], 1);
        const uint64_t* sums = m_sums.data() + x * 4;
        uint32_t pixel = 0;
        for (int channel = 0; channel < 4; ++channel)
            pixel |= static_cast<uint32_t>((sums[channel] + count / 2) / count) << (channel * 8);
        m_out.argb.push_back(pixel);
    }
    std::fill(m_sums.begin(), m_sums.end(), 0);
    std::fill(m_counts.begin(), m_counts.end(), 0);
    ++m_targetRow;
    m_rowEnd = boundaryAfter(m_targetRow, m_sourceHeight, m_out.height);
}

Pixels PixelReducer::finish() &&
{
    // Rows never added (a decoder that stopped early) stay empty.
    m_out.argb.resize(static_cast<size_t>(m_out.width) * static_cast<size_t>(m_out.height));
    return std::move(m_out);
}

} // namespace media
