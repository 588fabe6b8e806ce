/*
 * Formats a Curriculum record for the log, field by field.
 */
#include "Class/Curriculum/Curriculum.h"

namespace {

std::string field(const char* name, const std::optional<std::string>& value)
{
    // For example, field("week", "3") gives "week = 3; ", and an absent value gives "week =
    // (null); ".
    return std::string(name) + " = " + (value ? *value : "(null)") + "; ";
}

} // namespace

std::string describe(const Curriculum& c)
{
    // cId is a number, so it is formatted on its own before the text fields.
    std::string text = "{ cId = " + (c.cId ? std::to_string(*c.cId) : std::string("(null)")) + "; ";
    text += field("week", c.week) + field("weekDay", c.weekDay) + field("day", c.day)
        + field("curriculumName", c.curriculumName) + field("joint", c.joint) + field("weekCount", c.weekCount)
        + field("timetext", c.timetext) + field("location", c.location) + field("color", c.color);
    return text + "}";
}
