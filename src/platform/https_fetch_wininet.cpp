#include <windows.h>
#include <wininet.h>

#include <memory>
#include <mutex>
#include <thread>

#include "platform/https_fetch.h"

namespace vt {

// The system's certificate store decides the trust here; a CA file is not used.

namespace {

constexpr const char* kAgent = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.0)";
constexpr const char* kHeaders = "Accept: */*\r\nPragma: no-cache\r\nCache-Control: no-cache\r\n";

struct InternetHandle {
  HINTERNET handle = nullptr;
  ~InternetHandle() {
    if (handle) ::InternetCloseHandle(handle);
  }
};

void SetTimeout(HINTERNET handle, DWORD option, std::chrono::milliseconds timeout) {
  DWORD value = static_cast<DWORD>(timeout.count());
  ::InternetSetOptionA(handle, option, &value, sizeof value);
}

// The request itself, blocking. Closing the session from another thread makes each of its
// calls return at once, which is how a time-out or an abandoned fetch ends it.
// What has arrived so far, shared between the request's thread and the caller.
struct Arrived {
  std::mutex mutex;
  std::string body;
  bool done = false;
};

void Fetch(HINTERNET session, const HttpsFetchOptions& options, Arrived& arrived) {
  URL_COMPONENTSA parts{};
  parts.dwStructSize = sizeof parts;
  char host[256] = {};
  parts.lpszHostName = host;
  parts.dwHostNameLength = sizeof host;
  parts.dwUrlPathLength = 1;
  parts.dwExtraInfoLength = 1;
  if (!::InternetCrackUrlA(options.url.c_str(), 0, 0, &parts) || parts.nScheme != INTERNET_SCHEME_HTTPS) return;
  std::string path(parts.lpszUrlPath ? std::string(parts.lpszUrlPath, parts.dwUrlPathLength) : std::string());
  if (parts.lpszExtraInfo) path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = "/";

  InternetHandle connection{
      ::InternetConnectA(session, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0)};
  if (!connection.handle) return;
  const char* accept[] = {"*/*", nullptr};
  constexpr DWORD kFlags = INTERNET_FLAG_SECURE | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                           INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
  InternetHandle request{
      ::HttpOpenRequestA(connection.handle, "GET", path.c_str(), "HTTP/1.0", nullptr, accept, kFlags, 0)};
  if (!request.handle) return;
  if (!::HttpSendRequestA(request.handle, kHeaders, static_cast<DWORD>(-1), nullptr, 0)) return;
  char buffer[16384];
  for (std::size_t taken = 0; taken < options.bodyLimit;) {
    DWORD got = 0;
    if (!::InternetReadFile(request.handle, buffer, sizeof buffer, &got) || got == 0) return;
    const std::size_t kept = std::min<std::size_t>(got, options.bodyLimit - taken);
    std::lock_guard lock(arrived.mutex);
    arrived.body.append(buffer, kept);
    taken += kept;
  }
}

}  // namespace

std::string HttpsFetch(const HttpsFetchOptions& options) {
  HINTERNET session = ::InternetOpenA(kAgent, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!session) return {};
  SetTimeout(session, INTERNET_OPTION_CONNECT_TIMEOUT, options.connectTimeout);
  SetTimeout(session, INTERNET_OPTION_SEND_TIMEOUT, options.totalTimeout);
  SetTimeout(session, INTERNET_OPTION_RECEIVE_TIMEOUT, options.totalTimeout);

  // The request runs on a thread of its own, so that the whole fetch keeps its time limit and
  // can be abandoned: the session is closed under it, and the thread is left to end when the
  // system lets its call return (a handshake that never comes back is not always cut short).
  auto arrived = std::make_shared<Arrived>();
  std::thread request([session, options, arrived] {
    Fetch(session, options, *arrived);
    std::lock_guard lock(arrived->mutex);
    arrived->done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + options.totalTimeout;
  auto nextQuestion = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  auto done = [&] {
    std::lock_guard lock(arrived->mutex);
    return arrived->done;
  };
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (options.abandoned && std::chrono::steady_clock::now() >= nextQuestion) {
      nextQuestion += std::chrono::seconds(1);
      if (options.abandoned()) break;
    }
  }
  ::InternetCloseHandle(session);
  request.detach();
  std::lock_guard lock(arrived->mutex);
  return arrived->body;
}

}  // namespace vt
