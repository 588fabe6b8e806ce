#include "Class/Home/Partners/PartnerBeacon.h"

#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/Foundation/Log.h"

std::shared_ptr<net::HttpTask> sendLoggedBeacon(int type)
{
    // The beacon's reply is an action result of the server: nothing personal.
    return UsageBeacon::send(type, "student_id", [](const ApiReply& reply) {
        if (reply.isObject() || reply.isList())
            foundation::log("-----???" + reply.result.body);
    });
}
