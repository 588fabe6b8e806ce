#include "Platform/Foundation/UserDefaults.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"

#include <cctype>
#include <exception>

namespace foundation {
namespace fs = std::filesystem;

namespace {

// NSString's boolValue.
bool boolValueOfText(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && std::string_view("YyTt").find(text[i]) != std::string_view::npos)
        return true;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    while (i < text.size() && text[i] == '0')
        ++i;
    return i < text.size() && text[i] >= '1' && text[i] <= '9';
}

bool isScalar(const Json& value)
{
    return value.is_string() || value.is_number() || value.is_boolean();
}

// Gives key the value it had before a change that was not stored.
void putBack(Json& values, const std::string& key, std::optional<Json> previous)
{
    if (previous)
        values[key] = std::move(*previous);
    else
        values.erase(key);
}

} // namespace

fs::path UserDefaults::standardFile() { return Paths::preferencesDir() / (Paths::appName() + ".plist"); }

std::optional<size_t> UserDefaults::fileBytesOf(const Json& value)
{
    if (jsonDepth(value) > PropertyList::kMaxDepth
        || value.dump(-1, ' ', false, Json::error_handler_t::replace).size() > kMaxValueBytes)
        return std::nullopt;
    const auto stored = plistFromJson(value);
    if (!stored || !PropertyList::hasOnlyWritableTexts(*stored))
        return std::nullopt;
    const auto bytes = PropertyList::serialize(*stored, PlistFormat::Xml);
    if (bytes.empty())
        return std::nullopt;
    return bytes.size();
}

UserDefaults::UserDefaults(fs::path file)
    : m_file(std::move(file))
{
    load();
}

UserDefaults& UserDefaults::standard()
{
    static UserDefaults instance(standardFile());
    const fs::path current = standardFile();
    {
        std::lock_guard lock(instance.m_mutex);
        if (instance.m_file != current)
            instance.rebind(current);
    }
    return instance;
}

void UserDefaults::resetStandard()
{
    UserDefaults& instance = standard();
    std::lock_guard lock(instance.m_mutex);
    instance.rebind(standardFile());
}

void UserDefaults::rebind(fs::path file)
{
    m_file = std::move(file);
    load();
}

void UserDefaults::load()
{
    m_values = Json::object();
    // Only this process writes the file (the app holds its data folder), so
    // a temporary file beside it is what a killed write left.
    removeLeftoverTemporaryFiles(m_file);
    std::error_code ec;
    if (!fs::exists(m_file, ec))
        return;
    const auto size = fs::file_size(m_file, ec);
    const auto root = !ec && size <= kMaxFileBytes ? PropertyList::read(m_file) : std::nullopt;
    if (!root || !root->dict()) {
        log("UserDefaults: " + m_file.filename().string() + " is unreadable; starting empty");
        return;
    }
    m_values = plistToJson(*root);
    // Data and dates have no JSON form; they come back as null, which means missing here.
    for (auto it = m_values.begin(); it != m_values.end();)
        it = it->is_null() ? m_values.erase(it) : std::next(it);
}

std::optional<std::string> UserDefaults::encode() const
{
    const auto root = plistFromJson(m_values);
    if (!root)
        return std::nullopt;
    auto bytes = PropertyList::serialize(*root, PlistFormat::Xml);
    if (bytes.empty() || bytes.size() > kMaxFileBytes)
        return std::nullopt;
    return bytes;
}

bool UserDefaults::save(FileSync sync)
{
    return write(encode(), sync);
}

bool UserDefaults::write(const std::optional<std::string>& bytes, FileSync sync)
{
    std::error_code ec;
    fs::create_directories(m_file.parent_path(), ec);
    if (!bytes || !writeFileAtomically(m_file, *bytes, sync)) {
        log("UserDefaults: cannot write " + m_file.filename().string());
        return false;
    }
    return true;
}

Json UserDefaults::objectForKey(const std::string& key) const
{
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    return it == m_values.end() ? Json() : *it;
}

bool UserDefaults::setObject(const Json& value, const std::string& key)
{
    std::lock_guard lock(m_mutex);
    if (value.is_null())
        return removeObjectForKey(key);
    // Checked before any copy: converting a value recurses once per level.
    // The value sits one level below the file's top dictionary, which is
    // exactly what jsonDepth counts.
    if (jsonDepth(value) > PropertyList::kMaxDepth
        || value.dump(-1, ' ', false, Json::error_handler_t::replace).size() > kMaxValueBytes) {
        log("UserDefaults: the value for \"" + key + "\" is too deep or too large; not stored");
        return false;
    }
    // Store what the file will hold, so reads before and after a restart agree.
    auto stored = plistFromJson(value);
    if (!stored)
        return removeObjectForKey(key);
    // A text the file would shorten (at a NUL) or not read back is refused
    // whole, so the next launch never sees a different value than this one.
    if (!PropertyList::hasOnlyWritableTexts(*stored)) {
        log("UserDefaults: the value for \"" + key + "\" holds a text the file cannot keep as it is; not stored");
        return false;
    }
    std::optional<Json> previous;
    if (auto it = m_values.find(key); it != m_values.end())
        previous = std::move(*it);
    m_values[key] = value.is_structured() ? plistToJson(*stored) : value;
    auto bytes = encode();
    if (!bytes) {
        // The whole file would pass its limit (or the key itself cannot be
        // written): keep what was there.
        putBack(m_values, key, std::move(previous));
        log("UserDefaults: the file cannot be written with \"" + key + "\" (too large); not stored");
        return false;
    }
    return keyChanged(key, std::move(previous), std::move(bytes));
}

