/*
 * Checks a planned write of outside values against the per-value and total budgets before anything
 * is stored. It visits the keys StudentProfile lists, then the extra keys, and measures for each
 * the new value if one is given, else the stored one. The first new value that is too big or
 * cannot be measured stops the check. Otherwise the sum of all sizes decides.
 */
#include "Class/Core/Helpers/OutsideValues.h"

#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"

#include <optional>

namespace OutsideValues {

namespace {

constexpr std::string_view kOtherOutsideKeys[] = { StudentProfile::kPhoneNum, StudentProfile::kStudentHead,
                                                   "PushUserInfo" };

std::optional<size_t> bytesOf(const foundation::Json& value)
{
    // Null, whether a removal or a key never stored, costs nothing. Any other value costs its size
    // in the file, or nullopt when that cannot be measured.
    return value.is_null() ? std::optional<size_t>(0) : foundation::UserDefaults::fileBytesOf(value);
}

template<typename Visit> void forEachOutsideKey(Visit visit)
{
    for (const char* key : StudentProfile::keys())
        visit(std::string(key));
    for (const auto key : kOtherOutsideKeys)
        visit(std::string(key));
}

} // namespace

bool fit(const std::map<std::string, foundation::Json>& replacing, std::string_view what)
{
    auto& defaults = foundation::UserDefaults::standard();
    size_t total = 0;
    std::string refusedKey;
    forEachOutsideKey([&](const std::string& key) {
        // The lambda cannot break the loop, so once a key is refused, each later visit returns at
        // once.
        if (!refusedKey.empty())
            return;
        const auto it = replacing.find(key);
        const auto bytes = bytesOf(it != replacing.end() ? it->second : defaults.objectForKey(key));
        // A value already stored is counted even when it is past the limit
        // (an older version may have let it in); only a new one is refused.
        if (it != replacing.end() && (!bytes || *bytes > kMaxValueBytes)) {
            refusedKey = key;
            return;
        }
        // A stored value that cannot be measured is charged the full per-value budget, so it still
        // weighs on the total.
        total += bytes.value_or(kMaxValueBytes);
    });
    if (!refusedKey.empty()) {
        foundation::log(std::string(what) + ": the value for \"" + refusedKey + "\" passes the budget of one outside value; not stored");
        return false;
    }
    // For example, 17 values of 64 KiB sum to 1088 KiB, past the 1024 KiB total, so even a small
    // new value is refused.
    if (total > kMaxTotalBytes) {
        foundation::log(std::string(what) + ": outside values would pass their budget together; not stored");
        return false;
    }
    return true;
}

} // namespace OutsideValues
