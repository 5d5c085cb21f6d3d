#include "http/driver.hpp"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>

#include "http/library.hpp"
#include "http/roots.hpp"
#include "tessivar_core/process.hpp"
#include "tessivar_core/tls.hpp"

namespace tessivar_core::http::detail {
namespace {

// Easy handles kept for reuse beyond those in flight.
constexpr std::size_t kIdleHandles = 64;
constexpr long kConnectTimeoutMs = 10'000;
constexpr long kMaxRedirects = 10;
// curl shortens the wait itself when one of its timers is due sooner.
constexpr int kPollMs = 1000;
// Bytes read from a connection at once: large answers (a listing of megabytes) then
// cross in a few dozen reads and callbacks instead of hundreds.
constexpr long kReceiveBuffer = 256 * 1024;
// A Content-Length up to this size is reserved for at once; a larger one grows as
// the bytes arrive, so that a header alone cannot claim memory.
constexpr curl_off_t kReserveLimit = 64 * 1024 * 1024;

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lx = (x >= 'A' && x <= 'Z') ? x - 'A' + 'a' : x;
        const auto ly = (y >= 'A' && y <= 'Z') ? y - 'A' + 'a' : y;
        return lx == ly;
    });
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Whether every Content-Length of a header block, each field a comma-separated list,
// gives the same value. Answers that disagree are refused whatever their order: which
// one counted would decide where the body ends.
bool lengths_agree(const Headers& block) {
    std::optional<std::string_view> seen;
    for (const auto& [name, value] : block) {
        if (name != "content-length") continue;
        std::string_view rest = value;
        while (!rest.empty()) {
            const auto comma = rest.find(',');
            const auto part = trim(rest.substr(0, comma));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
            if (part.empty()) continue;
            if (seen && *seen != part) return false;
            seen = part;
        }
    }
    return true;
}

// Runs a step of an exchange inside one of the HTTP library's callbacks, through which
// nothing may unwind: exhausted memory ends the exchange as such, any other fault as a
// failed exchange. `refusal` is what tells the library to end it.
template <class Result, class Step>
Result in_callback(Transfer& transfer, Result refusal, Step&& step) noexcept {
    try {
        return step();
    } catch (const std::bad_alloc&) {
        transfer.out_of_memory = true;
    } catch (...) {
    }
    return refusal;
}

// Whether an out-of-memory code ending the exchange came from one of the HTTP library's
// fixed caps (a header line of 100 KiB, a request head of 1 MiB) rather than from memory.
// The library gives both with that code and no text, once a connection is ready for the
// request (before, the TLS library may have run out instead) and before the answer's
// head is complete. Where the library's allocations are counted, none failed meanwhile;
// where another part of the process set the library up first, they are not seen, and
// the stage of the exchange is what tells.
bool hit_library_cap(const Transfer& transfer) {
    if (!transfer.connection_ready) return false;
    if (!transfer.library_failures) return !transfer.head_published;
    return failed_library_allocations() == transfer.library_failures;
}

HttpError::Kind failure_kind(const Transfer& transfer, CURLcode code) {
    if (code == CURLE_TOO_MANY_REDIRECTS) return HttpError::Kind::Redirect;
    if (transfer.following_redirect &&
        (code == CURLE_UNSUPPORTED_PROTOCOL || code == CURLE_URL_MALFORMAT)) {
        return HttpError::Kind::Redirect;
    }
    if (transfer.head_published) return HttpError::Kind::Body;
    return HttpError::Kind::Request;
}

// The built-in roots, through the TLS context callback: the store is read once per
// process. A TLS library without that callback gets the bundle itself, which curl then
// copies for every transfer.
void set_roots(CURL* easy) {
    if (curl_easy_setopt(easy, CURLOPT_SSL_CTX_FUNCTION, &install_roots) == CURLE_OK) return;
    const auto bundle = tls::ca_bundle();
    curl_blob roots{const_cast<char*>(bundle.data()), bundle.size(), CURL_BLOB_NOCOPY};
    curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &roots);
}

}  // namespace

