// What the page says about the macro a boot plays. The keys and their names
// are KEYMACRO's: the start-up batch runs KEYMACRO on the macro file before
// KEYFEED plays it, and its listing is read from the DOS output. The page
// itself only looks at the file's shape, to warn when it is not a recorded
// macro at all.

// One key of KEYMACRO's listing: its number, its name, its key word.
const kKeyLine = /^\s*\d+ {2}(.+?) +[0-9A-F]{4}h$/;
const kCountLine = /^(\d+) keys?$/;
// After KEYFEED's part, what only KEYSPOOL plays: from which key on, each
// key and pause, and their count.
const kSpoolFromLine = /^KEYSPOOL plays, from key (\d+) on:$/;
const kSpoolWaitLine = /^\s*(Wait:\d+|Timeout:\d+|WaitFor:".*"|OnTimeout:)$/;
const kSpoolCountLine = /^(\d+) keys? for KEYSPOOL$/;

// { keys: [names], count, remarks: [lines], spool } from the lines KEYMACRO
// wrote, or null when it wrote no count (it could not read the file).
// spool is null, or { from, count } when KEYSPOOL plays other keys than
// KEYFEED loads; its keys are not remarks (they may be 2,000 lines).
export function parse_listing(lines) {
  const keys = [];
  const remarks = [];
  let count = null;
  let spool = null;
  for (const line of lines) {
    const key = kKeyLine.exec(line);
    const total = kCountLine.exec(line);
    const spool_from = kSpoolFromLine.exec(line);
    const spool_count = kSpoolCountLine.exec(line);
    if (count === null && key) keys.push(key[1]);
    else if (count === null && total) count = Number(total[1]);
    else if (spool_from) spool = { from: Number(spool_from[1]), count: null };
    else if (spool !== null && spool_count) spool.count = Number(spool_count[1]);
    else if (spool !== null && (key || kSpoolWaitLine.test(line))) continue;
    else if (line.trim() !== "") remarks.push(line.trim());
  }
  return count === null ? null : { keys, count, remarks, spool };
}

// True when bytes are what KEYTAPER records or KEYMACRO writes: up to 15
// keys, each an optional 00h, one code byte and the backquote, and nothing
// else.
export function looks_recorded(bytes) {
  const text = Array.from(bytes, (byte) => String.fromCharCode(byte)).join("");
  const keys = text.match(/\x00?[^\x00\x60]\x60/g) ?? [];
  return keys.join("") === text && keys.length <= 15;
}

// True when bytes hold KEYSPOOL's trailer: after the keys KEYFEED reads, up
// to the first empty field (a backquote at the start or right after
// another), the next field opens with "SPOOL", alone or before a blank.
// KEYFEED would play only the keys before it; KEYSPOOL plays the macro.
export function has_spool_trailer(bytes) {
  let end = 0;
  while (end < bytes.length && !(bytes[end] === 0x60 && (end === 0 || bytes[end - 1] === 0x60))) ++end;
  const field = Array.from(bytes.subarray(end + 1), (byte) => String.fromCharCode(byte)).join("").split("`")[0];
  return end < bytes.length && /^SPOOL( |$)/.test(field);
}

// The sentences about the macro name: what KEYMACRO lists, a warning for
// bytes of another kind, and what the player (KEYFEED, or KEYSPOOL for a
// file with its trailer) did with them.
export function describe_macro(name, listing, bytes, player = "KEYFEED") {
  if (listing === null) {
    return `KEYMACRO ${name} could not read it, and KEYFEED ${name} loaded nothing.`;
  }
  const words = [];
  if (listing.count === 0) {
    words.push(bytes.length === 0 ? `${name} holds no keys: the file is empty.` : `${name} holds no keys KEYFEED loads.`);
  } else {
    const keys = listing.count === 1 ? "the one key" : `the ${listing.count} keys`;
    words.push(`KEYMACRO ${name} lists ${keys} KEYFEED loads from it: ${listing.keys.join(", ")}.`);
  }
  for (const remark of listing.remarks) words.push(`KEYMACRO adds: ${remark}.`);
  if (listing.spool) {
    words.push(`KEYMACRO adds: KEYSPOOL ${name} would play ${listing.spool.count} keys; ` +
      `from key ${listing.spool.from} on, they are not the keys KEYFEED loads.`);
  }
  if (player === "KEYSPOOL") {
    const count = listing.spool?.count ?? listing.count;
    words.push(`${name} holds KEYSPOOL's trailer: KEYSPOOL ${name} stays resident and types its ${count} keys ` +
      "one at a time, as programs ask for them, with the waits the macro gives.");
    return words.join(" ");
  }
  if (bytes.length > 0 && !looks_recorded(bytes)) {
    words.push(`Warning: its ${bytes.length} bytes do not look like a recorded macro (per key an optional ` +
      "00h, a code byte and a backquote), so what KEYFEED types is likely nonsense.");
  }
  words.push(listing.count === 0
    ? `KEYFEED ${name} put nothing into the keyboard buffer, so the prompt waits for you.`
    : `KEYFEED ${name} put them into the BIOS keyboard buffer and ended; the prompt read them as if they had been typed.`);
  return words.join(" ");
}
