# The Debian packages each job needs, in one place; sourced by the scripts.
#   need_packages GROUP...   installs what the groups lack (as root, after
#                            apt-get update) or names it and exits 1
# Each entry is PACKAGE:CHECK, CHECK a command on PATH (or in /sbin,
# /usr/sbin) or an absolute path that the package provides.

# Configuring and building the DOS programs and the host tests.
pkgs_build=(cmake:cmake g++:g++ libgtest-dev:/usr/include/gtest/gtest.h)
# The demo: DOSBox runs the real programs.
pkgs_demo=(dosbox:dosbox)
# The tests: DOSBox, Xvfb and xdotool type keys into it; mtools and
# dosfstools make and read the floppy image; clang's libFuzzer.
pkgs_test=(dosbox:dosbox xvfb:Xvfb xdotool:xdotool mtools:mcopy dosfstools:mkfs.fat
           clang-14:clang++-14 libclang-rt-14-dev:/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a)
# The browser page: npm ci installs js-dos, node serves build/web/.
pkgs_web=(nodejs:node npm:npm)
# The page tests: playwright-core drives Debian's Chromium.
pkgs_browser=(chromium:chromium)

# Finds a command also in the system folders a normal user's PATH lacks.
find_tool() {
  command -v "$1" 2>/dev/null && return 0
  local dir
  for dir in /usr/sbin /sbin; do
    [ -x "$dir/$1" ] && { echo "$dir/$1"; return 0; }
  done
  return 1
}

need_packages() {
  local group entry pkg check missing=()
  for group in "$@"; do
    local -n list="pkgs_$group"
    for entry in "${list[@]}"; do
      pkg=${entry%%:*} check=${entry#*:}
      case $check in
        /*) [ -e "$check" ] && continue ;;
        *) find_tool "$check" >/dev/null && continue ;;
      esac
      case " ${missing[*]} " in *" $pkg "*) ;; *) missing+=("$pkg") ;; esac
    done
    unset -n list
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "Missing packages: ${missing[*]} (install them with apt-get as root)" >&2
    exit 1
  fi
  echo "Installing ${missing[*]}" >&2
  DEBIAN_FRONTEND=noninteractive apt-get update -q >/dev/null
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}
