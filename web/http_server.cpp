/*
 * serve() listens on one address until SIGINT or SIGTERM and passes each accepted socket to a
 * Connection, which reads a request, has a worker compute the reply with answer(), writes it, then
 * reads again or closes. After start(), a Connection's stream and flags are worked on only on its
 * own strand; what connections share sits in Shared, as atomics or under its lock. Stopping has a
 * fixed order: the flag is set, the acceptor closed, waiting reads cancelled, and the I/O threads
 * run out of work after the last reply.
 */
#include "http_server.h"

// Boost 1.74's Asio uses std::exchange without including <utility> under C++20.
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "site.h"

namespace vorella::web {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

// Time a reply may take to reach a client that reads slowly.
constexpr auto kWriteTime = std::chrono::seconds(30);

class Connection;

// What the connections share: the workers, the count of open connections
// and the list that shutting down walks.
struct Shared {
    net::io_context& io;
    net::thread_pool& workers;
    unsigned map_jobs = 1;
    std::atomic<bool> stopping{false};
    // Counts Connection objects rather than sockets: a closed connection still counts until its
    // last handler lets go of it.
    std::atomic<std::size_t> open{0};
    std::mutex lock;                                    // of connections
    std::set<std::shared_ptr<Connection>> connections;

    Shared(net::io_context& io_, net::thread_pool& workers_, unsigned map_jobs_)
        : io(io_), workers(workers_), map_jobs(map_jobs_) {}
};

// Threads that read and write the connections: a few, each connection's
// handlers one at a time on its strand, whatever thread runs them.
unsigned io_threads_for(unsigned workers) { return std::clamp(workers / 4, 1u, 4u); }

Reply refusal(int status, std::string message) {
    Reply reply;
    reply.status = status;
    reply.content_type = "text/plain; charset=utf-8";
    reply.body = std::move(message) + "\n";
    return reply;
}

// Kept alive by its entry in Shared::connections and by the self pointer in each pending handler;
// close() drops the entry, and the object goes with the last handler. Its steps follow one another
// as read, on_read, respond, so at most one request is in progress on a connection.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, Shared& shared) : stream_(std::move(socket)), shared_(shared) {}

    void start() { read(); }

    // At shutdown: a connection waiting for a request is closed now; one
    // whose request is being answered closes after its reply.
    void stop_if_waiting() {
        // Posted because waiting_ and the socket belong to the connection's strand. The cancelled
        // read ends with operation_aborted, which on_read answers with close(). A read begun just
        // before this runs is caught too, since waiting_ is then true.
        net::post(stream_.get_executor(), [self = shared_from_this()] {
            if (!self->waiting_) return;
            beast::error_code ignored;
            self->stream_.socket().cancel(ignored);
        });
    }

private:
    void read() {
        // A parser serves one message, so each request needs a fresh one.
        parser_.emplace();
        parser_->header_limit(kMostHeaderBytes);
        parser_->body_limit(0);
        waiting_ = true;
        // One deadline for the whole request, not renewed as pieces arrive; it also bounds how
        // long a kept connection may sit idle.
        stream_.expires_after(std::chrono::seconds(kRequestSeconds));
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code error, std::size_t) { self->on_read(error); });
    }

    void on_read(beast::error_code error) {
        waiting_ = false;
        if (error == http::error::header_limit)
            return respond(refusal(431, "The request line and headers may take at most 8 KB."), false);
        if (error == http::error::body_limit) return respond(refusal(413, "A request here has no body."), false);
        if (error == http::error::end_of_stream || error == beast::error::timeout || error == net::error::operation_aborted)
            return close();
        // Tested after the cases above because some of them belong to this same category; what is
        // left of it counts as malformed HTTP.
        if (error && error.category() == http::make_error_code(http::error::bad_target).category())
            return respond(refusal(400, "This is not an HTTP/1.1 request."), false);
        if (error) return close();

        const auto& message = parser_->get();
        Request request;
        request.method = std::string(message.method_string());
        request.target = std::string(message.target());
        if (const auto found = message.find(http::field::if_none_match); found != message.end())
            request.if_none_match = std::string(found->value());
        if (const auto found = message.find(http::field::host); found != message.end())
            request.host = std::string(found->value());
        const bool keep_alive = message.keep_alive();
        head_ = message.method() == http::verb::head;

        // The reply is computed on a worker; the work guard keeps the I/O
        // thread running until it is written.
        net::post(shared_.workers, [self = shared_from_this(), request = std::move(request), keep_alive,
                                    guard = net::make_work_guard(shared_.io)]() mutable {
            Reply reply;
            // An exception leaving a pool thread would end the whole program, so a std::exception
            // becomes a 500 for this request alone.
            try {
                reply = answer(request, self->shared_.map_jobs);
            } catch (const std::exception& failure) {
                reply = refusal(500, std::string("The server failed on this request: ") + failure.what());
            }
            net::post(self->stream_.get_executor(), [self, reply = std::move(reply), keep_alive]() mutable {
                self->respond(std::move(reply), keep_alive);
            });
        });
    }

    void respond(Reply reply, bool keep_alive) {
        // The message must outlive the asynchronous write, so the completion handler holds it too.
        auto response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(reply.status), 11);
        response->set(http::field::content_type, reply.content_type);
        for (const auto& [name, value] : security_headers()) response->set(name, value);
        // Set after the security headers, so a reply's own header replaces a common one of the
        // same name.
        for (const auto& [name, value] : reply.headers) response->set(name, value);
        response->keep_alive(keep_alive && !shared_.stopping);
        if (head_) {
            // A HEAD reply announces the length its body would have had, and sends no body.
            response->content_length(reply.body.size());
        } else {
            response->body() = std::move(reply.body);
            response->prepare_payload();
        }
        stream_.expires_after(kWriteTime);
        http::async_write(stream_, *response, [self = shared_from_this(), response](beast::error_code error, std::size_t) {
            // stopping is asked again here: it may have been set during the write, when
            // stop_if_waiting() left this connection alone.
            if (error || !response->keep_alive() || self->shared_.stopping) return self->close();
            self->read();
        });
    }

    void close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.close();
        const std::lock_guard<std::mutex> hold(shared_.lock);
        shared_.connections.erase(shared_from_this());
    }

    beast::tcp_stream stream_;
    Shared& shared_;
    // Kept across requests: bytes read past the end of one request are the start of the next.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::empty_body>> parser_;
    bool waiting_ = false;
    bool head_ = false;

