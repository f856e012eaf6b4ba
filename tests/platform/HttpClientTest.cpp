#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/internal/EngineSide.h"
#include "support/LoopbackServer.h"
#include "support/ResettingListener.h"
#include "support/TestEngine.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr EngineSide kSide;
// Far above any honest poll, far below the hanging reply's time-out.
constexpr auto kMaxPoll = 250ms;
constexpr auto kGiveUp = 15s;

// A certificate for 127.0.0.1 that no authority signed: a verifying client must refuse it.
constexpr const char* kSelfSignedKey =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgkLKK/AfWPfV8txCR\n"
    "lXIPUI0EZMNOk1c1TSGifxAapcyhRANCAASK7RZ5lfxArOEnQajvX0h7WKtGi7H1\n"
    "VZI+O33KRa5ne1SwwcHYr1vx2d2TtuY0PQlUCGG2Vd4sEq6AoWdWSqVQ\n"
    "-----END PRIVATE KEY-----\n";
constexpr const char* kSelfSignedCertificate =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBkTCCATagAwIBAgIUIexK/iiLg/WfuRWUeG4QPnReeoUwCgYIKoZIzj0EAwIw\n"
    "FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIyNDIxMjcwM1oYDzIxMjYxMTMw\n"
    "MjEyNzAzWjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAASK7RZ5lfxArOEnQajvX0h7WKtGi7H1VZI+O33KRa5ne1SwwcHYr1vx\n"
    "2d2TtuY0PQlUCGG2Vd4sEq6AoWdWSqVQo2QwYjAdBgNVHQ4EFgQUeeb3mW09QGGT\n"
    "6x4Vtu36GNnsUrowHwYDVR0jBBgwFoAUeeb3mW09QGGT6x4Vtu36GNnsUrowDwYD\n"
    "VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC\n"
    "IQDk0ByhqQ5z4J6xUEcj0xfVXnnz6s7bYyBLU49hNrky6wIhAOyNEk/7ULE+Yklh\n"
    "RWD8XsRId2AD8RMhriOINdjhtJ+O\n"
    "-----END CERTIFICATE-----\n";

// Serves the replies of the cases on 127.0.0.1, plus a port that resets every
// connection once the request has arrived.
class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Route("/text", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello, loopback", "text/plain");
    });
    Route("/bytes", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string("\x00\xff\x7f", 3), "application/octet-stream");
    });
    Route("/moved", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/text");
      res.set_content("see /text", "text/plain");
    });
    Route("/loop",
          [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    Route("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    Route("/hang", [this](const httplib::Request&, httplib::Response& res) {
      for (auto waited = 0ms; !released_ && waited < kGiveUp; waited += 10ms)
        std::this_thread::sleep_for(10ms);
      res.set_content("late", "text/plain");
      hangAnswered_ = true;
    });
    Route("/truncated", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "text/plain",
                               [](std::size_t, std::size_t, httplib::DataSink& sink) {
                                 sink.write(std::string(100, 'x').data(), 100);
                                 return false;
                               });
    });
    Route("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(3000, 'x'), "text/plain");
    });
    // No length announced, and no end unless the client stops reading.
    Route("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        const std::string chunk(1000, 'x');
        return !released_ && sink.write(chunk.data(), chunk.size());
      });
    });
    ASSERT_TRUE(loopback_.Start());
    ASSERT_TRUE(resetting_.ok());
  }

  void TearDown() override {
    released_ = true;
    loopback_.Stop();
  }

  std::string Url(const std::string& path) const {
    return loopback_.Url(path);
  }
  std::string ResetUrl() const { return resetting_.Url(); }

  struct Outcome {
    std::optional<HttpReply> reply;
    Clock::duration longestPoll{};
  };

  // Polls as frames would, with a real pause between them, until the reply came.
  Outcome Fetch(HttpClient& client, HttpRequest request) {
    Outcome outcome;
    HttpTransfer transfer =
        client.Get(request, [&outcome](const HttpReply& reply) { outcome.reply = reply; });
    for (const auto end = Clock::now() + kGiveUp; !outcome.reply && Clock::now() < end;) {
      const auto start = Clock::now();
      client.Update(kSide);
      outcome.longestPoll = std::max(outcome.longestPoll, Clock::now() - start);
      std::this_thread::sleep_for(2ms);
    }
    EXPECT_FALSE(transfer.pending());
    return outcome;
  }

  static HttpRequest Request(std::string url, std::size_t maxBytes = 1 << 20) {
    HttpRequest request;
    request.url = std::move(url);
    request.maxBytes = maxBytes;
    return request;
  }

  std::atomic<int> requests_ = 0;
  std::atomic<bool> released_ = false;
  std::atomic<bool> hangAnswered_ = false;

 private:
  void Route(const std::string& path, httplib::Server::Handler handler) {
    loopback_.routes().Get(path, [this, handler](const httplib::Request& req, httplib::Response& res) {
      ++requests_;
      handler(req, res);
    });
  }


  testing_support::LoopbackServer loopback_;
  testing_support::ResettingListener resetting_;
};

