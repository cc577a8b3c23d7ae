#pragma once
// A real HTTPS server on 127.0.0.1 for the tests, with a throwaway certificate for
// "localhost" that only the tests trust (or, for the refusal case, one nobody trusts). It
// answers every request with one fixed response and records what it got (a connection it
// never answers as an empty request). Under Wine the
// server runs on the Linux side (tls_server_host) and this class is its client.

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace vt {

class TlsServer {
 public:
  enum class Behaviour { Answer, NeverAnswer };
  enum class Certificate { Trusted, Untrusted };

  explicit TlsServer(std::string response, Behaviour behaviour = Behaviour::Answer,
                     Certificate certificate = Certificate::Trusted);
  ~TlsServer();
  TlsServer(const TlsServer&) = delete;
  TlsServer& operator=(const TlsServer&) = delete;

  std::string Url(std::string_view path) const;
  // The certificate to trust, as a PEM file; empty where the system's store is made to
  // trust it instead (Windows).
  static const std::string& CaFile();
  std::vector<std::string> Requests() const;
  int Port() const { return port_; }

 private:
  void Serve();
  void Answer(int connection);

  std::string response_;
  Behaviour behaviour_;
  Certificate certificate_;
  int port_ = 0;
#ifdef _WIN32
  int id_ = -1;  // the server's number on the Linux side
#else
  int listener_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::atomic<bool> stopping_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
#endif
};

// The trusted certificate in DER form, for a system store to trust.
std::string TrustedCertificateDer();

// A response with a status line, a content length and the body.
inline std::string HttpResponse(std::string_view status, std::string_view body) {
  return "HTTP/1.0 " + std::string(status) +
         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
         std::string(body);
}

// The path of the published version file.
inline constexpr std::string_view kVersionPath = "/%E6%9B%B4%E6%96%B0%E7%89%88%E6%9C%AC.txt";

// A free port on 127.0.0.1 where nothing listens.
int UnusedPort();

}  // namespace vt
