/*
 * Implements the credential store over two backends: the desktop keyring through store::keyring,
 * with each entry tied to the data folder's id, or an encrypted file whose whole list of entries
 * is read, changed in memory and sealed back on every call. The file backend first loads its key,
 * which only set may create. It then opens the store file with AES-256-GCM and parses
 * length-prefixed service, account and secret fields into a map. Any change rewrites the file
 * whole through the atomic-write helper. Key bytes, plaintext buffers and secrets are cleansed
 * once used.
 */
#include "Platform/Store/CredentialStore.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Store/CredentialStoreFolder.h"
#include "Platform/Store/CredentialStoreKeyring.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace store {
namespace {

// Sizes for AES-256-GCM: a 32-byte key, a 12-byte nonce and a 16-byte tag.
constexpr std::size_t kKeySize = 32;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// Sealed files begin with these five bytes, which are also fed to GCM as authenticated data, so a
// file under another header fails to open. The layout is magic, nonce, ciphertext, tag: a 10-byte
// plaintext seals to 5 + 12 + 10 + 16 = 43 bytes.
constexpr char kMagic[] = "VMCS1";
constexpr std::size_t kMagicSize = sizeof kMagic - 1;

using Entries = std::map<std::pair<std::string, std::string>, std::string>;

// Cleanses the whole capacity, not only the size, so bytes beyond a shorter current value are
// overwritten too, then empties the string.
void wipe(std::string& s)
{
    OPENSSL_cleanse(s.data(), s.capacity());
    s.clear();
}

// Holder whose destructor wipes every secret in the map, so each public method's copy of the
// entries is cleansed on any return path; service and account names are left as they are.
struct WipedEntries {
    Entries entries;
    ~WipedEntries()
    {
        for (auto& [_, secret] : entries)
            wipe(secret);
    }
};


// Reads to the end in 4096-byte chunks, retrying reads interrupted by a signal. It returns none
// when the file cannot be opened or a read fails, and an empty string for an empty file. The stack
// buffer held file bytes, so it is cleansed before returning.
std::optional<std::string> readWhole(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string data;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            OPENSSL_cleanse(buffer, sizeof buffer);
            ::close(fd);
            if (n < 0)
                return std::nullopt;
            return data;
        }
        data.append(buffer, static_cast<std::size_t>(n));
    }
}

// Both files go through the one atomic-write helper: whole or not at all,
// owner-only (it makes its temporary file 0600), and what a killed write
// leaves beside them falls under the helper's one rule for leftovers.
bool writeOwnerOnly(const std::filesystem::path& path, const std::string& data)
{
    return foundation::writeFileAtomically(path, data);
}

// The key of the store file; made on first use.
std::optional<std::string> loadKey(bool create)
{
    const auto path = CredentialStore::keyPath();
    // An existing key is used only at exactly 32 bytes, and its mode is reset to owner-only on
    // each load; a key of any other size is discarded and, when create is set, replaced.
    if (auto key = readWhole(path)) {
        if (key->size() == kKeySize) {
            ::chmod(path.c_str(), 0600);
            return key;
        }
        wipe(*key);
        if (!create)
            return std::nullopt;
    } else if (!create) {
        return std::nullopt;
    }
    // If either the random bytes or the write fails, the result is none, with the new key wiped
    // from memory.
    std::string key(kKeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), static_cast<int>(key.size())) != 1
        || !writeOwnerOnly(path, key)) {
        wipe(key);
        return std::nullopt;
    }
    // Secrets sealed under an earlier key can no longer be read.
    std::error_code ec;
    std::filesystem::remove(CredentialStore::storePath(), ec);
    return key;
}