TEST_F(HttpClientTest, RepliesArriveThroughTheEnginesFrames) {
  struct Case {
    const char* path;
    std::string body;
  };
  const std::vector<Case> cases = {
      {"/text", "hello, loopback"},
      {"/bytes", std::string("\x00\xff\x7f", 3)},
      {"/moved", "hello, loopback"},
  };
  testing_support::TestEngine test;
  HttpClient& client = test->services().Get<HttpClient>();
  std::vector<std::optional<HttpReply>> replies(cases.size());
  std::vector<HttpTransfer> transfers;
  for (std::size_t i = 0; i < cases.size(); ++i)
    transfers.push_back(client.Get(Request(Url(cases[i].path)),
                                   [&replies, i](const HttpReply& r) { replies[i] = r; }));
  EXPECT_TRUE(transfers[0].pending());
  for (const auto end = Clock::now() + kGiveUp;
       client.pendingTransfers() > 0 && Clock::now() < end;) {
    test.Frames(1);
    std::this_thread::sleep_for(2ms);
  }

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].path);
    ASSERT_TRUE(replies[i].has_value());
    EXPECT_TRUE(replies[i]->ok()) << replies[i]->error;
    EXPECT_EQ(replies[i]->status, 200);
    EXPECT_EQ(replies[i]->text(), cases[i].body);
    EXPECT_FALSE(transfers[i].pending());
  }
}

TEST_F(HttpClientTest, FailuresEndInAnErrorWithoutABodyAndNoPollWaits) {
  struct Case {
    const char* name;
    std::string url;
    std::size_t maxBytes;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"not found", Url("/missing"), 1 << 20, "HTTP status 404"},
      {"endless redirects", Url("/loop"), 1 << 20, "HTTP status 302"},
      {"hanging server", Url("/hang"), 1 << 20, "timed out"},
      {"body cut short", Url("/truncated"), 1 << 20, ""},
      {"reset connection", ResetUrl(), 1 << 20, ""},
      {"announced length over the cap", Url("/big"), 1000, "larger than 1000 bytes"},
      {"endless chunked reply", Url("/endless"), 4096, "larger than 4096 bytes"},
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HttpRequest request = Request(c.url, c.maxBytes);
    request.totalTimeout = 1000ms;
    const Outcome outcome = Fetch(client, request);

    ASSERT_TRUE(outcome.reply.has_value());
    EXPECT_FALSE(outcome.reply->ok());
    EXPECT_NE(outcome.reply->error.find(c.error), std::string::npos) << outcome.reply->error;
    EXPECT_TRUE(outcome.reply->body.empty());
    EXPECT_LT(outcome.longestPoll, kMaxPoll);
  }
}

