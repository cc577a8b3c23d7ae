// The tests' HTTPS server under Wine: a client of tls_server_host on the Linux side, whose
// port the environment variable VISITOR_TALLY_TLS_HOST gives. The trusted certificate is put
// into the machine's Root store of the Wine prefix (a throwaway one) before the first server
// starts, so the system's own verification trusts it.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <wincrypt.h>
#include <windows.h>

#include <cstdlib>
#include <sstream>
#include <stdexcept>

#include "support/tls_server.h"

namespace vt {

namespace {

// Each request to the host program goes over a connection of its own: the constructor opens a
// fresh loopback connection to the port that VISITOR_TALLY_TLS_HOST gives, and the destructor
// closes it. This matches tls_server_host, which reads one command per connection and then closes
// it.
class Connection {
 public:
  Connection() {
    // Winsock is started once per process, through a function-local static. If that start failed,
    // every later Connection throws.
    static const bool started = [] {
      WSADATA data;
      return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    const char* port = std::getenv("VISITOR_TALLY_TLS_HOST");
    // Throws if Winsock did not start or the variable is unset, so a test fails at once instead of
    // hanging.
    if (!started || !port) throw std::runtime_error("VISITOR_TALLY_TLS_HOST names no tls_server_host");
    socket_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(std::atoi(port)));
    if (::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("tls_server_host does not answer");
  }
  // Closing the socket ends this request; the host closes its side after answering.
  ~Connection() { ::closesocket(socket_); }

  void Send(const std::string& bytes) {
    for (std::size_t sent = 0; sent < bytes.size();) {
      const int now = ::send(socket_, bytes.data() + sent, static_cast<int>(bytes.size() - sent), 0);
      if (now <= 0) throw std::runtime_error("tls_server_host went away");
      sent += static_cast<std::size_t>(now);
    }
  }
  // Reads one byte at a time so that nothing past the newline is consumed, because a length line
  // is followed on the same socket by the bytes that Bytes reads. A connection that ends early
  // gives back what came so far, possibly an empty line, instead of throwing.
  std::string Line() {
    std::string line;
    char character;
    while (::recv(socket_, &character, 1, 0) == 1 && character != '\n') line += character;
    return line;
  }
  // Loops over partial receives until exactly length bytes have arrived. If the host closes first,
  // it throws.
  std::string Bytes(std::size_t length) {
    std::string bytes(length, '\0');
    for (std::size_t got = 0; got < length;) {
      const int now = ::recv(socket_, bytes.data() + got, static_cast<int>(length - got), 0);
      if (now <= 0) throw std::runtime_error("tls_server_host went away");
      got += static_cast<std::size_t>(now);
    }
    return bytes;
  }

 private:
  SOCKET socket_ = INVALID_SOCKET;
};

// Adds the host's certificate to the LOCAL_MACHINE Root store once per process, through the static
// lambda. CERT_STORE_ADD_REPLACE_EXISTING lets a prefix that already holds the certificate accept
// it again. If the lambda throws, the static is not initialised, so the next call tries again.
void TrustTheTestCertificate() {
  static const bool trusted = [] {
    const std::string der = TrustedCertificateDer();
    HCERTSTORE root = ::CertOpenStore(CERT_STORE_PROV_SYSTEM_W, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, L"ROOT");
    if (!root) throw std::runtime_error("cannot open the Root store");
    const BOOL added =
        ::CertAddEncodedCertificateToStore(root, X509_ASN_ENCODING, reinterpret_cast<const BYTE*>(der.data()),
                                           static_cast<DWORD>(der.size()), CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    ::CertCloseStore(root, 0);
    if (!added) throw std::runtime_error("cannot trust the test certificate");
    return true;
  }();
  (void)trusted;
}

}  // namespace

// The host answers "certificate" with a decimal length line and then that many DER bytes. An empty
// length line makes std::stoul throw.
std::string TrustedCertificateDer() {
  Connection host;
  host.Send("certificate\n");
  return host.Bytes(std::stoul(host.Line()));
}

TlsServer::TlsServer(std::string response, Behaviour behaviour, Certificate certificate)
    : response_(std::move(response)), behaviour_(behaviour), certificate_(certificate) {
  // Trust is set up before the server exists, so any client of this server can already verify it.
  TrustTheTestCertificate();
  Connection host;
  // The response goes after a length, so it may hold newlines or any bytes: a 38-byte response is
  // sent as the header line ending in " 38\n" followed by those 38 bytes.
  host.Send("serve " + std::to_string(static_cast<int>(behaviour_)) + " " +
            std::to_string(static_cast<int>(certificate_)) + " " + std::to_string(response_.size()) + "\n" + response_);
  // The host answers "ID PORT", for example "0 40123" for the first server it starts.
  std::istringstream answer(host.Line());
  answer >> id_ >> port_;
  if (port_ <= 0) throw std::runtime_error("tls_server_host started no server");
}

// Sends "stop" and waits for its "ok" line, so the server and its connections are gone before the
// destructor returns. If the host cannot be reached, Connection or Send throws, and the catch
// keeps that exception out of the destructor.
TlsServer::~TlsServer() {
  try {
    Connection host;
    host.Send("stop " + std::to_string(id_) + "\n");
    host.Line();
  } catch (const std::exception&) {
    // The host is gone: its servers went with it.
  }
}

// Wine matches names in certificates, not addresses.
std::string TlsServer::Url(std::string_view path) const {
  return "https://localhost:" + std::to_string(port_) + std::string(path);
}

// Empty because trust comes from the Root store, not from a file. The static keeps the returned
// reference valid.
const std::string& TlsServer::CaFile() {
  static const std::string none;
  return none;
}

// The answer is a count line, then a length line and that many bytes for each request. An id the
// host does not know gives a count of 0.
std::vector<std::string> TlsServer::Requests() const {
  Connection host;
  host.Send("requests " + std::to_string(id_) + "\n");
  const std::size_t count = std::stoul(host.Line());
  std::vector<std::string> requests;
  for (std::size_t i = 0; i < count; ++i) requests.push_back(host.Bytes(std::stoul(host.Line())));
  return requests;
}

int UnusedPort() {
  // Constructed only for its side effect of starting Winsock, so a reachable host is needed even
  // here.
  Connection started;  // Winsock is started
  SOCKET listener = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Binding to port 0 lets the system pick a free loopback port. Closing the listener before
  // returning leaves that port with nothing listening on it.
  int length = sizeof address;
  ::bind(listener, reinterpret_cast<sockaddr*>(&address), length);
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  ::closesocket(listener);
  return ntohs(address.sin_port);
}

}  // namespace vt
