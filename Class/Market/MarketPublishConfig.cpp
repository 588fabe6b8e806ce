#include "Class/Market/MarketPublishConfig.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"

MarketPublishConfig MarketPublishConfig::read()
{
    MarketPublishConfig config;
    const auto plist = foundation::PropertyList::read(foundation::Paths::resourcePath(kFileName));
    auto root = plist ? foundation::plistToJson(*plist) : foundation::Json();
    if (foundation::isList(root))
        config.m_elements = std::move(root);
    else
        foundation::log(std::string(kFileName) + " is missing or not a list: the market's texts stay empty");
    return config;
}

std::string MarketPublishConfig::lookUp(size_t element, const std::string& key) const
{
    if (element >= m_elements.size())
        return {};
    return foundation::textOf(m_elements[element], key);
}
