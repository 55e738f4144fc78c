// The page: DOSBox (js-dos) boots with KEYFEED.COM, KEYTAPER.COM,
// KEYMACRO.COM, KEYSPOOL.COM, SAMPLE.DAT and LONG.DAT on drive C:, lists
// SAMPLE.DAT with KEYMACRO and plays it with KEYFEED; the visitor can then
// record with KEYTAPER, write macros with KEYMACRO, download a macro file
// from C: and upload one to play. Every file comes from this page's own
// server.

import { kEnterKey, kKeyRow, keys_between, send_keys } from "./dos_keys.js";
import { upload_name } from "./dos_names.js";
import { kStartLine, screen_lines, text_region, text_stream } from "./dos_text.js";
import { describe_macro, has_spool_trailer, looks_recorded, parse_listing } from "./macro_words.js";

const kEmulatorPath = "js-dos/emulators/";
// The emulator's folder that DOS sees as drive C:.
const kDriveDir = "drive_c";
// The emulator's folder that DOS sees as drive D:, the page's own: the
// start-up batch writes KEYMACRO's listing of the macro there.
const kPageDir = "drive_d";
const kListingFile = "LISTING.TXT";
const kListingPath = `D:\\${kListingFile}`;
const kBootFiles = ["KEYFEED.COM", "KEYTAPER.COM", "KEYMACRO.COM", "KEYSPOOL.COM", "SAMPLE.DAT", "LONG.DAT"];
const kSampleMacro = "SAMPLE.DAT";
// A macro file KEYTAPER writes is at most 45 bytes; nothing near this size
// is a macro, and it keeps a mistaken upload from filling the emulator.
const kUploadLimit = 64 * 1024;
const kNextBootKey = "keyfeed.next-boot";

const screen = document.getElementById("screen");
const screen_hint = document.getElementById("screen-hint");
const type_text = document.getElementById("type-text");
const status_line = document.getElementById("status");

// The running emulator, for the browser console and the page's tests: ci is
// js-dos's command interface once DOS runs (ready_ms after the page began).
const page = { ci: null, ready_ms: null };
window.keyfeedPage = page;

let busy = false;

// Statuses shown so far: the boot's, which comes once DOS has run its
// start-up batch, replaces no status a visitor's action brought meanwhile.
let statuses_shown = 0;

function show_status(text) {
  status_line.textContent = text;
  ++statuses_shown;
}

// The keyboard. js-dos takes every key pressed anywhere on the page (and
// cancels what the browser would do with it) from a listener on the
// window. Keys go to DOS only while the DOS screen has the focus (a click,
// or Tab onto it), Esc and Tab among them. The way out is one DOS never
// needs, as in code editors: a Tab pressed right after Esc (Shift+Tab, for
// backwards) does not go to DOS, and the browser moves the focus on; with
// any other key between them, Tab is DOS's again. Every key pressed
// elsewhere stops at the document, before js-dos's listener, and the page
// works as any page.
let esc_just_pressed = false;

function screen_has_keyboard() {
  return screen.contains(document.activeElement);
}

for (const type of ["keydown", "keyup", "keypress"]) {
  document.addEventListener(type, (event) => {
    if (!screen_has_keyboard()) {
      event.stopPropagation();
      return;
    }
    if (type !== "keydown") return;
    if (event.key === "Tab" && esc_just_pressed) {
      esc_just_pressed = false;
      event.stopPropagation();
      return;
    }
    // Shift, held for Shift+Tab, keeps Esc the key just pressed.
    if (event.key !== "Shift") esc_just_pressed = event.key === "Escape";
  });
}

function show_keyboard_owner() {
  const owned = screen_has_keyboard();
  screen.closest(".dos").classList.toggle("dos-has-keyboard", owned);
  screen_hint.textContent = owned
    ? "Your keys go to DOS, Esc and Tab too. To leave the screen, press Esc, then Tab."
    : "Click or tap the screen, or Tab to it, and your keys go to DOS; Esc, then Tab, leaves it.";
}

