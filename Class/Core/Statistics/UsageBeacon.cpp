/*
 * Sends the usage beacon through ApiRequest, reading the student id first so that nothing goes out
 * while signed out.
 */
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Class/Core/Widgets/StandardAlerts.h"
#include "Class/Core/Statistics/StatisticsIdentity.h"

std::shared_ptr<net::HttpTask> UsageBeacon::send(int type, const std::string& fieldName, ApiCompletion completion)
{
    const auto studentId = statisticsStudentId();
    if (!studentId)
        return nullptr;
    return ApiRequest::post(action(type, *studentId, fieldName), [completion = std::move(completion)](const ApiReply& reply) {
        // check() runs before the completion, so its alert shows even when the caller passed no
        // completion.
        reply.check(); // the alert of an empty reply; the completion sees every reply
        if (completion)
            completion(reply);
    });
}

ApiAction UsageBeacon::action(int type, const std::string& studentId, const std::string& fieldName)
{
    return {
        .path = "Gather/gatherData",
        .fields = { { fieldName, studentId }, { "type", std::to_string(type) } },
        .signs = { fieldName },
    };
}
