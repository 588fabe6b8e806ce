/*
 * Keeps an atomic sum of held bytes: take adds by compare-and-swap only while the sum stays within
 * the limit, and give subtracts.
 */
#include "RefServer/HeldRequestBytes.h"

namespace refserver {

bool HeldRequestBytes::take(std::size_t bytes)
{
    std::size_t held = m_held.load();
    do {
        // Comparing against limit - bytes keeps the sum from overflowing.
        if (bytes > m_limit || held > m_limit - bytes)
            return false;
    } while (!m_held.compare_exchange_weak(held, held + bytes));
    return true;
}

void HeldRequestBytes::give(std::size_t bytes)
{
    m_held.fetch_sub(bytes);
}

} // namespace refserver
