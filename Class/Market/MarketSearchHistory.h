#pragma once
// The market search's history in the user defaults under "HistorySearchKey":
// at most five words, newest first, no word twice. It is read afresh at each
// change and written back and synchronised at once. A stored value that is
// not a list of texts reads as an empty history.

#include <string>
#include <vector>

class MarketSearchHistory {
public:
    static constexpr const char* kKey = "HistorySearchKey";
    static constexpr size_t kMaxWords = 5;

    static std::vector<std::string> words();
    // A repeated word moves to the front; a new one goes in front, dropping the oldest beyond five.
    static void record(const std::string& word);
    static void clear();

private:
    static void store(const std::vector<std::string>& words);
};