bool UserDefaults::removeObjectForKey(const std::string& key)
{
    std::lock_guard lock(m_mutex);
    auto it = m_values.find(key);
    if (it == m_values.end())
        return true;
    std::optional<Json> previous = std::move(*it);
    m_values.erase(it);
    return keyChanged(key, std::move(previous), encode());
}

bool UserDefaults::keyChanged(const std::string& key, std::optional<Json> previous, std::optional<std::string> bytes)
{
    if (m_batchDepth > 0)
        return true;
    if (write(bytes, FileSync::Unflushed))
        return true;
    putBack(m_values, key, std::move(previous));
    return false;
}

UserDefaults::Batch::Batch(UserDefaults& defaults)
    : m_defaults(defaults)
    , m_lock(defaults.m_mutex)
    , m_innerStart(defaults.beginBatch())
    , m_exceptionsAtStart(std::uncaught_exceptions())
{
}

UserDefaults::Batch::~Batch()
{
    if (!m_open)
        return;
    if (std::uncaught_exceptions() > m_exceptionsAtStart) {
        m_open = false;
        m_defaults.dropBatch(std::move(m_innerStart));
        m_lock.unlock();
        return;
    }
    commit();
}

bool UserDefaults::Batch::commit()
{
    if (!m_open)
        return false;
    m_open = false;
    const bool stored = m_defaults.endBatch();
    m_lock.unlock();
    return stored;
}

std::optional<Json> UserDefaults::beginBatch()
{
    if (m_batchDepth++ > 0)
        return m_values;
    m_beforeBatch = m_values;
    m_batchFlushed = false;
    return std::nullopt;
}

void UserDefaults::dropBatch(std::optional<Json> innerStart)
{
    if (--m_batchDepth > 0) {
        m_values = std::move(*innerStart);
        return;
    }
    // Nothing of the group has reached the file: the file waits for the outermost batch.
    m_values = std::move(m_beforeBatch);
    m_beforeBatch = Json();
    log("UserDefaults: a group of changes was left by an exception; none of them is kept");
}

bool UserDefaults::endBatch()
{
    if (--m_batchDepth > 0)
        return true;
    // synchronize() inside the group asks for the write even when nothing changed.
    const bool stored = (m_values == m_beforeBatch && !m_batchFlushed)
        || save(m_batchFlushed ? FileSync::Flushed : FileSync::Unflushed);
    if (!stored) {
        // The file keeps the values from before the group, and so does memory.
        m_values = std::move(m_beforeBatch);
        log("UserDefaults: a group of changes could not be written; none of them is kept");
    }
    m_beforeBatch = Json();
    return stored;
}

std::optional<std::string> UserDefaults::stringForKeyIfPresent(const std::string& key) const
{
    const Json value = objectForKey(key);
    if (!isScalar(value))
        return std::nullopt;
    return textOf(value);
}

std::string UserDefaults::stringForKey(const std::string& key) const
{
    return stringForKeyIfPresent(key).value_or(std::string());
}

long long UserDefaults::integerForKey(const std::string& key) const
{
    return int64Of(objectForKey(key));
}

bool UserDefaults::boolForKey(const std::string& key) const
{
    const Json value = objectForKey(key);
    if (value.is_string())
        return boolValueOfText(value.get_ref<const std::string&>());
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return doubleOf(value) != 0.0;
    return false;
}

double UserDefaults::doubleForKey(const std::string& key) const
{
    return doubleOf(objectForKey(key));
}

bool UserDefaults::setInteger(long long value, const std::string& key) { return setObject(Json(value), key); }
bool UserDefaults::setBool(bool value, const std::string& key) { return setObject(Json(value), key); }
bool UserDefaults::setDouble(double value, const std::string& key) { return setObject(Json(value), key); }

bool UserDefaults::synchronize()
{
    std::lock_guard lock(m_mutex);
    if (m_batchDepth > 0) {
        m_batchFlushed = true;
        return true;
    }
    return save(FileSync::Flushed);
}

Json UserDefaults::dictionaryRepresentation() const
{
    std::lock_guard lock(m_mutex);
    return m_values;
}

} // namespace foundation
