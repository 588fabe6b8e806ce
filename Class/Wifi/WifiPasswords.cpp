/*
 * Clears unnamed passwords from both owners in turn: the dialer's record first, then the
 * remembered login.
 */
#include "Class/Wifi/WifiPasswords.h"

#include "Class/Wifi/RememberedWifiLogin.h"
#include "WiFiDialerLibrary/RadiusDialConf.h"

namespace WifiPasswords {

void removeUnnamed()
{
    dialer::RadiusDialConf::removeUnnamedPasswords();
    RememberedWifiLogin::removeUnnamedPasswords();
}

} // namespace WifiPasswords
