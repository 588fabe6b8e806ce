/*
 * beginRequest remembers the kind of request and the key it sent, and showPage takes that key as
 * minId only when it accepts the page.
 */
#include "Class/Market/MarketPaging.h"

long long MarketPaging::beginRequest(bool loadMore)
{
    m_loadingMore = loadMore;
    m_asked = m_minId;
    if (loadMore)
        m_asked = m_items.empty() ? 0 : m_items.back()->id;
    return m_asked;
}

void MarketPaging::showPage(std::vector<MarketItemPtr> page)
{
    if (m_loadingMore && page.empty())
        return;
    m_items = std::move(page);
    m_minId = m_asked;
}
