/*
 * Starts a private Secret Service for a test program and offers helpers that read and write the
 * app's keyring schema through libsecret. The constructor forks dbus-run-session running a shell
 * script that unlocks a fresh gnome-keyring with a random password and prints the bus address on a
 * pipe. The destructor closes the keep-alive pipe so the session winds down, and kills the child
 * if it outlives kHangGuard. KeyringSessionEnvironment exports the address as
 * DBUS_SESSION_BUS_ADDRESS between SetUp and TearDown, and the free functions pass a null service
 * to libsecret, so they reach whichever bus that variable names.
 */
#include "Tests/Support/SecretServiceSession.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Uuid.h"

#include <libsecret/secret.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {
namespace {

namespace fs = std::filesystem;

// The keyring made and unlocked with the password given as $1; the bus
// address printed once the daemon has it; then the shell lives until the
// test program's end of its input closes.
constexpr const char* kSessionScript
    = "printf %s \"$1\" | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 1\n"
      "echo \"$DBUS_SESSION_BUS_ADDRESS\"\n"
      "exec cat >/dev/null\n";

// True for assignments the child must not inherit: an existing bus address, display variables,
// HOME and every XDG_ variable, so only the temporary folders pushed later apply. rfind(name, 0)
// == 0 is a prefix test, so "XDG_RUNTIME_DIR=..." matches "XDG_".
bool dropped(const std::string& assignment)
{
    for (const char* name : { "DBUS_SESSION_BUS_ADDRESS=", "DISPLAY=", "WAYLAND_DISPLAY=", "HOME=", "XDG_" })
        if (assignment.rfind(name, 0) == 0)
            return true;
    return false;
}

// Gives the text before the first newline read from fd; an empty string covers timeout, poll
// error, end of file and read error alike, and the constructor treats all of them as failure.
// Bytes after the newline are discarded.
std::string readLine(int fd, std::chrono::steady_clock::time_point deadline)
{
    std::string line;
    while (line.find('\n') == std::string::npos) {
        // The time left is recomputed on every pass, so partial reads and retries never stretch
        // the total wait past deadline.
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return {};
        pollfd ready { fd, POLLIN, 0 };
        const int n = ::poll(&ready, 1, static_cast<int>(left.count()));
        // A signal interrupting poll only retries with the time still left.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        char buffer[256];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // Zero means every writer closed, as when the shell exits after the daemon fails.
        if (got <= 0)
            return {};
        line.append(buffer, static_cast<std::size_t>(got));
    }
    return line.substr(0, line.find('\n'));
}

// A log that cannot be opened gives an empty string.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Held in a static so the c_str pointer stored in the SecretSchema stays valid for the program's
// life.
const std::string& schemaName()
{
    static const std::string name = "org." + foundation::Paths::appName() + ".Credential";
    return name;
}

const SecretSchema* schema()
{
    // The attribute list ends with a null name as libsecret requires, and the trailing zeros fill
    // the reserved fields. With SECRET_SCHEMA_NONE, searches match only items stored under this
    // schema's name.
    static const SecretSchema s = {
        schemaName().c_str(),
        SECRET_SCHEMA_NONE,
        {
            { "service", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "account", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { "folder", SECRET_SCHEMA_ATTRIBUTE_STRING },
            { nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING },
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &s;
}

// A missing attribute reads as "", which keyringEntries tells apart from an empty folder with
// g_hash_table_contains.
std::string attribute(GHashTable* attributes, const char* name)
{
    const auto* value = static_cast<const char*>(g_hash_table_lookup(attributes, name));
    return value ? value : "";
}

} // namespace

// Any failure returns with m_address empty. Both pipes are O_CLOEXEC, so only the descriptors
// dup2'ed onto stdin and stdout survive the exec.
SecretServiceSession::SecretServiceSession()
{
    const auto home = m_home.path();
    for (const char* folder : { "data", "config", "cache", "runtime" })
        fs::create_directories(home / folder);
    ::chmod((home / "runtime").c_str(), 0700);

    int input[2], output[2];
    if (::pipe2(input, O_CLOEXEC) != 0)
        return;
    if (::pipe2(output, O_CLOEXEC) != 0) {
        ::close(input[0]);
        ::close(input[1]);
        return;
    }
    const auto log = home / "session.log";
    // Everything the child needs, including the argv and envp arrays, is built before fork, so the
    // child only calls open, dup2, execvpe and _exit.
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry)
        if (!dropped(*entry))
            environment.emplace_back(*entry);
    environment.push_back("HOME=" + home.string());
    environment.push_back("XDG_DATA_HOME=" + (home / "data").string());
    environment.push_back("XDG_CONFIG_HOME=" + (home / "config").string());
    environment.push_back("XDG_CACHE_HOME=" + (home / "cache").string());
    environment.push_back("XDG_RUNTIME_DIR=" + (home / "runtime").string());
    std::vector<char*> envp;
    for (auto& assignment : environment)
        envp.push_back(assignment.data());
    envp.push_back(nullptr);
    // The random password reaches the script as its $1. For args it traces as dbus-run-session --
    // sh -c SCRIPT sh PASSWORD, where the second "sh" becomes $0.
    std::string password = foundation::makeUuidString();
    std::vector<std::string> args { "dbus-run-session", "--", "sh", "-c", kSessionScript, "sh", password };
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    m_pid = ::fork();
    if (m_pid == 0) {
        // Only calls that are safe after a fork from here on.
        const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        // The child's stdin is the read end of input, its stdout the write end of output, and its
        // stderr the log. Exit code 127 marks a failed setup or exec, since execvpe returns only
        // on failure.
        if (err < 0 || ::dup2(input[0], STDIN_FILENO) < 0 || ::dup2(output[1], STDOUT_FILENO) < 0
            || ::dup2(err, STDERR_FILENO) < 0)
            ::_exit(127);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    // This end is never written: the script's final cat reads stdin until it closes, which keeps
    // the bus and daemon alive. It is kept even when fork failed, so the destructor still closes
    // it.
    m_keepAlive = input[1];
    if (m_pid < 0) {
        // A zero pid makes the destructor skip waiting.
        m_pid = 0;
        m_failure = "could not start dbus-run-session";
        ::close(output[0]);
        return;
    }
    // The script writes its one line only after the daemon unlocked, so an empty result means no
    // usable service; the log then says why.
    m_address = readLine(output[0], std::chrono::steady_clock::now() + kHangGuard);
    ::close(output[0]);
    if (m_address.empty())
        m_failure = "no Secret Service came up (Tools/setup installs dbus and gnome-keyring): " + fileText(log);
}

// Closing the keep-alive end first lets cat see end of input. waitpid is polled every 10 ms until
// kHangGuard, then the child is killed and reaped, so no zombie remains.
SecretServiceSession::~SecretServiceSession()
{
    if (m_keepAlive >= 0)
        ::close(m_keepAlive);
    if (m_pid <= 0)
        return;
    // With its input closed the shell ends, and dbus-run-session ends the bus
    // and with it the keyring daemon.
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    int status = 0;
    while (::waitpid(m_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void KeyringSessionEnvironment::SetUp()
{
    m_session = std::make_unique<SecretServiceSession>();
    // ASSERT_FALSE returns from SetUp on failure, so setenv runs only with a real address.
    ASSERT_FALSE(m_session->busAddress().empty()) << m_session->failure();
    ::setenv("DBUS_SESSION_BUS_ADDRESS", m_session->busAddress().c_str(), 1);
}

void KeyringSessionEnvironment::TearDown()
{
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    m_session.reset();
}

// An empty attribute table matches every item of the schema. SECRET_SEARCH_ALL returns all matches
// rather than the first, UNLOCK unlocks them, and LOAD_SECRETS fetches the secrets so
// secret_item_get_secret has them.
std::vector<KeyringEntry> keyringEntries()
{
    std::vector<KeyringEntry> entries;
    GHashTable* none = g_hash_table_new(g_str_hash, g_str_equal);
    GError* error = nullptr;
    const auto flags = static_cast<SecretSearchFlags>(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK
                                                      | SECRET_SEARCH_LOAD_SECRETS);
    GList* items = secret_service_search_sync(nullptr, schema(), none, flags, nullptr, &error);
    g_hash_table_unref(none);
    if (error) {
        ADD_FAILURE() << "the keyring could not be searched: " << error->message;
        g_error_free(error);
    }
    for (GList* each = items; each; each = each->next) {
        auto* item = SECRET_ITEM(each->data);
        GHashTable* attributes = secret_item_get_attributes(item);
        // folder stays nullopt unless the item carries the attribute at all.
        KeyringEntry entry { attribute(attributes, "service"), attribute(attributes, "account"), std::nullopt, {} };
        if (g_hash_table_contains(attributes, "folder"))
            entry.folder = attribute(attributes, "folder");
        g_hash_table_unref(attributes);
        if (SecretValue* value = secret_item_get_secret(item)) {
            entry.secret = secret_value_get_text(value);
            secret_value_unref(value);
        }
        entries.push_back(entry);
    }
    // Each item's reference is dropped along with the list.
    g_list_free_full(items, g_object_unref);
    return entries;
}

bool storeWithoutFolder(const std::string& service, const std::string& account, const std::string& secret)
{
    // Made beside every entry there is: a store that replaces would take an
    // entry of a folder under the same service and account for its own.
    GError* error = nullptr;
    // When the service cannot be reached, secrets is null, collection is null and no item is made;
    // error carries the reason.
    SecretService* secrets = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
    SecretCollection* collection = secrets ? secret_collection_for_alias_sync(
                                       secrets, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, nullptr, &error)
                                           : nullptr;
    if (secrets)
        g_object_unref(secrets);
    SecretItem* item = nullptr;
    if (collection) {
        GHashTable* attributes = secret_attributes_build(schema(), "service", service.c_str(), "account",
                                                         account.c_str(), nullptr);
        SecretValue* value = secret_value_new(secret.c_str(), -1, "text/plain");
        // SECRET_ITEM_CREATE_NONE adds an item rather than replacing one.
        item = secret_item_create_sync(collection, schema(), attributes, "earlier version", value,
                                       SECRET_ITEM_CREATE_NONE, nullptr, &error);
        secret_value_unref(value);
        g_hash_table_unref(attributes);
        g_object_unref(collection);
    }
    if (error) {
        ADD_FAILURE() << "the keyring did not take the entry: " << error->message;
        g_error_free(error);
    }
    // True only when an item was created.
    if (!item)
        return false;
    g_object_unref(item);
    return true;
}

void clearKeyring()
{
    GError* error = nullptr;
    // No attributes after error, so every item of the schema matches.
    secret_password_clear_sync(schema(), nullptr, &error, nullptr);
    if (error) {
        ADD_FAILURE() << "the keyring could not be emptied: " << error->message;
        g_error_free(error);
    }
}

// Only entries whose folder equals folder match; entries without a folder never do, since nullopt
// differs from every string. The entries are read once beforehand, so re-added entries are not
// visited again. With two entries in "work", one in "home" and one without a folder,
// dropFolderOfEntries("work") returns 2.
int dropFolderOfEntries(const std::string& folder)
{
    int rewritten = 0;
    for (const auto& entry : keyringEntries()) {
        if (entry.folder != folder)
            continue;
        GError* error = nullptr;
        secret_password_clear_sync(schema(), nullptr, &error, "service", entry.service.c_str(), "account",
                                   entry.account.c_str(), "folder", folder.c_str(), nullptr);
        if (error) {
            ADD_FAILURE() << "the keyring did not remove the entry: " << error->message;
            g_error_free(error);
            // A failed removal is not re-stored, so no duplicate appears.
            continue;
        }
        rewritten += storeWithoutFolder(entry.service, entry.account, entry.secret) ? 1 : 0;
    }
    return rewritten;
}

} // namespace testsupport
