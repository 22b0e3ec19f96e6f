/*
 * Supplies the page's script as one raw string literal. The script long-polls /view and swaps the
 * markup into #view. It then updates one SVG front panel per .display[data-device] from that
 * display's data-field texts, and removes any panel whose display is gone. Clicks and changes in
 * the view, the panel's buttons and knobs, and the done button become form posts to /action
 * carrying the X-Hostsim header that action requires. The view is fetched again after each answer,
 * so the page shows the result without waiting for the poll.
 */
#include "hostsim/browser/IndexPage.h"

namespace HostSim {

// The page's script. The server's view (#view) is markup that the script swaps in whenever a
// newer one is published; it waits for the next one in a request that the server holds until
// then (a long poll), so every open page follows each change as it happens. The front panel of
// each synthesizer is drawn once as SVG and only its texts and lamps change, so that a drag in
// progress is never interrupted. Input goes to /action as form fields; knob notches that come
// while a turn is being answered are added up and sent as one step. After each answer
// body[data-actions] counts the answers so far, and #status holds a refusal's reason.
const char* studioScript() {
    // The SCRIPT delimiter lets the script hold quotes and backslashes as they are; the text must
    // not contain )SCRIPT". Knob steps carry their direction in the value: a total of 70 notches
    // up sends 63 and leaves 7 queued behind the other knobs, and 5 down sends 64+5 = 69. During a
    // drag, a move of 13 px between events is doubled to 26, which makes 3 notches of 8 px with 2
    // px carried over. Ten failed fetches in a row, each followed by a 300 ms pause, end the
    // following. A changed property row stays marked for 1500 ms.
    return R"SCRIPT("use strict";
const SVG = "http://www.w3.org/2000/svg";
const view = document.getElementById("view");
const status = document.getElementById("status");
const synths = document.getElementById("synths");
let version = -1;
let answered = 0;

// ---- The server's view --------------------------------------------------------------------

function showServing(serving) {
  document.body.dataset.serving = serving ? "1" : "0";
  document.getElementById("state").textContent = serving
    ? "hostsim takes your input" : "the scenario runs; input is taken during its serve steps";
}

async function fetchView(wait) {
  const r = await fetch(`/view?since=${version}${wait ? "&wait=1" : ""}`, { cache: "no-store" });
  showServing(r.headers.get("X-Serving") === "1");
  if (r.status === 204) return true;
  if (r.status !== 200) return false; // refused: the caller waits before it asks again
  const newer = Number(r.headers.get("X-Version"));
  const markup = await r.text();
  if (newer <= version) return true; // an answer that another request overtook
  version = newer;
  const before = propertyTexts();
  view.innerHTML = markup;
  markChanges(before);
  updatePanels();
  return true;
}

// Property texts that changed stay marked for a moment, so that a knob turn is seen moving
// the host's parameter.
const changedAt = new Map();
function propertyTexts() {
  const texts = new Map();
  for (const td of view.querySelectorAll("table[data-object] tr[data-property] td.text"))
    texts.set(td.closest("table").dataset.object + "\u0000" + td.parentNode.dataset.property, td);
  return texts;
}
function markChanges(before) {
  const now = Date.now();
  for (const [key, td] of propertyTexts()) {
    const old = before.get(key);
    if (old && old.textContent !== td.textContent) changedAt.set(key, now);
    if (now - (changedAt.get(key) || -1e9) < 1500) td.parentNode.classList.add("changed");
  }
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A request that fails is tried again (a connection that the server closed just as it was
// reused fails once); only when hostsim stays silent for a few seconds has it ended.
async function follow() {
  for (let failures = 0; failures < 10;) {
    try {
      if (!(await fetchView(true))) await pause(1000);
      failures = 0;
    } catch (e) {
      ++failures;
      await pause(300);
    }
  }
  document.getElementById("state").textContent = "hostsim has ended";
  document.body.dataset.serving = "0";
}

async function act(fields) {
  let text = "";
  try {
    const r = await fetch("/action", { method: "POST", headers: { "X-Hostsim": "page" },
                                       body: new URLSearchParams(fields) });
    text = r.ok ? "" : await r.text();
    await fetchView(false);
  } catch (e) {
    text = "hostsim did not answer";
  }
  status.textContent = text;
  document.body.dataset.actions = String(++answered);
}

// Buttons are pressed and released in the order the user did it.
let buttonChain = Promise.resolve();
function press(device, index, value) {
  buttonChain = buttonChain.then(() =>
    act({ do: "control", device, index: String(index), value: String(value) }));
}

// Knob notches: up to 63 either way per step (1-63 up, 65-127 down), the rest waits.
const turns = new Map();
let turning = false;
function turn(device, index, notches) {
  const key = JSON.stringify([device, index]);
  turns.set(key, (turns.get(key) || 0) + notches);
  pump();
}
async function pump() {
  if (turning) return;
  turning = true;
  while (turns.size) {
    const [key, total] = turns.entries().next().value;
    turns.delete(key);
    const step = Math.max(-63, Math.min(63, total));
    if (total !== step) turns.set(key, total - step); // after the other knobs
    if (step === 0) continue;
    const [device, index] = JSON.parse(key);
    await act({ do: "control", device, index: String(index),
                value: String(step > 0 ? step : 64 - step) });
  }
  turning = false;
}

// ---- Drawing ------------------------------------------------------------------------------

function el(parent, name, attrs, text) {
  const e = document.createElementNS(SVG, name);
  for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  parent.appendChild(e);
  return e;
}

const PX_PER_NOTCH = 8;

function makeKnob(svg, device, index, name, x, y, r, label, dial) {
  const g = el(svg, "g", { class: dial ? "knob dial" : "knob", "data-control": index,
                           "data-name": name, transform: `translate(${x},${y})` });
  el(g, "title", {}, `${name}: drag up or down, or turn the mouse wheel`);
  el(g, "circle", { class: "ring", r: r + 5 });
  el(g, "circle", { class: "cap", r });
  const pointer = el(g, "line", { class: "pointer", x1: 0, y1: -r * 0.35, x2: 0, y2: -r + 3 });
  el(svg, "text", { class: "caption", x, y: y + r + 14 }, label);
  let angle = 0;
  const show = (notches) => {
    angle += notches * 9;
    pointer.setAttribute("transform", `rotate(${angle})`);
  };
  const notch = (n) => { show(n); turn(device, index, n); };
  let drag = null;
  g.addEventListener("pointerdown", (e) => {
    g.setPointerCapture(e.pointerId);
    g.classList.add("turning");
    drag = { y: e.clientY, rest: 0 };
    e.preventDefault();
  });
  g.addEventListener("pointermove", (e) => {
    if (!drag) return;
    const dy = drag.y - e.clientY;
    drag.y = e.clientY;
    // A fast drag moves far between two events: larger steps, as a real encoder sends.
    const gain = Math.abs(dy) >= 24 ? 3 : Math.abs(dy) >= 12 ? 2 : 1;
    drag.rest += dy * gain;
    const n = Math.trunc(drag.rest / PX_PER_NOTCH);
    if (n) {
      drag.rest -= n * PX_PER_NOTCH;
      notch(n);
    }
  });
  const end = () => { drag = null; g.classList.remove("turning"); };
  g.addEventListener("pointerup", end);
  g.addEventListener("pointercancel", end);
  g.addEventListener("wheel", (e) => {
    e.preventDefault();
    const n = Math.max(1, Math.round(Math.abs(e.deltaY) / 100));
    notch(e.deltaY < 0 ? n : -n);
  }, { passive: false });
}

function makeButton(svg, device, index, name, x, y, w, h, label, lamp) {
  const g = el(svg, "g", { class: "btn", "data-control": index, "data-name": name });
  el(g, "title", {}, name);
  el(g, "rect", { x, y, width: w, height: h, rx: 4 });
  el(g, "text", { x: x + w / 2, y: y + h / 2 + 4 }, label);
  if (lamp) el(g, "circle", { class: "led", "data-lamp": index, cx: x + w - 7, cy: y + 7, r: 4 });
  g.addEventListener("pointerdown", (e) => {
    e.preventDefault();
    g.classList.add("down");
    press(device, index, 127);
  });
  const release = () => {
    if (!g.classList.contains("down")) return;
    g.classList.remove("down");
    press(device, index, 0);
  };
  g.addEventListener("pointerup", release);
  g.addEventListener("pointerleave", release);
  g.addEventListener("pointercancel", release);
  return g;
}

function lcdText(parent, field, x, y, cls) {
  return el(parent, "text", { class: "lcd-text" + (cls ? " " + cls : ""), x, y,
                              "data-f": field, "xml:space": "preserve" }, "");
}

// The front panel: the display (track, program, memory; three rows of eight knob names and
// values; the six function-button texts), the function buttons under it, the 24 knobs in the
// display's rows, and on the right the memory (bank) buttons, SF1-SF6, mute, solo, the data
// dial with its buttons and the transport.
function buildPanel(device) {
  const svg = el(synths, "svg", { viewBox: "0 0 1290 490", "data-device": device,
                                  role: "group", "aria-label": `synthesizer ${device}` });
  el(svg, "rect", { class: "synth-body", x: 1, y: 1, width: 1288, height: 488, rx: 14 });
  el(svg, "text", { class: "synth-name", x: 24, y: 476 }, `VOK  ·  ${device}`);

  const lcd = el(svg, "g", { class: "display" });
  el(lcd, "rect", { class: "lcd", x: 20, y: 16, width: 860, height: 214, rx: 6 });
  const labels = [["TRACK", 32], ["PROGRAM", 400], ["MEMORY", 620]];
  for (const [text, x] of labels) el(lcd, "text", { class: "lcd-label", x, y: 30 }, text);
  lcdText(lcd, "track", 32, 44);
  lcdText(lcd, "program", 400, 44);
  lcdText(lcd, "memory", 620, 44);
  el(lcd, "line", { class: "lcd-rule", x1: 28, x2: 872, y1: 52, y2: 52 });
  const cell = 860 / 8;
  for (let k = 0; k < 24; ++k) {
    const x = 26 + (k % 8) * cell, y = 56 + Math.floor(k / 8) * 50;
    el(lcd, "text", { class: "lcd-label", x, y: y + 9 }, String(k + 1));
    lcdText(lcd, `knob${k}.name`, x + 14, y + 10).dataset.part = "1";
    lcdText(lcd, `knob${k}.name`, x + 14, y + 22).dataset.part = "2";
    lcdText(lcd, `knob${k}.value`, x + 14, y + 38, "lcd-value");
  }
  el(lcd, "line", { class: "lcd-rule", x1: 28, x2: 872, y1: 206, y2: 206 });
  const third = 860 / 6;
  for (let j = 0; j < 6; ++j)
    lcdText(lcd, `button${j}`, 20 + j * third + third / 2 - 20, 222);

  for (let j = 0; j < 6; ++j)
    makeButton(svg, device, 41 + j, `F${j + 1}`, 20 + j * third + third / 2 - 30, 238, 60, 24,
               `F${j + 1}`);
  for (let k = 0; k < 24; ++k) {
    const x = 20 + (k % 8) * cell + cell / 2, y = 300 + Math.floor(k / 8) * 62;
    makeKnob(svg, device, k, k < 12 ? `AsgnKnob${k + 1}` : `EQKnob${k - 11}`, x, y, 19,
             k < 12 ? `Knob ${k + 1}` : `EQ ${k - 11}`, false);
  }

  const right = 905;
  el(svg, "text", { class: "caption", x: right + 172, y: 24 }, "MEMORY");
  for (let j = 0; j < 6; ++j)
    makeButton(svg, device, 49 + j, `SFBank${j + 1}`, right + j * 58, 30, 50, 30, String(j + 1), true);
  for (let j = 0; j < 6; ++j)
    makeButton(svg, device, 35 + j, `SF${j + 1}`, right + j * 58, 80, 50, 30, `SF${j + 1}`);
  const row = [[31, "Mute"], [32, "Solo"], [47, "Jog"], [48, "Lock"]];
  row.forEach(([index, name], i) =>
    makeButton(svg, device, index, name, right + i * 88, 130, 80, 30, name, index >= 47));
  makeKnob(svg, device, 24, "DataDial", right + 110, 280, 58, "DATA DIAL", true);
  makeButton(svg, device, 33, "Inc", right + 220, 236, 60, 34, "Inc ▲");
  makeButton(svg, device, 34, "Dec", right + 220, 290, 60, 34, "Dec ▼");
  const transport = [[25, "Top", "|◀◀"], [26, "Rewind", "◀◀"], [27, "FastFwd", "▶▶"],
                     [28, "Stop", "■"], [29, "Play", "▶"], [30, "Record", "●"]];
  transport.forEach(([index, name, label], i) =>
    makeButton(svg, device, index, name, right + i * 59, 400, 52, 40, label,
               index === 29 || index === 30));
  el(svg, "text", { class: "caption", x: right + 175, y: 456 }, "TRANSPORT");
  return svg;
}

function updatePanels() {
  const shown = new Set();
  for (const d of view.querySelectorAll(".display[data-device]")) {
    const device = d.dataset.device;
    shown.add(device);
    let svg = synths.querySelector(`svg[data-device="${CSS.escape(device)}"]`);
    if (!svg) svg = buildPanel(device);
    const fields = new Map();
    for (const f of d.querySelectorAll("[data-field]")) fields.set(f.dataset.field, f.textContent);
    for (const t of svg.querySelectorAll("text[data-f]")) {
      let text = fields.get(t.dataset.f) || "";
      if (t.dataset.part === "1") text = text.slice(0, 12);
      if (t.dataset.part === "2") text = text.slice(12, 24);
      if (t.textContent !== text) t.textContent = text;
    }
    for (const led of svg.querySelectorAll("[data-lamp]")) {
      const value = fields.get(`lamp${led.dataset.lamp}`) || "";
      led.dataset.value = value;
      led.classList.toggle("lit", value === "127");
    }
  }
  for (const svg of synths.querySelectorAll("svg[data-device]"))
    if (!shown.has(svg.dataset.device)) svg.remove();
}

// ---- The view's input ---------------------------------------------------------------------

view.addEventListener("click", (e) => {
  const t = e.target;
  const pick = t.closest("button.pick");
  if (pick) {
    act({ do: "select", what: pick.dataset.select, handle: pick.dataset.handle });
  } else if (t.matches("button.switch")) {
    act({ do: "click", name: t.dataset.name });
  } else if (t.matches("input[type=checkbox]")) {
    e.preventDefault(); // the view shows the parameter's value once hostsim answers
    act({ do: "click", name: t.dataset.name });
  } else if (t.matches("button.menu-entry")) {
    act({ do: "menu", menu: t.dataset.menu, title: t.dataset.title });
  } else if (t.matches(".titlebar .close")) {
    act({ do: "close" });
  }
});
view.addEventListener("change", (e) => {
  const t = e.target;
  if (t.matches("select.optionmenu")) {
    act({ do: "set", name: t.dataset.name, value: String(t.selectedIndex) });
  } else if (t.matches("input.edit")) {
    act({ do: "type", name: t.dataset.name, text: t.value });
  }
});
document.getElementById("done").addEventListener("click", () => act({ do: "done" }));

follow();
)SCRIPT";
}

} // namespace HostSim
