// The usage beacon of the API server: it only acknowledges; tests read the
// recorded request.

#include "RefServer/ActionRegistry.h"

namespace refserver {
namespace {

ActionReply gatherData(const ActionContext&)
{
    return ActionReply::result(0);
}

const ActionRegistration registration({
    schoolActionPath("Gather/gatherData"),
    { "student_id" },
    gatherData,
});

} // namespace
} // namespace refserver