screen.addEventListener("focusin", () => {
  esc_just_pressed = false;
  show_keyboard_owner();
});
screen.addEventListener("focusout", () => {
  esc_just_pressed = false;
  // js-dos lets go of the keys it holds down when the window loses focus:
  // the same must happen when the screen does, or DOS keeps a key pressed.
  window.dispatchEvent(new Event("blur"));
  show_keyboard_owner();
});
// A tap gives the keys to the text field instead, so that a phone shows
// its keyboard; a click gives them to the screen.
// (The mouse events a tap brings along must not focus the screen. js-dos
// handles the pointer on its canvas, inside the screen: the screen looks
// first.)
let last_pointer = "mouse";
screen.addEventListener("pointerdown", (event) => {
  last_pointer = event.pointerType;
  if (last_pointer === "touch") return;
  event.preventDefault();
  if (!screen_has_keyboard()) screen.focus();
}, { capture: true });
screen.addEventListener("mousedown", (event) => {
  if (last_pointer === "touch") event.preventDefault();
}, { capture: true });
screen.addEventListener("click", (event) => {
  if (event.pointerType === "touch") type_text.focus();
}, { capture: true });
// The page's keys for DOS keep the focus where it is, on the screen or in
// the text field (where a phone keeps its keyboard open).
document.getElementById("key-row").addEventListener("pointerdown", (event) => event.preventDefault());

function send_to_dos(keys) {
  if (page.ci === null) return show_status("DOS is still starting; try again in a moment.");
  send_keys(page.ci, keys);
}

// Text typed into the field goes to DOS as it is typed; Enter sends Enter
// and starts an empty line. What DOS has of the line is kept, so that a
// correction in the field is typed as Backspace and the new characters.
let line_sent = "";

function start_line(text) {
  type_text.value = text;
  line_sent = text;
}

// The on-screen keys. Enter and Backspace change the line being typed, in
// the field as in DOS.
for (const key of kKeyRow) {
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = key.label;
  if (key.name !== key.label) button.setAttribute("aria-label", key.name);
  button.addEventListener("click", () => {
    send_to_dos([key]);
    if (key.code === kEnterKey.code) start_line("");
    if (key.name === "Backspace") start_line([...line_sent].slice(0, -1).join(""));
  });
  document.getElementById("key-row").append(button);
}
type_text.addEventListener("input", () => {
  if (page.ci === null) return;
  const { keys, typed, skipped } = keys_between(line_sent, type_text.value);
  line_sent = typed;
  send_to_dos(keys);
  if (skipped.length > 0) {
    type_text.value = typed;
    show_status(`No key of a US keyboard types ${skipped.map((char) => `"${char}"`).join(", ")}: left out.`);
  }
});
document.getElementById("type-form").addEventListener("submit", (event) => {
  event.preventDefault();
  send_to_dos([kEnterKey]);
  start_line("");
});

// The DOS output, as text, in the page's text region; the boot's KEYMACRO
// listing is taken from it too.
const region = text_region(document.getElementById("dos-text"));
const line_watchers = [];
const stream = text_stream(screen_lines((line) => {
  region.add_line(line);
  for (const watch of [...line_watchers]) watch(line);
}));

// Resolves once the start-up batch shows the command line that plays macro
// (KEYFEED or KEYSPOOL): KEYMACRO, the command before it, has then written
// its listing.
function player_line_of(player, macro) {
  const command = `C:\\>${player} ${macro}`.toUpperCase();
  return new Promise((resolve) => {
    const watch = (line) => {
      if (line.toUpperCase() !== command) return;
      line_watchers.splice(line_watchers.indexOf(watch), 1);
      resolve();
    };
    line_watchers.push(watch);
  });
}

// The lines of KEYMACRO's listing in D:\LISTING.TXT.
async function read_listing(ci) {
  const bytes = await ci.fsReadFile(`${kPageDir}/${kListingFile}`);
  return Array.from(bytes, (byte) => String.fromCharCode(byte)).join("").split(/\r?\n/);
}

