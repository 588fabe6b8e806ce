#pragma once
// The reference server's short HTML pages: a title and one paragraph, every
// text escaped, since names and mobiles in them come from requests and rows.

#include "RefServer/ActionRegistry.h"

#include <string>

namespace refserver {

// The text with <, >, & and " written as entities.
std::string escapeHtml(const std::string& text);

// A page whose title is also its heading, with the text as its one paragraph.
ActionReply htmlPage(const std::string& title, const std::string& text, int status = 200);

} // namespace refserver
