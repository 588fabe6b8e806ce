/*
 * Reads the word list from the user defaults and writes it back; record and clear both go through
 * store, which synchronizes after each write.
 */
#include "Class/Market/MarketSearchHistory.h"

#include "Platform/Foundation/UserDefaults.h"

#include <algorithm>

// A stored value that is not an array, or any single entry that is not a string, gives an empty
// history.
std::vector<std::string> MarketSearchHistory::words()
{
    const auto stored = foundation::UserDefaults::standard().objectForKey(kKey);
    if (!stored.is_array())
        return {};
    std::vector<std::string> words;
    for (const auto& word : stored) {
        if (!word.is_string())
            return {};
        words.push_back(word.get<std::string>());
    }
    return words;
}

void MarketSearchHistory::record(const std::string& word)
{
    auto history = words();
    // Rotating moves the found word to the front and keeps the others in order: recording "c" in
    // [a, b, c] gives [c, a, b].
    if (const auto found = std::ranges::find(history, word); found != history.end()) {
        std::rotate(history.begin(), found, found + 1);
    } else {
        // A full list is cut to four before the new word goes in front, so it holds five again.
        if (history.size() >= kMaxWords)
            history.resize(kMaxWords - 1);
        history.insert(history.begin(), word);
    }
    store(history);
}

void MarketSearchHistory::clear()
{
    store({});
}

void MarketSearchHistory::store(const std::vector<std::string>& words)
{
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(foundation::Json(words), kKey);
    defaults.synchronize();
}
