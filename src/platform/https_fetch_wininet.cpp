#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <memory>
#include <thread>

#include "platform/https_fetch.h"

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
void Fetch(HINTERNET session, const HttpsFetchOptions& options, std::string& body) {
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

  InternetHandle connection{::InternetConnectA(session, host, parts.nPort, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0)};
  if (!connection.handle) return;
  const char* accept[] = {"*/*", nullptr};
  constexpr DWORD kFlags = INTERNET_FLAG_SECURE | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                           INTERNET_FLAG_PRAGMA_NOCACHE | INTERNET_FLAG_NO_COOKIES | INTERNET_FLAG_NO_UI;
  InternetHandle request{
      ::HttpOpenRequestA(connection.handle, "GET", path.c_str(), "HTTP/1.0", nullptr, accept, kFlags, 0)};
  if (!request.handle) return;
  if (!::HttpSendRequestA(request.handle, kHeaders, static_cast<DWORD>(-1), nullptr, 0)) return;
  char buffer[16384];
  while (body.size() < options.bodyLimit) {
    DWORD got = 0;
    if (!::InternetReadFile(request.handle, buffer, sizeof buffer, &got) || got == 0) return;
    body.append(buffer, std::min<std::size_t>(got, options.bodyLimit - body.size()));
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
  // can be abandoned: the session is closed under it.
  struct Shared {
    std::string body;
    std::atomic<bool> done{false};
  };
  auto shared = std::make_shared<Shared>();
  std::thread request([session, options, shared] {
    Fetch(session, options, shared->body);
    shared->done = true;
  });
  const auto deadline = std::chrono::steady_clock::now() + options.totalTimeout;
  auto nextQuestion = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (!shared->done && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (options.abandoned && std::chrono::steady_clock::now() >= nextQuestion) {
      nextQuestion += std::chrono::seconds(1);
      if (options.abandoned()) break;
    }
  }
  ::InternetCloseHandle(session);
  request.join();
  return shared->body;
}