std::shared_ptr<Driver> Driver::create(TransportConfig config) {
    MultiHandle multi;
    {
        // The HTTP library's global lock may be taken here; a fork must not split it.
        const auto no_fork = process::hold_off_fork();
        multi.reset(curl_multi_init());
    }
    if (!multi) return nullptr;
    return std::make_shared<Driver>(config, std::move(multi));
}

Driver::Driver(TransportConfig config, MultiHandle multi)
    : config_(config), multi_(std::move(multi)), generation_(process::generation()) {
    idle_handles_.reserve(kIdleHandles);
}

Driver::~Driver() {
    // Easy handles leave the multi handle before either is freed.
    for (auto& [key, transfer] : active_) {
        curl_multi_remove_handle(multi_.get(), transfer->easy.get());
        transfer->easy.reset();
        transfer->header_list.reset();
    }
    // Closing the pooled connections reports to `sockets_`, so they go while it exists.
    multi_.reset();
}

bool Driver::submit(std::shared_ptr<Transfer> transfer) {
    bool notify;
    {
        std::lock_guard lock(mutex_);
        // A queue that holds commands already has a wake-up on its way.
        notify = queue_.empty() && !abandoned_unqueued_;
        queue_.push_back({Command::Kind::Add, std::move(transfer)});
        if (!started_) {
            // A thread that did not start takes back the command: the caller, who learns
            // of it, is not to see its request go out later all the same.
            try {
                thread_ = std::thread([self = shared_from_this()] { self->run(); });
            } catch (const std::system_error&) {
                queue_.pop_back();
                return false;
            } catch (const std::bad_alloc&) {
                queue_.pop_back();
                throw;
            }
            started_ = true;
        }
    }
    if (notify) curl_multi_wakeup(multi_.get());
    return true;
}

void Driver::abandon(std::shared_ptr<Transfer> transfer) noexcept {
    {
        std::lock_guard lock(transfer->mutex);
        transfer->abandoned = true;
    }
    bool notify;
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        notify = queue_.empty() && !abandoned_unqueued_;
        try {
            queue_.push_back({Command::Kind::Remove, std::move(transfer)});
        } catch (const std::bad_alloc&) {
            // No room for the command: the driver finds the transfer by its mark instead.
            abandoned_unqueued_ = true;
        }
    }
    if (notify) curl_multi_wakeup(multi_.get());
}

void Driver::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_.get());
    if (thread_.joinable()) {
        // The last holder may let go on the driver thread itself; it cannot join itself,
        // so the thread ends on its own and the driver goes with its last reference.
        if (thread_.get_id() == std::this_thread::get_id()) {
            thread_.detach();
        } else {
            thread_.join();
        }
    }
}

void Driver::run() {
    // Named, so that it can be told apart in debuggers and thread listings.
    pthread_setname_np(pthread_self(), "tessivar-http");
    std::vector<Command> commands;
    for (;;) {
        bool abandoned_unqueued;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            commands.swap(queue_);
            abandoned_unqueued = std::exchange(abandoned_unqueued_, false);
        }
        for (auto& command : commands) {
            if (command.kind == Command::Kind::Add) {
                add(command.transfer);
            } else {
                remove(command.transfer);
            }
        }
        commands.clear();
        if (abandoned_unqueued) remove_abandoned();

        int running = 0;
        curl_multi_perform(multi_.get(), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            finish(transfer, message->data.result);
        }
        wake_published_heads();
        wake_again();
        curl_multi_poll(multi_.get(), nullptr, 0, kPollMs, nullptr);
    }
}

void Driver::add(const std::shared_ptr<Transfer>& transfer) noexcept {
    {
        std::lock_guard lock(transfer->mutex);
        if (transfer->abandoned) return;
    }
    try {
        start(transfer);
    } catch (const std::bad_alloc&) {
        // Whatever was set up goes; the easy handle may already be in the multi handle.
        if (transfer->easy) curl_multi_remove_handle(multi_.get(), transfer->easy.get());
        active_.erase(transfer.get());
        transfer->header_list.reset();
        transfer->easy.reset();
        fail_for_memory(transfer);
    }
}

