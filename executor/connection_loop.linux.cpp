#include "connection_loop.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <list>
#include <mutex>
#include <thread>

namespace druvo::executor_app {
namespace {

using Clock = std::chrono::steady_clock;

// The kernel caps it at net.core.somaxconn.
constexpr int kListenBacklog = 4096;
// Descriptors besides the connections: listeners, the wait set, the
// wake-ups, the log files.
constexpr rlim_t kOtherFiles = 64;

// What a wait-set entry is; a connection begins with one.
enum class Kind { Listener, WakeUp, Connection };
struct Watched {
  Kind kind;
  int fd;
};

// A loop's connections are kept in two lists: reading (in accept order, so
// the front has the earliest deadline and is the oldest one still waiting
// for its request) and writing (in order of their replies).
struct Connection;
using Connections = std::list<Connection>;

struct Connection : Watched {
  Connection(int socket, Clock::time_point until) : Watched{Kind::Connection, socket}, deadline(until) {}
  Clock::time_point deadline;
  std::string received;
  std::size_t tried = 0;            // bytes the last try saw
  bool waits_for_line_end = false;  // as the last try found the request
  std::string reply;
  std::size_t sent = 0;
  Connections* list = nullptr;
  Connections::iterator self;  // its place in `list`
  // Its place among all loops' waiting connections while it waits (under
  // Waiting's lock).
  std::list<Connection*>::iterator waiting_place;
  bool left_waiting = false;
  bool taken_out = false;  // by a loop making room; it is dropped unanswered
};

// The connections of all loops still waiting for their requests, in accept
// order, and how many are open in all. At the cap, a new connection takes
// the oldest waiting one out, whichever loop holds it, and shuts its socket;
// that loop then drops it without an answer.
class Waiting {
 public:
  explicit Waiting(std::size_t cap) : cap_(cap) {}

  // Accepts the next connection of `listener` in its place; -1 when there
  // is none.
  int accept_into(int listener, const std::function<Connection&(int)>& make) {
    std::lock_guard<std::mutex> g(mutex_);
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    // Out of descriptors: the oldest waiting connection makes room.
    if (fd < 0 && (errno == EMFILE || errno == ENFILE) && make_room()) return accept_into_locked(listener, make);
    if (fd < 0) return -1;
    if (open_ >= cap_) make_room();
    return place(fd, make);
  }

  // Takes `c` out when it stops waiting; false when another loop already
  // took it out to make room.
  bool leave(Connection& c) {
    std::lock_guard<std::mutex> g(mutex_);
    if (c.taken_out) return false;
    if (!c.left_waiting) order_.erase(c.waiting_place);
    c.left_waiting = true;
    return true;
  }
  bool taken_out(const Connection& c) {
    std::lock_guard<std::mutex> g(mutex_);
    return c.taken_out;
  }
  void closed() {
    std::lock_guard<std::mutex> g(mutex_);
    --open_;
  }

 private:
  int accept_into_locked(int listener, const std::function<Connection&(int)>& make) {
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return fd < 0 ? -1 : place(fd, make);
  }
  int place(int fd, const std::function<Connection&(int)>& make) {
    Connection& c = make(fd);
    order_.push_back(&c);
    c.waiting_place = std::prev(order_.end());
    ++open_;
    return fd;
  }
  bool make_room() {
    if (order_.empty()) return false;
    Connection* oldest = order_.front();
    order_.pop_front();
    oldest->taken_out = true;
    ::shutdown(oldest->fd, SHUT_RDWR);
    return true;
  }

  std::mutex mutex_;
  std::size_t cap_;
  std::size_t open_ = 0;
  std::list<Connection*> order_;
};

void close_socket(int fd) {
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
}

// Room for `connections` sockets under the soft limit of open files, as far
// as the hard limit allows.
void allow_open_files(std::size_t connections) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  rlim_t wanted = static_cast<rlim_t>(connections) + kOtherFiles;
  if (limit.rlim_cur >= wanted) return;
  limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? wanted : std::min(wanted, limit.rlim_max);
  (void)::setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace

std::optional<platform::OwnedHandle> listen_on(const std::string& address, std::uint16_t port) {
  sockaddr_storage storage{};
  socklen_t length = 0;
  int family = AF_INET;
  if (auto* v4 = reinterpret_cast<sockaddr_in*>(&storage); ::inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(port);
    length = sizeof *v4;
  } else if (auto* v6 = reinterpret_cast<sockaddr_in6*>(&storage);
             ::inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(port);
    length = sizeof *v6;
    family = AF_INET6;
  } else {
    return std::nullopt;
  }
  platform::OwnedHandle socket(::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return std::nullopt;
  int fd = static_cast<int>(socket.get());
  int yes = 1;
  // Address reuse lets a restarted executor bind while the last one's
  // connections linger; it does not let two executors share the port.
  (void)::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (family == AF_INET6) (void)::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &yes, sizeof yes);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&storage), length) != 0 || ::listen(fd, kListenBacklog) != 0) {
    return std::nullopt;
  }
  return socket;
}

