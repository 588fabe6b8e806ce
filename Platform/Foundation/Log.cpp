/*
 * Each line goes to standard error unless echo is off and, while any LogCapture lives, into one
 * shared list; one mutex guards the list, the capture count and the echo flag.
 */
#include "Platform/Foundation/Log.h"

#include <cstdio>
#include <mutex>

namespace foundation {
namespace {
std::mutex g_mutex;
std::vector<std::string> g_lines;
int g_captures = 0;
bool g_echo = true;
}

void log(std::string_view line)
{
    std::lock_guard lock(g_mutex);
    if (g_captures > 0)
        g_lines.emplace_back(line);
    if (g_echo)
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void setLogEcho(bool echo)
{
    std::lock_guard lock(g_mutex);
    g_echo = echo;
}

LogCapture::LogCapture()
{
    std::lock_guard lock(g_mutex);
    // The first of overlapping captures starts from an empty list and the last to end empties it;
    // nested captures see the same lines.
    if (g_captures++ == 0)
        g_lines.clear();
}

LogCapture::~LogCapture()
{
    std::lock_guard lock(g_mutex);
    if (--g_captures == 0)
        g_lines.clear();
}

std::vector<std::string> LogCapture::lines() const
{
    std::lock_guard lock(g_mutex);
    return g_lines;
}

bool LogCapture::contains(std::string_view fragment) const
{
    std::lock_guard lock(g_mutex);
    for (auto& l : g_lines)
        if (l.find(fragment) != std::string::npos)
            return true;
    return false;
}

void LogCapture::clear()
{
    std::lock_guard lock(g_mutex);
    g_lines.clear();
}

} // namespace foundation
