// The HTTP client against the local house-ad service: outcomes, limits, time-outs, cancellation,
// and completions in the frame's Messages phase. The response reader on its own below.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <optional>

#include "engine/Http.h"
#include "engine/HttpResponseReader.h"
#include "engine/Object.h"
#include "engine/backends/curl/CurlHttp.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/HouseAdFixture.h"

using engine::Http;
using engine::HttpOutcome;
using engine::HttpRequest;
using engine::HttpResponse;
using testsupport::FramesUntil;
using testsupport::HouseAdServer;

namespace {

// Runs requests against a local server by pumping engine frames, since completions are delivered
// by the frame and not by a thread of their own. Fetch() leaves the phase and the duration of the
// latest request in the members, so they are read before the next call.
class HttpTest : public testsupport::EngineTest {
protected:
    // Requests URL and runs frames until it is answered; the answer and the seconds it took.
    std::optional<HttpResponse> Fetch(const std::string& url, double connectTimeout = 2, double timeout = 2,
                                      std::size_t maxBody = 64 * 1024) {
        HttpRequest request{url, connectTimeout, timeout, maxBody};
        std::optional<HttpResponse> answer;
        auto begin = std::chrono::steady_clock::now();
        Http::Get(request, nullptr, [&](const HttpResponse& r) {
            answer = r;
            phase = engine::Engine::CurrentPhase();
        });
        // The 15 seconds are more than any limits used here add up to (at most 0.5 plus 5), so a
        // request is expected to end by its own limit first. An empty result means that no
        // completion came.
        FramesUntil([&] { return answer.has_value(); }, 15);
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        return answer;
    }
    engine::FramePhase phase = engine::FramePhase::Idle;
    double seconds = 0;
};

TEST_F(HttpTest, ListIsFetchedAndCompletesInTheMessagesPhase) {
    HouseAdServer server;
    ASSERT_TRUE(server.started());
    // The server puts its own address in place of {base}, which is why the expected text below is
    // assembled from server.base().
    server.WriteList(R"({"Items": [{"Link": "https://a.example/", "Image": "{base}/images/a.png"}]})");
    auto r = Fetch(server.ListUrl());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, HttpOutcome::Finished);
    EXPECT_TRUE(r->IsSuccess());
    EXPECT_EQ(r->text(), R"({"Items": [{"Link": "https://a.example/", "Image": ")" + server.base() + R"(/images/a.png"}]})");
    EXPECT_EQ(r->contentType, "application/json");
    EXPECT_EQ(phase, engine::FramePhase::Messages);
    EXPECT_EQ(Http::PendingCount(), 0u);
    ASSERT_EQ(server.service().RequestCount(), 1u);
    // The whole path is compared, so a change in the order or the values of the query parameters
    // fails here too.
    EXPECT_EQ(server.service().Requests()[0], "/ads/?p=android&b=com.vettle.ninerooms&f=json&v=2&c=ostrel_pc");
}

TEST_F(HttpTest, OutcomesOfMisbehavingServers) {
    struct Case {
        const char* what;
        houseads::Mode mode;
        int status;
        HttpOutcome outcome;
        int expectedStatus;
        double atMostSeconds;  // well before the 2-second time-out where the cause is not time
    };
    // A 404 or 503 is still a finished exchange that carries its status, while a broken-off one
    // reports status 0. The two large bodies must fail within 1.5 seconds, which shows that the 64
    // KB limit stopped them and not the time-out. The slow body has to run into the 2-second
    // limit, so it is given 3.5.
    const Case cases[] = {
        {"not found", houseads::Mode::Status, 404, HttpOutcome::Finished, 404, 1.5},
        {"server error", houseads::Mode::Status, 503, HttpOutcome::Finished, 503, 1.5},
        {"100 MB body", houseads::Mode::Oversized, 0, HttpOutcome::Error, 0, 1.5},
        {"endless body", houseads::Mode::Endless, 0, HttpOutcome::Error, 0, 1.5},
        {"one byte a second", houseads::Mode::SlowBody, 0, HttpOutcome::ProcessingTimedOut, 0, 3.5},
    };
    HouseAdServer server;
    ASSERT_TRUE(server.started());
    server.WriteList(R"({"Items": []})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.service().SetMode(c.mode, c.status);
        auto r = Fetch(server.ListUrl());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->outcome, c.outcome) << r->error;
        EXPECT_EQ(r->status, c.expectedStatus);
        EXPECT_FALSE(r->IsSuccess());
        EXPECT_LE(seconds, c.atMostSeconds);
        // What had arrived before the failure is not handed over, so a caller can't mistake part
        // of a body for an answer.
        if (c.outcome != HttpOutcome::Finished) {
            EXPECT_TRUE(r->body.empty());
            EXPECT_FALSE(r->error.empty());
        }
    }
}

TEST_F(HttpTest, BodyLimitCutsAnEndlessBodyWithoutHoldingIt) {
    HouseAdServer server;
    ASSERT_TRUE(server.started());
    server.service().SetMode(houseads::Mode::Endless);
    // 100 * 1024 is the 102400 that the error text must name, so the limit of this request is the
    // one applied and not a fixed one.
    auto r = Fetch(server.ListUrl(), 2, 2, 100 * 1024);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, HttpOutcome::Error);
    EXPECT_NE(r->error.find("longer than 102400 bytes"), std::string::npos) << r->error;
}

