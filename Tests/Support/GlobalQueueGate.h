#pragma once
// Holds the run loop's global queue (one worker, first in first out) until
// opened: work queued after the gate waits behind it, so a test can look at
// a screen while its background work is known not to have run.

#include "Platform/Foundation/RunLoop.h"

#include <future>

namespace testsupport {

class GlobalQueueGate {
public:
    explicit GlobalQueueGate(foundation::RunLoop& loop = foundation::RunLoop::main())
    {
        loop.dispatchGlobal([opened = m_opened.get_future().share()] { opened.wait(); });
    }
    ~GlobalQueueGate() { open(); }
    GlobalQueueGate(const GlobalQueueGate&) = delete;
    GlobalQueueGate& operator=(const GlobalQueueGate&) = delete;

    void open()
    {
        if (!m_isOpen) {
            m_isOpen = true;
            m_opened.set_value();
        }
    }

private:
    std::promise<void> m_opened;
    bool m_isOpen { false };
};

} // namespace testsupport
