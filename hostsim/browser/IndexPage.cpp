#include "hostsim/browser/IndexPage.h"

namespace HostSim {

// The script keeps the view current (it asks for a newer one four times a second) and turns
// clicks, choices and typing into the form fields that BrowserSession reads. After each answer
// body[data-actions] counts the actions answered so far.
const char* indexPage() {
    return R"PAGE(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>hostsim panel</title>
<style>
body { font: 13px sans-serif; background: #d8dbe0; color: #222; margin: 12px; }
header { display: flex; gap: 12px; align-items: center; margin-bottom: 8px; }
header h1 { font-size: 15px; margin: 0; }
#state { color: #555; }
body[data-serving="1"] #state { color: #0a6b2c; font-weight: bold; }
#done { display: none; }
body[data-serving="1"] #done { display: inline-block; }
#status { color: #b00020; min-height: 1.2em; }
.menus { display: flex; gap: 8px; margin-bottom: 10px; }
.menu { display: flex; gap: 4px; align-items: center; background: #eef0f3; padding: 3px 6px;
        border: 1px solid #aab; }
.menu > span { font-weight: bold; margin-right: 6px; }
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
.displays { display: inline-flex; flex-direction: column; gap: 8px; margin-left: 16px;
            vertical-align: top; }
.display { background: #10261a; color: #8ef0a8; font: 12px monospace; padding: 6px 10px;
           min-width: 220px; }
.display h2 { font-size: 12px; margin: 0 0 4px; color: #cfe; }
.display dl { display: grid; grid-template-columns: auto 1fr; gap: 1px 10px; margin: 0; }
.display dt { color: #6a9; }
.display dd { margin: 0; white-space: pre; }
.note { color: #555; }
</style>
</head>
<body data-serving="0" data-actions="0">
<header><h1>hostsim panel</h1><span id="state">connecting</span>
<button type="button" id="done">Done: hand back to the scenario</button></header>
<div id="status"></div>
<main id="view"></main>
<script>
"use strict";
let version = "";
let answered = 0;
const view = document.getElementById("view");
const status = document.getElementById("status");

async function refresh() {
  let r;
  try {
    r = await fetch("/view?since=" + encodeURIComponent(version), { cache: "no-store" });
  } catch (e) {
    document.getElementById("state").textContent = "hostsim has ended";
    document.body.dataset.serving = "0";
    return;
  }
  const serving = r.headers.get("X-Serving") === "1";
  document.body.dataset.serving = serving ? "1" : "0";
  document.getElementById("state").textContent = serving
    ? "hostsim takes your input" : "the scenario runs; input is taken during its serve steps";
  if (r.status === 200) {
    const markup = await r.text();
    version = r.headers.get("X-Version");
    view.innerHTML = markup;
  }
}

async function act(fields) {
  let text = "";
  try {
    const r = await fetch("/action", { method: "POST", headers: { "X-Hostsim": "page" },
                                       body: new URLSearchParams(fields) });
    text = r.ok ? "" : await r.text();
  } catch (e) {
    text = "hostsim did not answer";
  }
  status.textContent = text;
  await refresh();
  document.body.dataset.actions = String(++answered);
}

view.addEventListener("click", (e) => {
  const t = e.target;
  if (t.matches("button.switch")) {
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

refresh();
setInterval(refresh, 250);
</script>
</body>
</html>
)PAGE";
}

} // namespace HostSim
