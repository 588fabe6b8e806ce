#pragma once
// The platform log: free-text lines, no levels. Never pass a key, password,
// code, token or signature here.

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

void log(std::string_view line);

// While a capture lives, lines are also kept for inspection (tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const;
    bool contains(std::string_view fragment) const;
    void clear();
};

// Silences the standard-error echo (the headless driver keeps stderr for its own messages).
void setLogEcho(bool echo);

} // namespace foundation
