// A tiny HTTP server on 127.0.0.1 for tests: serves fixed bodies by path (with their length, or
// chunked without one), can stall a path to exercise time-outs, and answers 404 otherwise.
// Stops when destroyed.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace testkit {

class LocalHttpServer {
public:
    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return _port; }
    std::string url(const std::string& path) const;
    void serve(const std::string& path, std::string body);
    // Serves the body chunked (HTTP/1.1, no length given), so that a client learns its size
    // only from the bytes that arrive.
    void serveChunked(const std::string& path, std::string body);
    // Requests for this path get no answer until the server stops (or the client gives up).
    void stall(const std::string& path);
    int requestCount(const std::string& path) const;

private:
    void run();
    void handle(int client);

    int _listen = -1;
    int _port = 0;
    std::atomic<bool> _stop{false};
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _bodies;
    std::set<std::string> _stalled;
    std::set<std::string> _chunked;
    std::map<std::string, int> _counts;
    std::thread _thread;
};

}  // namespace testkit
