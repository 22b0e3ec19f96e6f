// The panel server over HTTP on the loopback interface: the page and its bitmaps, and the
// browser's input taken on the main thread during a serve step, answered once it ran.

#include "PanelFixture.h"
#include "hostsim/browser/BrowserSession.h"

#include <httplib.h>

#include <thread>

using namespace PanelTest;

namespace {

// Runs a PanelServer on a free loopback port and talks to it over HTTP from test threads, while a
// ScenarioRunner carries out a serve step on the main thread. Page wraps an httplib client. Its
// get and post return status and body as an Answer, with status 0 when no answer came, and post
// marks the request as coming from the panel page unless told otherwise. waitServing polls /view
// until the X-Serving header shows whether a serve step takes input. The tests check which
// requests are refused and why, what reaches the controller and the trace, and how a serve step
// ends.
struct Answer {
    int status;
    std::string body;
};

class Page {
public:
    explicit Page(int port) : http_("127.0.0.1", port) {}

    Answer get(const std::string& path, const httplib::Headers& headers = {}) {
        auto r = http_.Get(path, headers);
        // r is empty when the request got no response at all. Status 0 with "no answer" makes that
        // case show up in the compared lists.
        return r ? Answer{r->status, r->body} : Answer{0, "no answer"};
    }
    Answer post(const httplib::Params& form, bool fromPage = true) {
        httplib::Headers headers;
        // Without this header the server refuses actions with 403, as the first test expects.
        if (fromPage)
            headers.emplace("X-Hostsim", "page");
        auto r = http_.Post("/action", headers, form);
        return r ? Answer{r->status, r->body} : Answer{0, "no answer"};
    }
    // Waits up to 10 s for the page to say whether hostsim takes input.
    bool waitServing(const char* serving) {
        // 1000 polls 10 ms apart make the 10 s limit. The function gives false if the header never
        // matches.
        for (int i = 0; i < 1000; ++i) {
            auto r = http_.Get("/view");
            if (r && r->get_header_value("X-Serving") == serving)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

private:
    httplib::Client http_;
};

// The trace's lines of the browser's steps.
std::vector<std::string> browserLines(const Trace& trace) {
    std::vector<std::string> out;
    // rfind at position 0 tests for a prefix, so only lines that begin with BROWSER are kept.
    for (const std::string& l : trace.lines())
        if (l.rfind("BROWSER", 0) == 0)
            out.push_back(l);
    return out;
}

std::string line(const Answer& a) {
    // An empty body gives "200 " with a trailing space, which is how the expected lists show a
    // plain success.
    return std::to_string(a.status) + " " + a.body;
}

} // namespace

TEST(PanelServer, TheBrowsersInputRunsAsWindowStepsDuringServe) {
    Trace trace;
    Simulator sim(trace);
    ModuleFile module;
    auto* controller = new TestController(sim.context());
    controller->add("Page3", kOnOffParameter, 272);
    controller->add("PageName", kTextParameter, 298);
    fill(controller->add("Category", kListParameter, 291), {u"Zoom", u"Edit", u"File"});
    ASSERT_NE(openPanel(sim.context(), module.handle(), controller), nullptr);

    PanelServer server;
    BrowserSession browser(server);
    std::string error;
    // With port 0 the server picks a free port and start returns it. On failure start returns a
    // non-positive value and fills in error.
    int port = server.start(0, error);
    ASSERT_GT(port, 0) << error;
    // The runner gets the browser session, so its serve step can take the page's input.
    ScenarioRunner runner(sim, "");
    runner.setBrowser(&browser);

    std::vector<std::string> seen;
    {
        Page page(port);
        // This block runs before the runner starts: the page loads, but actions are refused with
        // 409 because no serve step runs.
        Answer index = page.get("/");
        seen.push_back(std::to_string(index.status) +
                       (index.body.find("<title>hostsim studio</title>") != std::string::npos
                            ? " page"
                            : " no page"));
        seen.push_back("before serve: " + line(page.post({{"do", "click"}, {"name", "Page3"}})));
    }
    // The user thread waits until the serve step is under way. It then posts while the main thread
    // is inside runner.run, which carries out each accepted action as a window step and only then
    // answers it.
    std::thread user([&] {
        Page page(port);
        if (!page.waitServing("1"))
            return;
        Answer png = page.get("/bitmap/vok_ex_back.png");
        // The bitmap's body is checked through the three letters PNG at offset 1, which the
        // expected "200 PNG" shows.
        seen.push_back(std::to_string(png.status) + " " + png.body.substr(1, 3));
        seen.push_back(line(page.get("/bitmap/nothing.png")));
        // The same click as before is posted without the page header, so it gets 403.
        seen.push_back(line(page.post({{"do", "click"}, {"name", "Page3"}}, false)));
        // A Host header that names a non-loopback host is refused with 403.
        seen.push_back(line(page.get("/view", {{"Host", "example.com"}})));
        seen.push_back(line(page.post({{"do", "click"}, {"name", "Page3"}})));
        Answer view = page.get("/view");
        seen.push_back(view.body.find("data-name=\"Page3\" data-value=\"1\"") != std::string::npos
                           ? "Page3 shows on"
                           : "Page3 does not show on");
        // Category has three entries, so 2 is accepted and reported as 291=2, while 7 gets 422.
        // The trace still shows a window set of 7, so the step is traced before it fails.
        seen.push_back(line(page.post({{"do", "set"}, {"name", "Category"}, {"value", "2"}})));
        seen.push_back(line(page.post({{"do", "set"}, {"name", "Category"}, {"value", "7"}})));
        // A typed line break must not start a trace line of its own.
        seen.push_back(line(page.post({{"do", "type"},
                                       {"name", "PageName"},
                                       {"text", "x\nALERT \"Failed to load.\" \"OK\""}})));
        // "Home" is typed last because the scenario's window check after the serve step expects
        // it.
        seen.push_back(line(page.post({{"do", "type"}, {"name", "PageName"}, {"text", "Home"}})));
        seen.push_back(line(page.post({{"do", "jump"}})));
        // "done" ends the serve step. After X-Serving turns to 0, actions are refused with 409
        // again.
        seen.push_back(line(page.post({{"do", "done"}})));
        page.waitServing("0");
        seen.push_back("after serve: " + line(page.post({{"do", "close"}})));
    });
    Scenario s;
    // serve 60 gives the page up to 60 s to say done. The window check runs after that.
    ASSERT_TRUE(parseScenario("serve 60\nwindow check \"PageName\" = \"Home\"\n", s, error));
    bool ran = runner.run(s, error);
    // The thread is joined before seen is read, because the thread writes to it.
    user.join();
    EXPECT_TRUE(ran) << error;

    const char* refused = "409 hostsim takes no input now: no serve step runs";
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{
            "200 page", std::string("before serve: ") + refused, "200 PNG", "404 no such bitmap",
            "403 only the panel page posts actions", "403 not a loopback host name", "200 ",
            "Page3 shows on", "200 ", "422 \"Category\" has no entry 7 (it has 3)", "200 ", "200 ",
            "422 unknown action \"jump\"", "200 ", std::string("after serve: ") + refused}));
    // Page3 is reported only once, because the click before serve was refused. Each typed text
    // reports the text parameter as 298=0.
    EXPECT_EQ(controller->reports, (std::vector<std::string>{"272=1", "291=2", "298=0", "298=0"}));
    // The typed line break and quotes come out escaped as \x0A and \x22, so the text stays on one
    // trace line.
    EXPECT_EQ(browserLines(trace),
              (std::vector<std::string>{"BROWSER window click \"Page3\"",
                                        "BROWSER window set \"Category\" 2",
                                        "BROWSER window set \"Category\" 7",
                                        "BROWSER window set \"PageName\" "
                                        "\"x\\x0AALERT \\x22Failed to load.\\x22 "
                                        "\\x22OK\\x22\"",
                                        "BROWSER window set \"PageName\" \"Home\""}));
    // The windows are closed before the controller's release so they let go of the controller
    // first.
    server.stop();
    sim.context().panel().skins().closeAll();
    controller->release();
}

