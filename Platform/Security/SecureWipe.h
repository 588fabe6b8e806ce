#pragma once
// Overwrites memory that held key material or clear text so it does not
// linger after use. The compiler may not drop these writes.

#include <cstddef>
#include <string>

namespace security {

void secureWipe(void* p, std::size_t n);

// Wipes the whole buffer (capacity included), then empties the string.
void secureWipe(std::string& text);

} // namespace security
