// Plays the studio that hostsim serves in headless Chromium, as a user would: selects channels
// in the project view, turns knob 6 by dragging, presses Play, a bank button and SF2, and opens
// the setup panel from the Devices menu. A second page stays open throughout and must show the
// same as the first. Leaves screenshots from before and after the knob turn.
//   node studio.mjs HOSTSIM SCENARIO SCREENSHOT_FOLDER
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { act, launch, openPage, serve } from "./hostsim.mjs";

const [hostsim, scenario, shots] = process.argv.slice(2);
const run = serve(hostsim, scenario);

// Waits until the synthesizer's display, as the front panel draws it, shows the text.
async function display(page, field, text) {
  await page.waitForFunction(([f, t]) => {
    const parts = [...document.querySelectorAll(`svg[data-device="vok"] text[data-f="${f}"]`)];
    return parts.length > 0 && parts.map((p) => p.textContent).join("").trimEnd() === t;
  }, [field, text]);
}

// Waits until the project view shows the property's display text.
async function propertyText(page, object, name, text) {
  await page.waitForFunction(([o, n, t]) => document.querySelector(
    `table[data-object="${CSS.escape(o)}"] tr[data-property="${CSS.escape(n)}"] td.text`)
    ?.textContent === t, [object, name, text]);
}

let browser;
let failed = false;
try {
  const address = await run.address();
  browser = await launch();
  const page = await openPage(browser, 1320, 1300);
  const other = await openPage(browser, 1320, 1300);
  await page.goto(address);
  await other.goto(address);
  await page.waitForSelector('body[data-serving="1"] svg[data-device="vok"]');

  // The instrument channel: its parameter names on the display, its properties beside.
  await act(page, () => page.click('button.pick[data-select="channel"][data-handle="lead"]'));
  await display(page, "track", "Lead Synth");
  await display(page, "program", "VeylaOne");
  await display(page, "knob0.name", "Cutoff");
  await display(page, "knob5.name", "Detune");
  await display(page, "knob5.value", "0.0 ct");
  await display(page, "knob6.name", "Waveform");
  await display(page, "knob9.name", "Q1:VeylaOne: Cutoff");
  await propertyText(page, "veyla", "Detune", "0.0 ct");
  await propertyText(page, "lead\\Quick Controls", "QDestination1", "VeylaOne: Cutoff");
  mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: join(shots, "studio-before.png") });

  // Knob 6 dragged up by three notches (8 pixels each, slowly: one notch per step).
  const knob = await page.locator('svg[data-device="vok"] .knob[data-control="5"]').boundingBox();
  const x = knob.x + knob.width / 2, y = knob.y + knob.height / 2;
  await page.mouse.move(x, y);
  await page.mouse.down();
  for (let i = 1; i <= 6; ++i) await page.mouse.move(x, y - 4 * i);
  await page.mouse.up();
  await propertyText(page, "veyla", "Detune", "0.3 ct");
  await display(page, "knob5.value", "0.3 ct");
  await page.screenshot({ path: join(shots, "studio-after.png") });
  // The other page follows without input of its own.
  await propertyText(other, "veyla", "Detune", "0.3 ct");
  await display(other, "knob5.value", "0.3 ct");

  // The audio channel: its volume on knob 1.
  await act(page, () => page.click('button.pick[data-select="channel"][data-handle="vocals"]'));
  await display(page, "track", "Vocals");
  await display(page, "knob0.name", "Volume");
  await display(page, "knob0.value", "0.0 dB");

  // Play: the lamp lights and the transport runs.
  await act(page, () => page.click('svg[data-device="vok"] [data-name="Play"]'));
  await page.waitForSelector('svg[data-device="vok"] .led.lit[data-lamp="29"]');
  await page.waitForSelector('.transport[data-running="1"]');
  await other.waitForSelector('svg[data-device="vok"] .led.lit[data-lamp="29"]');
  await act(page, () => page.click('svg[data-device="vok"] [data-name="Stop"]'));
  await page.waitForSelector('.transport[data-running="0"]');

  // A bank button: memory 2 on the display, its lamp lit.
  await act(page, () => page.click('svg[data-device="vok"] [data-name="SFBank2"]'));
  await display(page, "memory", "Project Window");
  await display(page, "button0", "KeyEd");
  await page.waitForSelector('svg[data-device="vok"] .led.lit[data-lamp="50"]');

  // SF2 edits the instrument.
  await act(page, () => page.click('svg[data-device="vok"] [data-name="SF2"]'));
  await page.waitForFunction(() => document.querySelector(".commands li")?.textContent ===
                                   "Edit / Edit PLX Instrument");

  // The SysEx row shows the last messages in words.
  const sent = await page.locator('.sysex-device[data-device="vok"] .sysex-tx li').allTextContents();
  assert.ok(sent.length > 0, "no SysEx to the synthesizer shown");

  // Refused input changes nothing and says why.
  const refusals = await page.evaluate(async () => {
    const post = async (fields, headers = { "X-Hostsim": "page" }) => {
      const r = await fetch("/action", { method: "POST", headers,
                                         body: new URLSearchParams(fields) });
      return `${r.status} ${await r.text()}`;
    };
    return [
      await post({ do: "control", device: "nope", index: "5", value: "3" }),
      await post({ do: "control", device: "vok", index: "5", value: "0" }),
      await post({ do: "control", device: "vok", index: "55", value: "1" }),
      await post({ do: "select", what: "channel", handle: "t1" }),
      await post({ do: "control", device: "vok", index: "5", value: "3" }, {}),
    ];
  });
  assert.deepEqual(refusals, [
    '422 no device "nope"',
    '422 "control" needs value as a number 1 to 127 for control 5',
    '422 "control" needs index as a control number 0 to 54',
    '422 "t1" is no channel',
    "403 only the panel page posts actions",
  ]);
  await display(page, "knob0.value", "0.0 dB");

  // The setup panel from the Devices menu.
  await act(page, () =>
    page.click('.menu[data-menu="Devices"] button[data-title="VOK6/VOK8 Extension Setup"]'));
  await page.waitForSelector('.window[data-template="VOKExtSetupPanel"]');

  await act(page, () => page.click("#done"));
  const { code, signal } = await run.exited;
  assert.equal(code, 0, `hostsim ended with ${code ?? signal}`);
  assert.match(run.output, /^BROWSER control vok 5 \d+$/m);
  assert.match(run.output, /^BROWSER select channel lead$/m);
} catch (e) {
  failed = true;
  console.error(e);
  for (const p of browser ? browser.contexts().flatMap((c) => c.pages()) : [])
    console.error("page:", await p.locator("#state").textContent().catch(() => "?"), "/",
                  await p.locator("#status").textContent().catch(() => "?"));
} finally {
  if (browser) await browser.close();
  await run.finish(failed);
}