// The DOSBox configuration: no sound, the processor as fast as the machine
// lets it be (at DOSBox's usual real-mode speed, KEYMACRO takes 10 s to list
// 1,000 keys), C: and D: mounted quietly, the screen cleared, and, for a
// macro, KEYMACRO listing it into D:\LISTING.TXT and KEYFEED playing it as
// the last command of the start-up batch, so its keys wait in the BIOS
// buffer for the prompt that follows (KEYSPOOL, for a file with its
// trailer: it stays resident and types the keys as DOS asks for them). The listing shows on the screen too
// when it is a recorded macro's, at most 16 lines; any other file's may run
// to 2,000, too many to watch scroll by. Without a macro DOS just stops at
// the prompt.
function dosbox_conf(macro, listing_shown, player) {
  const autoexec = ["@echo off", `mount c ${kDriveDir} >nul`, `mount d ${kPageDir} >nul`, "c:"];
  const to_file = `KEYMACRO ${macro} >${kListingPath}`;
  if (macro !== null && listing_shown) autoexec.push(to_file);
  autoexec.push(`echo ${kStartLine} >nul`, "cls", "echo on");
  if (macro !== null) autoexec.push(listing_shown ? `KEYMACRO ${macro}` : to_file, `${player} ${macro}`);
  return [
    "[sdl]", "autolock=false",
    "[dosbox]", "machine=svga_s3", "memsize=16",
    "[cpu]", "core=auto", "cycles=max",
    "[mixer]", "nosound=true",
    "[autoexec]", ...autoexec, "",
  ].join("\n");
}

// DOSBox's WebAssembly, compiled once by the page. js-dos's loader would
// fetch the emulator's script twice (once to evaluate it here, where a
// worker runs it anyway, once to start that worker): handed the compiled
// module under the name it keeps it by, it only starts the worker.
function compile_emulator() {
  const compiled = WebAssembly.compileStreaming(fetch(`${kEmulatorPath}wdosbox.wasm`));
  window.compiled = {
    WDOSBOX: compiled.then((wasmModule) => ({
      wasmModule,
      instantiate: () => Promise.reject(new Error("DOSBox runs in a worker here")),
    })),
  };
  return compiled;
}

async function fetch_boot_files() {
  return Promise.all(kBootFiles.map(async (name) => {
    const response = await fetch(name, { cache: "no-store" });
    if (!response.ok) throw new Error(`${name}: ${response.status} ${response.statusText}`);
    return { path: `${kDriveDir}/${name}`, contents: new Uint8Array(await response.arrayBuffer()) };
  }));
}

// Every file under C: of the running emulator, to carry over to a restart.
async function read_drive(ci) {
  const files = [];
  async function walk(node, path) {
    for (const child of node.nodes ?? []) {
      const child_path = `${path}/${child.name}`;
      if (child.nodes === null) {
        files.push({ path: child_path, contents: await ci.fsReadFile(child_path) });
      } else {
        await walk(child, child_path);
      }
    }
  }
  const tree = await ci.fsTree();
  const drive = (tree.nodes ?? []).find((node) => node.name === kDriveDir && node.nodes !== null);
  if (drive) await walk(drive, kDriveDir);
  return files;
}

// The name of a file in the root of C: that DOS would open as dos_name (DOS
// names know no case), or null when there is none. Reading a missing file
// would fail inside the emulator, so callers look first.
async function find_on_drive(ci, dos_name) {
  const tree = await ci.fsTree();
  const drive = (tree.nodes ?? []).find((node) => node.name === kDriveDir && node.nodes !== null);
  const wanted = dos_name.toUpperCase();
  const file = (drive?.nodes ?? []).find((node) => node.nodes === null && node.name.toUpperCase() === wanted);
  return file ? file.name : null;
}

const kDriveFiles = "KEYFEED.COM, KEYTAPER.COM, KEYMACRO.COM, KEYSPOOL.COM, SAMPLE.DAT and LONG.DAT are on drive C:";

