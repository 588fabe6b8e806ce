/*
 * Builds the list of files replaced whole, from paths the platform, the credential store, the
 * image loader, the dialer and the app give. AppSettings::start hands the platform this function
 * rather than its result, so the paths are looked up when it is called. Most entries name one
 * file; the image cache is added through md5NamedIn over its directory instead of a single path.
 */
#include "Class/Core/Shell/AppFiles.h"

#include "Class/Core/SideMenu/AvatarPicture.h"
#include "Class/Core/Statistics/DeviceRecord.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/Store/CredentialStore.h"
#include "Platform/Store/CredentialStoreFolder.h"
#include "WiFiDialerLibrary/RadiusDialConf.h"

namespace AppFiles {

std::vector<foundation::ReplacedFile> replacedWhole()
{
    using foundation::ReplacedFile;
    return {
        ReplacedFile::at(foundation::UserDefaults::standardFile()),
        ReplacedFile::at(store::CredentialStore::storePath()),
        ReplacedFile::at(store::CredentialStore::keyPath()),
        ReplacedFile::at(store::CredentialStoreFolder::path()),
        ReplacedFile::md5NamedIn(media::ImageLoader::diskCacheDirectory()),
        ReplacedFile::at(DeviceRecord::deviceIdFile()),
        ReplacedFile::at(foundation::Paths::documentPath(kColumnArchive)),
        ReplacedFile::at(AvatarPicture::path()),
        ReplacedFile::at(foundation::Paths::documentPath(dialer::RadiusDialConf::kFileName)),
    };
}

} // namespace AppFiles
