#pragma once
// One row of the timetable: one teaching week of one course. Every field may
// be absent, which stands for SQL NULL both when it is read and when it is written.

#include <cstdint>
#include <optional>
#include <string>

struct Curriculum {
    std::optional<std::int64_t> cId;
    std::optional<std::string> week;
    std::optional<std::string> weekDay;
    std::optional<std::string> day;
    std::optional<std::string> curriculumName;
    std::optional<std::string> joint;
    std::optional<std::string> weekCount;
    std::optional<std::string> timetext;
    std::optional<std::string> location;
    std::optional<std::string> color;

    bool operator==(const Curriculum&) const = default;
};

// "%@" of a record in the log: its fields, absent ones as (null).
std::string describe(const Curriculum& curriculum);
