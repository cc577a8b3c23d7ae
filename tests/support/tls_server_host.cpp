// The tests' HTTPS servers for the Windows tests under Wine, which cannot link OpenSSL: a
// Windows test asks this Linux program over a plain local connection to start a server with
// a response, a behaviour and a certificate, to tell what it received, and to stop it.
//
//   serve BEHAVIOUR CERTIFICATE LENGTH\n RESPONSE  ->  ID PORT\n
//   requests ID\n                                ->  COUNT\n then LENGTH\n REQUEST for each
//   stop ID\n                                    ->  ok\n
//   certificate\n                                ->  LENGTH\n DER (the trusted certificate)
//
// It prints the port it listens on and serves until killed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/tls_server.h"

namespace vt {

namespace {

bool ReadExactly(int connection, std::string& into, std::size_t length) {
  into.resize(length);
  for (std::size_t got = 0; got < length;) {
    const ssize_t now = ::read(connection, into.data() + got, length - got);
    if (now <= 0) return false;
    got += static_cast<std::size_t>(now);
  }
  return true;
}

bool ReadLine(int connection, std::string& line) {
  line.clear();
  char character;
  while (::read(connection, &character, 1) == 1) {
    if (character == '\n') return true;
    line += character;
  }
  return false;
}

void WriteAll(int connection, const std::string& bytes) {
  for (std::size_t sent = 0; sent < bytes.size();) {
    const ssize_t now = ::write(connection, bytes.data() + sent, bytes.size() - sent);
    if (now <= 0) return;
    sent += static_cast<std::size_t>(now);
  }
}

// The servers started so far, by number; each request is served on a thread of its own, so
// that stopping a server, which waits for its connections, holds up no other test's request.
struct Servers {
  std::mutex mutex;
  std::map<int, std::unique_ptr<TlsServer>> byId;
  int nextId = 0;
};

void Serve(int connection, Servers& servers) {
  std::string line;
  if (!ReadLine(connection, line)) return;
  std::istringstream words(line);
  std::string command;
  words >> command;
  if (command == "serve") {
    int behaviour = 0, certificate = 0;
    std::size_t responseLength = 0;
    words >> behaviour >> certificate >> responseLength;
    std::string response;
    if (!ReadExactly(connection, response, responseLength)) return;
    auto server = std::make_unique<TlsServer>(response, static_cast<TlsServer::Behaviour>(behaviour),
                                              static_cast<TlsServer::Certificate>(certificate));
    const int port = server->Port();
    std::lock_guard lock(servers.mutex);
    servers.byId.emplace(servers.nextId, std::move(server));
    WriteAll(connection, std::to_string(servers.nextId++) + " " + std::to_string(port) + "\n");
  } else if (command == "requests") {
    int id = -1;
    words >> id;
    std::vector<std::string> requests;
    {
      std::lock_guard lock(servers.mutex);
      const auto found = servers.byId.find(id);
      if (found != servers.byId.end()) requests = found->second->Requests();
    }
    std::string answer = std::to_string(requests.size()) + "\n";
    for (const std::string& request : requests) answer += std::to_string(request.size()) + "\n" + request;
    WriteAll(connection, answer);
  } else if (command == "stop") {
    int id = -1;
    words >> id;
    std::unique_ptr<TlsServer> stopped;
    {
      std::lock_guard lock(servers.mutex);
      const auto found = servers.byId.find(id);
      if (found != servers.byId.end()) stopped = std::move(found->second);
      servers.byId.erase(id);
    }
    stopped.reset();  // waits for its connections, outside the lock
    WriteAll(connection, "ok\n");
  } else if (command == "certificate") {
    const std::string der = TrustedCertificateDer();
    WriteAll(connection, std::to_string(der.size()) + "\n" + der);
  }
}

}  // namespace

}  // namespace vt

int main() {
  using namespace vt;
  const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 16) != 0) return 1;
  ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
  std::printf("%d\n", ntohs(address.sin_port));
  std::fflush(stdout);

  TrustedCertificateDer();  // the certificates are made before any request needs them
  Servers servers;
  for (;;) {
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    std::thread([connection, &servers] {
      Serve(connection, servers);
      ::close(connection);
    }).detach();
  }
}
