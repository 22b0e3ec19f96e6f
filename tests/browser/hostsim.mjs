// What the browser tests share: hostsim serving a scenario, and input that waits for its answer.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { chromium } from "playwright-core";

export const limit = 60_000;
export const chromiumPath = process.env.CHROMIUM || "/usr/bin/chromium";

// Starts `hostsim --serve 0 --trace SCENARIO`; its output is collected in run.output.
export function serve(hostsim, scenario) {
  const child = spawn(hostsim, ["--serve", "0", "--trace", scenario], {
    stdio: ["ignore", "pipe", "pipe"],
  });
  const run = { child, output: "" };
  child.stdout.on("data", (d) => (run.output += d));
  child.stderr.on("data", (d) => (run.output += d));
  run.exited = new Promise((resolve) =>
    child.on("exit", (code, signal) => resolve({ code, signal })));
  // The page's address, once hostsim has printed it.
  run.address = async () => {
    const start = Date.now();
    for (;;) {
      const m = run.output.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) return m[0];
      if (child.exitCode !== null || Date.now() - start > limit)
        throw new Error("hostsim did not serve the page");
      await new Promise((r) => setTimeout(r, 50));
    }
  };
  // Ends hostsim if it still runs, prints its output and the test's outcome.
  run.finish = async (failed) => {
    if (child.exitCode === null) child.kill();
    await run.exited;
    console.log(run.output);
    console.log(failed ? "0 passed, 1 failed" : "1 passed, 0 failed");
    process.exitCode = failed ? 1 : 0;
  };
  return run;
}

// Runs an input and waits until the page has hostsim's answer to it.
export async function act(page, input) {
  const before = Number(await page.locator("body").getAttribute("data-actions"));
  await input();
  await page.waitForFunction((n) => Number(document.body.dataset.actions) > n, before);
  const status = await page.locator("#status").textContent();
  assert.equal(status, "", `hostsim refused the input: ${status}`);
}

// Headless Chromium, and a page of the given size that waits as long as the tests do.
export function launch() {
  return chromium.launch({ executablePath: chromiumPath, headless: true, args: ["--no-sandbox"] });
}
export async function openPage(browser, width, height) {
  const page = await browser.newPage({ viewport: { width, height } });
  page.setDefaultTimeout(limit);
  return page;
}
