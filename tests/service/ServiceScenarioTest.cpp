// The service and the transport through the exported module, as scenarios of the simulator.

#include "tests/support/ModuleScenario.h"

#include <gtest/gtest.h>

#include <string>

using namespace HostSim;

namespace {

std::string run(const std::string& text) {
    return runModuleScenario(text);
}

const std::string kStart = "load\n"
                           "device add vok\n"
                           "device activate vok\n"
                           "expect TX vok F0 3A 10 5D 2A 03 56 01 F7\n"
                           "expect TX vok F0 3A 10 5D 2A 03 63 00 00 F7\n";
// Bank button 2 selects memory 1: its lamp and the memory's name ("Project Window") leave after
// everything the service sent for the messages before the press.
const std::string kBank2 = "control vok 50 127\n";
const std::string kNothingSentBefore =
    kBank2 + "expect-none TX until TX vok F0 3A 10 5D 2A 03 62 00 50 72 6F 6A 65 63 74 20 57 69 "
             "6E 64 6F 77 20 20 F7\n";
const std::string kTrackBlank =
    "TX vok F0 3A 10 5D 2A 03 60 00 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 20 "
    "20 20 20 20 20 F7";

} // namespace

TEST(ServiceScenario, UnsupportedHostsLeaveDevicesRefused) {
    for (const char* product : {"host product \"Taviro LE\" version \"8.0.0\" build \"1\"\n",
                                "host product \"Taviro\" version \"4.2.0\" build \"1\"\n",
                                "host product \"Sequencer\" version \"8.0.0\" build \"1\"\n",
                                "host product \"Taviro\" version \"7.5\" build \"1\"\n"})
        EXPECT_EQ(run(std::string(product) + "load\ndevice add vok\nexpect ATTACH vok false\n"
                                             "idle 3\nexpect-none TX\nunload\n"),
                  "")
            << product;
    EXPECT_EQ(run("load\ndevice add vok\nexpect ATTACH vok true\nunload\n"), "");
}

TEST(ServiceScenario, IntakeFromTheSynthesizer) {
    struct Case {
        const char* name;
        std::string steps;
    } cases[] = {
        {"data before F0 is skipped", "synth vok 01 02 F0 3A 10 5D 2B 03 56 00 01 F7\n"
                                      "expect RX vok F0 3A 10 5D 2B 03 56 00 01 F7\nexpect " +
                                          kTrackBlank + "\n"},
        {"value 0 changes nothing",
         "synth vok F0 3A 10 5D 2B 03 56 00 00 F7\n" + kNothingSentBefore},
        {"request header reaches the service, which ignores it",
         "synth vok F0 3A 30 5D 2B 03 56 00 01 F7\n" + kNothingSentBefore},
        // A kept state message would light the lamps before the step returns.
        {"other model bytes are dropped",
         "synth vok F0 3A 10 5D 2A 03 56 00 01 F7\nexpect-none LAMP\n" + kNothingSentBefore},
        // Kept, it would press function button 2: the command would come before the bank lamp.
        {"outside the filter", "synth vok F0 3A 10 5D 2B 03 21 00 01 F7\n" + kBank2 +
                                   "expect-none CMD until LAMP vok 50 127\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(kStart + c.steps + "unload\n"), "") << c.name;

    // 600 bytes with the F7 beyond the 512th: dropped; one of 511 is kept.
    auto longOne = [](size_t total) {
        std::string s = "synth vok F0 3A 10 5D 2B 03 56 00 01";
        for (size_t i = 10; i < total; ++i)
            s += " 00";
        return s + " F7\n";
    };
    EXPECT_EQ(run(kStart + longOne(600) + kNothingSentBefore + "unload\n"), "");
    EXPECT_EQ(run(kStart + longOne(512) + "expect " + kTrackBlank + "\nunload\n"), "");
}

TEST(ServiceScenario, SuspendedDevicesSendNothing) {
    // Before activate nothing the service sends goes out, and the greeting is skipped for good;
    // after deactivate nothing reaches the synthesizer. While the device is suspended nothing
    // shows how far its sending thread got, so those checks rest on quiet. Activating it after
    // the service sent something would race that thread (a message it takes after activate
    // goes out), so the greeting is checked on a device that was sent nothing: once it is
    // active, a bank button's answer shows what came before.
    EXPECT_EQ(run("load\nproject new \"Song\"\ndevice add vok\nidle 3\n"
                  "project notify 4 \"Song\"\nexpect-none TX\nunload\n"),
              "");
    EXPECT_EQ(run("load\ndevice add vok\nidle 3\ndevice activate vok\nidle 2\n" +
                  kNothingSentBefore + "unload\n"),
              "");
    EXPECT_EQ(run(kStart + "device deactivate vok\nsynth vok F0 3A 10 5D 2B 03 56 00 01 F7\n"
                           "expect-none TX\nunload\n"),
              "");
}

TEST(ServiceScenario, TwoDevicesWithTheFirstDetached) {
    EXPECT_EQ(
        run("load\ndevice add a\ndevice add b\ndevice activate a\ndevice activate b\n"
            "expect TX a F0 3A 10 5D 2A 03 56 01 F7\n"
            "expect TX b F0 3A 10 5D 2A 03 56 01 F7\n"
            "device detach a\n"
            // A memory's name is no part of the greetings' answers: the second device
            // still hears the service after the first is gone.
            "control b 50 127\n"
            "expect LAMP b 50 127\n"
            "expect TX b F0 3A 10 5D 2A 03 62 00 50 72 6F 6A 65 63 74 20 57 69 6E 64 6F 77 20 "
            "20 F7\n"
            "panel b memory \"Project Window\"\n"
            "unload\n"),
        "");
}
