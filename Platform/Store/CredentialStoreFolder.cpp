#include "Platform/Store/CredentialStoreFolder.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Uuid.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace store {
namespace {

namespace fs = std::filesystem;

struct KeptId {
    std::string id;
    fs::path folder;
};

constexpr std::size_t kIdSize = 36;

bool isId(const std::string& text)
{
    return text.size() == kIdSize
        && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) || c == '-'; });
}

// "<id>\n<folder>\n"; anything else reads as no id.
std::optional<KeptId> readKept(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    KeptId kept;
    std::string folder;
    if (!std::getline(in, kept.id) || !std::getline(in, folder) || !isId(kept.id) || folder.empty())
        return std::nullopt;
    kept.folder = folder;
    return kept;
}

bool keep(const KeptId& kept, const fs::path& file)
{
    return foundation::writeFileAtomically(file, kept.id + "\n" + kept.folder.string() + "\n");
}

fs::path here()
{
    std::error_code error;
    auto folder = fs::weakly_canonical(fs::absolute(foundation::Paths::dataDir(), error), error);
    return error ? foundation::Paths::dataDir() : folder;
}

// The folder the id was kept in still holds that id, and is another folder
// than this one: this one is a copy of it.
bool isCopy(const KeptId& kept, const fs::path& folder)
{
    std::error_code error;
    if (fs::equivalent(kept.folder, folder, error) || error)
        return false;
    const auto original = readKept(kept.folder / CredentialStoreFolder::fileName());
    return original && original->id == kept.id;
}

} // namespace

fs::path CredentialStoreFolder::path() { return foundation::Paths::dataDir() / fileName(); }

std::optional<std::string> CredentialStoreFolder::id(bool create)
{
    const auto file = path();
    const auto folder = here();
    if (auto kept = readKept(file)) {
        if (kept->folder == folder)
            return kept->id;
        if (!isCopy(*kept, folder)) {
            // Moved: the id goes with the folder. Kept or not, the path is
            // only what tells a later copy from its original.
            kept->folder = folder;
            if (!keep(*kept, file))
                foundation::log("credential store: the moved data folder's keyring id could not be updated");
            return kept->id;
        }
    }
    if (!create)
        return std::nullopt;
    const KeptId made { foundation::makeUuidString(), folder };
    if (!keep(made, file)) {
        foundation::log("credential store: the data folder's keyring id could not be kept");
        return std::nullopt;
    }
    return made.id;
}

} // namespace store
