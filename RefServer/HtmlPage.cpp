/*
 * Builds short HTML reply pages whose title and text both pass through escapeHtml, so request data
 * cannot add markup.
 */
#include "RefServer/HtmlPage.h"

namespace refserver {

std::string escapeHtml(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

ActionReply htmlPage(const std::string& title, const std::string& text, int status)
{
    ActionReply reply;
    reply.status = status;
    reply.contentType = "text/html; charset=utf-8";
    // The title appears twice, as the title and as the heading, escaped both times.
    reply.body = "<html><head><title>" + escapeHtml(title) + "</title></head><body><h1>" + escapeHtml(title)
        + "</h1><p>" + escapeHtml(text) + "</p></body></html>";
    return reply;
}

} // namespace refserver
