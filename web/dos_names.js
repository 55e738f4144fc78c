// The name an uploaded file gets on C:. It keeps its own name when that is a
// plain DOS file name KEYFEED can be given on its command line; otherwise it
// becomes UPLOAD.DAT, and the reason says why, in the visitor's terms.

export const kUploadDefaultName = "UPLOAD.DAT";

// Names DOS keeps for its devices, whatever the extension: opening CON.DAT
// opens the console, not a file.
const kDevices = {
  CON: "the console", PRN: "the printer", AUX: "the serial port", NUL: "the null device",
  COM1: "serial port 1", COM2: "serial port 2", COM3: "serial port 3", COM4: "serial port 4",
  LPT1: "printer port 1", LPT2: "printer port 2", LPT3: "printer port 3", "CLOCK$": "the clock",
};

// Why file_name can not be the macro's name on C:, or null when it can.
// Letters, digits, "_" and "-" are the characters the page passes on: each
// of them means the same to DOS, to DOSBox's drive and to COMMAND's line.
function unusable_because(file_name) {
  const name = file_name.toUpperCase();
  const base = name.split(".")[0];
  if (Object.hasOwn(kDevices, base)) {
    return `${base} is the name of a DOS device (${kDevices[base]}), whatever follows the dot: ` +
      "DOS would open the device instead of your file";
  }
  if (/[\\/:]/.test(name)) return "it holds a folder part (\"/\", \"\\\" or \":\"), and the macro goes in C:'s own folder";
  if (/\s/.test(name)) return "it holds a blank, and KEYFEED's command line would end the name there";
  const parts = name.split(".");
  if (parts.length > 2 || parts[0].length === 0 || parts[0].length > 8 || (parts.length === 2 && parts[1].length > 3)) {
    return "a DOS file name is at most 8 characters, then a dot and at most 3 more";
  }
  const odd = [...new Set(name.replace(/[A-Z0-9_.-]/g, ""))];
  if (odd.length > 0) {
    return `it holds ${odd.map((char) => `"${char}"`).join(", ")}, and the page passes on only letters, ` +
      "digits, \"_\" and \"-\" in a DOS name";
  }
  if (/\.(COM|EXE|BAT)$/.test(name)) {
    return "it is a program's name, and DOS would run it (or it would take a program's place on C:)";
  }
  return null;
}

// { name, reason }: the DOS name on C: and, when it is not the file's own
// name, why not.
export function upload_name(file_name) {
  const reason = unusable_because(file_name);
  return reason === null ? { name: file_name.toUpperCase(), reason: null } : { name: kUploadDefaultName, reason };
}
