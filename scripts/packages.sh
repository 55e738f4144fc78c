# The Debian packages each job needs, in one place; sourced by the scripts.
#   need_packages GROUP...   installs what the groups lack (as root, after
#                            apt-get update) or names it and exits 1
#   find_tool NAME           prints the path of a command, also looking in
#                            /usr/sbin and /sbin
# Each entry is PACKAGE:CHECK, CHECK a command on PATH (or in /sbin,
# /usr/sbin) or an absolute path, possibly a glob, that the package provides.
# Packages are installed without their recommendations, so every package a
# job runs is listed here itself (make, for one, is only recommended by cmake).

# Configuring and building the DOS programs, the probes and the release.
pkgs_build=(cmake:cmake make:make g++:g++)
# The demo: DOSBox runs the real programs.
pkgs_demo=(dosbox:dosbox)
# The tests: GoogleTest; DOSBox, with Xvfb and xdotool typing keys into it;
# QEMU (with SeaBIOS) booting FreeDOS; mtools and dosfstools make and read
# the floppy images; mandoc checks keymacro's man page and man-db's man
# finds it where cmake --install puts it; strace makes the host's system
# calls fail one at a time for keymacro's write tests.
pkgs_test=(libgtest-dev:/usr/include/gtest/gtest.h dosbox:dosbox xvfb:Xvfb xdotool:xdotool
           qemu-system-x86:qemu-system-i386 mtools:mcopy dosfstools:mkfs.fat mandoc:mandoc
           man-db:man strace:strace)
# The fuzz targets: clang with libFuzzer's runtime; the bench they share
# with the host tests includes GoogleTest's header.
pkgs_fuzz=(clang-14:clang++-14
           'libclang-rt-14-dev:/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-*.a'
           libgtest-dev:/usr/include/gtest/gtest.h)
# The browser page: npm ci installs js-dos, node serves build/web/.
pkgs_web=(nodejs:node npm:npm)
# The page tests: playwright-core drives Debian's Chromium.
pkgs_browser=(chromium:chromium)

find_tool() {
  command -v "$1" 2>/dev/null && return 0
  local dir
  for dir in /usr/sbin /sbin; do
    [ -x "$dir/$1" ] && { echo "$dir/$1"; return 0; }
  done
  return 1
}

# Prints, once each, the packages of the groups whose check fails.
missing_packages() {
  local group entry pkg check missing=()
  for group in "$@"; do
    local -n list="pkgs_$group"
    for entry in "${list[@]}"; do
      pkg=${entry%%:*} check=${entry#*:}
      case $check in
        /*) compgen -G "$check" >/dev/null && continue ;;
        *) find_tool "$check" >/dev/null && continue ;;
      esac
      case " ${missing[*]} " in *" $pkg "*) ;; *) missing+=("$pkg") ;; esac
    done
    unset -n list
  done
  echo "${missing[*]}"
}

need_packages() {
  local missing
  missing=$(missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" != 0 ]; then
    echo "Missing packages: $missing (install them as root: apt-get install $missing)" >&2
    exit 1
  fi
  echo "Installing with apt-get: $missing" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q </dev/null >/dev/null
  # shellcheck disable=SC2086  # one word per package
  apt-get install -y -q --no-install-recommends $missing </dev/null >/dev/null
  missing=$(missing_packages "$@")
  if [ -n "$missing" ]; then
    echo "apt-get ran, yet these packages still lack what they should provide: $missing" >&2
    exit 1
  fi
}