TEST_F(HttpTest, ConnectionThatNeverCompletesTimesOutAsAConnectionTimeOut) {
    houseads::Options options;
    options.slowConnect = true;
    HouseAdServer server(options);
    ASSERT_TRUE(server.started());
    // The connection limit is far below the overall one. An end before 3 seconds can only come
    // from the 0.5, not from the 5.
    auto r = Fetch(server.ListUrl(), 0.5, 5);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->outcome, HttpOutcome::ConnectionTimedOut) << r->error;
    EXPECT_LT(seconds, 3.0);
}

TEST_F(HttpTest, RefusedConnectionAndForeignSchemesAreErrors) {
    int closedPort = 0;
    {
        // The server lives only in this block. Its port was free to bind a moment ago and nothing
        // listens on it afterwards, so a connection is refused at once.
        HouseAdServer server;
        closedPort = server.service().port();
    }
    for (std::string url : {"http://127.0.0.1:" + std::to_string(closedPort) + "/ads/", std::string("file:///etc/hostname"),
                            std::string("ftp://127.0.0.1/x"), std::string("not a url")}) {
        SCOPED_TRACE(url);
        auto r = Fetch(url);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->outcome, HttpOutcome::Error);
        EXPECT_TRUE(r->body.empty());
    }
}

TEST_F(HttpTest, WithoutItsLibraryEveryRequestFailsWithAnErrorLoggedOnce) {
    // The name is set before the transport is replaced, because a transport that has already
    // loaded its library would not look at the new name.
    engine::curl::SetLibraryName("libnr-no-such-http-library.so.0");
    Http::SetBackend(nullptr);  // a fresh transport, which has not loaded anything yet
    for (int i = 0; i < 2; ++i) {
        auto r = Fetch("http://127.0.0.1:1/ads/");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->outcome, HttpOutcome::Error);
        EXPECT_NE(r->error.find("libnr-no-such-http-library.so.0 cannot be loaded"), std::string::npos) << r->error;
    }
    EXPECT_TRUE(engine::logging::Contains("Http: cannot load libnr-no-such-http-library.so.0"));
    EXPECT_EQ(Http::PendingCount(), 0u);
    // The name outlives the transport, so it is put back before the next one is made. Otherwise
    // later requests in this process would look for the missing library as well.
    engine::curl::SetLibraryName("libcurl.so.4");
    Http::SetBackend(nullptr);
    HouseAdServer server;
    ASSERT_TRUE(server.started());
    server.WriteList(R"({"Items": []})");
    auto r = Fetch(server.ListUrl());
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->IsSuccess()) << "with the library back, a new transport loads it: " << r->error;
}