void Driver::start(const std::shared_ptr<Transfer>& transfer) {
    transfer->library_failures = failed_library_allocations();
    transfer->sockets = &sockets_;
    transfer->number = ++exchanges_;
    active_.emplace(transfer.get(), transfer);
    const CURLcode set = set_up(*transfer);
    const CURLMcode added =
        set == CURLE_OK ? curl_multi_add_handle(multi_.get(), transfer->easy.get()) : CURLM_OK;
    if (set != CURLE_OK || added != CURLM_OK) {
        active_.erase(transfer.get());
        transfer->header_list.reset();
        transfer->easy.reset();
        if (set == CURLE_OUT_OF_MEMORY || added == CURLM_OUT_OF_MEMORY) {
            fail_for_memory(transfer);
        } else {
            end(transfer, HttpError::Kind::Request);
        }
        return;
    }
    resize_pool();
}

void Driver::remove(const std::shared_ptr<Transfer>& transfer) noexcept {
    if (!active_.contains(transfer.get())) return;
    // The library winds up an exchange whose handle leaves it mid-way, which leaves the
    // handle fit to serve again (and a set-up that finds otherwise takes a fresh one).
    detach(transfer.get(), true);
    end(transfer, HttpError::Kind::Request);
}

void Driver::remove_abandoned() noexcept {
    for (auto it = active_.begin(); it != active_.end();) {
        // Removing erases the entry: the iterator moves on first.
        const std::shared_ptr<Transfer> transfer = (it++)->second;
        bool abandoned;
        {
            std::lock_guard lock(transfer->mutex);
            abandoned = transfer->abandoned;
        }
        if (abandoned) remove(transfer);
    }
}

void Driver::finish(Transfer* raw, CURLcode code) noexcept {
    auto it = active_.find(raw);
    if (it == active_.end()) return;
    const std::shared_ptr<Transfer> transfer = it->second;
    // A cap of the library fails the exchange like any other transport failure.
    if (code == CURLE_OUT_OF_MEMORY && !hit_library_cap(*transfer)) transfer->out_of_memory = true;
    if (code != CURLE_OK && send_again(*transfer, code)) return;
    std::optional<HttpError::Kind> failure;
    if (code != CURLE_OK) {
        failure = failure_kind(*transfer, code);
    } else if (!transfer->head_published) {
        if (transfer->block_state != Transfer::Block::Ended) {
            // The connection closed inside the head, which the library counts as success:
            // the exchange failed before any answer arrived.
            failure = HttpError::Kind::Request;
        } else {
            // A redirect that the library did not follow is the answer.
            long status = 0;
            curl_easy_getinfo(transfer->easy.get(), CURLINFO_RESPONSE_CODE, &status);
            try {
                publish_head(*transfer, status);
            } catch (const std::bad_alloc&) {
                detach(raw, true);
                fail_for_memory(transfer);
                return;
            }
        }
    }
    // A handle whose exchange failed is not kept: the library may leave state of the
    // failure in it that a reset does not clear (a receive buffer taken for a connection
    // that never came, which makes the next set-up refuse its size).
    detach(raw, code == CURLE_OK);
    end(transfer, failure);
}

// A request that got no byte of its own answer over a connection taken from the pool
// goes out once more, on a new connection: the pooled one had gone stale while idle
// (the server had written to it or closed it), or broke before the request could be
// answered. Nothing of an answer to it can have been seen, so nothing is doubled.
bool Driver::send_again(Transfer& transfer, CURLcode code) noexcept {
    if (transfer.sent_again || !transfer.reused_connection || transfer.head_published) {
        return false;
    }
    long header_bytes = 0;
    curl_off_t body_bytes = 0;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_HEADER_SIZE, &header_bytes);
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_SIZE_DOWNLOAD_T, &body_bytes);
    const bool stale = transfer.stale_connection && code == CURLE_ABORTED_BY_CALLBACK;
    const bool broke =
        (code == CURLE_SEND_ERROR || code == CURLE_RECV_ERROR || code == CURLE_GOT_NOTHING) &&
        header_bytes == 0 && body_bytes == 0;
    if (!stale && !broke) return false;

    CURL* easy = transfer.easy.get();
    curl_multi_remove_handle(multi_.get(), easy);
    transfer.sent_again = true;
    transfer.reused_connection = false;
    transfer.stale_connection = false;
    transfer.block.clear();
    transfer.block_state = Transfer::Block::Awaited;
    transfer.block_has_location = false;
    transfer.following_redirect = false;
    transfer.body.clear();
    // On failure the handle is out of the multi handle and the exchange fails as it was.
    return curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L) == CURLE_OK &&
           curl_multi_add_handle(multi_.get(), easy) == CURLM_OK;
}

