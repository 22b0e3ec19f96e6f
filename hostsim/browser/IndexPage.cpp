/*
 * Builds the studio page once: a fixed head of markup and style, the studio script spliced in, and
 * a closing tail. The style rules key off attributes and class names written elsewhere, by the
 * script and by the server's rendered view, so both sides must use the same names for the page to
 * look right. indexPage caches the joined text in a function-local static, so the script text is
 * copied only on the first call.
 */
#include "hostsim/browser/IndexPage.h"

namespace HostSim {

namespace {

// The rules rely on what other code sets. body data-serving="1" shows the Done button and marks
// the state in green. The view grid lays .menus and .sysex across both columns and puts the
// project beside the window, or beside its .no-window note, in the third row. section.displays is
// hidden because the script draws the front panels from its fields. Classes such as switch, on,
// off, push, unbound, frame, text, group and changed match what the server's renderers emit;
// renaming one side changes the look without any error.
const char* kHead = R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>hostsim studio</title>
<style>
body { font: 13px sans-serif; background: #d8dbe0; color: #222; margin: 12px; }
header { display: flex; gap: 12px; align-items: center; margin-bottom: 8px; }
header h1 { font-size: 15px; margin: 0; }
#state { color: #555; }
body[data-serving="1"] #state { color: #0a6b2c; font-weight: bold; }
#done { display: none; }
body[data-serving="1"] #done { display: inline-block; }
#status { color: #b00020; min-height: 1.2em; }
h2 { font-size: 13px; margin: 0 0 6px; }
h3 { font-size: 12px; margin: 8px 0 4px; color: #444; }

/* The synthesizers' front panels, drawn by the script. */
#synths svg { width: 100%; max-width: 1300px; display: block; margin-bottom: 10px;
              user-select: none; -webkit-user-select: none; }
.synth-body { fill: #2a2d33; stroke: #111; }
.synth-name { fill: #c9ced6; font: bold 14px sans-serif; letter-spacing: 2px; }
.lcd { fill: #16301f; stroke: #0b160f; stroke-width: 3; }
.lcd-text { fill: #9ff5b5; font: 11px monospace; white-space: pre; }
.lcd-label { fill: #5e9b70; font: 8px sans-serif; }
.lcd-value { fill: #e6ffe9; }
.lcd-rule { stroke: #2f5a3b; }
.caption { fill: #9aa1ab; font: 9px sans-serif; text-anchor: middle; }
.knob { cursor: ns-resize; touch-action: none; }
.knob .cap { fill: #4a4f58; stroke: #15171a; stroke-width: 2; }
.knob .ring { fill: none; stroke: #6d7480; stroke-width: 1; stroke-dasharray: 2 3; }
.knob .pointer { stroke: #f2f4f7; stroke-width: 3; stroke-linecap: round; }
.knob:hover .cap, .knob.turning .cap { fill: #5d636e; }
.knob.dial .cap { fill: #3b4048; }
.btn { cursor: pointer; touch-action: none; }
.btn rect { fill: #5a606b; stroke: #15171a; }
.btn.down rect { fill: #7d8592; }
.btn text { fill: #eef0f3; font: 10px sans-serif; text-anchor: middle; pointer-events: none; }
.led { fill: #3a2020; stroke: #111; }
.led.lit { fill: #ff4a3d; filter: drop-shadow(0 0 3px #ff4a3d); }

/* The view from the server: menus, the setup window, the project, the SysEx row. */
#view { display: grid; grid-template-columns: minmax(420px, 1fr) auto; gap: 10px;
        align-items: start; max-width: 1300px; }
#view > .menus, #view > .sysex { grid-column: 1 / -1; }
#view > .project { grid-column: 1; grid-row: 3; }
#view > .window, #view > .no-window { grid-column: 2; grid-row: 3; }
section.displays { display: none; }
.menus { display: flex; gap: 8px; }
.menu { display: flex; gap: 4px; align-items: center; background: #eef0f3; padding: 3px 6px;
        border: 1px solid #aab; }
.menu > span { font-weight: bold; margin-right: 6px; }
.sysex { display: flex; gap: 10px; flex-wrap: wrap; background: #eef0f3; border: 1px solid #aab;
         padding: 6px 8px; }
.sysex-device { display: flex; gap: 14px; flex-wrap: wrap; }
.sysex-device > h2 { width: 100%; margin: 0; }
.sysex ol { margin: 0; padding-left: 18px; font: 11px monospace; min-width: 300px; }
.sysex ol li:first-child { font-weight: bold; }
.commands ol { min-width: 200px; }
.project { background: #f4f5f7; border: 1px solid #aab; padding: 8px; }
.transport[data-running="1"] .state { color: #0a6b2c; }
.lists { display: flex; gap: 16px; flex-wrap: wrap; }
.lists ul { list-style: none; margin: 0; padding: 0; }
.pick { display: grid; grid-template-columns: 150px 80px 120px; text-align: left; width: 360px;
        border: 1px solid transparent; background: none; padding: 2px 4px; cursor: pointer;
        font: inherit; }
.pick:hover { background: #e3e7ee; }
.pick.selected { background: #cfe0f7; border-color: #6f95c9; }
.pick .kind, .pick .instrument { color: #555; }
.properties { display: flex; flex-wrap: wrap; gap: 10px; align-items: flex-start; }
.group { border-collapse: collapse; font-size: 12px; background: #fff; }
.group caption { text-align: left; font-weight: bold; background: #dde2ea; padding: 3px 6px; }
.group td { padding: 1px 6px; border-bottom: 1px solid #e2e4e8; }
.group td.value { color: #777; text-align: right; font: 11px monospace; }
.group td.text { font-weight: bold; min-width: 70px; }
.group tr.changed td.text { background: #fff0a0; }

/* The setup window, drawn from its skin. */
.window { display: inline-block; border: 1px solid #333; box-shadow: 0 3px 10px #0006;
          vertical-align: top; }
.titlebar { display: flex; justify-content: space-between; align-items: center;
            background: #3b4452; color: #eee; padding: 3px 6px; }
.titlebar .close { background: none; color: #eee; border: none; font-size: 16px; cursor: pointer; }
.client { position: relative; overflow: hidden; }
.frame { position: absolute; }
.client > *, .frame > * { position: absolute; box-sizing: border-box; margin: 0; }
.switch { border: none; padding: 0; background-color: transparent; background-repeat: no-repeat;
          cursor: pointer; }
.switch.off:not(.push) { opacity: 0.35; }
.switch.on { filter: brightness(1.25); }
.switch:disabled, .unbound { cursor: default; opacity: 0.2; }
.text { overflow: hidden; white-space: nowrap; line-height: 17px; padding: 0 2px; }
.text.title-center { text-align: center; }
.font-column { font: 11px sans-serif; }
.font-data { font: 12px monospace; }
select.optionmenu { padding: 0 2px; border: 1px solid #556; }
input.edit { padding: 0 3px; border: 1px solid #556; }
.checkbox { display: flex; align-items: center; gap: 6px; }
.note { color: #555; }
</style>
</head>
<body data-serving="0" data-actions="0">
<header><h1>hostsim studio</h1><span id="state">connecting</span>
<button type="button" id="done">Done: hand back to the scenario</button></header>
<div id="status"></div>
<div id="synths"></div>
<main id="view"></main>
<script>
)PAGE";

// kTail closes the script element that kHead leaves open, so the script text sits inside it. A
// literal closing script tag within that text would end the element early.
const char* kTail = R"PAGE(</script>
</body>
</html>
)PAGE";

} // namespace

// The page is built on the first call and kept for the life of the process; every later call
// returns a reference to the same string.
const std::string& indexPage() {
    // A static initialised by a lambda is built exactly once, even if first reached from several
    // threads, as C++11 guarantees.
    static const std::string page = [] {
        std::string out = kHead;
        out += studioScript();
        out += kTail;
        return out;
    }();
    return page;
}

} // namespace HostSim