namespace {

// One thread's share of the connections: it waits on the listeners with the
// other loops (the system wakes one of them for a new connection) and on
// its own connections, and answers their requests itself.
class Loop {
 public:
  Loop(const std::vector<platform::OwnedHandle>& listeners, const ConnectionLimits& limits, Waiting& waiting,
       const ConnectionLoop::Answer& answer)
      : limits_(limits), waiting_(waiting), answer_(answer) {
    wait_set_.reset(::epoll_create1(EPOLL_CLOEXEC));
    wake_up_.reset(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
    wake_entry_ = {Kind::WakeUp, static_cast<int>(wake_up_.get())};
    watch(wake_entry_, EPOLLIN);
    listener_entries_.reserve(listeners.size());
    for (const auto& l : listeners) listener_entries_.push_back({Kind::Listener, static_cast<int>(l.get())});
    for (auto& entry : listener_entries_) watch(entry, EPOLLIN | EPOLLEXCLUSIVE);
  }

  ~Loop() {
    for (auto* list : {&reading_, &writing_}) {
      for (auto& c : *list) close_socket(c.fd);
    }
  }

  void run() {
    epoll_event events[256];
    while (!stopping_.load()) {
      int n = ::epoll_wait(static_cast<int>(wait_set_.get()), events, 256, wait_ms());
      if (n < 0 && errno != EINTR) return;
      now_ = Clock::now();
      // Connections first: an accept may drop a connection whose event is
      // further on in this batch. Each entry is read before its own event
      // can end it.
      int ready_listeners[8];
      int listeners = 0;
      for (int i = 0; i < n; ++i) {
        auto* watched = static_cast<Watched*>(events[i].data.ptr);
        if (watched->kind == Kind::Connection) {
          on_ready(*static_cast<Connection*>(watched));
        } else if (watched->kind == Kind::Listener && listeners < 8) {
          ready_listeners[listeners++] = watched->fd;
        }
      }
      for (int i = 0; i < listeners; ++i) accept_from(ready_listeners[i]);
      expire();
    }
  }

  void stop() {
    stopping_ = true;
    std::uint64_t one = 1;
    (void)::write(static_cast<int>(wake_up_.get()), &one, sizeof one);
  }

 private:
  void watch(Watched& entry, std::uint32_t events, int op = EPOLL_CTL_ADD) {
    epoll_event e{};
    e.events = events;
    e.data.ptr = &entry;
    (void)::epoll_ctl(static_cast<int>(wait_set_.get()), op, entry.fd, &e);
  }

  // Until the earliest deadline, rounded up to the next millisecond.
  int wait_ms() const {
    std::optional<Clock::time_point> next;
    if (!reading_.empty()) next = reading_.front().deadline;
    if (!writing_.empty()) next = next ? std::min(*next, writing_.front().deadline) : writing_.front().deadline;
    if (!next) return -1;
    auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now()).count();
    return static_cast<int>(std::max<long long>(0, left));
  }

  void on_ready(Connection& c) {
    if (c.list == &writing_) {
      (void)send_rest(c);
    } else {
      read_from(c);
    }
  }

  void read_from(Connection& c) {
    char buffer[16 * 1024];
    while (true) {
      size_t room = limits_.max_request_bytes - c.received.size();
      if (room == 0) return finish(c, InputEnd::PeerClosed);
      ssize_t n = ::recv(c.fd, buffer, std::min(room, sizeof buffer), 0);
      if (n > 0) {
        c.received.append(buffer, static_cast<size_t>(n));
        continue;
      }
      if (n == 0) return finish(c, InputEnd::PeerClosed);
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return drop(c);
      break;
    }
    // Tried again only if what came since the last try can change it.
    std::string_view fresh = std::string_view(c.received).substr(c.tried);
    if (fresh.empty() || (c.waits_for_line_end && fresh.find('\n') == std::string_view::npos)) return;
    c.tried = c.received.size();
    if (waiting_.taken_out(c)) return drop(c);
    Outcome outcome = answer_(c.received, InputEnd::MoreMayCome);
    if (outcome.reply) return write_reply(c, std::move(*outcome.reply));
    c.waits_for_line_end = outcome.waits_for_line_end;
  }

