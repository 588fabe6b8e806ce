/*
 * Talks to the Secret Service through libsecret with one schema whose attributes are service,
 * account and folder. store, lookup, clear and accounts all match on the folder id as well, so
 * entries of other data folders are not returned. When a lookup finds nothing, takeOver searches
 * the same service and account without a folder. It claims the first entry that has no folder
 * attribute by adding the current folder to it. available connects once per process and caches the
 * answer.
 */
#include "Platform/Store/CredentialStoreKeyring.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <mutex>

namespace store::keyring {
namespace {

constexpr const char* kFolder = "folder";

// The keyring schema is named after the app that keeps the secrets; its name
// is taken once, at the first use, after the app has given it. Earlier
// versions wrote the same schema without the folder.
const std::string& schemaName()
{
    // Built on the first call and kept for the process, so appName() must already be set by then;
    // a later change of name is not seen.
    static const std::string name = "org." + foundation::Paths::appName() + ".Credential";
    return name;
}

const SecretSchema* schema()
{
    // The attribute list ends at the null-named entry; the trailing zeros fill the schema's
    // reserved fields.
    static const SecretSchema s = {
        schemaName().c_str(),
        SECRET_SCHEMA_NONE,
        {
            { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { kFolder, SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &s;
}

// Frees any error it is given, so callers test it once and never free it themselves.
bool succeeded(GError* error)
{
    if (!error)
        return true;
    g_error_free(error);
    return false;
}

// An entry of an earlier version under service and account, now the
// folder's: its attributes are rewritten in place, so the keyring never holds
// it twice nor loses it between two steps. Its secret, or none.
std::optional<std::string> takeOver(const std::string& folder, const std::string& service,
                                    const std::string& account)
{
    GError* error = nullptr;
    SecretService* secrets = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!succeeded(error) || !secrets)
        return std::nullopt;
    GHashTable* wanted = secret_attributes_build(schema(), "service", service.c_str(), "account", account.c_str(),
                                                 nullptr);
    // Other folders' entries of the same names match too; only the secret
    // of the one taken over is loaded.
    const auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK);
    GList* items = secret_service_search_sync(secrets, schema(), wanted, flags, nullptr, &error);
    g_hash_table_unref(wanted);
    const bool searched = succeeded(error);
    std::optional<std::string> secret;
    // Stops at the first entry successfully taken over; entries that carry a folder, or whose
    // secret cannot be loaded, are skipped.
    for (GList* each = searched ? items : nullptr; each && !secret; each = each->next) {
        auto* item = SECRET_ITEM(each->data);
        GHashTable* attributes = secret_item_get_attributes(item);
        const bool ownerless = attributes && !g_hash_table_contains(attributes, kFolder);
        if (attributes)
            g_hash_table_unref(attributes);
        if (!ownerless)
            continue;
        const gboolean loaded = secret_item_load_secret_sync(item, nullptr, &error);
        if (!succeeded(error) || !loaded)
            continue;
        SecretValue* value = secret_item_get_secret(item);
        if (!value)
            continue;
        GHashTable* owned = secret_attributes_build(schema(), "service", service.c_str(), "account",
                                                    account.c_str(), kFolder, folder.c_str(), nullptr);
        // Setting the attributes rewrites the same item rather than storing a new one. The secret
        // is returned only when that rewrite succeeded; otherwise the loop goes on to the next
        // ownerless entry.
        const gboolean moved = secret_item_set_attributes_sync(item, schema(), owned, nullptr, &error);
        g_hash_table_unref(owned);
        if (succeeded(error) && moved) {
            if (const gchar* text = secret_value_get_text(value))
                secret = text;
            foundation::log("credential store: an entry of an earlier version now belongs to this data folder");
        }
        secret_value_unref(value);
    }
    // The list holds a reference to each item, released together with it.
    g_list_free_full(items, g_object_unref);
    g_object_unref(secrets);
    return secret;
}

} // namespace

bool available()
{
    static std::once_flag once;
    static bool found = false;
    std::call_once(once, [] {
        // Without a session bus address the service is not asked for at all. Any connection error
        // is dropped and found stays false. call_once keeps concurrent first callers from
        // connecting twice.
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (!bus || !*bus)
            return;
        GError* error = nullptr;
        SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
        if (error)
            g_error_free(error);
        if (service) {
            found = true;
            g_object_unref(service);
        }
    });
    return found;
}

bool store(const std::string& folder, const std::string& service, const std::string& account,
           const std::string& secret)
{
    GError* error = nullptr;
    // The label shown in keyring managers: service "mail" and account "bob" give "mail (bob)". The
    // entry goes to the default collection.
    const std::string label = service + " (" + account + ")";
    const gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(),
                                                   nullptr, &error, "service", service.c_str(), "account",
                                                   account.c_str(), kFolder, folder.c_str(), nullptr);
    return succeeded(error) && ok;
}

std::optional<std::string> lookup(const std::string& folder, const std::string& service, const std::string& account)
{
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(schema(), nullptr, &error, "service", service.c_str(), "account",
                                                account.c_str(), kFolder, folder.c_str(), nullptr);
    // An error and no match both fall back to takeOver, whose search may ask for the keyring to be
    // unlocked.
    if (!succeeded(error) || !secret)
        return takeOver(folder, service, account);
    std::string out(secret);
    secret_password_free(secret);
    return out;
}

std::vector<std::string> accounts(const std::string& folder, const std::string& service)
{
    std::vector<std::string> found;
    GError* error = nullptr;
    SecretService* secrets = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    if (!succeeded(error) || !secrets)
        return found;
    GHashTable* wanted
        = secret_attributes_build(schema(), "service", service.c_str(), kFolder, folder.c_str(), nullptr);
    // No SECRET_SEARCH_UNLOCK here, since locked items still give their attributes; an item
    // without an account attribute is skipped.
    GList* items = secret_service_search_sync(secrets, schema(), wanted, SECRET_SEARCH_ALL, nullptr, &error);
    g_hash_table_unref(wanted);
    if (succeeded(error)) {
        for (GList* each = items; each; each = each->next) {
            GHashTable* attributes = secret_item_get_attributes(SECRET_ITEM(each->data));
            if (!attributes)
                continue;
            if (const auto* account = static_cast<const char*>(g_hash_table_lookup(attributes, "account")))
                found.emplace_back(account);
            g_hash_table_unref(attributes);
        }
    }
    g_list_free_full(items, g_object_unref);
    g_object_unref(secrets);
    return found;
}

bool clear(const std::string& folder, const std::string& service, const std::string& account)
{
    GError* error = nullptr;
    // Success means only that no error occurred, whether or not an item matched, so removing
    // something absent reports true.
    secret_password_clear_sync(schema(), nullptr, &error, "service", service.c_str(), "account", account.c_str(),
                               kFolder, folder.c_str(), nullptr);
    return succeeded(error);
}

} // namespace store::keyring
