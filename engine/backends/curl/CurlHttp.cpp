// The HTTP transport over libcurl's multi interface. Every transfer is advanced without blocking
// from the main thread's poll; name lookups run on curl's resolver threads.
#include <curl/curl.h>

#include <map>
#include <memory>

#include "engine/Http.h"
#include "engine/HttpResponseReader.h"

namespace engine {
namespace {

struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::unique_ptr<HttpResponseReader> reader;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    // Returning less than was given ends the transfer with CURLE_WRITE_ERROR.
    return t->reader->OnBody(data, size * count) ? size * count : 0;
}

std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    return t->reader->OnHeaderLine(std::string_view(data, size * count)) ? size * count : 0;
}

long Milliseconds(double seconds) {
    if (!(seconds > 0)) return 1;
    return seconds > 86400 ? 86400000L : static_cast<long>(seconds * 1000.0 + 0.5);
}

class CurlHttpBackend : public HttpBackend {
public:
    CurlHttpBackend() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    ~CurlHttpBackend() override {
        for (auto& [id, t] : transfers_) Release(*t);
        transfers_.clear();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    const char* Name() const override { return "curl"; }

    void Start(int id, const HttpRequest& request) override {
        auto t = std::make_unique<Transfer>();
        t->reader = std::make_unique<HttpResponseReader>(request.maxBodyBytes);
        t->easy = curl_easy_init();
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeout));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeout));
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
        // A fresh connection for every request and nothing kept: the answer always comes from
        // the server (intermediate caches are asked not to answer either).
        curl_easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        t->headers = curl_slist_append(t->headers, "Cache-Control: no-cache");
        t->headers = curl_slist_append(t->headers, "Pragma: no-cache");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
        curl_multi_add_handle(multi_, e);
        transfers_[id] = std::move(t);
    }

    void Cancel(int id) override {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        Release(*it->second);
        transfers_.erase(it);
    }

    void Poll(std::vector<std::pair<int, HttpResponse>>& done) override {
        if (transfers_.empty()) return;
        int running = 0;
        curl_multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            int id = static_cast<int>(reinterpret_cast<intptr_t>(priv));
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;
            done.emplace_back(id, Finish(*it->second, msg->data.result));
            Release(*it->second);
            transfers_.erase(it);
        }
    }

private:
    HttpResponse Finish(Transfer& t, CURLcode code) {
        HttpResponse r;
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            r.outcome = HttpOutcome::Finished;
            r.status = static_cast<int>(status);
            r.contentType = t.reader->contentType();
            r.body = t.reader->TakeBody();
            return r;
        }
        if (code == CURLE_OPERATION_TIMEDOUT) {
            curl_off_t connected = 0;
            curl_easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
            r.outcome = connected > 0 ? HttpOutcome::ProcessingTimedOut : HttpOutcome::ConnectionTimedOut;
        } else {
            r.outcome = HttpOutcome::Error;
        }
        if (t.reader->refused() || code == CURLE_FILESIZE_EXCEEDED)
            r.error = t.reader->refused() ? t.reader->error() : "the body is longer than the limit";
        else
            r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        return r;
    }

    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi_, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_slist_free_all(t.headers);
        t.headers = nullptr;
    }

    CURLM* multi_ = nullptr;
    std::map<int, std::unique_ptr<Transfer>> transfers_;
};

std::unique_ptr<HttpBackend> MakeCurlBackend() { return std::make_unique<CurlHttpBackend>(); }

[[maybe_unused]] const bool kRegistered = Http::RegisterDefaultBackend(&MakeCurlBackend);

}  // namespace
}  // namespace engine