  // The answer to the request as it stands.
  void finish(Connection& c, InputEnd end) {
    if (waiting_.taken_out(c)) return drop(c);
    write_reply(c, answer_(c.received, end).reply.value_or(""));
  }

  // Writes `bytes` and closes, or closes at once when there are none.
  void write_reply(Connection& c, std::string bytes) {
    std::string().swap(c.received);
    if (!waiting_.leave(c) || bytes.empty()) return drop(c);
    c.reply = std::move(bytes);
    writing_.splice(writing_.end(), reading_, c.self);
    c.list = &writing_;
    c.deadline = now_ + limits_.write_deadline;
    if (!send_rest(c)) watch(c, EPOLLOUT, EPOLL_CTL_MOD);
  }

  // Sends what is left of the reply; true once the connection is done with
  // (all sent, or the peer gone) and closed.
  bool send_rest(Connection& c) {
    while (c.sent < c.reply.size()) {
      ssize_t n = ::send(c.fd, c.reply.data() + c.sent, c.reply.size() - c.sent, MSG_NOSIGNAL);
      if (n > 0) {
        c.sent += static_cast<size_t>(n);
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
      break;
    }
    drop(c);
    return true;
  }

  void drop(Connection& c) {
    if (c.list == &reading_) (void)waiting_.leave(c);
    close_socket(c.fd);
    waiting_.closed();
    c.list->erase(c.self);
  }

  void accept_from(int listener) {
    // A small batch per wake-up keeps this loop's connections served and
    // leaves the next ones to the other loops.
    for (int i = 0; i < 8; ++i) {
      Connection* accepted = nullptr;
      int fd = waiting_.accept_into(listener, [&](int socket) -> Connection& {
        accepted = &reading_.emplace_back(socket, now_ + limits_.request_deadline);
        accepted->list = &reading_;
        accepted->self = std::prev(reading_.end());
        return *accepted;
      });
      if (fd < 0) return;
      watch(*accepted, EPOLLIN);
    }
  }

  void expire() {
    now_ = Clock::now();
    while (!reading_.empty() && reading_.front().deadline <= now_) finish(reading_.front(), InputEnd::TimedOut);
    while (!writing_.empty() && writing_.front().deadline <= now_) drop(writing_.front());
  }

  const ConnectionLimits& limits_;
  Waiting& waiting_;
  const ConnectionLoop::Answer& answer_;
  std::vector<Watched> listener_entries_;
  platform::OwnedHandle wait_set_;
  platform::OwnedHandle wake_up_;
  Watched wake_entry_{Kind::WakeUp, -1};
  Connections reading_, writing_;
  Clock::time_point now_ = Clock::now();
  std::atomic<bool> stopping_{false};
};

}  // namespace

class ConnectionLoop::Impl {
 public:
  Impl(std::vector<platform::OwnedHandle> listeners, ConnectionLimits limits, Answer answer)
      : limits_(limits),
        answer_(std::move(answer)),
        listeners_(std::move(listeners)),
        waiting_(limits_.max_connections) {
    allow_open_files(limits_.max_connections);
    for (std::size_t i = 0; i < std::max<std::size_t>(1, limits_.threads); ++i) {
      loops_.push_back(std::make_unique<Loop>(listeners_, limits_, waiting_, answer_));
    }
  }

  void run() {
    std::vector<std::thread> others;
    for (std::size_t i = 1; i < loops_.size(); ++i) others.emplace_back([loop = loops_[i].get()] { loop->run(); });
    loops_[0]->run();
    for (auto& t : others) t.join();
  }

  void stop() {
    for (auto& loop : loops_) loop->stop();
  }

 private:
  ConnectionLimits limits_;
  Answer answer_;
  std::vector<platform::OwnedHandle> listeners_;
  Waiting waiting_;
  std::vector<std::unique_ptr<Loop>> loops_;
};

ConnectionLoop::ConnectionLoop(std::vector<platform::OwnedHandle> listeners, ConnectionLimits limits, Answer answer)
    : impl_(std::make_unique<Impl>(std::move(listeners), limits, std::move(answer))) {}
ConnectionLoop::~ConnectionLoop() = default;
void ConnectionLoop::run() { impl_->run(); }
void ConnectionLoop::stop() { impl_->stop(); }

}  // namespace druvo::executor_app
