#include "Platform/Net/HttpEngine.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpReply.h"

#include <curl/curl.h>

#include <mutex>

#include <sys/epoll.h>

namespace net {

struct HttpEngine::Transfer {
    std::shared_ptr<HttpTask> task;
    PreparedTransfer request;
    CurlHandlePool* handles { nullptr };
    CURL* easy { nullptr };
    curl_slist* headers { nullptr };
    std::string received;
    bool tooLong { false };

    ~Transfer()
    {
        if (easy)
            handles->give(easy);
        if (headers)
            curl_slist_free_all(headers);
    }
};

// A transfer that libcurl has finished, taken out of the multi handle; its
// reply is read and delivered without holding the engine's lock.
struct HttpEngine::Done {
    std::unique_ptr<Transfer> transfer;
    CURLcode code { CURLE_OK };
    long status { 0 };
    std::string contentType;
};

namespace {

int curlEvents(std::uint32_t epollEvents)
{
    int events = 0;
    if (epollEvents & EPOLLIN)
        events |= CURL_CSELECT_IN;
    if (epollEvents & EPOLLOUT)
        events |= CURL_CSELECT_OUT;
    if (epollEvents & (EPOLLERR | EPOLLHUP))
        events |= CURL_CSELECT_ERR;
    return events;
}

curl_socket_t openConnectionSocket(void* waitSet, curlsocktype, curl_sockaddr* address)
{
    const int socket = static_cast<HttpWaitSet*>(waitSet)->openConnectionSocket(address->family, address->socktype, address->protocol);
    return socket >= 0 ? socket : CURL_SOCKET_BAD;
}

int closeConnectionSocket(void* waitSet, curl_socket_t socket)
{
    return static_cast<HttpWaitSet*>(waitSet)->closeConnectionSocket(socket);
}

} // namespace

// Taking fewer bytes than offered makes libcurl stop the transfer at once.
size_t HttpEngine::onReceived(char* data, size_t size, size_t count, void* target)
{
    auto& transfer = *static_cast<HttpEngine::Transfer*>(target);
    const size_t bytes = size * count;
    if (bytes > transfer.request.maxReplyBytes - transfer.received.size()) {
        transfer.tooLong = true;
        return 0;
    }
    transfer.received.append(data, bytes);
    return bytes;
}

void HttpEngine::initialiseCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpEngine::HttpEngine()
{
    initialiseCurl();
}

HttpEngine::~HttpEngine()
{
    if (m_waitSource)
        foundation::RunLoop::main().removeWaitSource(m_waitSource);
    // Whatever is still running is abandoned: no completion runs, but the
    // loop stops waiting for it.
    for (auto& [id, transfer] : m_active) {
        curl_multi_remove_handle(m_multi, transfer->easy);
        foundation::RunLoop::main().ioFinished();
    }
    m_active.clear();
    // Closing the kept connections still goes through the wait set.
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

bool HttpEngine::ensureWatched()
{
    if (m_waitSource)
        return true;
    if (!m_waitSet.open())
        return false;
    if (!m_multi) {
        m_multi = curl_multi_init();
        if (!m_multi)
            return false;
        curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &HttpEngine::onSocket);
        curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &HttpEngine::onTimer);
        curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
    }
    m_waitSource = foundation::RunLoop::main().addWaitSource(m_waitSet.epollFd(), [this] { carryOn(); });
    return true;
}

void HttpEngine::start(std::shared_ptr<HttpTask> task, PreparedTransfer transfer)
{
    std::vector<Done> finished;
    {
        std::lock_guard lock(m_mutex);
        if (!ensureWatched()) {
            HttpTask::deliver(task, transportFailure("cannot start the transfer"), transfer.label);
            return;
        }
        // Adding the handle asks libcurl to run it now; this thread does so
        // itself, rather than waking the worker and waiting for it to run.
        m_kicking = true;
        m_dueWhileKicking = false;
        m_connectingWhileKicking = false;
        if (begin(task, transfer)) {
            drive(CURL_SOCKET_TIMEOUT, 0);
            // libcurl waits to see the new connection writable before it
            // writes the request; on loopback it already is.
            if (m_connectingWhileKicking)
                serveReady();
        }
        m_kicking = false;
        if (m_dueWhileKicking)
            m_waitSet.armTimer(0);
        finished = collectFinished();
    }
    deliverAll(std::move(finished));
}

void HttpEngine::abort(std::uint64_t taskId)
{
    std::unique_ptr<Transfer> transfer;
    {
        std::lock_guard lock(m_mutex);
        auto found = m_active.find(taskId);
        if (found == m_active.end())
            return;
        transfer = std::move(found->second);
        m_active.erase(found);
        curl_multi_remove_handle(m_multi, transfer->easy);
    }
    HttpTask::deliver(transfer->task, transportFailure("cancelled"), transfer->request.label);
}

