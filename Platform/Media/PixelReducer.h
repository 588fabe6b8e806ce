#pragma once
// Reducing a picture while it is decoded: rows arrive one at a time and each
// target pixel becomes the average of the source pixels it covers, so a large
// picture shown small never needs its full-size pixels in memory.

#include "Platform/Media/ImageCodec.h"

#include <cstdint>
#include <vector>

namespace media {

// The size a width by height picture is reduced to so that it just covers box
// (both sides at least the box's, proportions kept); the picture's own size
// when it is no larger or box is unknown.
PixelBox coverSize(int width, int height, PixelBox box);

class PixelReducer {
public:
    // target no larger than source on either side.
    PixelReducer(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

    // The next source row (sourceWidth premultiplied ARGB pixels), top to bottom.
    void addRow(const uint32_t* row);
    // The target pixels once every source row was added.
    Pixels finish() &&;

private:
    void emitRow();

    int m_sourceWidth;
    int m_sourceHeight;
    Pixels m_out;
    std::vector<int> m_columnOf; // the target column of each source column
    std::vector<uint64_t> m_sums; // four channels per target column
    std::vector<uint32_t> m_counts; // source pixels summed per target column
    int m_sourceRow { 0 };
    int m_targetRow { 0 };
    int m_rowEnd { 0 }; // the first source row past the current target row
};

} // namespace media
