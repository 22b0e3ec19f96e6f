// Drives the setup panel that hostsim serves in headless Chromium, as a user would: the
// Devices menu, the page switch, a category and action for SF2 and a display name typed in.
// Checks what the page shows (the field, the synthesizer's display) and leaves a screenshot;
// hostsim's scenario checks the setup data after the page says done, and its exit code counts.
//   node setup-panel.mjs HOSTSIM SCENARIO SCREENSHOT.png
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import { dirname } from "node:path";
import { act, launch, openPage, serve } from "./hostsim.mjs";

const [hostsim, scenario, screenshot] = process.argv.slice(2);
const run = serve(hostsim, scenario);

let browser;
let failed = false;
try {
  const address = await run.address();
  browser = await launch();
  const page = await openPage(browser, 1000, 560);
  await page.goto(address);
  await page.waitForSelector('body[data-serving="1"]');

  await act(page, () =>
    page.click('.menu[data-menu="Devices"] button[data-title="VOK6/VOK8 Extension Setup"]'));
  await page.waitForSelector('.window[data-template="VOKExtSetupPanel"] .frame[data-name="PictureView"]');
  assert.equal(await page.locator(".window .title").textContent(), "VOK6/VOK8 Extension Setup");

  await act(page, () => page.click('button[data-name="Page3"]'));
  assert.equal(await page.getAttribute('button[data-name="Page3"]', "data-value"), "1");
  assert.equal(await page.getAttribute('button[data-name="Page1"]', "data-value"), "0");

  await act(page, () => page.click('button[data-name="Button2"]'));
  assert.equal(await page.locator('[data-name="ButtonName"]').textContent(), "SF2");

  await act(page, () => page.selectOption('select[data-name="Category"]', { label: "Transport" }));
  const actions = await page.locator('select[data-name="Action"] option').allTextContents();
  assert.deepEqual(actions, ["Return to Zero", "Step Back Bar", "Step Bar", "---"]);
  await act(page, () => page.selectOption('select[data-name="Action"]', { label: "Step Bar" }));

  const name = page.locator('input[data-name="DisplayName"]');
  await act(page, async () => {
    await name.fill("Transport"); // nine characters: the panel keeps six
    await name.press("Enter");
  });
  assert.equal(await name.inputValue(), "Transp");
  assert.equal(await page.locator('select[data-name="Category"] option:checked').textContent(),
               "Transport");
  assert.equal(await page.locator('select[data-name="Action"] option:checked').textContent(),
               "Step Bar");
  // The synthesizer's display follows: SF2's text.
  await page.waitForFunction(() =>
    document.querySelector('.display[data-device="vok"] [data-field="button1"]')?.textContent
      .trimEnd() === "Transp");

  mkdirSync(dirname(screenshot), { recursive: true });
  await page.screenshot({ path: screenshot });
  console.log(`screenshot: ${screenshot}`);

  await act(page, () => page.click("#done"));
  const { code, signal } = await run.exited;
  assert.equal(code, 0, `hostsim ended with ${code ?? signal}`);
} catch (e) {
  failed = true;
  console.error(e);
} finally {
  if (browser) await browser.close();
  await run.finish(failed);
}
