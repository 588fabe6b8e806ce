#include "Class/Market/MarketPaging.h"

long long MarketPaging::beginRequest(bool loadMore)
{
    m_loadingMore = loadMore;
    m_asked = m_minId;
    if (loadMore)
        m_asked = m_items.empty() ? 0 : MarketItem::itemId(m_items.back());
    return m_asked;
}

void MarketPaging::showPage(const foundation::Json& page)
{
    if (m_loadingMore && page.empty())
        return;
    m_items = foundation::isList(page) ? page : foundation::Json::array();
    m_minId = m_asked;
}
