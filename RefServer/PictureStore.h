#pragma once
// Pictures received by the upload path. Only PNG, JPEG and GIF files are
// kept, told by their bytes (RefServer/PictureType.h), and each is served
// with the type its bytes show. The server names them itself: the client's
// file name never becomes part of a path. It keeps the newest
// pictures up to kMaxBytes, on disk (in memory when it has no folder); older
// ones are forgotten.
// Pictures of earlier runs count too (they are served from disk), so the
// folder stays within the limit across restarts.
// Files are the owner's only (0600 in a 0700 folder).

#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace refserver {

struct StoredPicture {
    std::string contentType;
    std::string bytes;
};

class PictureStore {
public:
    static constexpr size_t kMaxBytes = 64 * 1024 * 1024;

    // dir empty: keep the pictures in memory only.
    void setDirectory(std::filesystem::path dir);

    // Returns the stored name ("pic1_20151213094640.png"), or nullopt for
    // bytes that are no picture (nothing is stored then).
    std::optional<std::string> store(const std::string& bytes, double now);
    std::optional<StoredPicture> find(const std::string& name) const;

private:
    void dropOldest();

    mutable std::mutex m_mutex;
    std::filesystem::path m_dir;
    std::map<std::string, StoredPicture> m_pictures;
    std::deque<std::pair<std::string, size_t>> m_order; // names and sizes, oldest first
    size_t m_bytes { 0 };
    int m_sequence { 0 };
};

} // namespace refserver