TEST_F(HttpClientTest, AnUnverifiedCertificateIsAnError) {
  const std::filesystem::path folder = testing_support::MakeTempFolder();
  std::ofstream(folder / "key.pem") << kSelfSignedKey;
  std::ofstream(folder / "cert.pem") << kSelfSignedCertificate;
  httplib::SSLServer server((folder / "cert.pem").c_str(), (folder / "key.pem").c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/text", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("hello, loopback", "text/plain");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&server] { server.listen_after_bind(); });
  HttpClient client;
  const Outcome outcome =
      Fetch(client, Request("https://127.0.0.1:" + std::to_string(port) + "/text"));
  server.stop();
  serving.join();
  std::filesystem::remove_all(folder);

  ASSERT_TRUE(outcome.reply.has_value());
  EXPECT_FALSE(outcome.reply->ok());
  EXPECT_NE(outcome.reply->error.find("certificate"), std::string::npos) << outcome.reply->error;
  EXPECT_TRUE(outcome.reply->body.empty());
}

TEST_F(HttpClientTest, RefusedRequestsStartNothingAndFailOnTheNextPoll) {
  struct Case {
    const char* name;
    HttpRequest request;
  };
  HttpRequest noTimeOut = Request(Url("/text"));
  noTimeOut.totalTimeout = 0ms;
  const std::vector<Case> cases = {
      {"ftp", Request("ftp://127.0.0.1/text")},
      {"file", Request("file:///etc/passwd")},
      {"empty", Request("")},
      {"scheme only as a prefix", Request("httpx://127.0.0.1/text")},
      {"space in the address", Request(Url("/te xt"))},
      {"no size cap", Request(Url("/text"), 0)},
      {"no time-out", noTimeOut},
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<HttpReply> reply;
    HttpTransfer transfer = client.Get(c.request, [&](const HttpReply& r) { reply = r; });
    EXPECT_FALSE(reply.has_value()) << "called back from within Get";
    client.Update(kSide);
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->ok());
    EXPECT_NE(reply->error.find("refused"), std::string::npos) << reply->error;
  }
  EXPECT_EQ(requests_, 0);
}

TEST_F(HttpClientTest, CancelledTransfersNeverCallBack) {
  HttpClient client;
  int calls = 0;
  {
    HttpTransfer dropped = client.Get(Request(Url("/text")), [&](const HttpReply&) { ++calls; });
  }
  HttpTransfer cancelled = client.Get(Request(Url("/hang")), [&](const HttpReply&) { ++calls; });
  for (int frame = 0; frame < 1000 && requests_ < 1; ++frame) {
    client.Update(kSide);
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_EQ(requests_, 1) << "the hanging request reached the server";
  cancelled.Cancel();
  EXPECT_FALSE(cancelled.pending());
  released_ = true;
  // Polls on until the released reply would have been read, had it not been cancelled.
  for (int frame = 0; frame < 1000 && !hangAnswered_; ++frame) {
    client.Update(kSide);
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_TRUE(hangAnswered_);
  for (int frame = 0; frame < 25; ++frame) {
    client.Update(kSide);
    std::this_thread::sleep_for(2ms);
  }

  EXPECT_EQ(calls, 0);
  EXPECT_EQ(client.pendingTransfers(), 0u);
}

TEST_F(HttpClientTest, ACompletionCancellingAnotherDueInTheSamePollStopsIt) {
  HttpClient client;
  HttpTransfer second;
  int secondCalls = 0;
  HttpTransfer first = client.Get(Request("ftp://a"), [&](const HttpReply&) { second.Cancel(); });
  second = client.Get(Request("ftp://b"), [&](const HttpReply&) { ++secondCalls; });
  client.Update(kSide);
  client.Update(kSide);

  EXPECT_EQ(secondCalls, 0);
}

TEST_F(HttpClientTest, EngineShutdownDropsTransfersWithoutCallbacks) {
  auto test = std::make_unique<testing_support::TestEngine>();
  HttpClient& client = test->engine().http();
  int calls = 0;
  HttpTransfer outlivesTheEngine =
      client.Get(Request(Url("/hang")), [&](const HttpReply&) { ++calls; });
  for (int frame = 0; frame < 1000 && requests_ < 1; ++frame) {
    test->Frames(1);
    std::this_thread::sleep_for(2ms);
  }
  ASSERT_EQ(requests_, 1);
  test->engine().Shutdown();
  EXPECT_EQ(client.pendingTransfers(), 0u);
  test.reset();

  EXPECT_FALSE(outlivesTheEngine.pending());
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace platform
