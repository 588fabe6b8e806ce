#include "RefServer/PictureStore.h"

#include "Platform/Foundation/AtomicFile.h"

#include <ctime>
#include <fstream>
#include <iterator>

namespace refserver {
namespace {

std::string extensionFor(const std::string& contentType)
{
    if (contentType == "image/png")
        return ".png";
    if (contentType == "image/jpeg" || contentType == "image/jpg")
        return ".jpg";
    if (contentType == "image/gif")
        return ".gif";
    return ".bin";
}

std::string contentTypeFor(const std::string& name)
{
    if (name.ends_with(".png"))
        return "image/png";
    if (name.ends_with(".jpg"))
        return "image/jpeg";
    if (name.ends_with(".gif"))
        return "image/gif";
    return "application/octet-stream";
}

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
    if (!m_dir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_dir, ec);
        std::filesystem::permissions(m_dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
    }
}

std::string PictureStore::store(const std::string& contentType, const std::string& bytes, double now)
{
    std::lock_guard lock(m_mutex);
    const auto name = "pic" + std::to_string(++m_sequence) + "_" + utcStamp(now) + extensionFor(contentType);
    m_pictures[name] = { contentType, bytes };
    m_order.push_back(name);
    m_bytes += bytes.size();
    if (!m_dir.empty())
        foundation::writeFileAtomically(m_dir / name, bytes, foundation::FileSync::Unflushed);
    while (m_order.size() > 1 && m_bytes > kMaxBytes) {
        const auto& oldest = m_order.front();
        m_bytes -= m_pictures[oldest].bytes.size();
        m_pictures.erase(oldest);
        if (!m_dir.empty()) {
            std::error_code ec;
            std::filesystem::remove(m_dir / oldest, ec);
        }
        m_order.pop_front();
    }
    return name;
}

std::optional<StoredPicture> PictureStore::find(const std::string& name) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_pictures.find(name);
    if (it != m_pictures.end())
        return it->second;
    // A picture of an earlier run: only names this store could have made.
    if (m_dir.empty() || !isStoredName(name))
        return std::nullopt;
    std::ifstream in(m_dir / name, std::ios::binary);
    if (!in)
        return std::nullopt;
    StoredPicture picture;
    picture.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    picture.contentType = contentTypeFor(name);
    return picture;
}

} // namespace refserver
