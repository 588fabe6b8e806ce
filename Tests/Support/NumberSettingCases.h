#pragma once
// The values every numeric setting of a kind is tried with, and the check
// that its reader takes those in range and reads every other one (NaN,
// infinite, unreadable, out of range) as the setting's default, with one log
// line naming the setting, once.

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

struct NumberCase {
    const char* text;
    // What the reader gives; nothing: the value is refused for the default.
    std::optional<double> read;
};

// Refused whatever the kind.
inline std::vector<NumberCase> absurdNumberCases()
{
    return { { "1e300", {} }, { "-1e300", {} }, { "1e16", {} }, { "inf", {} },  { "-inf", {} },
             { "infinity", {} }, { "nan", {} }, { "NaN", {} },  { "-1", {} },  { "abc", {} },
             { "5s", {} },   { "0x10", {} }, { "1,5", {} },  { "--5", {} } };
}

inline std::vector<NumberCase> withAbsurd(std::vector<NumberCase> cases)
{
    for (const auto& absurd : absurdNumberCases())
        cases.push_back(absurd);
    return cases;
}

// Seconds from 0.1 up to some limit: the forms every such setting reads,
// the cases under its floor, and the cases of its own limit.
inline std::vector<NumberCase> tenthUpTo(std::vector<NumberCase> limitCases)
{
    std::vector<NumberCase> cases { { "0.1", 0.1 }, { "2.5", 2.5 }, { "+7", 7 },  { " 7 ", 7 },
                                    { "1e1", 10 },  { "0.09", {} }, { "0", {} } };
    cases.insert(cases.end(), limitCases.begin(), limitCases.end());
    return withAbsurd(std::move(cases));
}

// Timeouts and deadlines: 0.1 s to a day.
inline std::vector<NumberCase> secondsCases()
{
    return tenthUpTo({ { "86400", 86400 }, { "86400.5", {} }, { "2147484", {} } });
}

// Waits that hold the main thread: 0.1 s to half a minute.
inline std::vector<NumberCase> mainThreadWaitCases()
{
    return tenthUpTo({ { "30", 30 }, { "30.001", {} }, { "31", {} }, { "3600", {} }, { "86400", {} } });
}

// Size limits: 1 KB to 1 GB, whole bytes.
inline std::vector<NumberCase> bytesCases()
{
    return withAbsurd({ { "1024", 1024 },
                        { "1073741824", 1073741824 },
                        { "1e6", 1e6 },
                        { "1023", {} },
                        { "0", {} },
                        { "1073741825", {} },
                        { "2048.5", {} } });
}

// Ports: 1 to 65535, whole.
inline std::vector<NumberCase> portCases()
{
    return withAbsurd({ { "1", 1 },
                        { "65535", 65535 },
                        { "8081", 8081 },
                        { "0", {} },
                        { "65536", {} },
                        { "8081.5", {} },
                        { "99999999999999999999", {} } });
}

// Sets `name` to each case's text (as `valueOf` puts it into the setting's
// value: "host:" + text for a port) and reads it with `read`.
inline void expectNumberCases(
    const std::string& name, double byDefault, const std::vector<NumberCase>& cases,
    const std::function<double()>& read,
    const std::function<std::string(const std::string&)>& valueOf = [](const std::string& text) { return text; })
{
    const auto linesNaming = [&](const foundation::LogCapture& log) {
        std::vector<std::string> named;
        for (const auto& line : log.lines())
            if (line.starts_with("setting " + name + ": "))
                named.push_back(line);
        return named;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(name + "=\"" + c.text + "\"");
        foundation::Settings::set(name, valueOf(c.text));
        foundation::LogCapture log;
        EXPECT_EQ(read(), c.read.value_or(byDefault));
        const auto named = linesNaming(log);
        EXPECT_EQ(named.size(), c.read ? 0u : 1u) << (named.empty() ? "" : named.front());
        // Once: a second reading of the same value says nothing more.
        EXPECT_EQ(read(), c.read.value_or(byDefault));
        EXPECT_EQ(linesNaming(log).size(), named.size());
    }
    foundation::Settings::clearOverrides();
}

} // namespace testsupport
