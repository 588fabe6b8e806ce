#pragma once
// How the app ends itself. The process is not ended from inside: the face
// that runs the app (the desktop window, the script driver) sees the request
// at its next turn and returns its status, and tests read it here.

#include <optional>

namespace ui {

class AppExit {
public:
    static void request(int status);
    // The status asked for, if the app asked to end.
    static std::optional<int> requested();
    static void reset();
};

} // namespace ui
