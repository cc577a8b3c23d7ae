/*
 * Runs the test HTTPS server. Each trust kind gets a self-signed EC certificate and a server SSL
 * context, each made once per process. The server listens on a kernel-chosen loopback port, and an
 * acceptor thread polls the listener and a stop pipe, starting one thread per accepted connection.
 * A connection thread either holds its socket until stop, or completes the handshake, reads up to
 * the header end, records the request under the mutex and writes the fixed response in chunks. The
 * destructor signals the pipe, then joins the acceptor before the connection threads.
 */
#include "support/tls_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace vt {

namespace {

// caFile is the path of the PEM file holding certificate. The client trusts that file; the server
// presents key and certificate.
struct Credentials {
  EVP_PKEY* key = nullptr;
  X509* certificate = nullptr;
  std::string caFile;
};

// A self-signed certificate for localhost and 127.0.0.1, written to a PEM file of its own.
Credentials MakeCredentials(const char* fileTag) {
  Credentials made;
  made.key = EVP_EC_gen("P-256");
  made.certificate = X509_new();
  // Version value 2 is X.509 v3, needed for the extensions added below. Validity runs from an hour
  // back to seven days ahead.
  X509_set_version(made.certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(made.certificate), 1);
  X509_gmtime_adj(X509_getm_notBefore(made.certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(made.certificate), 7 * 24 * 3600);
  X509_set_pubkey(made.certificate, made.key);
  X509_NAME* name = X509_get_subject_name(made.certificate);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
  // Issuer equals subject and the certificate is signed with its own key, so it is self-signed.
  X509_set_issuer_name(made.certificate, name);
  X509V3_CTX context;
  X509V3_set_ctx_nodb(&context);
  X509V3_set_ctx(&context, made.certificate, made.certificate, nullptr, nullptr, 0);
  for (const auto& [id, value] : {std::pair{NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    X509_add_ext(made.certificate, extension, -1);
    X509_EXTENSION_free(extension);
  }
  X509_sign(made.certificate, made.key, EVP_sha256());
  // The tag and the process id keep the files of the two kinds, and of parallel test processes,
  // apart.
  made.caFile = (std::filesystem::temp_directory_path() /
                 ("visitor-tally-" + std::string(fileTag) + "-" + std::to_string(::getpid()) + ".pem"))
                    .string();
  FILE* file = std::fopen(made.caFile.c_str(), "w");
  if (!file) throw std::runtime_error("cannot write the test certificate");
  PEM_write_X509(file, made.certificate);
  std::fclose(file);
  return made;
}

const Credentials& TestCredentials(TlsServer::Certificate certificate) {
  // Both statics are built on the first call, whichever kind is asked for. Their initialization is
  // thread-safe by the language rules.
  static const Credentials trusted = MakeCredentials("ca");
  static const Credentials untrusted = MakeCredentials("untrusted");
  return certificate == TlsServer::Certificate::Trusted ? trusted : untrusted;
}

SSL_CTX* ServerContext(TlsServer::Certificate certificate) {
  auto make = [](TlsServer::Certificate which) {
    SSL_CTX* made = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(made, TestCredentials(which).certificate);
    SSL_CTX_use_PrivateKey(made, TestCredentials(which).key);
    return made;
  };
  // One context per kind for the whole process, shared by every server and connection thread.
  static SSL_CTX* trusted = make(TlsServer::Certificate::Trusted);
  static SSL_CTX* untrusted = make(TlsServer::Certificate::Untrusted);
  return certificate == TlsServer::Certificate::Trusted ? trusted : untrusted;
}

int Listen(int& port) {
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  // The port stays 0, so bind lets the kernel pick a free loopback port. getsockname then reads
  // the chosen port back into port.
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 16) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return listener;
}

}  // namespace

TlsServer::TlsServer(std::string response, Behaviour behaviour, Certificate certificate)
    : response_(std::move(response)), behaviour_(behaviour), certificate_(certificate) {
  ::signal(SIGPIPE, SIG_IGN);  // a client that hangs up early must not end the test
  // Makes the contexts, and with them the keys and certificates, inside the constructor rather
  // than in the first connection's handshake.
  ServerContext(certificate_);
  listener_ = Listen(port_);
  // The stop byte is never read, so it stays readable and wakes both Serve's poll and every
  // NeverAnswer thread's poll.
  if (::pipe(stopPipe_) != 0) throw std::runtime_error("pipe");
  acceptor_ = std::thread([this] { Serve(); });
}

TlsServer::~TlsServer() {
  // Set before the byte is written, so running response loops stop between chunks.
  stopping_ = true;
  [[maybe_unused]] const ssize_t written = ::write(stopPipe_[1], "x", 1);
  // The acceptor is joined first: it alone appends to connections_, without the mutex. The list
  // stops growing before its threads are joined.
  acceptor_.join();
  for (auto& connection : connections_) connection.join();
  ::close(listener_);
  ::close(stopPipe_[0]);
  ::close(stopPipe_[1]);
}

std::string TlsServer::Url(std::string_view path) const {
  return "https://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Always the trusted kind's file. Reaching it builds both certificates.
const std::string& TlsServer::CaFile() { return TestCredentials(Certificate::Trusted).caFile; }

std::string TrustedCertificateDer() {
  unsigned char* der = nullptr;
  // i2d_X509 allocates der itself because der starts null. A negative length yields an empty
  // string.
  const int length = i2d_X509(TestCredentials(TlsServer::Certificate::Trusted).certificate, &der);
  std::string bytes(reinterpret_cast<const char*>(der), static_cast<std::size_t>(std::max(length, 0)));
  OPENSSL_free(der);
  return bytes;
}

std::vector<std::string> TlsServer::Requests() const {
  // Returns a copy under the lock, since connection threads append concurrently.
  std::lock_guard lock(mutex_);
  return requests_;
}

void TlsServer::Serve() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    // A failed poll, such as one interrupted by a signal, is simply retried.
    if (::poll(waits, 2, -1) < 0) continue;
    // Stop is checked before accept, so a connection pending at stop is never taken.
    if (waits[1].revents) return;
    const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    // A client that opens a connection and then neither speaks nor reads (a connection kept
    // for later by the client's pool) must not hold the server, and the test, forever.
    const timeval limit{5, 0};
    ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    // Each connection gets its own thread, joined only by the destructor.
    connections_.emplace_back([this, connection] { Answer(connection); });
  }
}

void TlsServer::Answer(int connection) {
  // Records an empty request at once, then waits on the stop pipe with no handshake, so the client
  // waits until the server is destroyed.
  if (behaviour_ == Behaviour::NeverAnswer) {
    {
      std::lock_guard lock(mutex_);
      requests_.emplace_back();  // a connection it holds without reading, so tests can wait for it
    }
    pollfd wait = {stopPipe_[0], POLLIN, 0};
    ::poll(&wait, 1, -1);
    ::close(connection);
    return;
  }
  SSL* ssl = SSL_new(ServerContext(certificate_));
  SSL_set_fd(ssl, connection);
  // A failed handshake, as when a client refuses the untrusted certificate, records no request.
  if (SSL_accept(ssl) == 1) {
    std::string request;
    char buffer[4096];
    // Reads until the blank line ending the headers or 64 KiB, or until a read fails. A body after
    // the headers is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      const int got = SSL_read(ssl, buffer, sizeof buffer);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
    }
    for (std::size_t sent = 0; sent < response_.size() && !stopping_;) {
      // At most 16 KiB per write, with stopping_ checked between writes. A 40,000-byte response
      // goes as 16,384 + 16,384 + 7,232.
      const int chunk = static_cast<int>(std::min<std::size_t>(response_.size() - sent, 16384));
      const int wrote = SSL_write(ssl, response_.data() + sent, chunk);
      if (wrote <= 0) break;  // the client stopped reading
      sent += static_cast<std::size_t>(wrote);
    }
    SSL_shutdown(ssl);
  }
  SSL_free(ssl);
  ::close(connection);
}

// The listener is closed before returning, so nothing listens on the port the kernel chose.
int UnusedPort() {
  int port = 0;
  const int listener = Listen(port);
  ::close(listener);
  return port;
}

}  // namespace vt
