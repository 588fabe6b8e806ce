/*
 * Reads the publish config plist into three lookup tables in one pass, and answers every lookup
 * from them.
 */
#include "Class/Market/MarketPublishConfig.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Value.h"

MarketPublishConfig MarketPublishConfig::read()
{
    MarketPublishConfig config;
    const auto plist = foundation::PropertyList::read(foundation::Paths::resourcePath(kFileName));
    const auto root = plist ? foundation::plistToJson(*plist) : foundation::Json();
    // A missing or unreadable file becomes a null Json, so it takes this branch as well, and all
    // three tables stay empty.
    if (!foundation::isList(root)) {
        foundation::log(std::string(kFileName) + " is missing or not a list: the market's texts stay empty");
        return config;
    }
    // Elements past the third are ignored, and a shorter array leaves the later tables empty.
    for (size_t table = 0; table < kTableCount && table < root.size(); ++table) {
        if (!foundation::isObject(root[table]))
            continue;
        for (const auto& [key, value] : root[table].items())
            config.m_tables[table].emplace(key, foundation::textOf(value));
    }
    return config;
}

std::string MarketPublishConfig::lookUp(Table table, const std::string& key) const
{
    const auto& texts = m_tables[table];
    const auto found = texts.find(key);
    // An unknown key reads as empty text, not as an error.
    return found == texts.end() ? std::string() : found->second;
}
