#pragma once
// The paged list of the category list and the own-items list: the items of
// the page shown and the paging key minId. Each page replaces the list. A
// load-more asks with the id of the last item shown (0 for an empty list);
// a load-more answered with an empty page keeps the items shown and the key,
// so the student can pull again instead of starting over.

#include "Class/Market/MarketItem.h"

#include <vector>

class MarketPaging {
public:
    const std::vector<MarketItemPtr>& dataArray() const { return m_items; }
    long long minId() const { return m_minId; }

    // The key to send: the current one for a first load, the last shown id for a load-more.
    long long beginRequest(bool loadMore);
    // A reply list arrived for the request begun last.
    void showPage(std::vector<MarketItemPtr> page);
    // A request completed without a reply: nothing to show.
    void clear() { m_items.clear(); }

private:
    std::vector<MarketItemPtr> m_items;
    long long m_minId { MarketItem::kNewestPage };
    long long m_asked { MarketItem::kNewestPage };
    bool m_loadingMore { false };
};
