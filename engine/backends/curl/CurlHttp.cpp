// The HTTP transport over libcurl's multi interface. Every transfer is advanced without blocking
// from the main thread's poll; name lookups run on curl's resolver threads.
//
// libcurl is loaded with dlopen when the first request starts, not linked: most runs never make a
// request (the house-ad service is asked only when one is set), and linking it made the loader
// bind some thirty libraries at every start. Without the library every request fails with an
// error, as in a build without an HTTP client.
#include "engine/backends/curl/CurlHttp.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <map>
#include <memory>
#include <string>

#include "engine/Http.h"
#include "engine/HttpResponseReader.h"
#include "engine/Log.h"

namespace engine {
namespace {

std::string& LibraryName() {
    static std::string name = "libcurl.so.4";
    return name;
}

// The functions of libcurl the transport calls, with the header's own types.
struct CurlApi {
    decltype(&curl_global_init) global_init;
    decltype(&curl_global_cleanup) global_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// Loads the library and looks every function up; null (and ERROR says why) when it cannot. A
// library once loaded stays loaded for the life of the process.
const CurlApi* LoadCurl(std::string& error) {
    static CurlApi api;
    static std::string loaded;  // the name the table was filled from
    if (loaded == LibraryName()) return &api;
    void* lib = dlopen(LibraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        error = why ? why : "cannot be opened";
        return nullptr;
    }
    bool complete = true;
    auto find = [&](auto& fn, const char* name) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
        if (!fn && complete) {
            complete = false;
            error = std::string("lacks ") + name;
        }
    };
    find(api.global_init, "curl_global_init");
    find(api.global_cleanup, "curl_global_cleanup");
    find(api.multi_init, "curl_multi_init");
    find(api.multi_cleanup, "curl_multi_cleanup");
    find(api.multi_add_handle, "curl_multi_add_handle");
    find(api.multi_remove_handle, "curl_multi_remove_handle");
    find(api.multi_perform, "curl_multi_perform");
    find(api.multi_info_read, "curl_multi_info_read");
    find(api.easy_init, "curl_easy_init");
    find(api.easy_cleanup, "curl_easy_cleanup");
    find(api.easy_setopt, "curl_easy_setopt");
    find(api.easy_getinfo, "curl_easy_getinfo");
    find(api.easy_strerror, "curl_easy_strerror");
    find(api.slist_append, "curl_slist_append");
    find(api.slist_free_all, "curl_slist_free_all");
    if (!complete) {
        dlclose(lib);
        return nullptr;
    }
    loaded = LibraryName();
    return &api;
}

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
    ~CurlHttpBackend() override {
        if (!curl_) return;
        for (auto& [id, t] : transfers_) Release(*t);
        transfers_.clear();
        curl_->multi_cleanup(multi_);
        curl_->global_cleanup();
    }

    const char* Name() const override { return "curl"; }

    void Start(int id, const HttpRequest& request) override {
        if (!Ready()) {
            failed_.push_back(id);
            return;
        }
        auto t = std::make_unique<Transfer>();
        t->reader = std::make_unique<HttpResponseReader>(request.maxBodyBytes);
        t->easy = curl_->easy_init();
        CURL* e = t->easy;
        curl_->easy_setopt(e, CURLOPT_URL, request.url.c_str());
        curl_->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_->easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_->easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeout));
        curl_->easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeout));
        curl_->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
        // A fresh connection for every request and nothing kept: the answer always comes from
        // the server (intermediate caches are asked not to answer either).
        curl_->easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        curl_->easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
        t->headers = curl_->slist_append(t->headers, "Cache-Control: no-cache");
        t->headers = curl_->slist_append(t->headers, "Pragma: no-cache");
        curl_->easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        curl_->easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
        curl_->easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_->easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
        curl_->easy_setopt(e, CURLOPT_HEADERDATA, t.get());
        curl_->easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
        curl_->easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
        curl_->multi_add_handle(multi_, e);
        transfers_[id] = std::move(t);
    }

    void Cancel(int id) override {
        std::erase(failed_, id);
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        Release(*it->second);
        transfers_.erase(it);
    }

    void Poll(std::vector<std::pair<int, HttpResponse>>& done) override {
        for (int id : failed_) {
            HttpResponse r;
            r.outcome = HttpOutcome::Error;
            r.error = "the HTTP library " + LibraryName() + " cannot be loaded: " + loadError_;
            done.emplace_back(id, std::move(r));
        }
        failed_.clear();
        if (transfers_.empty()) return;
        int running = 0;
        curl_->multi_perform(multi_, &running);
        int left = 0;
        while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            int id = static_cast<int>(reinterpret_cast<intptr_t>(priv));
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;
            done.emplace_back(id, Finish(*it->second, msg->data.result));
            Release(*it->second);
            transfers_.erase(it);
        }
    }

private:
    // Loads libcurl on the first request; a failure is logged once and every request then fails.
    bool Ready() {
        if (curl_) return true;
        if (!loadError_.empty()) return false;
        curl_ = LoadCurl(loadError_);
        if (!curl_) {
            if (loadError_.empty()) loadError_ = "cannot be opened";
            LogError("Http: cannot load " + LibraryName() + " (" + loadError_ + "); every request fails");
            return false;
        }
        curl_->global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_->multi_init();
        return true;
    }

    HttpResponse Finish(Transfer& t, CURLcode code) {
        HttpResponse r;
        if (code == CURLE_OK) {
            long status = 0;
            curl_->easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
            r.outcome = HttpOutcome::Finished;
            r.status = static_cast<int>(status);
            r.contentType = t.reader->contentType();
            r.body = t.reader->TakeBody();
            return r;
        }
        if (code == CURLE_OPERATION_TIMEDOUT) {
            curl_off_t connected = 0;
            curl_->easy_getinfo(t.easy, CURLINFO_CONNECT_TIME_T, &connected);
            r.outcome = connected > 0 ? HttpOutcome::ProcessingTimedOut : HttpOutcome::ConnectionTimedOut;
        } else {
            r.outcome = HttpOutcome::Error;
        }
        if (t.reader->refused() || code == CURLE_FILESIZE_EXCEEDED)
            r.error = t.reader->refused() ? t.reader->error() : "the body is longer than the limit";
        else
            r.error = t.errorBuffer[0] ? t.errorBuffer : curl_->easy_strerror(code);
        return r;
    }

    void Release(Transfer& t) {
        if (t.easy) {
            curl_->multi_remove_handle(multi_, t.easy);
            curl_->easy_cleanup(t.easy);
            t.easy = nullptr;
        }
        curl_->slist_free_all(t.headers);
        t.headers = nullptr;
    }

    const CurlApi* curl_ = nullptr;
    std::string loadError_;
    std::vector<int> failed_;  // requests made without the library, failed at the next poll
    CURLM* multi_ = nullptr;
    std::map<int, std::unique_ptr<Transfer>> transfers_;
};

std::unique_ptr<HttpBackend> MakeCurlBackend() { return std::make_unique<CurlHttpBackend>(); }

[[maybe_unused]] const bool kRegistered = Http::RegisterDefaultBackend(&MakeCurlBackend);

}  // namespace

namespace curl {
void SetLibraryName(const std::string& soname) {
    LibraryName() = soname;
}
}  // namespace curl
}  // namespace engine
