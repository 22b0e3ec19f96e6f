// The panel server over cpp-httplib.

#include "hostsim/browser/IndexPage.h"
#include "hostsim/browser/PanelServer.h"

#include <httplib.h>

namespace HostSim {

struct PanelServer::Impl {
    httplib::Server http;
};

namespace {

// Each open page holds one worker in its wait for a newer view, and one more while an input
// of it is answered.
constexpr size_t kWorkers = 16;
constexpr size_t kLargestForm = 64 * 1024;

// Only names of this machine's loopback: a page whose site name was pointed at 127.0.0.1
// later (DNS rebinding) still sends its own name.
bool loopbackHost(const std::string& host) {
    for (const char* name : {"127.0.0.1", "localhost"}) {
        std::string n = name;
        if (host == n || host.rfind(n + ":", 0) == 0)
            return true;
    }
    return false;
}

} // namespace

PanelServer::PanelServer() : impl_(std::make_unique<Impl>()) {}

PanelServer::~PanelServer() {
    stop();
}

int PanelServer::start(int port, std::string& error) {
    if (listener_.joinable()) {
        error = "the panel server runs already";
        return -1;
    }
    httplib::Server& http = impl_->http;
    http.new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    http.set_keep_alive_timeout(1);
    http.set_payload_max_length(kLargestForm);
    // The library's default on Linux, SO_REUSEPORT, lets a second hostsim listen on the same
    // port and take half the browser's requests. SO_REUSEADDR only lets a new run take a port
    // that the last one left in TIME_WAIT.
    http.set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, reinterpret_cast<const char*>(&yes),
                   sizeof(yes));
    });
    auto send = [](httplib::Response& res, const Reply& r) {
        res.status = r.status;
        for (const auto& [key, value] : r.headers)
            res.set_header(key, value);
        if (r.status != 204)
            res.set_content(r.body, r.contentType);
    };
    http.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (loopbackHost(req.get_header_value("Host")))
            return httplib::Server::HandlerResponse::Unhandled;
        res.status = 403;
        res.set_content("not a loopback host name", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
    });
    http.Get("/", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        res.set_content(indexPage(), "text/html; charset=utf-8");
    });
    http.Get("/view", [this, send](const httplib::Request& req, httplib::Response& res) {
        send(res, view(req.get_param_value("since"), req.get_param_value("wait") == "1"));
    });
    http.Get(R"(/bitmap/([^/]+))",
             [this, send](const httplib::Request& req, httplib::Response& res) {
                 send(res, bitmap(req.matches[1]));
             });
    http.Post("/action", [this, send](const httplib::Request& req, httplib::Response& res) {
        std::map<std::string, std::string> fields;
        for (const auto& [key, value] : req.params)
            fields.emplace(key, value); // the first of repeated keys
        send(res, action(std::move(fields), req.get_header_value("X-Hostsim") == "page"));
    });

    if (port == 0) {
        port = http.bind_to_any_port("127.0.0.1");
    } else if (port < 0 || port > 65535 || !http.bind_to_port("127.0.0.1", port)) {
        port = -1;
    }
    if (port <= 0) {
        error = "cannot listen on 127.0.0.1 at that port";
        return -1;
    }
    listener_ = std::thread([&http] { http.listen_after_bind(); });
    // A stop before the loop runs would be lost, and the join would wait for ever.
    for (int waited = 0; !http.is_running() && waited < 2000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port;
}

void PanelServer::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    if (listener_.joinable()) {
        impl_->http.stop();
        listener_.join();
    }
}

} // namespace HostSim
