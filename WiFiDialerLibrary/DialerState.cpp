/*
 * Holds the process-wide DialerState in a function-local static created on first use. Resetting
 * wipes the clear block before the record is replaced, since the assignment would otherwise drop
 * that text unwiped.
 */
#include "WiFiDialerLibrary/DialerState.h"

#include "Platform/Security/SecureWipe.h"

namespace dialer {

DialerState& DialerState::shared()
{
    static DialerState state;
    return state;
}

void DialerState::resetShared()
{
    auto& state = shared();
    state.wipePaddedBlock();
    state = DialerState();
}

void DialerState::wipePaddedBlock()
{
    security::secureWipe(paddedBlock);
}

} // namespace dialer
