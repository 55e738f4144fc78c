// The text DOS writes, as text: the emulator hands over what goes to
// standard output (the prompt, the commands typed at it, what programs
// print), and this keeps the last lines that reach the screen for the page's
// text region, where a screen reader reads them and hears each new line. DOSBox passes on its
// own start-up banner too: lines count from the start line on, which the
// page's start-up batch writes (to NUL, so it never shows) just before it
// clears the screen.

export const kStartLine = "KEYFEED PAGE: THE SCREEN IS CLEARED";
// The screen's own height: the region shows what fits on the DOS screen.
const kKeptLines = 25;

// A teletype over the stream: CR goes back to the line's start, LF ends the
// line, BS steps back, a tab goes to the next eighth column; colour escapes
// (ESC [ ... letter) and other control bytes show nothing. DOSBox hands
// the output over a line at a time; a piece without its line end comes
// when the program has gone on without one (KEYTAPER's macro text as it
// ends), and it ends its line too. Where a program moves the cursor with
// the video BIOS alone, its pieces run on in one line.
export function text_stream(on_line) {
  let line = [];
  let column = 0;
  let started = false;
  function end_line() {
    const text = line.join("").trimEnd();
    line = [];
    column = 0;
    if (started) on_line(text);
    else started = text === kStartLine;
  }
  function put(char) {
    while (line.length < column) line.push(" ");
    line[column++] = char;
  }
  return {
    feed(chunk) {
      const text = chunk.replace(/\x1b\[[0-9;]*[A-Za-z]/g, "");
      for (const char of text) {
        if (char === "\n") end_line();
        else if (char === "\r") column = 0;
        else if (char === "\b") column = Math.max(0, column - 1);
        else if (char === "\t") do put(" "); while (column % 8 !== 0);
        else if (char >= " ") put(char);
      }
      if (line.length > 0) end_line();
    },
  };
}

// A DOS prompt with the command typed at it (with echo on, a batch file's
// commands show so too).
const kPromptLine = /^[A-Za-z]:\\[^<>|"]*>(.*)$/;

// True when command sends its standard output elsewhere: a ">" outside
// double quotes, as the shell reads it.
function redirects_output(command) {
  let quoted = false;
  for (const char of command) {
    if (char === "\"") quoted = !quoted;
    else if (char === ">" && !quoted) return true;
  }
  return false;
}

// Passes on to on_line only the lines that reach the screen. The emulator
// hands over standard output even where a redirection sends it to a file
// or NUL: after a command line such as C:\>KEYMACRO X.DAT >D:\LISTING.TXT,
// the lines up to the next prompt went to the file, not to the screen.
export function screen_lines(on_line) {
  let redirected = false;
  return (line) => {
    const prompt = kPromptLine.exec(line);
    if (prompt) redirected = redirects_output(prompt[1]);
    else if (redirected) return;
    on_line(line);
  };
}

// Shows the last lines in region, one element per line, so that a new line
// is an addition a screen reader announces, never a rewrite of the rest.
export function text_region(region) {
  return {
    // Empty lines (DOS leaves one before each prompt) are left out.
    add_line(text) {
      if (text === "") return;
      const element = document.createElement("div");
      element.textContent = text;
      region.append(element);
      while (region.childElementCount > kKeptLines) region.firstElementChild.remove();
      region.scrollTop = region.scrollHeight;
    },
  };
}