// Writes a 4-byte big-endian length, then the bytes: "ab" becomes 00 00 00 02 'a' 'b'.
void putField(std::string& out, const std::string& field)
{
    const auto n = static_cast<std::uint32_t>(field.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((n >> shift) & 0xff);
    out += field;
}

// Reverse of putField. It returns false when fewer than 4 length bytes remain or the length runs
// past the input, leaving in partly consumed. On success it moves in past the field.
bool takeField(std::string_view& in, std::string& field)
{
    if (in.size() < 4)
        return false;
    std::uint32_t n = 0;
    for (int i = 0; i < 4; ++i)
        n = (n << 8) | static_cast<unsigned char>(in[i]);
    in.remove_prefix(4);
    if (in.size() < n)
        return false;
    field.assign(in.substr(0, n));
    in.remove_prefix(n);
    return true;
}

// A fresh random nonce is drawn on every seal, so one key is not given the same nonce twice by
// this code. The cipher buffer has 16 spare bytes for Final's output and is then cut to the length
// actually written; any failed step returns none.
std::optional<std::string> seal(const std::string& key, const std::string& plain)
{
    std::string nonce(kNonceSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), static_cast<int>(nonce.size())) != 1)
        return std::nullopt;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return std::nullopt;
    std::string out = std::string(kMagic, kMagicSize) + nonce;
    std::string cipher(plain.size() + 16, '\0');
    std::string tag(kTagSize, '\0');
    int len = 0, total = 0;
    bool ok = EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
        && EVP_EncryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                              reinterpret_cast<const unsigned char*>(nonce.data())) == 1
        && EVP_EncryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(kMagic), kMagicSize) == 1
        && EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &len,
                             reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) == 1;
    total = len;
    ok = ok && EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(cipher.data()) + total, &len) == 1;
    total += len;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok)
        return std::nullopt;
    cipher.resize(static_cast<std::size_t>(total));
    return out + cipher + tag;
}

std::optional<std::string> open(const std::string& key, const std::string& sealed)
{
    // Anything shorter than magic, nonce and tag together (33 bytes), or with another header, is
    // refused before decrypting.
    if (sealed.size() < kMagicSize + kNonceSize + kTagSize || sealed.compare(0, kMagicSize, kMagic) != 0)
        return std::nullopt;
    const auto nonce = sealed.substr(kMagicSize, kNonceSize);
    const auto cipher = sealed.substr(kMagicSize + kNonceSize, sealed.size() - kMagicSize - kNonceSize - kTagSize);
    auto tag = sealed.substr(sealed.size() - kTagSize);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    if (!ctx)
        return std::nullopt;
    std::string plain(cipher.size() + 16, '\0');
    int len = 0, total = 0;
    bool ok = EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1
        && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1
        && EVP_DecryptInit_ex(ctx, nullptr, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                              reinterpret_cast<const unsigned char*>(nonce.data())) == 1
        && EVP_DecryptUpdate(ctx, nullptr, &len, reinterpret_cast<const unsigned char*>(kMagic), kMagicSize) == 1
        && EVP_DecryptUpdate(ctx, reinterpret_cast<unsigned char*>(plain.data()), &len,
                             reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size())) == 1;
    total = len;
    // The tag is set before Final, which fails when tag, header or ciphertext do not match the
    // key; the partly decrypted buffer is then wiped.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1
        && EVP_DecryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(plain.data()) + total, &len) == 1;
    total += len;
    EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        wipe(plain);
        return std::nullopt;
    }
    plain.resize(static_cast<std::size_t>(total));
    return plain;
}

// A missing, foreign or tampered file reads as empty.
Entries readEntries(const std::string& key)
{
    Entries entries;
    const auto sealed = readWhole(CredentialStore::storePath());
    if (!sealed)
        return entries;
    auto plain = open(key, *sealed);
    if (!plain) {
        foundation::log("credential store: unreadable store file ignored");
        return entries;
    }
    std::string_view in(*plain);
    // Records repeat service, account, secret until the input ends. A truncated record stops the
    // parse but keeps the records before it. A repeated service and account keeps the later
    // secret.
    while (!in.empty()) {
        std::string service, account, secret;
        if (!takeField(in, service) || !takeField(in, account) || !takeField(in, secret)) {
            wipe(secret);
            break;
        }
        entries[{ service, account }] = std::move(secret);
    }
    wipe(*plain);
    return entries;
}