public:
    ~Connection() { --shared_.open; }
};

void accept(tcp::acceptor& acceptor, Shared& shared) {
    acceptor.async_accept(net::make_strand(shared.io), [&acceptor, &shared](beast::error_code error, tcp::socket socket) {
        // Closing the acceptor also completes the pending accept; returning without arming another
        // lets io.run() end.
        if (!acceptor.is_open()) return;
        if (!error) {
            if (shared.open >= kMostConnections || shared.stopping) {
                beast::error_code ignored;
                socket.close(ignored);
            } else {
                // Raised before construction, because the destructor subtracts one.
                ++shared.open;
                auto connection = std::make_shared<Connection>(std::move(socket), shared);
                {
                    const std::lock_guard<std::mutex> hold(shared.lock);
                    shared.connections.insert(connection);
                }
                connection->start();
            }
        }
        accept(acceptor, shared);
    });
}

}  // namespace

int serve(const ServerOptions& options, const std::function<void(const std::string&)>& started, std::string& failure) {
    beast::error_code error;
    const net::ip::address address = net::ip::make_address(options.bind, error);
    if (error) {
        failure = "--bind '" + options.bind + "' is not an IP address (127.0.0.1, ::1, 0.0.0.0)";
        return 1;
    }
    // 12 workers give 3 I/O threads; fewer than 8 give 1, and 16 or more give 4.
    const unsigned io_threads = io_threads_for(options.threads);
    net::io_context io{static_cast<int>(io_threads)};
    // The acceptor and the signals share a strand: a stop never meets an accept.
    const auto listening = net::make_strand(io);
    tcp::acceptor acceptor{listening};
    const tcp::endpoint endpoint{address, options.port};
    acceptor.open(endpoint.protocol(), error);
    // Each step runs only if those before it succeeded, so the message below tells of the first
    // failure.
    if (!error) acceptor.set_option(net::socket_base::reuse_address(true), error);
    if (!error) acceptor.bind(endpoint, error);
    if (!error) acceptor.listen(net::socket_base::max_listen_connections, error);
    if (error) {
        failure = "cannot listen on " + options.bind + " port " + std::to_string(options.port) + ": " + error.message();
        return 1;
    }

    net::thread_pool workers{options.threads};
    Shared shared{io, workers, options.threads};
    net::signal_set signals{listening, SIGINT, SIGTERM};
    signals.async_wait([&](beast::error_code, int) {
        shared.stopping = true;
        beast::error_code ignored;
        acceptor.close(ignored);
        // Closing a waiting connection takes it out of the list.
        std::set<std::shared_ptr<Connection>> connections;
        {
            const std::lock_guard<std::mutex> hold(shared.lock);
            // Copied so that the lock is not held while posting to each connection.
            connections = shared.connections;
        }
        for (const auto& connection : connections) connection->stop_if_waiting();
    });
    accept(acceptor, shared);

    // Read back from the acceptor, because with port 0 the system chooses the port.
    const tcp::endpoint bound = acceptor.local_endpoint();
    const std::string host = bound.address().is_v6() ? "[" + bound.address().to_string() + "]" : bound.address().to_string();
    started("http://" + host + ":" + std::to_string(bound.port()) + "/");
    std::vector<std::thread> readers;
    // Counts from 1 because the calling thread is itself one of the readers.
    for (unsigned i = 1; i < io_threads; ++i) readers.emplace_back([&io] { io.run(); });
    // Returns once the acceptor and the connections are closed and no worker job holds a guard, so
    // the pool joined below has no reply left to deliver.
    io.run();
    for (std::thread& reader : readers) reader.join();
    workers.join();
    return 0;
}

}  // namespace vorella::web
