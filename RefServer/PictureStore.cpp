/*
 * Keeps uploaded pictures within kMaxBytes, in a folder or, without one, in memory. setDirectory
 * resets the store and lists the folder's earlier pictures. store names and saves a new picture.
 * Both end in dropOldest, which forgets entries from the front of m_order until the total fits.
 * find tries memory, then disk. One mutex guards all the state.
 */
#include "RefServer/PictureStore.h"

#include "RefServer/PictureType.h"

#include "Platform/Foundation/AtomicFile.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <tuple>
#include <vector>
#include <fstream>
#include <iterator>

namespace refserver {
namespace {

// Accepts only names in the store's own form: lowercase letters, digits, '_' and '.', with no '/'
// and no "..". A name taken from a request therefore stays inside the folder.
bool isStoredName(const std::string& name)
{
    if (!name.starts_with("pic") || name.size() > 64)
        return false;
    for (const char c : name) {
        const bool safe = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_' || c == '.';
        if (!safe)
            return false;
    }
    return name.find("..") == std::string::npos;
}

// Turns seconds since the epoch into UTC digits, dropping the fraction, so 1450000000.7 gives
// "20151213094640".
std::string utcStamp(double now)
{
    const std::time_t t = static_cast<std::time_t>(now);
    std::tm tm {};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &tm);
    return text;
}

} // namespace

void PictureStore::setDirectory(std::filesystem::path dir)
{
    std::lock_guard lock(m_mutex);
    m_dir = std::move(dir);
    m_pictures.clear();
    m_order.clear();
    m_bytes = 0;
    m_sequence = 0;
    if (m_dir.empty())
        return;
    std::error_code ec;
    std::filesystem::create_directories(m_dir, ec);
    std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    // The pictures of earlier runs, oldest first, and the numbers they used.
    std::vector<std::tuple<std::filesystem::file_time_type, int, std::string, size_t>> earlier;
    // With ec set, an unreadable folder ends the loop at once and leaves the store empty rather
    // than throwing.
    for (const auto& entry : std::filesystem::directory_iterator(m_dir, ec)) {
        const auto name = entry.path().filename().string();
        std::error_code fileError;
        if (!isStoredName(name) || !entry.is_regular_file(fileError))
            continue;
        // Reads the number after "pic", so "pic12_..." gives 12; a name with no digits there gives
        // 0.
        const int number = std::atoi(name.c_str() + 3);
        earlier.emplace_back(entry.last_write_time(fileError), number, name, entry.file_size(fileError));
    }
    // Tuples sort by write time first, then by number, so the oldest comes first. m_sequence takes
    // the highest number, so new names do not repeat earlier ones.
    std::sort(earlier.begin(), earlier.end());
    for (const auto& [time, number, name, size] : earlier) {
        m_order.emplace_back(name, size);
        m_bytes += size;
        m_sequence = std::max(m_sequence, number);
    }
    dropOldest();
}

void PictureStore::dropOldest()
{
    // At least one picture stays, even when it alone is over kMaxBytes.
    while (m_order.size() > 1 && m_bytes > kMaxBytes) {
        const auto& [oldest, size] = m_order.front();
        m_bytes -= size;
        // A picture kept on disk has no entry in m_pictures, so this erase may do nothing.
        m_pictures.erase(oldest);
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove(m_dir / oldest, ec);
        }
        m_order.pop_front();
    }
}

std::optional<std::string> PictureStore::store(const std::string& bytes, double now)
{
    const auto type = pictureTypeOf(bytes);
    if (!type)
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    const auto name = "pic" + std::to_string(++m_sequence) + "_" + utcStamp(now) + type->extension;
    // With a folder, the file is the only copy: the pictures stay out of
    // the memory the listeners bound.
    if (m_dir.empty() || !foundation::writeFileAtomically(m_dir / name, bytes, foundation::FileSync::Unflushed))
        m_pictures[name] = { type->contentType, bytes };
    m_order.emplace_back(name, bytes.size());
    m_bytes += bytes.size();
    dropOldest();
    return name;
}

std::optional<StoredPicture> PictureStore::find(const std::string& name) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_pictures.find(name);
    if (it != m_pictures.end())
        return it->second;
    // On disk (of this run or an earlier one): only names this store could have made.
    if (m_dir.empty() || !isStoredName(name))
        return std::nullopt;
    std::ifstream in(m_dir / name, std::ios::binary);
    if (!in)
        return std::nullopt;
    StoredPicture picture;
    picture.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An earlier run kept whatever was uploaded: serve only what is a picture.
    const auto type = pictureTypeOf(picture.bytes);
    if (!type)
        return std::nullopt;
    picture.contentType = type->contentType;
    return picture;
}

} // namespace refserver