// The last secret's removal too replaces the file (with a sealed empty
// list): every change is one replacement, whole or not at all.
bool writeEntries(const std::string& key, const Entries& entries)
{
    // Entries are serialized in map order, sorted by service and then by account.
    std::string plain;
    for (const auto& [id, secret] : entries) {
        putField(plain, id.first);
        putField(plain, id.second);
        putField(plain, secret);
    }
    const auto sealed = seal(key, plain);
    wipe(plain);
    return sealed && writeOwnerOnly(CredentialStore::storePath(), *sealed);
}

} // namespace

std::filesystem::path CredentialStore::storePath() { return foundation::Paths::dataDir() / storeFileName(); }
std::filesystem::path CredentialStore::keyPath() { return foundation::Paths::dataDir() / keyFileName(); }

CredentialStore& CredentialStore::shared()
{
    static CredentialStore store;
    return store;
}

// The EncryptedFile backend always uses the file; Automatic uses the keyring whenever available()
// found one on the session bus.
bool CredentialStore::useSecretService() const
{
    return m_backend == Backend::Automatic && keyring::available();
}

bool CredentialStore::set(const std::string& service, const std::string& account, const std::string& secret)
{
    if (useSecretService()) {
        // The folder id is made if missing, so the first set in a new folder gets one.
        const auto folder = CredentialStoreFolder::id(true);
        return folder && keyring::store(*folder, service, account, secret);
    }
    auto key = loadKey(true);
    if (!key)
        return false;
    // The old secret is wiped before the slot takes the new one; the key is wiped only after the
    // whole list has been written back.
    WipedEntries current { readEntries(*key) };
    auto& slot = current.entries[{ service, account }];
    wipe(slot);
    slot = secret;
    const bool ok = writeEntries(*key, current.entries);
    wipe(*key);
    return ok;
}

std::optional<std::string> CredentialStore::get(const std::string& service, const std::string& account) const
{
    if (useSecretService()) {
        // Made here too: an entry of an earlier version that this folder
        // looks up becomes its own.
        const auto folder = CredentialStoreFolder::id(true);
        return folder ? keyring::lookup(*folder, service, account) : std::nullopt;
    }
    // No key means the file cannot be read: get reports none and creates nothing.
    auto key = loadKey(false);
    if (!key)
        return std::nullopt;
    WipedEntries current { readEntries(*key) };
    wipe(*key);
    auto it = current.entries.find({ service, account });
    if (it == current.entries.end())
        return std::nullopt;
    // Returns a copy, because the map's own secret is wiped when current goes out of scope.
    return it->second;
}

bool CredentialStore::remove(const std::string& service, const std::string& account)
{
    if (useSecretService()) {
        // Without a folder id the keyring holds nothing for this folder, which counts as removed.
        const auto folder = CredentialStoreFolder::id(false);
        return !folder || keyring::clear(*folder, service, account);
    }
    auto key = loadKey(false);
    // No key, or no matching entry, leaves the file untouched and reports success; only an actual
    // removal rewrites it.
    if (!key)
        return true;
    WipedEntries current { readEntries(*key) };
    bool ok = true;
    if (auto it = current.entries.find({ service, account }); it != current.entries.end()) {
        wipe(it->second);
        current.entries.erase(it);
        ok = writeEntries(*key, current.entries);
    }
    wipe(*key);
    return ok;
}

std::vector<std::string> CredentialStore::accounts(const std::string& service) const
{
    if (useSecretService()) {
        const auto folder = CredentialStoreFolder::id(false);
        return folder ? keyring::accounts(*folder, service) : std::vector<std::string> {};
    }
    std::vector<std::string> found;
    auto key = loadKey(false);
    if (!key)
        return found;
    WipedEntries current { readEntries(*key) };
    wipe(*key);
    // On this backend the accounts come out sorted, following the map's order.
    for (const auto& [id, _] : current.entries)
        if (id.first == service)
            found.push_back(id.second);
    return found;
}

} // namespace store