TEST(PanelServer, AServeStepWithoutTheDoneFailsAfterItsLimit) {
    Trace trace;
    Simulator sim(trace);
    PanelServer server;
    BrowserSession browser(server);
    std::string error;
    ASSERT_GT(server.start(0, error), 0) << error;
    ScenarioRunner runner(sim, "");
    // With no browser set, serve fails at once with a hint. Once a browser is set, a serve 1 step
    // that never gets done fails after its 1 s limit.
    EXPECT_EQ(runSteps(sim, "serve 1"), "line 1: serve needs the panel page: run hostsim "
                                        "--serve PORT");
    runner.setBrowser(&browser);
    Scenario s;
    ASSERT_TRUE(parseScenario("serve 1\n", s, error));
    EXPECT_FALSE(runner.run(s, error));
    EXPECT_EQ(error, "line 1: the page did not say done within 1 s");
}

TEST(PanelServer, APortInUseIsRefused) {
    PanelServer first, second;
    std::string error;
    int port = first.start(0, error);
    ASSERT_GT(port, 0) << error;
    // A second server on a port already in use gets -1 and the error text. The first server keeps
    // answering.
    EXPECT_EQ(second.start(port, error), -1);
    EXPECT_EQ(error, "cannot listen on 127.0.0.1 at that port");
    // The first still answers.
    httplib::Client http("127.0.0.1", port);
    auto r = http.Get("/");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
}

