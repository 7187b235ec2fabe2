/*
 * Answers HTTP requests on one background thread, one connection at a time, while the test sets up
 * paths from its own thread. The constructor binds the socket and starts run, which passes each
 * accepted client to handle and closes it afterwards. Bodies, marks and counts are shared between
 * the threads under _mutex, and an atomic flag ends the loops.
 */
#include "support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace testkit {

namespace {
// Bounds how long a waiting loop takes to notice _stop, and so how long the destructor waits in
// join.
constexpr int kPollMillis = 20;
constexpr int kStallLimitMillis = 20000;
// A chunked body goes out in pieces of this size (several even for a small package).
constexpr size_t kChunkBytes = 64;
}

LocalHttpServer::LocalHttpServer() {
    _listen = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(_listen, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so test programs can run side by side; getsockname
    // reads the choice back for url.
    addr.sin_port = 0;
    ::bind(_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(_listen, 16);
    socklen_t len = sizeof addr;
    ::getsockname(_listen, reinterpret_cast<sockaddr*>(&addr), &len);
    _port = ntohs(addr.sin_port);
    _thread = std::thread([this] { run(); });
}

LocalHttpServer::~LocalHttpServer() {
    _stop = true;
    // The thread must have ended before the socket it polls is closed.
    if (_thread.joinable()) _thread.join();
    if (_listen >= 0) ::close(_listen);
}

std::string LocalHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void LocalHttpServer::serve(const std::string& path, std::string body) {
    std::lock_guard<std::mutex> lock(_mutex);
    _bodies[path] = std::move(body);
    // Serving a path again lifts an earlier stall or chunked mark; its request count stays.
    _stalled.erase(path);
    _chunked.erase(path);
}

void LocalHttpServer::serveChunked(const std::string& path, std::string body) {
    // Comes before the lock because serve takes the same non-recursive mutex, and before the
    // insert because serve erases the chunked mark.
    serve(path, std::move(body));
    std::lock_guard<std::mutex> lock(_mutex);
    _chunked.insert(path);
}

void LocalHttpServer::stall(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _stalled.insert(path);
}

int LocalHttpServer::requestCount(const std::string& path) const {
    std::lock_guard<std::mutex> lock(_mutex);
    auto it = _counts.find(path);
    return it == _counts.end() ? 0 : it->second;
}

void LocalHttpServer::run() {
    while (!_stop) {
        pollfd p{_listen, POLLIN, 0};
        if (::poll(&p, 1, kPollMillis) <= 0) continue;
        int client = ::accept(_listen, nullptr, nullptr);
        if (client < 0) continue;
        handle(client);
        ::close(client);
    }
}

void LocalHttpServer::handle(int client) {
    std::string request;
    char buf[2048];
    // A request may arrive in pieces, so they are gathered up to the blank line that ends the
    // headers. A client silent for a second is dropped unanswered and uncounted.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0) return;
        ssize_t n = ::recv(client, buf, sizeof buf, 0);
        if (n <= 0) return;
        request.append(buf, static_cast<size_t>(n));
    }
    size_t sp1 = request.find(' ');
    size_t sp2 = request.find(' ', sp1 + 1);
    // For "GET /a.zip HTTP/1.1" the spaces are at 3 and 10, so the 6 characters from 4 on give
    // "/a.zip". A query string stays part of the path.
    std::string path = sp1 == std::string::npos ? "" : request.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string body;
    bool found = false, stalled = false, chunked = false;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Counts stalled and unknown paths too, before an answer goes out.
        ++_counts[path];
        stalled = _stalled.count(path) > 0;
        chunked = _chunked.count(path) > 0;
        auto it = _bodies.find(path);
        if (it != _bodies.end()) {
            found = true;
            // Copied under the lock, so the sending below does not hold up a test that calls
            // serve.
            body = it->second;
        }
    }
    if (stalled) {
        // Hold the connection open without answering until the client leaves or we stop.
        auto start = std::chrono::steady_clock::now();
        while (!_stop && std::chrono::steady_clock::now() - start < std::chrono::milliseconds(kStallLimitMillis)) {
            pollfd p{client, POLLIN, 0};
            // A recv result of 0 or less means the client has gone; further bytes it sends are
            // read and dropped.
            if (::poll(&p, 1, kPollMillis) > 0 && ::recv(client, buf, sizeof buf, 0) <= 0) return;
        }
        return;
    }
    std::string out;
    if (found && chunked) {
        out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        // A body of 150 bytes goes out as 64, 64 and 22 bytes, with the sizes written in hex as
        // 40, 40 and 16. An empty body sends just the closing zero chunk.
        for (size_t at = 0; at < body.size(); at += kChunkBytes) {
            const size_t n = std::min(kChunkBytes, body.size() - at);
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", n);
            out += size + body.substr(at, n) + "\r\n";
        }
        out += "0\r\n\r\n";
    } else {
        out = found ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.0 404 Not Found\r\n";
        if (!found) body = "not found";
        out += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    size_t sent = 0;
    while (sent < out.size()) {
        // One send may take part of the data, hence the loop. MSG_NOSIGNAL turns a departed client
        // into an error result instead of a signal that would end the test program.
        ssize_t n = ::send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

}  // namespace testkit
