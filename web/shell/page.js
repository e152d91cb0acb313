// The page around the browser build: checks for WebGL 2, turns the query
// string into the game's command line, loads the data folder from IndexedDB
// before the game starts, shows the download's progress, resumes sound on
// the first real gesture, and gives the project's browser tests a hook
// (window.survivalTest). The game itself is survival.js / .wasm / .data.
"use strict";

(function () {
  const DATA_FOLDER = "/data";
  // Query keys the page reads itself rather than handing to the game.
  const PAGE_KEYS = new Set(["fullscreen"]);

  const loading = document.getElementById("loading");
  const loadingText = document.getElementById("loading-text");
  const loadingFill = document.getElementById("loading-fill");
  const errorBox = document.getElementById("error");
  const canvas = document.getElementById("canvas");
  const logLines = [];
  let firstFrameMs = null;
  // Where the start-up's time goes, in milliseconds since navigation began
  // (read by the benchmark with the browser's own resource timings).
  const startupMarks = { "page-script": performance.now() };
  const mark = (name) => { if (!(name in startupMarks)) startupMarks[name] = performance.now(); };

  function showError(title, detail) {
    loading.hidden = true;
    errorBox.textContent = "";
    const strong = document.createElement("strong");
    strong.textContent = title;
    errorBox.appendChild(strong);
    errorBox.appendChild(document.createTextNode(detail));
    errorBox.hidden = false;
  }

  // A readable error instead of a black page when WebGL 2 is missing. A
  // browser without the API at all is told before anything downloads; one that
  // has it turned off or refuses the context is told when the game asks for
  // its context. No context is made only to look: on the software rasteriser
  // that costs as much as the game's own (some 90 ms before the first frame).
  const NO_WEBGL2 = ["This browser cannot show the game.",
    "It needs WebGL 2, which this browser has turned off or does not offer. " +
    "Try an up-to-date Chrome, Firefox or Safari, or turn on hardware acceleration."];
  function watchForNoWebGl2() {
    const getContext = canvas.getContext.bind(canvas);
    canvas.getContext = function (type, attributes) {
      const context = getContext(type, attributes);
      if (type === "webgl2" && !context) {
        showError(...NO_WEBGL2);
        window.survivalTest.error = "no WebGL 2";
      }
      return context;
    };
  }

  // ?scene=GamePlay&level=1&portrait -> --scene=GamePlay --level=1 --portrait.
  // The page's own origin is the default project server, probe and region
  // lookup, as the project server serves the page beside its protocol.
  function commandLine(params) {
    const args = [];
    const given = new Set();
    for (const [key, value] of params) {
      if (PAGE_KEYS.has(key) || !/^[a-z][a-z0-9-]*$/.test(key)) continue;
      given.add(key);
      args.push(value === "" ? "--" + key : "--" + key + "=" + value);
    }
    const origin = location.protocol.startsWith("http") ? location.origin : "";
    if (origin) {
      if (!given.has("server")) args.push("--server=" + origin);
      if (!given.has("probe")) args.push("--probe=" + origin + "/probe");
      if (!given.has("eea-lookup")) args.push("--eea-lookup=" + origin);
    }
    if (!given.has("data-dir")) args.push("--data-dir=" + DATA_FOLDER);
    if (!given.has("assets")) args.push("--assets=/assets");
    if (!given.has("window")) args.push("--window=" + innerWidth + "x" + innerHeight);
    return args;
  }

  function keepLine(text) {
    mark("first-log-line");
    logLines.push(String(text));
  }

  // The AudioContext may only start on an activating gesture; touchstart is
  // not one (SDL resumes there), touchend and click are.
  function resumeAudio() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state !== "running") context.resume().catch(() => {});
  }

  let askedFullscreen = false;
  function fullscreenOnFirstTap() {
    if (askedFullscreen || params.get("fullscreen") === "0") return;
    askedFullscreen = true;
    const root = document.documentElement;
    if (root.requestFullscreen) root.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
  }

  const params = new URLSearchParams(location.search);
  if (typeof WebGL2RenderingContext === "undefined") {
    showError(...NO_WEBGL2);
    window.survivalTest = { error: "no WebGL 2", logLines: () => logLines.slice() };
    return;
  }
  watchForNoWebGl2();

  for (const type of ["touchend", "click", "keydown"]) {
    addEventListener(type, () => { resumeAudio(); if (type !== "keydown") fullscreenOnFirstTap(); },
                     { capture: true, passive: true });
  }
  // No page gestures: no scrolling, pinching or double-tap zoom.
  for (const type of ["touchmove", "gesturestart", "dblclick"]) {
    document.addEventListener(type, (e) => e.preventDefault(), { passive: false });
  }
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  let syncing = false;
  let syncAgain = false;
  const Module = {
    canvas: canvas,
    arguments: commandLine(params),
    print: keepLine,
    printErr: keepLine,
    // The data folder comes from IndexedDB before main() runs, so the save
    // and preferences are there when the game first looks.
    preRun: [function () {
      FS.mkdir(DATA_FOLDER);
      FS.mount(IDBFS, {}, DATA_FOLDER);
      addRunDependency("data-folder");
      mark("data-folder-asked");
      FS.syncfs(true, (err) => {
        mark("data-folder-loaded");
        if (err) keepLine("Data folder: IndexedDB could not be read (" + err + "); starting without it");
        removeRunDependency("data-folder");
      });
    }],
    // The download's progress: "Downloading data... (3/10)".
    setStatus: function (text) {
      const match = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (match) {
        const share = Number(match[1]) / Number(match[2]);
        if (share >= 1) mark("data-downloaded");
        loadingFill.style.width = Math.round(share * 100) + "%";
        loadingText.textContent = "Loading… " + Math.round(share * 100) + " %";
      } else if (text) {
        loadingText.textContent = text;
      }
    },
    onRuntimeInitialized: function () { mark("runtime-ready"); },
    // The game's own start-up steps (web/StartupMarks.h).
    survivalMark: mark,
    // The game calls this after its first presented frame.
    survivalFirstFrame: function () {
      firstFrameMs = performance.now();
      mark("first-frame");
      loading.hidden = true;
    },
    // The game asks for the copy to IndexedDB; it learns the outcome once the
    // browser has committed it (DataFolderSync).
    survivalSyncDataFolder: function () {
      if (syncing) { syncAgain = true; return; }
      syncing = true;
      FS.syncfs(false, (err) => {
        syncing = false;
        Module.ccall("survival_data_synced", null, ["number"], [err ? 0 : 1]);
        if (syncAgain) { syncAgain = false; Module.survivalSyncDataFolder(); }
      });
    },
    onAbort: function (what) {
      showError("The game stopped.", String(what));
    },
  };
  window.Module = Module;

  // A hidden tab may be closed without notice: copy what is not durable yet.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "hidden" && Module.calledRun) Module.survivalSyncDataFolder();
  });

  // The project's browser tests read the game through this, and touch it only
  // through real input events.
  window.survivalTest = {
    layout: () => (Module.calledRun ? JSON.parse(Module.ccall("survival_layout_json", "string", [], [])) : []),
    // Active objects with a component of this type: [{Path, Position, Forward, Fields}].
    objects: (type) => (Module.calledRun ? JSON.parse(Module.ccall("survival_objects_json", "string", ["string"], [type])) : []),
    logLines: () => logLines.slice(),
    frames: () => (Module.calledRun ? Module.ccall("survival_frames", "number", [], []) : 0),
    writes: () => (Module.calledRun ? Module.ccall("survival_writes", "number", [], []) : 0),
    durableWrites: () => (Module.calledRun ? Module.ccall("survival_durable_writes", "number", [], []) : 0),
    audioState: () => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"),
    firstFrameMs: () => firstFrameMs,
    startupMarks: () => ({ ...startupMarks }),
    // The page videos the game decodes with (desktop/video/VideoDecoderInBrowser.cpp):
    // how many pictures each has handed to its texture, and where it is.
    videos: () => Object.values((Module.survivalVideos || { live: {} }).live).map((v) => ({
      uploads: v.shown, time: v.element.currentTime, paused: v.element.paused, error: v.error,
      size: [v.element.videoWidth, v.element.videoHeight] })),
    canvasSize: () => ({ css: [canvas.clientWidth, canvas.clientHeight], backing: [canvas.width, canvas.height],
                         devicePixelRatio: devicePixelRatio }),
  };

  const script = document.createElement("script");
  script.src = "survival.js";
  script.onload = () => mark("game-script");
  script.onerror = () => showError("The game could not be loaded.", "survival.js did not arrive; reload to try again.");
  document.body.appendChild(script);
})();