TEST_F(HttpTest, TheLibraryIsLoadedOnlyWhenARequestIsMade) {
    // RTLD_NOLOAD gives a handle only if the library is already in the process, so asking does not
    // load it. Once it is loaded, this test can no longer show anything.
    if (dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD))
        GTEST_SKIP() << "an earlier test of this process loaded libcurl (ctest runs each test alone)";
    Http::SetBackend(nullptr);
    Frames(3);
    EXPECT_STREQ(Http::BackendName(), "curl");
    EXPECT_EQ(dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD), nullptr) << "libcurl was loaded before any request";
    HouseAdServer server;
    ASSERT_TRUE(server.started());
    server.WriteList(R"({"Items": []})");
    ASSERT_TRUE(Fetch(server.ListUrl()));
    EXPECT_NE(dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST_F(HttpTest, DestroyedOwnerCancelsWithoutCallbackAndAbortReportsAborted) {
    HouseAdServer server;
    ASSERT_TRUE(server.started());
    server.service().SetMode(houseads::Mode::SlowBody);
    server.WriteList(R"({"Items": []})");

    auto* owner = engine::GameObject::Create("Owner");
    bool called = false;
    Http::Get({server.ListUrl(), 2, 2}, owner, [&](const HttpResponse&) { called = true; });
    Frames(2);
    engine::Object::Destroy(owner);
    // One second is less than the request's 2-second limits, so the count must drop because the
    // owner is gone and not because of a time-out.
    EXPECT_TRUE(FramesUntil([] { return Http::PendingCount() == 0; }, 1));
    // More frames follow so that a completion arriving late would still be noticed.
    testsupport::FramesFor(0.3);
    EXPECT_FALSE(called);

    std::optional<HttpResponse> aborted;
    int id = Http::Get({server.ListUrl(), 2, 2}, nullptr, [&](const HttpResponse& r) { aborted = r; });
    Frames(2);
    // Unlike a destroyed owner, an abort does call the completion, at the latest during the next
    // frame.
    Http::Abort(id);
    Frames(1);
    ASSERT_TRUE(aborted);
    EXPECT_EQ(aborted->outcome, HttpOutcome::Aborted);
}

TEST_F(HttpTest, FailingCompletionIsLoggedAndTheOthersStillRun) {
    HouseAdServer server;
    ASSERT_TRUE(server.started());
    server.WriteList("{}");
    int ran = 0;
    // This request is made first, so its exception must neither stop the second completion nor
    // leave its own request counted as pending.
    Http::Get({server.ListUrl()}, nullptr, [](const HttpResponse&) { throw std::runtime_error("boom"); });
    Http::Get({server.ListUrl()}, nullptr, [&](const HttpResponse&) { ++ran; });
    ASSERT_TRUE(FramesUntil([] { return Http::PendingCount() == 0; }));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(engine::logging::Contains("[Http]a completion failed: boom"));
}

// ----- the response reader -----

TEST(HttpResponseReaderTest, HeadersAndChunks) {
    struct Case {
        const char* what;
        std::vector<std::string> headers;
        std::vector<std::string> chunks;
        std::size_t limit;
        int status;
        std::string body;
        bool refused;
    };
    // With a limit of 10, a declared length of 11 is refused before any body arrives, and 5 + 6
    // bytes are refused at the second chunk, with the first one dropped too. Exactly 10 bytes
    // pass. A new status line replaces the status of the redirect before it. A malformed one
    // leaves the status at 0 without a refusal.
    const Case cases[] = {
        {"plain", {"HTTP/1.1 200 OK\r\n", "Content-Type: application/json\r\n", "\r\n"}, {"{", "}"}, 10, 200, "{}", false},
        {"redirect starts over", {"HTTP/1.1 301 Moved\r\n", "Content-Length: 3\r\n", "\r\n", "HTTP/1.1 200 OK\r\n"}, {"ok"}, 10, 200, "ok", false},
        {"declared length over the limit", {"HTTP/1.1 200 OK\r\n", "content-length:  11\r\n"}, {}, 10, 200, "", true},
        {"declared length that fits no integer", {"HTTP/1.1 200 OK\r\n", "Content-Length: 99999999999999999999999\r\n"}, {}, 10, 200, "", true},
        {"body over the limit", {"HTTP/1.1 200 OK\r\n"}, {"12345", "678901"}, 10, 200, "", true},
        {"body exactly at the limit", {"HTTP/2 200\r\n"}, {"12345", "67890"}, 10, 200, "1234567890", false},
        {"status line with junk", {"HTTP/1.1 2x0 OK\r\n"}, {}, 10, 0, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::HttpResponseReader reader(c.limit);
        bool ok = true;
        // The reader is called before ok is tested, so the lines after a refused one still reach
        // it and must not undo the refusal.
        for (auto& h : c.headers) ok = reader.OnHeaderLine(h) && ok;
        for (auto& b : c.chunks) ok = reader.OnBody(b.data(), b.size()) && ok;
        EXPECT_EQ(!ok, c.refused);
        EXPECT_EQ(reader.refused(), c.refused);
        EXPECT_EQ(reader.status(), c.status);
        EXPECT_EQ(std::string(reader.body().begin(), reader.body().end()), c.body);
    }
    // The body limit of 1 MiB is far above the 70 KB line, so the refusal comes from a separate
    // bound on headers.
    engine::HttpResponseReader reader(1 << 20);
    std::string huge(70 * 1024, 'x');
    EXPECT_FALSE(reader.OnHeaderLine("X-Long: " + huge));
}

}  // namespace