TEST(PanelServer, TheStudiosInputIsCheckedAndEveryChangeReachesAWaitingPage) {
    Trace trace;
    Simulator sim(trace);
    // runSteps returns an empty string when every step succeeds.
    ASSERT_EQ(runSteps(sim, "project new \"Song\"\n"
                            "channel ch1 synth \"Lead\"\n"
                            "track t1 \"Lead\" channel ch1\n"),
              "");
    PanelServer server;
    BrowserSession browser(server);
    std::string error;
    int port = server.start(0, error);
    ASSERT_GT(port, 0) << error;
    ScenarioRunner runner(sim, "");
    runner.setBrowser(&browser);

    std::vector<std::string> seen;
    std::string pushed;
    std::thread user([&] {
        Page page(port);
        if (!page.waitServing("1"))
            return;
        httplib::Client http("127.0.0.1", port);
        // The long read timeout keeps the waiting request from being cut off while it is held open
        // for a change.
        http.set_read_timeout(30, 0);
        auto now = http.Get("/view");
        // The waiting request sends this version as since, asking for a view newer than the one
        // already seen.
        const std::string version = now ? now->get_header_value("X-Version") : "";
        // A page waiting for a newer view hears of the selection without asking again.
        std::thread waiting([&] {
            // The loop makes up to three waits and stops once a returned view shows track t1
            // selected.
            for (int i = 0; i < 3 && pushed.empty(); ++i) {
                auto r = http.Get("/view?wait=1&since=" + version);
                if (r && r->status == 200 &&
                    r->body.find("class=\"pick selected\" data-select=\"track\" "
                                 "data-handle=\"t1\"") != std::string::npos)
                    pushed = "pushed";
            }
        });
        // Selecting track t1 succeeds and should wake the waiting request. That thread is joined
        // before the refused posts follow.
        seen.push_back(line(page.post({{"do", "select"}, {"what", "track"}, {"handle", "t1"}})));
        waiting.join();
        seen.push_back(line(page.post({{"do", "select"}, {"what", "channel"}, {"handle", "t1"}})));
        seen.push_back(line(page.post({{"do", "select"}, {"what", "track"}, {"handle", "x"}})));
        seen.push_back(line(page.post({{"do", "select"}, {"what", "bus"}})));
        seen.push_back(line(
            page.post({{"do", "control"}, {"device", "vok"}, {"index", "5"}, {"value", "3"}})));
        // A 300-byte handle exceeds the 256-byte limit on request texts.
        seen.push_back(line(
            page.post({{"do", "select"}, {"what", "track"}, {"handle", std::string(300, 'x')}})));
        seen.push_back(line(page.post({{"do", "select"}, {"what", "none"}})));
        seen.push_back(line(page.post({{"do", "done"}})));
    });
    Scenario s;
    ASSERT_TRUE(parseScenario("serve 60\n", s, error));
    bool ran = runner.run(s, error);
    user.join();
    EXPECT_TRUE(ran) << error;
    EXPECT_EQ(pushed, "pushed");
    EXPECT_EQ(seen,
              (std::vector<std::string>{
                  "200 ", "422 \"t1\" is no channel", "422 no such object: x",
                  "422 \"select\" needs what as channel, track or none", "422 no device \"vok\"",
                  "422 a text of the request is longer than 256 bytes", "200 ", "200 "}));
    // Refused input leaves no trace and changes nothing.
    EXPECT_EQ(browserLines(trace),
              (std::vector<std::string>{"BROWSER select track t1", "BROWSER select none"}));
    server.stop();
}
