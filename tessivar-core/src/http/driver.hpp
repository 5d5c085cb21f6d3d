#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include <curl/curl.h>

#include "http/curl_handles.hpp"
#include "http/sockets.hpp"
#include "http/transfer.hpp"
#include "tessivar_core/http/transport.hpp"

namespace tessivar_core::http::detail {

// Owns the curl multi handle and the thread that drives it. Every curl call on the
// multi handle and its easy handles happens on that thread; other threads only hand
// it commands through the queue and wake it with curl_multi_wakeup.
class Driver : public std::enable_shared_from_this<Driver> {
  public:
    // A driver with a multi handle of its own; null when the HTTP library cannot make one.
    static std::shared_ptr<Driver> create(TransportConfig config);

    Driver(TransportConfig config, MultiHandle multi);
    ~Driver();

    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // Queues the transfer, starting the thread on first use. False when the thread
    // cannot be started.
    bool submit(std::shared_ptr<Transfer> transfer);
    // Drops the transfer: its easy handle leaves the multi handle at once. Never throws:
    // it runs as waiters and answers unwind.
    void abandon(std::shared_ptr<Transfer> transfer) noexcept;
    // Ends the thread. Called once, by the transport's last holder.
    void stop();
    // The process generation that built it: its thread and connections exist only there.
    std::uint64_t generation() const { return generation_; }

  private:
    struct Command {
        enum class Kind { Add, Remove } kind;
        std::shared_ptr<Transfer> transfer;
    };

    // What runs on the driver thread throws nothing: a failed allocation there ends the
    // one exchange it served (with exhausted memory as its cause), never the thread.
    void run();
    void add(const std::shared_ptr<Transfer>& transfer) noexcept;
    void start(const std::shared_ptr<Transfer>& transfer);
    void remove(const std::shared_ptr<Transfer>& transfer) noexcept;
    void remove_abandoned() noexcept;
    void finish(Transfer* transfer, CURLcode code) noexcept;
    bool send_again(Transfer& transfer, CURLcode code) noexcept;
    void detach(Transfer* transfer, bool reusable) noexcept;
    CURLcode set_up(Transfer& transfer);
    CURLcode configure(Transfer& transfer);
    void resize_pool() noexcept;
    void end(const std::shared_ptr<Transfer>& transfer,
             std::optional<HttpError::Kind> failure) noexcept;
    void fail_for_memory(const std::shared_ptr<Transfer>& transfer) noexcept;
    void wake(const std::shared_ptr<Transfer>& transfer) noexcept;
    void wake_published_heads() noexcept;
    void wake_again() noexcept;

    // The HTTP library's callbacks: nothing unwinds through them.
    static std::size_t on_header(char* data, std::size_t size, std::size_t count,
                                 void* user) noexcept;
    static std::size_t on_body(char* data, std::size_t size, std::size_t count,
                               void* user) noexcept;
    static std::size_t take_header_line(Transfer& transfer, std::string_view line);
    static void publish_head(Transfer& transfer, long status);
    static int on_socket_open(void* user, curl_socket_t socket, curlsocktype purpose) noexcept;
    static int on_socket_close(void* user, curl_socket_t socket) noexcept;
    static int on_connection_ready(void* user, char* peer_ip, char* local_ip, int peer_port,
                                   int local_port) noexcept;

    const TransportConfig config_;
    MultiHandle multi_;
    const std::uint64_t generation_;

    mutable std::mutex mutex_;
    std::vector<Command> queue_;
    bool stopping_ = false;
    bool started_ = false;
    // An abandoned transfer found no room in the queue: the driver looks for its mark.
    bool abandoned_unqueued_ = false;
    std::thread thread_;

    // Driver thread only.
    std::unordered_map<Transfer*, std::shared_ptr<Transfer>> active_;
    std::vector<EasyHandle> idle_handles_;
    // Transfers whose waiter a wake-up could not reach for want of memory, linked
    // through Transfer::next_unwoken (linking allocates nothing); tried again each round.
    std::shared_ptr<Transfer> unwoken_;
    Sockets sockets_;
    std::uint64_t exchanges_ = 0;
};

}  // namespace tessivar_core::http::detail
