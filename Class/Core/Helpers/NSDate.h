#pragma once
// A date is seconds since 1970-01-01 UTC, with fraction, on the run loop's
// clock. The NSDate categories are free functions over it.

using NSDate = double;
