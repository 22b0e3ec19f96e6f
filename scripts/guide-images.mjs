// Takes the user guide's pictures from the page that hostsim serves, in headless Chromium.
//   node guide-images.mjs HOSTSIM SCENARIO OUTDIR
// The scenario opens the setup panel and then serves; each entry of `shots` below brings the
// page into its state with clicks as a user would make them and writes OUTDIR/<file>.
// A new picture is one more entry.
import { spawn } from "node:child_process";
import { mkdirSync } from "node:fs";
import { join } from "node:path";
import { chromium } from "playwright-core";

const [hostsim, scenario, outDir] = process.argv.slice(2);
const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";
const limit = 60_000;

const panel = '.window[data-template="VOKExtSetupPanel"]';
// The synthesizer's display as the page draws it on the front panel.
const display = 'svg[data-device="vok"] g.display';

// Brings a view of the panel to the front with its tab, as a user would; a tab that is on
// already is left alone (a click would switch it off).
const view = (name) => async (page) => {
  const tab = `${panel} button[data-name="${name}ViewTab"]`;
  if ((await page.getAttribute(tab, "data-value")) !== "1")
    await act(page, () => page.click(tab));
  await page.waitForSelector(`${panel} .frame[data-name="${name}View"]`);
};

const shots = [
  {
    file: "panel-picture-view.png",
    selector: panel,
    prepare: view("Picture"),
  },
  {
    file: "panel-table-view.png",
    selector: panel,
    prepare: view("Table"),
  },
  {
    file: "panel-option-view.png",
    selector: panel,
    prepare: view("Option"),
  },
  {
    file: "synth-display.png",
    selector: display,
    prepare: async (page) => {
      await page.waitForFunction(
        (sel) => document.querySelector(`${sel} [data-f="track"]`)?.textContent.trim() !== "",
        display);
    },
  },
];

// Runs an input and waits until the page shows hostsim's answer to it.
async function act(page, input) {
  const before = Number(await page.locator("body").getAttribute("data-actions"));
  await input();
  await page.waitForFunction((n) => Number(document.body.dataset.actions) > n, before);
  const status = await page.locator("#status").textContent();
  if (status !== "") throw new Error(`hostsim refused the input: ${status}`);
}

const child = spawn(hostsim, ["--serve", "0", scenario], { stdio: ["ignore", "pipe", "pipe"] });
let output = "";
child.stdout.on("data", (d) => (output += d));
child.stderr.on("data", (d) => (output += d));
const exited = new Promise((resolve) => child.on("exit", (code, signal) => resolve({ code, signal })));

async function pageAddress() {
  const start = Date.now();
  for (;;) {
    const m = output.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
    if (m) return m[0];
    if (child.exitCode !== null || Date.now() - start > limit)
      throw new Error("hostsim did not serve the page");
    await new Promise((r) => setTimeout(r, 50));
  }
}

let browser;
let failed = false;
try {
  const address = await pageAddress();
  browser = await chromium.launch({ executablePath: chromiumPath, headless: true,
                                    args: ["--no-sandbox"] });
  const page = await browser.newPage({ viewport: { width: 1100, height: 640 } });
  page.setDefaultTimeout(limit);
  await page.goto(address);
  await page.waitForSelector('body[data-serving="1"]');
  await page.waitForSelector(panel);

  mkdirSync(outDir, { recursive: true });
  for (const shot of shots) {
    await shot.prepare(page);
    const path = join(outDir, shot.file);
    await page.locator(shot.selector).screenshot({ path });
    console.log(`wrote ${path}`);
  }

  await act(page, () => page.click("#done"));
  const { code, signal } = await exited;
  if (code !== 0) throw new Error(`hostsim ended with ${code ?? signal}`);
} catch (e) {
  failed = true;
  console.error(e);
  console.error(output);
} finally {
  if (browser) await browser.close();
  if (child.exitCode === null) child.kill();
  await exited;
  process.exitCode = failed ? 1 : 0;
}
