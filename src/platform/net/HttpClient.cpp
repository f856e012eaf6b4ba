#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/Log.h"

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// Why the request must not start, or empty when it may.
std::string Refusal(const HttpRequest& request) {
  const std::string_view url = request.url;
  if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
    return "refused address \"" + request.url.substr(0, 64) + "\": only http and https";
  if (std::any_of(url.begin(), url.end(),
                  [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; }))
    return "refused address: it holds spaces or control characters";
  if (request.maxBytes == 0) return "refused request: no size cap";
  if (request.connectTimeout.count() <= 0 || request.totalTimeout.count() <= 0)
    return "refused request: no time-out";
  return {};
}

bool IsSuccess(long status) {
  return status >= 200 && status <= 299;
}

// Keeps libcurl's process-wide setup to the first client; it is never undone.
bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

struct MultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// One transfer; leaving the table stops it.
struct Transfer {
  Transfer(CURLM* multi, const HttpRequest& request, HttpClient::Completion done)
      : multi(multi), url(request.url), maxBytes(request.maxBytes), done(std::move(done)) {}
  ~Transfer() {
    if (!easy) return;
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
  Transfer(const Transfer&) = delete;
  Transfer& operator=(const Transfer&) = delete;

  CURLM* multi;
  CURL* easy = nullptr;
  std::string url;
  std::size_t maxBytes;
  HttpClient::Completion done;
  std::vector<std::uint8_t> body;
  std::string refusal;
  std::optional<CURLcode> result;
  bool overCap = false;
  char errorText[CURL_ERROR_SIZE] = {};
};

}  // namespace

struct HttpClient::State {
  std::unique_ptr<CURLM, MultiCleanup> multi;
  std::map<std::uint64_t, Transfer> transfers;
  std::vector<std::uint64_t> refused;
  std::uint64_t nextId = 1;
};

namespace {

long StatusOf(const Transfer& transfer) {
  long status = 0;
  if (transfer.easy) curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  return status;
}

// Stops a reply outside 2xx at its first byte, and any reply as it passes the cap.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const std::size_t length = size * count;
  if (!IsSuccess(StatusOf(transfer))) return CURL_WRITEFUNC_ERROR;
  if (length > transfer.maxBytes - transfer.body.size()) {
    transfer.overCap = true;
    return CURL_WRITEFUNC_ERROR;
  }
  transfer.body.insert(transfer.body.end(), data, data + length);
  return length;
}

CURL* MakeEasy(Transfer& transfer, const HttpRequest& request, std::uint64_t id) {
  CURL* easy = curl_easy_init();
  if (!easy) return nullptr;
  curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, HttpClient::kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                   static_cast<long>(request.connectTimeout.count()));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
  // An announced length over the cap fails before the body; chunked replies meet Receive.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
  return easy;
}

HttpReply Failure(std::string error, long status) {
  HttpReply reply;
  reply.error = std::move(error);
  reply.status = status;
  return reply;
}

HttpReply MakeReply(Transfer& transfer) {
  if (!transfer.refusal.empty()) return Failure(transfer.refusal, 0);
  const long status = StatusOf(transfer);
  if (transfer.overCap || transfer.result == CURLE_FILESIZE_EXCEEDED)
    return Failure("reply larger than " + std::to_string(transfer.maxBytes) + " bytes", status);
  if (status != 0 && !IsSuccess(status))
    return Failure("HTTP status " + std::to_string(status), status);
  if (transfer.result != CURLE_OK) {
    const char* detail =
        transfer.errorText[0] ? transfer.errorText : curl_easy_strerror(*transfer.result);
    return Failure(detail, status);
  }
  HttpReply reply;
  reply.status = status;
  reply.body = std::move(transfer.body);
  return reply;
}

}  // namespace

HttpClient::HttpClient() : state_(std::make_unique<State>()) {
  if (CurlReady()) state_->multi.reset(curl_multi_init());
  if (!state_->multi) Log::Write("HttpClient: libcurl did not start; every request will fail");
}

HttpClient::~HttpClient() = default;

HttpTransfer HttpClient::Get(const HttpRequest& request, Completion done) {
  const std::uint64_t id = state_->nextId++;
  Transfer& transfer =
      state_->transfers.try_emplace(id, state_->multi.get(), request, std::move(done))
          .first->second;
  transfer.refusal = Refusal(request);
  if (transfer.refusal.empty() && !state_->multi) transfer.refusal = "HTTP client unavailable";
  if (transfer.refusal.empty()) {
    transfer.easy = MakeEasy(transfer, request, id);
    if (!transfer.easy || curl_multi_add_handle(state_->multi.get(), transfer.easy) != CURLM_OK)
      transfer.refusal = "transfer could not start";
  }
  if (!transfer.refusal.empty()) state_->refused.push_back(id);
  return HttpTransfer(*this, alive_, id);
}

void HttpClient::Update(const EngineSide&) {
  if (state_->transfers.empty()) return;
  std::vector<std::uint64_t> finished = std::exchange(state_->refused, {});
  if (state_->multi) {
    int running = 0;
    if (curl_multi_perform(state_->multi.get(), &running) != CURLM_OK)
      Log::Write("HttpClient: the transfers could not advance this frame");
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(state_->multi.get(), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      void* id = nullptr;
      curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &id);
      const auto found = state_->transfers.find(reinterpret_cast<std::uintptr_t>(id));
      if (found == state_->transfers.end()) continue;
      found->second.result = message->data.result;
      finished.push_back(found->first);
    }
  }
  // A completion may cancel or start others; each id is looked up again.
  for (const std::uint64_t id : finished) Deliver(id);
}

void HttpClient::Deliver(std::uint64_t id) {
  auto node = state_->transfers.extract(id);
  if (node.empty()) return;
  Transfer& transfer = node.mapped();
  const HttpReply reply = MakeReply(transfer);
  if (!reply.ok())
    Log::Write("HttpClient: GET " + transfer.url.substr(0, 256) + " failed: " + reply.error);
  const Completion done = std::move(transfer.done);
  node = {};
  if (done) done(reply);
}

void HttpClient::CancelAll(const EngineSide&) {
  state_->transfers.clear();
  state_->refused.clear();
}

std::size_t HttpClient::pendingTransfers() const {
  return state_->transfers.size();
}

void HttpClient::Cancel(std::uint64_t id) {
  state_->transfers.erase(id);
  std::erase(state_->refused, id);
}

bool HttpClient::IsPending(std::uint64_t id) const {
  return state_->transfers.contains(id);
}

}  // namespace platform
