// Keys sent to DOS by the page itself: the row of on-screen keys and text
// typed into the page's own field (a phone's keyboard types there). js-dos
// numbers keys by position on a US keyboard; a character that needs Shift
// is sent with Shift held, as a typist would press it.

const kShift = 340;
const kBackspace = 259;
export const kEnterKey = { code: 257 };

// The on-screen keys: label, what a screen reader calls it, js-dos's code.
export const kKeyRow = [
  { label: "Enter", name: "Enter", code: 257 },
  { label: "Esc", name: "Esc", code: 256 },
  { label: "Tab", name: "Tab", code: 258 },
  { label: "\u232b", name: "Backspace", code: 259 },
  { label: "\u2190", name: "Left", code: 263 },
  { label: "\u2191", name: "Up", code: 265 },
  { label: "\u2192", name: "Right", code: 262 },
  { label: "\u2193", name: "Down", code: 264 },
  ...Array.from({ length: 10 }, (_, i) => ({ label: `F${i + 1}`, name: `F${i + 1}`, code: 290 + i })),
  { label: "~", name: "Tilde", code: 96, shift: true },
];

// The keys of the US keyboard's main block: unshifted character, shifted
// character, js-dos's code.
const kMainBlock = [
  ..."abcdefghijklmnopqrstuvwxyz".split("").map((c, i) => [c, c.toUpperCase(), 65 + i]),
  ["1", "!", 49], ["2", "@", 50], ["3", "#", 51], ["4", "$", 52], ["5", "%", 53],
  ["6", "^", 54], ["7", "&", 55], ["8", "*", 56], ["9", "(", 57], ["0", ")", 48],
  [" ", null, 32], ["`", "~", 96], ["-", "_", 45], ["=", "+", 61], ["[", "{", 91], ["]", "}", 93],
  ["\\", "|", 92], [";", ":", 59], ["'", "\"", 39], [",", "<", 44], [".", ">", 46], ["/", "?", 47],
];

const kCharKeys = new Map();
for (const [plain, shifted, code] of kMainBlock) {
  kCharKeys.set(plain, { code, shift: false });
  if (shifted !== null) kCharKeys.set(shifted, { code, shift: true });
}

// The key that types char on a US keyboard, or null when none does.
export function key_for_char(char) {
  return kCharKeys.get(char) ?? null;
}

// Sends keys to DOS one after another: each is pressed and released (with
// Shift around it when asked), and the next waits until the one before is
// released, so the emulator's time stamps never run backwards and no key
// overtakes another. Resolves once the last one is sent.
const kKeyGapMs = 40;
let queue = Promise.resolve();

export function send_keys(ci, keys) {
  for (const { code, shift = false } of keys) {
    queue = queue.then(() => new Promise((done) => {
      if (shift) ci.simulateKeyPress(kShift, code);
      else ci.simulateKeyPress(code);
      setTimeout(done, kKeyGapMs);
    }));
  }
  return queue;
}

// What to send to DOS so that a line that read before reads after, as
// typing would: Backspace back to where they part, then the new characters
// (a phone's keyboard may replace a whole word at once). Characters no key
// types are left out: typed is the line DOS then holds, skipped what was
// left out.
export function keys_between(before, after) {
  const old_chars = [...before];
  const new_chars = [...after];
  let same = 0;
  while (same < old_chars.length && same < new_chars.length && old_chars[same] === new_chars[same]) ++same;
  const keys = Array.from({ length: old_chars.length - same }, () => ({ code: kBackspace }));
  let typed = old_chars.slice(0, same).join("");
  const skipped = [];
  for (const char of new_chars.slice(same)) {
    const key = key_for_char(char);
    if (key) {
      keys.push(key);
      typed += char;
    } else {
      skipped.push(char);
    }
  }
  return { keys, typed, skipped };
}