bool HttpEngine::begin(std::shared_ptr<HttpTask>& task, PreparedTransfer& prepared)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->task = std::move(task);
    transfer->request = std::move(prepared);
    const auto& request = transfer->request;

    CURL* easy = m_handles.take();
    if (!easy) {
        HttpTask::deliver(transfer->task, transportFailure("cannot create a transfer"), request.label);
        return false;
    }
    transfer->handles = &m_handles;
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Addresses may come from replies: only ever speak HTTP(S), also across redirects.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // No Accept-Encoding: the replies are small JSON documents, and having
    // each one compressed and inflated costs both ends more time than the
    // bytes saved on the wire.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpEngine::onReceived);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // A declared length past the cap is refused before any of the body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    // Connections keep these for their whole life, past this transfer.
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, &openConnectionSocket);
    curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &m_waitSet);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETFUNCTION, &closeConnectionSocket);
    curl_easy_setopt(easy, CURLOPT_CLOSESOCKETDATA, &m_waitSet);
    if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // No "Expect: 100-continue" round trip before large uploads.
    transfer->headers = curl_slist_append(transfer->headers, "Expect:");
    for (const auto& header : request.headers)
        transfer->headers = curl_slist_append(transfer->headers, header.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);

    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        HttpTask::deliver(transfer->task, transportFailure("cannot start the transfer"), request.label);
        return false;
    }
    auto id = transfer->task->id();
    m_active[id] = std::move(transfer);
    return true;
}

void HttpEngine::drive(int socket, int events)
{
    int running = 0;
    curl_multi_socket_action(m_multi, socket, events, &running);
}

std::vector<HttpEngine::Done> HttpEngine::collectFinished()
{
    std::vector<Done> finished;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The message dies with the handle's removal: read it first.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        char* ownerPointer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &ownerPointer);
        auto* owner = reinterpret_cast<Transfer*>(ownerPointer);
        if (!owner)
            continue;
        auto found = m_active.find(owner->task->id());
        if (found == m_active.end())
            continue;
        Done done;
        done.transfer = std::move(found->second);
        m_active.erase(found);
        done.code = code;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &done.status);
        const char* contentType = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
        done.contentType = contentType ? contentType : "";
        curl_multi_remove_handle(m_multi, easy);
        finished.push_back(std::move(done));
    }
    return finished;
}

void HttpEngine::deliverAll(std::vector<Done> finished)
{
    for (auto& done : finished) {
        auto& transfer = *done.transfer;
        const auto& request = transfer.request;
        HttpResult result;
        if (transfer.tooLong || done.code == CURLE_FILESIZE_EXCEEDED) {
            result = transportFailure("reply body too large");
            result.status = static_cast<int>(done.status);
        } else if (done.code == CURLE_OK) {
            result = classifyReply(request.replyKind, request.acceptedContentTypes, static_cast<int>(done.status),
                                   done.contentType, std::move(transfer.received), request.maxReplyRows);
        } else {
            // curl_easy_strerror is a fixed text: no address, field or secret can leak through it.
            result = transportFailure(curl_easy_strerror(done.code));
            result.status = static_cast<int>(done.status);
        }
        HttpTask::deliver(transfer.task, std::move(result), request.label);
    }
    // The handles are cleaned up here, after every completion is on its way.
}

void HttpEngine::serveReady()
{
    constexpr int kMaxEvents = 32;
    epoll_event events[kMaxEvents];
    const int count = ::epoll_wait(m_waitSet.epollFd(), events, kMaxEvents, 0);
    for (int i = 0; i < count; ++i) {
        const int fd = events[i].data.fd;
        if (fd == m_waitSet.timerFd()) {
            m_waitSet.timerFired();
            drive(CURL_SOCKET_TIMEOUT, 0);
            // The timer may have fired before libcurl's deadline (it only
            // ever moves earlier), and not every libcurl announces an
            // unchanged deadline again: ask for it.
            long next = -1;
            curl_multi_timeout(m_multi, &next);
            m_waitSet.armTimer(next);
        } else if (!m_waitSet.dropIfParked(fd)) {
            drive(fd, curlEvents(events[i].events));
        }
    }
}

void HttpEngine::carryOn()
{
    std::vector<Done> finished;
    {
        std::lock_guard lock(m_mutex);
        serveReady();
        finished = collectFinished();
    }
    deliverAll(std::move(finished));
}

void HttpEngine::setTimer(long timeoutMs)
{
    if (m_kicking && timeoutMs == 0) {
        // The thread in start() runs libcurl right after this; only if libcurl
        // still wants to run at once afterwards does the loop take a turn for it.
        m_dueWhileKicking = true;
        return;
    }
    m_dueWhileKicking = false;
    m_waitSet.armTimer(timeoutMs);
}

int HttpEngine::onSocket(void*, int socket, int what, void* engine, void*)
{
    auto& self = *static_cast<HttpEngine*>(engine);
    auto& waitSet = self.m_waitSet;
    if (self.m_kicking && (what & CURL_POLL_OUT))
        self.m_connectingWhileKicking = true;
    if (what == CURL_POLL_REMOVE)
        waitSet.unwatch(socket);
    else
        waitSet.watch(socket, (what & CURL_POLL_IN) != 0, (what & CURL_POLL_OUT) != 0);
    return 0;
}

int HttpEngine::onTimer(void*, long timeoutMs, void* engine)
{
    static_cast<HttpEngine*>(engine)->setTimer(timeoutMs);
    return 0;
}

} // namespace net
