// The page: DOSBox (js-dos) boots with KEYFEED.COM, KEYTAPER.COM and
// SAMPLE.DAT on drive C: and runs KEYFEED SAMPLE.DAT; the visitor can then
// record with KEYTAPER, download a macro file from C: and upload one to play.
// Every file comes from this page's own server.

const kEmulatorPath = "js-dos/emulators/";
// The emulator's folder that DOS sees as drive C:.
const kDriveDir = "drive_c";
const kBootFiles = ["KEYFEED.COM", "KEYTAPER.COM", "SAMPLE.DAT"];
const kSampleMacro = "SAMPLE.DAT";
// A macro file KEYTAPER writes is at most 45 bytes; nothing near this size
// is a macro, and it keeps a mistaken upload from filling the emulator.
const kUploadLimit = 64 * 1024;
const kUploadDefaultName = "UPLOAD.DAT";
const kNextBootKey = "keyfeed.next-boot";

const screen = document.getElementById("screen");
const status_line = document.getElementById("status");

// The running emulator, for the browser console and the page's tests: ci is
// js-dos's command interface once DOS runs (ready_ms after the page began).
const page = { ci: null, ready_ms: null };
window.keyfeedPage = page;

let busy = false;

function show_status(text) {
  status_line.textContent = text;
}

// The DOSBox configuration: no sound, C: mounted quietly, and KEYFEED run
// with the macro file as the last command of the start-up batch, so its keys
// wait in the BIOS buffer for the prompt that follows. Without a macro DOS
// just stops at the prompt.
function dosbox_conf(macro) {
  const autoexec = ["@echo off", `mount c ${kDriveDir} >nul`, "c:", "cls", "echo on"];
  if (macro !== null) autoexec.push(`KEYFEED ${macro}`);
  return [
    "[sdl]", "autolock=false",
    "[dosbox]", "machine=svga_s3", "memsize=16",
    "[cpu]", "core=auto", "cycles=auto",
    "[mixer]", "nosound=true",
    "[autoexec]", ...autoexec, "",
  ].join("\n");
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

function describe_boot(macro) {
  const drive = "KEYFEED.COM, KEYTAPER.COM and SAMPLE.DAT are on drive C:";
  if (macro === null) return `DOS started at a plain prompt; ${drive}. Nothing is typed for you.`;
  if (macro === kSampleMacro) {
    return `DOS started and ran KEYFEED SAMPLE.DAT; ${drive}. KEYFEED put the four keys ` +
      "of SAMPLE.DAT (D, I, R, Enter) into the BIOS keyboard buffer and ended; the " +
      "prompt then read them as if they had been typed, so DIR ran.";
  }
  return `DOS restarted with your file on C: as ${macro} and ran KEYFEED ${macro}: ` +
    "the prompt received the keys it holds.";
}

// Starts DOS with files on C: and, unless macro is null, KEYFEED macro as
// its last start-up command. js-dos starts once per page, so a restart
// hands its files over to a reload of the page (next_boot()).
function boot(files, macro, note = "") {
  show_status("Starting DOS\u2026");
  const element = document.createElement("div");
  screen.append(element);
  Dos(element, {
    pathPrefix: new URL(kEmulatorPath, document.baseURI).href,
    dosboxConf: dosbox_conf(macro),
    initFs: files,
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
      show_status(describe_boot(macro) + note);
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
function restart_with(files, macro, keep) {
  const hand_over = (list, note) => sessionStorage.setItem(kNextBootKey, JSON.stringify({
    macro, note, files: list.map(({ path, contents }) => ({ path, data: to_base64(contents) })),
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
    const { macro, note, files } = JSON.parse(text);
    return { macro, note, files: files.map(({ path, data }) => ({ path, contents: from_base64(data) })) };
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

// The DOS name an uploaded file gets on C:: its own name when that is a
// plain 8.3 name KEYFEED can be given on its command line (and no program),
// UPLOAD.DAT otherwise.
function upload_name(file_name) {
  const name = file_name.toUpperCase();
  const plain = /^[A-Z0-9_-]{1,8}(\.[A-Z0-9_-]{1,3})?$/.test(name);
  return plain && !/\.(COM|EXE|BAT)$/.test(name) ? name : kUploadDefaultName;
}

async function upload_macro(file) {
  if (file.size > kUploadLimit) {
    return show_status(`${file.name} is ${file.size} bytes; a macro file is far smaller, ` +
      `so files over ${kUploadLimit} bytes are refused.`);
  }
  const contents = new Uint8Array(await file.arrayBuffer());
  const name = upload_name(file.name);
  const uploaded = { path: `${kDriveDir}/${name}`, contents };
  const others = (files) => files.filter((entry) => entry.path.toUpperCase() !== uploaded.path.toUpperCase());
  const boot_files = await fetch_boot_files();
  const files = page.ci !== null ? await read_drive(page.ci) : boot_files;
  restart_with([...others(files), uploaded], name, [...others(boot_files), uploaded]);
}

async function restart() {
  const boot_files = await fetch_boot_files();
  restart_with(page.ci !== null ? await read_drive(page.ci) : boot_files, kSampleMacro, boot_files);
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
  const handed_over = next_boot();
  if (handed_over !== null) return boot(handed_over.files, handed_over.macro, handed_over.note);
  const wants_plain_prompt = new URLSearchParams(location.search).get("macro") === "none";
  return boot(await fetch_boot_files(), wants_plain_prompt ? null : kSampleMacro);
});
