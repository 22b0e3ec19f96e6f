// The studio's markup: the project view (channels, tracks with their folders, the selected
// channel's properties as they change, the transport) and the trace's SysEx and commands in
// words.

#include "hostsim/browser/StudioPage.h"
#include "PanelFixture.h"
#include "hostsim/browser/BrowserSession.h"

using namespace PanelTest;

namespace {

// Substring test for the markup checks, since the rendered page is checked by fragments rather
// than as a whole.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(StudioPage, TheProjectViewShowsTheMixerTheTracksAndTheSelectedChannel) {
    Trace trace;
    Simulator sim(trace);
    // runSteps returns an empty string when every step succeeds. The steps build two channels, an
    // instrument with a Detune parameter on lead, a folder track, and two tracks, one of them
    // inside the folder.
    ASSERT_EQ(runSteps(sim,
                       "project new \"Song\"\n"
                       "channel lead synth \"Lead <1>\"\n"
                       "instrument veyla \"VeylaOne\" on lead\n"
                       "param veyla \"Detune\" tag 106 range -50 50 value 0 format \"%.1f ct\"\n"
                       "channel keys midi \"Keys\"\n"
                       "track band \"Band\" folder\n"
                       "track t1 \"Lead\" in band channel lead\n"
                       "track t2 \"Keys\" channel keys\n"),
              "");
    // Nothing is selected yet, and the angle brackets in the channel name must come out escaped as
    // &lt; and &gt;.
    std::string view = renderProject(sim);
    EXPECT_TRUE(has(view, "No channel is selected.")) << view;
    EXPECT_TRUE(has(view, "data-handle=\"lead\"><span class=\"name\">Lead &lt;1&gt;</span><span "
                          "class=\"kind\">instrument</span><span "
                          "class=\"instrument\">VeylaOne</span>"))
        << view;
    EXPECT_TRUE(has(view, "data-handle=\"keys\"><span class=\"name\">Keys</span><span "
                          "class=\"kind\">MIDI</span>"));
    // The folder's track is indented under it; the folder says what it is.
    EXPECT_TRUE(has(view, "<li style=\"padding-left:0px\"><button type=\"button\" class=\"pick\" "
                          "data-select=\"track\" data-handle=\"band\"><span "
                          "class=\"name\">Band</span><span class=\"kind\">folder</span>"));
    // A track inside the folder gets 18px of padding, while the folder itself gets none.
    EXPECT_TRUE(has(view, "<li style=\"padding-left:18px\"><button type=\"button\" "
                          "class=\"pick\" data-select=\"track\" data-handle=\"t1\">"));
    // The transport starts stopped at 0.0 s, with its running and recording flags given as 0 in
    // data attributes.
    EXPECT_TRUE(has(view, "data-running=\"0\" data-recording=\"0\">Transport: <b "
                          "class=\"state\">stopped</b> at <b class=\"position\">0.0 s</b>"));

    // The selected track's channel, its instrument's parameters as they change.
    ASSERT_EQ(runSteps(sim, "select track t1\nset veyla \"Detune\" 12.5\n"), "");
    // Selecting t1 shows its channel, lead. Detune appears with the raw value 12.5 and its text
    // formatted by "%.1f ct", next to the channel's volume, quick controls and equalizer groups.
    view = renderProject(sim);
    EXPECT_TRUE(has(view, "class=\"pick selected\" data-select=\"track\" data-handle=\"t1\""));
    EXPECT_TRUE(has(view, "Selected: <span class=\"selected-name\">Lead &lt;1&gt;</span>"));
    EXPECT_TRUE(has(view, "<table class=\"group\" data-object=\"veyla\"><caption>Instrument "
                          "VeylaOne</caption>"));
    EXPECT_TRUE(has(view, "<tr data-property=\"Detune\"><td class=\"title\">Detune</td><td "
                          "class=\"value\">12.5</td><td class=\"text\">12.5 ct</td></tr>"))
        << view;
    EXPECT_TRUE(has(view, "<tr data-property=\"volume\"><td class=\"title\">Volume</td><td "
                          "class=\"value\">0</td><td class=\"text\">0.0 dB</td></tr>"));
    EXPECT_TRUE(has(view, "data-object=\"lead\\Quick Controls\"><caption>Quick "
                          "Controls</caption>"));
    EXPECT_TRUE(has(view, "data-object=\"lead\\EQ\"><caption>Equalizer</caption>"));
    // A MIDI channel selected in the mixer: no equalizer, no instrument.
    ASSERT_EQ(runSteps(sim, "select channel keys\n"), "");
    view = renderProject(sim);
    // Selecting from the mixer marks the channel's button as selected, not a track's.
    EXPECT_TRUE(has(view, "class=\"pick selected\" data-select=\"channel\" data-handle=\"keys\""));
    EXPECT_FALSE(has(view, "Equalizer"));
    EXPECT_FALSE(has(view, "Instrument VeylaOne"));
}

TEST(StudioPage, TheSysExRowKeepsTheLastMessagesEachWayInWords) {
    Trace trace;
    // Eight knob messages go to vok, followed by two received messages on different devices, a
    // short raw message and one host command. Only the newest six vok messages are kept, newest
    // first, so the first three knob messages drop out.
    for (int k = 0; k < 8; ++k) {
        char knob[3];
        // Two hex digits plus the terminator fill the three-character buffer exactly.
        std::snprintf(knob, sizeof knob, "%02X", 0x30 + k);
        trace.add(std::string("TX vok F0 3A 10 5D 2A 03 ") + knob +
                  " 21 30 2E 33 20 63 74 20 20 00 00 F7");
    }
    trace.add("RX vok F0 3A 10 5D 2B 03 56 00 01 F7");
    trace.add("RX other F0 3A 10 5D 2B 03 22 00 01 F7");
    trace.add("TX vok 12 34");
    trace.add("CMD Edit / Edit PLX Instrument");
    StudioLog log;
    log.update(trace);
    // The second update over the same trace adds nothing, so the counts below reflect a single
    // reading.
    log.update(trace); // lines are read once
    ASSERT_EQ(log.devices().size(), 2u);
    const StudioLog::Device& vok = log.devices().at("vok");
    std::vector<std::string> sent;
    // A message with no words falls back to its hex, as the short 12 34 message does.
    for (const auto& m : vok.toSynth)
        sent.push_back(m.words.empty() ? m.hex : m.words);
    EXPECT_EQ(sent,
              (std::vector<std::string>{"12 34", "knob 7 value \"0.3 ct\"",
                                        "knob 6 value \"0.3 ct\"", "knob 5 value \"0.3 ct\"",
                                        "knob 4 value \"0.3 ct\"", "knob 3 value \"0.3 ct\""}));
    ASSERT_EQ(vok.fromSynth.size(), 1u);
    EXPECT_EQ(vok.fromSynth[0].words, "synthesizer state 1");
    // Devices are tracked separately, so the message received on other is kept under other and not
    // under vok.
    EXPECT_EQ(log.devices().at("other").fromSynth[0].words, "memory 1 chosen");
    EXPECT_EQ(log.commands(), (std::deque<std::string>{"Edit / Edit PLX Instrument"}));

    // renderStudio draws from the log: each received message shows its words with the raw hex as
    // its title, and the host commands appear as an ordered list.
    Simulator sim(trace);
    std::string view = renderStudio(sim, log);
    EXPECT_TRUE(has(view, "<li title=\"F0 3A 10 5D 2B 03 56 00 01 F7\">synthesizer state 1</li>"))
        << view;
    EXPECT_TRUE(has(view, "<h3>Host commands</h3><ol><li>Edit / Edit PLX Instrument</li>"));
}
