/*
 * Performs the version check's single GET through libcurl's easy interface. TakeBody gathers the
 * body into a string capped at the configured limit, and AskWhetherAbandoned lets the caller's
 * callback cut the transfer short. HttpsFetch sets the handle up before one blocking perform, then
 * returns whatever bytes arrived.
 */
#include "platform/https_fetch.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vt {

namespace {

constexpr const char* kAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";

struct Body {
  std::string bytes;
  std::size_t limit;
};

std::size_t TakeBody(char* data, std::size_t size, std::size_t count, void* context) {
  auto& body = *static_cast<Body*>(context);
  const std::size_t length = size * count;
  // Space still free under the limit, never below zero: with a 1 MiB limit and 1,048,000 bytes
  // held, a 1,000-byte chunk gets 576 bytes of room.
  const std::size_t room = body.limit - std::min(body.limit, body.bytes.size());
  body.bytes.append(data, std::min(length, room));
  // A chunk that fits exactly keeps the transfer going. Any shortfall returns 0, which libcurl
  // takes as a write error that ends the transfer, but the part that fitted has already been kept.
  return length <= room ? length : 0;  // 0 ends the transfer once the limit is reached
}

// libcurl calls this repeatedly during the transfer; the context is the options' abandoned
// callback.
int AskWhetherAbandoned(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  const auto& abandoned = *static_cast<const std::function<bool()>*>(context);
  return abandoned && abandoned() ? 1 : 0;  // non-zero ends the transfer
}

}  // namespace

std::string HttpsFetch(const HttpsFetchOptions& options) {
  static std::once_flag initialised;
  // curl_global_init is not thread-safe; call_once makes concurrent first fetches initialise it
  // exactly once.
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) return {};
  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers(nullptr, &curl_slist_free_all);
  // Each append returns the list's new head, so ownership is released into the call and taken back
  // from its result.
  for (const char* header : {"Accept: */*", "Pragma: no-cache", "Cache-Control: no-cache"})
    headers.reset(curl_slist_append(headers.release(), header));

  Body body{{}, options.bodyLimit};
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, options.url.c_str());
  // Keeps libcurl from squashing dot segments in the path.
  curl_easy_setopt(handle, CURLOPT_PATH_AS_IS, 1L);
  curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
  curl_easy_setopt(handle, CURLOPT_USERAGENT, kAgent);
  curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
  // Only HTTPS is allowed, for the first request and for every redirect followed.
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options.caFile.empty()) curl_easy_setopt(handle, CURLOPT_CAINFO, options.caFile.c_str());
  curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(options.connectTimeout.count()));
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(options.totalTimeout.count()));
  // Timeouts are kept without signals, which libcurl needs when other threads are running.
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &TakeBody);
  curl_easy_setopt(handle, CURLOPT_WRITEDATA, &body);
  if (options.abandoned) {
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &AskWhetherAbandoned);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &options.abandoned);
  }
  // The result code is ignored: the body already holds everything received before any failure.
  curl_easy_perform(handle);  // whatever arrived counts, whatever the outcome
  return body.bytes;
}

}  // namespace vt
