#pragma once
// The usage beacon of the discounts and news pages, whose reply is logged.

#include <memory>

namespace net {
class HttpTask;
}

std::shared_ptr<net::HttpTask> sendLoggedBeacon(int type);
