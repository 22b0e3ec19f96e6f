#pragma once
// Serves the panel page on the loopback interface while a scenario runs. The server's threads
// never touch the simulator: the main thread publishes what the page shows and takes the
// browser's input as requests, one at a time, during a `serve` step; each request's HTTP call
// waits until the main thread has answered it.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace HostSim {

class PanelServer {
public:
    using Bitmaps = std::map<std::string, std::vector<uint8_t>>;
    struct Request {
        uint64_t id = 0;
        std::map<std::string, std::string> fields; // the form the page posted
    };

    PanelServer();
    // Stops serving; the server's threads end here.
    ~PanelServer();
    PanelServer(const PanelServer&) = delete;
    PanelServer& operator=(const PanelServer&) = delete;

    // Listens on 127.0.0.1 at port (0: a free port of the system's choice) on a thread of its
    // own; the port, or -1 with the reason.
    int start(int port, std::string& error);
    // Ends the listening thread; pending requests are answered as refused.
    void stop();

    // [main thread] What the page shows: its markup and the bitmaps it names.
    void publish(const std::string& view, std::shared_ptr<const Bitmaps> bitmaps);
    // [main thread] Whether the browser's input is taken now; when it stops, requests still
    // waiting are answered as refused.
    void setServing(bool serving);
    // [main thread] The next request, waiting up to timeout; false when none came.
    bool next(Request& request, std::chrono::milliseconds timeout);
    // [main thread] The request's answer: empty text when it was done, else why not.
    void answer(uint64_t id, const std::string& result);

    // The longest an HTTP call waits for the main thread to answer.
    static constexpr std::chrono::seconds kAnswerLimit{30};
    // The longest a page's request for a newer view waits.
    static constexpr std::chrono::seconds kLongPoll{20};

private:
    struct Impl; // the HTTP library's side
    // [server threads] The page's requests.
    struct Reply {
        int status = 200;
        std::string body, contentType = "text/plain; charset=utf-8";
        std::map<std::string, std::string> headers;
    };
    // With wait, a view no newer than since is held back until a newer one is published or
    // kLongPoll has passed, so that the page hears of a change as soon as it happens.
    Reply view(const std::string& since, bool wait);
    Reply bitmap(const std::string& name);
    Reply action(std::map<std::string, std::string> fields, bool fromPage);

    std::unique_ptr<Impl> impl_;
    std::thread listener_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::string view_;
    uint64_t version_ = 0;
    std::shared_ptr<const Bitmaps> bitmaps_;
    bool serving_ = false, stopping_ = false;
    uint64_t nextId_ = 1;
    std::deque<Request> queue_;
    std::map<uint64_t, std::string> answers_;
    std::set<uint64_t> abandoned_; // taken by the main thread, no longer awaited
};

} // namespace HostSim
