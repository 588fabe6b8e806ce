#pragma once
// The WiFi passwords in the credential store: the last dial's and the
// remembered login's. Each makes a pair with a record in another file, and a
// kill between the writes of a pair can leave a password that nothing names
// any more; a start removes those.

namespace WifiPasswords {

// Keeps only the passwords that the last dial's record and the remembered
// login name. At start, before anything reads them.
void removeUnnamed();

} // namespace WifiPasswords
