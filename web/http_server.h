// The HTTP/1.1 server of `vorella serve`, on Boost.Beast and Boost.Asio.
//
// A few threads (one per four workers, at most four) read and write every
// connection, asynchronously: a client that sends slowly, or never
// finishes its request, holds no thread, only its socket and a deadline.
// Each whole request is handed to a pool of worker threads that compute
// its reply (site.h), and the reply is written back by the reading threads.
//
// serve
//   Given:   options   where to listen and how many workers compute
//            started   called once with the address listened on, when
//                      the server accepts connections
//   Returns: 0 after SIGINT or SIGTERM, once the requests in flight are
//            answered; 1 when the address cannot be listened on (message
//            in `failure`)
//   Notes:   a request must arrive whole within kRequestSeconds of its
//            first byte (or of the previous reply, on a kept connection);
//            its request line and headers within kMostHeaderBytes; it has
//            no body. At most kMostConnections are open at once: more are
//            closed as they arrive.
#pragma once

#include <functional>
#include <string>

namespace vorella::web {

inline constexpr unsigned kRequestSeconds = 10;
inline constexpr std::size_t kMostHeaderBytes = 8 * 1024;
inline constexpr std::size_t kMostConnections = 512;

struct ServerOptions {
    std::string bind = "127.0.0.1";
    unsigned short port = 8080;
    unsigned threads = 1;  // workers computing replies
};

int serve(const ServerOptions& options, const std::function<void(const std::string& address)>& started,
          std::string& failure);

}  // namespace vorella::web