void Driver::detach(Transfer* transfer, bool reusable) noexcept {
    EasyHandle easy = std::move(transfer->easy);
    curl_multi_remove_handle(multi_.get(), easy.get());
    transfer->header_list.reset();
    active_.erase(transfer);
    resize_pool();
    // The pool's room is reserved up front, so keeping a handle never allocates.
    if (reusable && idle_handles_.size() < kIdleHandles) {
        // Reset keeps nothing of the old request; the connections stay with the multi handle.
        curl_easy_reset(easy.get());
        idle_handles_.push_back(std::move(easy));
    }
}

void Driver::resize_pool() noexcept {
    // curl counts busy connections against its cache as well; adding those in flight
    // keeps `pool_size` idle ones, as the setting means.
    if (config_.pool_size == 0) return;
    const auto size = std::min<std::size_t>(config_.pool_size, LONG_MAX / 2) + active_.size();
    curl_multi_setopt(multi_.get(), CURLMOPT_MAXCONNECTS, static_cast<long>(size));
}

// Lends the transfer an easy handle set up for its request. A pooled handle that refuses
// its set-up is let go for a fresh one: nothing an earlier exchange left in it may fail
// this one.
CURLcode Driver::set_up(Transfer& transfer) {
    if (!idle_handles_.empty()) {
        transfer.easy = std::move(idle_handles_.back());
        idle_handles_.pop_back();
        if (configure(transfer) == CURLE_OK) return CURLE_OK;
        transfer.header_list.reset();
    }
    {
        // Takes the HTTP library's global lock: a fork must not find it held.
        const auto no_fork = process::hold_off_fork();
        transfer.easy.reset(curl_easy_init());
    }
    // The library makes a handle unless memory runs out.
    if (!transfer.easy) return CURLE_OUT_OF_MEMORY;
    return configure(transfer);
}

CURLcode Driver::configure(Transfer& transfer) {
    CURL* easy = transfer.easy.get();
    const HttpRequest& request = transfer.request;

    const auto has_header = [&](std::string_view name) {
        return std::any_of(request.headers.begin(), request.headers.end(), [&](const auto& field) {
            return equals_ignoring_case(field.first, name);
        });
    };
    HeaderList& list = transfer.header_list;
    const auto append = [&](const std::string& line) {
        // A failure leaves the list as it was; the first line starts it.
        curl_slist* head = curl_slist_append(list.get(), line.c_str());
        if (head == nullptr) return false;
        if (!list) list.reset(head);
        return true;
    };
    bool ok = true;
    if (!has_header("accept")) ok = ok && append("accept: */*");
    // curl would otherwise add these on its own: an Expect for large bodies and a
    // form Content-Type for any body. An empty value removes them.
    ok = ok && append("Expect:");
    if (!has_header("content-type")) ok = ok && append("Content-Type:");
    for (const auto& [name, value] : request.headers) {
        ok = ok && append(value.empty() ? name + ";" : name + ": " + value);
    }
    if (!ok) return CURLE_OUT_OF_MEMORY;

    const long timeout = static_cast<long>(std::min<std::uint64_t>(config_.timeout_ms, LONG_MAX));

    CURLcode rc = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) rc = curl_easy_setopt(easy, option, value);
    };
    set(CURLOPT_URL, request.url.c_str());
    // The path goes out as given: its dot segments are settled already, and an escaped
    // dot is a route key, not one to remove.
    set(CURLOPT_PATH_AS_IS, 1L);
    set(CURLOPT_PRIVATE, static_cast<void*>(&transfer));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, kMaxRedirects);
    set(CURLOPT_TIMEOUT_MS, timeout);
    set(CURLOPT_CONNECTTIMEOUT_MS, kConnectTimeoutMs);
    set(CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    // Only the built-in roots: no file or directory of the system is consulted.
    set(CURLOPT_CAINFO, static_cast<char*>(nullptr));
    set(CURLOPT_CAPATH, static_cast<char*>(nullptr));
    set_roots(easy);
    set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    set(CURLOPT_HTTPHEADER, list.get());
    set(CURLOPT_HEADERFUNCTION, &Driver::on_header);
    set(CURLOPT_HEADERDATA, static_cast<void*>(&transfer));
    set(CURLOPT_WRITEFUNCTION, &Driver::on_body);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    set(CURLOPT_BUFFERSIZE, kReceiveBuffer);
    // Every socket is known, so that a connection from the pool is checked before reuse.
    set(CURLOPT_SOCKOPTFUNCTION, &Driver::on_socket_open);
    set(CURLOPT_SOCKOPTDATA, static_cast<void*>(&transfer));
    set(CURLOPT_CLOSESOCKETFUNCTION, &Driver::on_socket_close);
    set(CURLOPT_CLOSESOCKETDATA, static_cast<void*>(&sockets_));
    set(CURLOPT_PREREQFUNCTION, &Driver::on_connection_ready);
    set(CURLOPT_PREREQDATA, static_cast<void*>(&transfer));
    if (config_.pool_size == 0) set(CURLOPT_FORBID_REUSE, 1L);

    switch (request.method) {
        case Method::Get:
            set(CURLOPT_HTTPGET, 1L);
            break;
        case Method::Head:
            set(CURLOPT_NOBODY, 1L);
            break;
        case Method::Post:
            set(CURLOPT_POST, 1L);
            break;
        default:
            set(CURLOPT_CUSTOMREQUEST, std::string(to_string(request.method)).c_str());
            break;
    }
    if (request.body) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        set(CURLOPT_POSTFIELDS, request.body->data());
    } else if (request.method == Method::Post) {
        set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0});
        set(CURLOPT_POSTFIELDS, "");
    }
    return rc;
}

