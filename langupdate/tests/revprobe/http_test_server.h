// A small HTTP server on 127.0.0.1 for the update-check tests: answers every request with one
// fixed reply (or, silent, accepts and never answers) and records the request heads it got.
// Used as the web server and, with absolute request targets, as the proxy.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace updtest {

struct Reply {
    int status = 200;
    std::string body;
    bool silent = false; // accept, read the request, send nothing until the server stops
    int msPerByte = 0;   // > 0: the answer trickles, one byte after each such pause
};

class HttpTestServer {
public:
    explicit HttpTestServer(Reply reply) : reply_(std::move(reply)) {
        listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        socklen_t len = sizeof addr;
        if (listen_ < 0 || ::bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listen_, 8) != 0 ||
            ::getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len) != 0 || ::pipe(wake_) != 0)
            throw std::runtime_error("test server cannot listen");
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { run(); });
    }
    ~HttpTestServer() {
        const char stop = 's';
        (void)!::write(wake_[1], &stop, 1);
        thread_.join();
        ::close(listen_);
        ::close(wake_[0]);
        ::close(wake_[1]);
    }
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/update.info") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    // Waits for `fd` to become readable; false when the server is stopping.
    bool waitFor(int fd) const {
        pollfd fds[2] = {{fd, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        while (::poll(fds, 2, -1) < 0) {
        }
        return !(fds[1].revents & POLLIN);
    }

    void run() {
        while (waitFor(listen_)) {
            const int client = ::accept(listen_, nullptr, nullptr);
            if (client < 0) continue;
            serve(client);
            ::close(client);
        }
    }

    void serve(int client) {
        std::string head;
        char buf[4096];
        while (head.find("\r\n\r\n") == std::string::npos) {
            if (!waitFor(client)) return;
            const ssize_t n = ::recv(client, buf, sizeof buf, 0);
            if (n <= 0) break;
            head.append(buf, static_cast<std::size_t>(n));
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(head);
        }
        if (reply_.silent) {
            while (waitFor(client) && ::recv(client, buf, sizeof buf, 0) > 0) {
            }
            return;
        }
        const std::string answer = "HTTP/1.1 " + std::to_string(reply_.status) +
                                   " Test\r\nContent-Length: " + std::to_string(reply_.body.size()) +
                                   "\r\nConnection: close\r\n\r\n" + reply_.body;
        if (reply_.msPerByte > 0) {
            for (const char c : answer) {
                pollfd wake{wake_[0], POLLIN, 0};
                if (::poll(&wake, 1, reply_.msPerByte) != 0) return; // stopping
                if (::send(client, &c, 1, MSG_NOSIGNAL) != 1) return;
            }
            return;
        }
        std::size_t sent = 0;
        while (sent < answer.size()) {
            const ssize_t n = ::send(client, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
    }

    Reply reply_;
    int listen_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

// A loopback port on which nobody listens (taken from the system, then freed).
inline int closedPort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(s);
    return ntohs(addr.sin_port);
}

} // namespace updtest
