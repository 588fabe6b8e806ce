#pragma once
// The codecs' own tally of the pictures they encode, per thread, behind
// encodesOnThisThread().

namespace media::detail {

void countEncodeOnThisThread();

} // namespace media::detail