void Driver::publish_head(Transfer& transfer, long status) {
    char* url = nullptr;
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_EFFECTIVE_URL, &url);
    // Copied first: running out of memory here leaves the head unpublished.
    std::string answer_url = url != nullptr ? url : transfer.request.url;
    {
        std::lock_guard lock(transfer.mutex);
        transfer.status = static_cast<std::uint16_t>(status);
        transfer.headers = std::move(transfer.block);
        transfer.url = std::move(answer_url);
        transfer.stage = Transfer::Stage::Head;
        transfer.has_head = true;
    }
    transfer.head_published = true;
    // The waiter is woken at the end of the round: a body that arrives with its head
    // then costs one wake-up, not two.
    transfer.head_unannounced = true;
}

void Driver::end(const std::shared_ptr<Transfer>& transfer,
                 std::optional<HttpError::Kind> failure) noexcept {
    // A failed exchange's body is never read; its memory goes back at once.
    if (failure) std::string().swap(transfer->body);
    {
        std::lock_guard lock(transfer->mutex);
        transfer->stage = Transfer::Stage::Done;
        transfer->failure = failure;
    }
    wake(transfer);
}

void Driver::fail_for_memory(const std::shared_ptr<Transfer>& transfer) noexcept {
    transfer->out_of_memory = true;
    end(transfer, HttpError::Kind::Request);
}

void Driver::wake(const std::shared_ptr<Transfer>& transfer) noexcept {
    std::optional<Transfer::Handler> handler;
    {
        std::lock_guard lock(transfer->mutex);
        handler = transfer->take_ready_waiter();
    }
    if (!handler || handler->try_complete(boost::system::error_code())) return;
    // Posting found no memory. The waiter goes back (a cancellation can still reach it
    // there) and is woken again next round, when memory may have come back: lost, its
    // call would wait for good.
    {
        std::lock_guard lock(transfer->mutex);
        transfer->waiter.emplace(std::move(*handler));
    }
    if (transfer->unwoken) return;
    transfer->unwoken = true;
    transfer->next_unwoken = std::move(unwoken_);
    unwoken_ = transfer;
}

void Driver::wake_published_heads() noexcept {
    for (auto& [raw, transfer] : active_) {
        if (!transfer->head_unannounced) continue;
        transfer->head_unannounced = false;
        wake(transfer);
    }
}

void Driver::wake_again() noexcept {
    std::shared_ptr<Transfer> next = std::move(unwoken_);
    while (next) {
        const std::shared_ptr<Transfer> transfer = std::move(next);
        next = std::move(transfer->next_unwoken);
        transfer->unwoken = false;
        wake(transfer);
    }
}

