/*
 * Generates a random UUID; the buffer holds its 36 characters and the terminator.
 */
#include "Platform/Foundation/Uuid.h"

#include <uuid/uuid.h>

namespace foundation {

std::string makeUuidString()
{
    uuid_t id;
    uuid_generate_random(id);
    char text[37];
    uuid_unparse_upper(id, text);
    return text;
}

} // namespace foundation