// The first sentence of the status: how DOS came to run, and for an upload
// under which name the file is on C: and why when that is not its own.
function describe_start(start, macro, player) {
  if (macro === null) return `DOS started at a plain prompt; ${kDriveFiles}. Nothing is typed for you.`;
  const ran = `ran KEYMACRO ${macro}, then ${player} ${macro}.`;
  if (start.kind === "upload") {
    const as = start.reason === null ? `as ${macro}` : `as ${macro}, not as "${start.file_name}": ${start.reason}`;
    return `DOS restarted with your file on C: ${as}. It ${ran}`;
  }
  if (start.kind === "restart") return `DOS restarted with the files on C: and ${ran}`;
  return `DOS started (${kDriveFiles}) and ${ran}`;
}

// Once DOS runs: the status for the macro, from KEYMACRO's listing of it
// and the file's own bytes.
async function describe_boot(ci, start, macro, player, listing_written, listing_shown) {
  if (macro === null) return describe_start(start, macro, player);
  await listing_written;
  const lines = await read_listing(ci);
  const name = await find_on_drive(ci, macro);
  const bytes = name === null ? new Uint8Array() : await ci.fsReadFile(`${kDriveDir}/${name}`);
  const where = listing_shown ? "" : ` KEYMACRO's listing is in ${kListingPath} (TYPE ${kListingPath} shows it), ` +
    "not on the screen: the listing of a file that is no recorded macro may run to 2,000 lines.";
  return `${describe_start(start, macro, player)} ${describe_macro(macro, parse_listing(lines), bytes, player)}${where}`;
}

// Starts DOS with files on C: and, unless macro is null, KEYMACRO and
// KEYFEED (KEYSPOOL for a file with its trailer) on it as the last
// start-up commands. js-dos starts once per page,
// so a restart hands its files over to a reload of the page (next_boot()).
function boot(files, macro, start) {
  show_status("Starting DOS\u2026");
  const played = files.find(({ path }) => path.toUpperCase() === `${kDriveDir}/${macro}`.toUpperCase());
  const player = played !== undefined && has_spool_trailer(played.contents) ? "KEYSPOOL" : "KEYFEED";
  const listing_written = macro === null ? null : player_line_of(player, macro);
  const listing_shown = played !== undefined && looks_recorded(played.contents);
  const element = document.createElement("div");
  screen.append(element);
  Dos(element, {
    pathPrefix: new URL(kEmulatorPath, document.baseURI).href,
    dosboxConf: dosbox_conf(macro, listing_shown, player),
    // DOSBox mounts only a folder that exists: D:'s holds the listing, empty
    // until KEYMACRO writes it.
    initFs: [...files, { path: `${kPageDir}/${kListingFile}`, contents: new Uint8Array() }],
    backend: "dosbox",
    backendLocked: true,
    workerThread: true,
    kiosk: true,
    autoStart: true,
    countDownStart: 0,
    autoSave: false,
    mouseCapture: false,
    theme: "dark",
    imageRendering: "pixelated",
    onEvent: (event, ci) => {
      if (event !== "ci-ready") return;
      page.ci = ci;
      page.ready_ms = performance.now();
      ci.events().onStdout((chunk) => stream.feed(chunk));
      const shown_before = statuses_shown;
      const show_if_last = (text) => {
        if (statuses_shown === shown_before) show_status(text);
      };
      describe_boot(ci, start, macro, player, listing_written, listing_shown)
        .then((text) => show_if_last(text + (start.note ?? "")))
        .catch((error) => show_if_last(`Something went wrong: ${error.message}`));
    },
  });
}

function to_base64(bytes) {
  let text = "";
  for (let at = 0; at < bytes.length; at += 0x8000) {
    text += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
  }
  return btoa(text);
}

function from_base64(text) {
  return Uint8Array.from(atob(text), (char) => char.charCodeAt(0));
}

