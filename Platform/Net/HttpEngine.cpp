#include "Platform/Net/HttpEngine.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpReply.h"

#include <curl/curl.h>

#include <mutex>

namespace net {

struct HttpEngine::Transfer {
    std::shared_ptr<HttpTask> task;
    PreparedTransfer request;
    CURL* easy { nullptr };
    curl_slist* headers { nullptr };
    std::string received;

    ~Transfer()
    {
        if (easy)
            curl_easy_cleanup(easy);
        if (headers)
            curl_slist_free_all(headers);
    }
};

namespace {

size_t appendReceived(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

} // namespace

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
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        wake();
    }
    if (m_thread.joinable())
        m_thread.join();
    // Whatever is still running is abandoned: no completion runs, but the
    // loop stops waiting for it.
    for (auto& [id, transfer] : m_active) {
        curl_multi_remove_handle(m_multi, transfer->easy);
        foundation::RunLoop::main().ioFinished();
    }
    for (size_t i = 0; i < m_incoming.size(); ++i)
        foundation::RunLoop::main().ioFinished();
    m_active.clear();
    m_incoming.clear();
    if (m_multi)
        curl_multi_cleanup(m_multi);
}

void HttpEngine::ensureRunning()
{
    // Caller holds m_mutex.
    if (m_thread.joinable())
        return;
    m_multi = curl_multi_init();
    m_thread = std::thread([this] { run(); });
}

void HttpEngine::start(std::shared_ptr<HttpTask> task, PreparedTransfer transfer)
{
    std::lock_guard lock(m_mutex);
    ensureRunning();
    m_incoming.push_back(Pending { std::move(task), std::move(transfer) });
    wake();
}

void HttpEngine::abort(std::uint64_t taskId)
{
    std::lock_guard lock(m_mutex);
    if (!m_thread.joinable())
        return;
    m_aborts.push_back(taskId);
    wake();
}

void HttpEngine::wake()
{
    // Caller holds m_mutex, which guards m_multi's creation.
    if (m_multi)
        curl_multi_wakeup(m_multi);
}

void HttpEngine::run()
{
    for (;;) {
        std::deque<Pending> incoming;
        std::vector<std::uint64_t> aborts;
        {
            std::lock_guard lock(m_mutex);
            if (m_stopping)
                return;
            incoming.swap(m_incoming);
            aborts.swap(m_aborts);
        }
        for (auto& pending : incoming)
            begin(std::move(pending));
        for (auto id : aborts)
            cancel(id);

        int running = 0;
        curl_multi_perform(m_multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg == CURLMSG_DONE)
                finish(message->easy_handle, message->data.result);
        }
        curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
    }
}

void HttpEngine::begin(Pending pending)
{
    auto transfer = std::make_unique<Transfer>();
    transfer->task = std::move(pending.task);
    transfer->request = std::move(pending.transfer);
    const auto& request = transfer->request;

    CURL* easy = curl_easy_init();
    if (!easy) {
        HttpTask::deliver(transfer->task, transportFailure("cannot create a transfer"), request.label);
        return;
    }
    transfer->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Addresses may come from replies: only ever speak HTTP(S), also across redirects.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, appendReceived);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->received);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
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
        return;
    }
    auto id = transfer->task->id();
    m_active[id] = std::move(transfer);
}

void HttpEngine::cancel(std::uint64_t taskId)
{
    auto found = m_active.find(taskId);
    if (found == m_active.end())
        return;
    auto transfer = std::move(found->second);
    m_active.erase(found);
    curl_multi_remove_handle(m_multi, transfer->easy);
    HttpTask::deliver(transfer->task, transportFailure("cancelled"), transfer->request.label);
}

void HttpEngine::finish(void* easy, int curlCode)
{
    char* ownerPointer = nullptr;
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &ownerPointer);
    auto* owner = reinterpret_cast<Transfer*>(ownerPointer);
    if (!owner)
        return;
    auto found = m_active.find(owner->task->id());
    if (found == m_active.end())
        return;
    auto transfer = std::move(found->second);
    m_active.erase(found);
    curl_multi_remove_handle(m_multi, easy);

    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    HttpResult result;
    if (curlCode == CURLE_OK) {
        const char* contentType = nullptr;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &contentType);
        const auto& request = transfer->request;
        result = classifyReply(request.replyKind, request.acceptedContentTypes, static_cast<int>(status),
                               contentType ? contentType : "", std::move(transfer->received));
    } else {
        // curl_easy_strerror is a fixed text: no address, field or secret can leak through it.
        result = transportFailure(curl_easy_strerror(static_cast<CURLcode>(curlCode)));
        result.status = static_cast<int>(status);
    }
    HttpTask::deliver(transfer->task, std::move(result), transfer->request.label);
}

} // namespace net