std::size_t Driver::on_header(char* data, std::size_t size, std::size_t count,
                              void* user) noexcept {
    auto& transfer = *static_cast<Transfer*>(user);
    return in_callback(transfer, std::size_t{0}, [&] {
        return take_header_line(transfer, std::string_view(data, size * count));
    });
}

std::size_t Driver::take_header_line(Transfer& transfer, std::string_view line) {
    const std::size_t length = line.size();
    // Trailers of a chunked body come through here too; the head is already out.
    if (transfer.head_published) return length;

    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);

    if (line.starts_with("HTTP/")) {
        transfer.block.clear();
        transfer.block_state = Transfer::Block::Open;
        transfer.block_has_location = false;
    } else if (line.empty()) {
        // Refused as a failure to receive the answer.
        if (!lengths_agree(transfer.block)) return 0;
        long status = 0;
        curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &status);
        if (status >= 100 && status < 200) {
            transfer.block.clear();
            transfer.block_state = Transfer::Block::Awaited;
        } else {
            transfer.block_state = Transfer::Block::Ended;
            if (status >= 300 && status < 400 && transfer.block_has_location) {
                // curl follows this one (or fails trying); the answer that counts comes later.
                transfer.following_redirect = true;
            } else {
                publish_head(transfer, status);
            }
        }
    } else if (line.front() == ' ' || line.front() == '\t') {
        // An obsolete folded line continues the previous field.
        transfer.block.extend_last(trim(line));
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        const auto name = trim(line.substr(0, colon));
        transfer.block.append(name, trim(line.substr(colon + 1)));
        if (equals_ignoring_case(name, "location")) transfer.block_has_location = true;
    }
    return length;
}

int Driver::on_socket_open(void* user, curl_socket_t socket, curlsocktype purpose) noexcept {
    auto& transfer = *static_cast<Transfer*>(user);
    if (purpose != CURLSOCKTYPE_IPCXN) return CURL_SOCKOPT_OK;
    return in_callback(transfer, int{CURL_SOCKOPT_ERROR}, [&] {
        transfer.sockets->opened(socket, transfer.number);
        return int{CURL_SOCKOPT_OK};
    });
}

int Driver::on_socket_close(void* user, curl_socket_t socket) noexcept {
    static_cast<Sockets*>(user)->closed(socket);
    return close(socket);
}

// Called once the connection is ready and before the request goes out. An HTTP/1.1
// server speaks only when asked, so input waiting on a connection from the pool is
// the answer to no request of ours (a 408 written while it idled, a close, stray
// bytes): the exchange stops here and goes out again on a new connection.
int Driver::on_connection_ready(void* user, char* peer_ip, char* local_ip, int peer_port,
                                int local_port) noexcept {
    auto& transfer = *static_cast<Transfer*>(user);
    // A request about to go out while the last answer's head is open: the library follows
    // the Location of a redirect cut off inside its head. That answer failed, and no
    // request goes out for it.
    if (transfer.block_state == Transfer::Block::Open) return CURL_PREREQFUNC_ABORT;
    transfer.connection_ready = true;
    const auto found = transfer.sockets->find(local_ip, local_port, peer_ip, peer_port);
    if (!found || found->opened_by == transfer.number) return CURL_PREREQFUNC_OK;
    transfer.reused_connection = true;
    if (!Sockets::has_input(found->socket)) return CURL_PREREQFUNC_OK;
    transfer.stale_connection = true;
    return CURL_PREREQFUNC_ABORT;
}

std::size_t Driver::on_body(char* data, std::size_t size, std::size_t count, void* user) noexcept {
    auto& transfer = *static_cast<Transfer*>(user);
    return in_callback(transfer, std::size_t{0}, [&] {
        if (transfer.body.empty()) {
            curl_off_t length = -1;
            curl_easy_getinfo(transfer.easy.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            if (length > 0 && length <= kReserveLimit) {
                transfer.body.reserve(static_cast<std::size_t>(length));
            }
        }
        transfer.body.append(data, size * count);
        return size * count;
    });
}

}  // namespace tessivar_core::http::detail