// Restarts DOS with files on C: and KEYFEED macro: the files wait in this
// tab's session storage for the reloaded page. When the visitor's files do
// not fit there, only those of the restart itself (keep) go along.
function restart_with(files, macro, keep, start) {
  const hand_over = (list, note) => sessionStorage.setItem(kNextBootKey, JSON.stringify({
    macro, start: { ...start, note }, files: list.map(({ path, contents }) => ({ path, data: to_base64(contents) })),
  }));
  try {
    hand_over(files, "");
  } catch {
    hand_over(keep, " Your other files on C: were too large to keep across the restart.");
  }
  location.reload();
}

// What a restart handed over, once, or null for a first visit (and where
// the browser keeps no session storage).
function next_boot() {
  try {
    const text = sessionStorage.getItem(kNextBootKey);
    if (text === null) return null;
    sessionStorage.removeItem(kNextBootKey);
    const { macro, start, files } = JSON.parse(text);
    return { macro, start, files: files.map(({ path, data }) => ({ path, contents: from_base64(data) })) };
  } catch {
    return null;
  }
}

// Runs one visitor action at a time; a failure is shown, never swallowed.
async function run_action(action) {
  if (busy) return;
  busy = true;
  try {
    await action();
  } catch (error) {
    show_status(`Something went wrong: ${error.message}`);
    console.error(error);
  } finally {
    busy = false;
  }
}

async function download_macro(dos_name) {
  const ci = page.ci;
  if (ci === null) return show_status("DOS is still starting; try again in a moment.");
  if (dos_name === "" || /[\\/:*?"<>|]/.test(dos_name) || /^\.+$/.test(dos_name)) {
    return show_status(`"${dos_name}" is not a file name on C:.`);
  }
  const name = await find_on_drive(ci, dos_name);
  if (name === null) {
    return show_status(`There is no C:\\${dos_name.toUpperCase()} yet: record it with KEYTAPER first.`);
  }
  const contents = await ci.fsReadFile(`${kDriveDir}/${name}`);
  const link = document.createElement("a");
  link.href = URL.createObjectURL(new Blob([contents], { type: "application/octet-stream" }));
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  show_status(`Downloaded C:\\${name} (${contents.length} bytes).`);
}

async function upload_macro(file) {
  if (file.size > kUploadLimit) {
    return show_status(`${file.name} is ${file.size} bytes; a macro file is far smaller, ` +
      `so files over ${kUploadLimit} bytes are refused.`);
  }
  const contents = new Uint8Array(await file.arrayBuffer());
  const { name, reason } = upload_name(file.name);
  const uploaded = { path: `${kDriveDir}/${name}`, contents };
  const others = (files) => files.filter((entry) => entry.path.toUpperCase() !== uploaded.path.toUpperCase());
  const boot_files = await fetch_boot_files();
  const files = page.ci !== null ? await read_drive(page.ci) : boot_files;
  restart_with([...others(files), uploaded], name, [...others(boot_files), uploaded],
    { kind: "upload", file_name: file.name, reason });
}

async function restart() {
  const boot_files = await fetch_boot_files();
  restart_with(page.ci !== null ? await read_drive(page.ci) : boot_files, kSampleMacro, boot_files,
    { kind: "restart" });
}

document.getElementById("download-form").addEventListener("submit", (event) => {
  event.preventDefault();
  run_action(() => download_macro(document.getElementById("download-name").value.trim()));
});
document.getElementById("upload").addEventListener("change", (event) => {
  const input = event.target;
  const file = input.files?.[0];
  input.value = "";
  if (file) run_action(() => upload_macro(file));
});
document.getElementById("restart").addEventListener("click", () => run_action(restart));

run_action(async () => {
  compile_emulator();
  const handed_over = next_boot();
  if (handed_over !== null) return boot(handed_over.files, handed_over.macro, handed_over.start);
  const wants_plain_prompt = new URLSearchParams(location.search).get("macro") === "none";
  return boot(await fetch_boot_files(), wants_plain_prompt ? null : kSampleMacro, { kind: "first" });
});
